#include "support/Herd.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"

namespace qx::bench {

namespace {

// The rabbit card's codes the generated cards use.
constexpr const char* kFieldCage = "КЛТ"_cp;
constexpr const char* kFieldBirth = "ДРЖ"_cp;
constexpr const char* kFieldSex = "ПОЛ"_cp;
constexpr const char* kFieldPedigree = "ДНК"_cp;
constexpr const char* kFieldNickname = "ФМ"_cp;
constexpr const char* kFieldEventDate = "ДТ"_cp;
constexpr const char* kFieldEventName = "СБТ"_cp;
constexpr const char* kFieldEventCode = "КБТ"_cp;
constexpr const char* kFieldVaccinationDate = "ДТПР"_cp;
constexpr const char* kFieldVaccinationName = "ПРВ"_cp;

constexpr const char* kNicknames[] = {"Пушок"_cp,   "Снежка"_cp,  "Бусинка"_cp, "Тихон"_cp,
                                      "Ушастик"_cp, "Ромашка"_cp, "Граф"_cp,    "Зорька"_cp,
                                      "Уголёк"_cp,  "Маруся"_cp,  "Бархат"_cp,  "Звёздочка"_cp};
struct EventKind {
  const char* name;
  const char* code;
};
constexpr EventKind kEvents[] = {
    {"Окрол"_cp, "!0"}, {"Отсадка"_cp, "!1"}, {"Случка"_cp, "!2"}, {"Контрольная случка"_cp, "!9"}};
constexpr const char* kVaccines[] = {"Миксоматоз"_cp, "ВГБК"_cp, "Ассоциированная"_cp};

// splitmix64: a fixed stream of numbers from the card's index.
class Numbers {
 public:
  explicit Numbers(int index) : state_(static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u) {}
  int Below(int limit) {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(limit));
  }
  std::string Date(int firstYear) {
    // One draw per statement: the order of arguments' evaluation is not fixed.
    const int day = 1 + Below(28);
    const int month = 1 + Below(12);
    const int year = firstYear + Below(4);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
  }

 private:
  std::uint64_t state_;
};

template <std::size_t N>
const char* Pick(const char* const (&names)[N], Numbers& numbers) {
  return names[numbers.Below(static_cast<int>(N))];
}

}  // namespace

Rabbit MakeRabbit(int index) {
  Numbers numbers(index);
  Rabbit rabbit;
  rabbit.code = std::to_string(index + 1);
  rabbit.cage = std::to_string(1 + numbers.Below(400));
  rabbit.birth = numbers.Date(2018);
  rabbit.sex = std::to_string(numbers.Below(3));
  // Father part & mother part; a parent chosen from the list brings its own pedigree along.
  const auto parent = [&] { return std::to_string(1 + numbers.Below(index + 1)); };
  rabbit.pedigree = parent();
  if (numbers.Below(2) == 0) {
    rabbit.pedigree.append("(").append(parent()).append("&").append(parent()).append(")");
  }
  rabbit.pedigree.append("&").append(parent());
  rabbit.nickname = Pick(kNicknames, numbers);
  for (int row = numbers.Below(4); row > 0; --row) {
    const EventKind& kind = kEvents[numbers.Below(static_cast<int>(std::size(kEvents)))];
    rabbit.events.push_back({numbers.Date(2021), kind.name, kind.code});
  }
  for (int row = numbers.Below(3); row > 0; --row) {
    rabbit.vaccinations.push_back({numbers.Date(2021), Pick(kVaccines, numbers)});
  }
  return rabbit;
}

void FillCard(const Rabbit& rabbit, TQXBFields& card) {
  card.ClearFields();
  card.AddField(kFieldCode, rabbit.code);
  card.AddField(kFieldCage, rabbit.cage);
  card.AddField(kFieldBirth, rabbit.birth);
  card.AddField(kFieldSex, rabbit.sex);
  card.AddField(kFieldPedigree, rabbit.pedigree);
  card.AddField(kFieldNickname, rabbit.nickname);
  for (const RabbitEvent& event : rabbit.events) {
    card.AddField(kFieldEventDate, event.date);
    card.AddField(kFieldEventName, event.name);
    card.AddField(kFieldEventCode, event.code);
  }
  for (const RabbitVaccination& vaccination : rabbit.vaccinations) {
    card.AddField(kFieldVaccinationDate, vaccination.date);
    card.AddField(kFieldVaccinationName, vaccination.name);
  }
}

std::array<std::string, kSqlColumnCount> SqlRow(const Rabbit& rabbit) {
  std::string events;
  for (const RabbitEvent& event : rabbit.events) {
    if (!events.empty()) events += '\n';
    events += event.date + '\t' + event.name + '\t' + event.code;
  }
  std::string vaccinations;
  for (const RabbitVaccination& vaccination : rabbit.vaccinations) {
    if (!vaccinations.empty()) vaccinations += '\n';
    vaccinations += vaccination.date + '\t' + vaccination.name;
  }
  return {rabbit.code,     rabbit.cage,     rabbit.birth,      rabbit.sex,
          rabbit.pedigree, rabbit.nickname, std::move(events), std::move(vaccinations)};
}

}  // namespace qx::bench
