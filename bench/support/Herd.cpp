/*
 * Builds the benchmark herd: MakeRabbit derives every field of a card from its index alone through
 * a splitmix64 stream, so one index always yields the same rabbit. FillCard and SqlRow then lay
 * that one Rabbit out in the two storage shapes, the card's field entries and the SQLite row's
 * text columns, with the same values in both. The draws happen in a fixed order inside MakeRabbit,
 * so reordering or adding a draw changes every later field of every card.
 */
#include "support/Herd.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/Cp1251.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"

namespace qx::bench {

namespace {

using namespace schema::rabbit;

constexpr const char* kNicknames[] = {"Пушок"_cp,   "Снежка"_cp,  "Бусинка"_cp, "Тихон"_cp,
                                      "Ушастик"_cp, "Ромашка"_cp, "Граф"_cp,    "Зорька"_cp,
                                      "Уголёк"_cp,  "Маруся"_cp,  "Бархат"_cp,  "Звёздочка"_cp};
// The events of the generated rows: the catalog's reserved ones.
constexpr const auto& kEvents = schema::catalog::kReservedEvents;
constexpr const char* kVaccines[] = {"Миксоматоз"_cp, "ВГБК"_cp, "Ассоциированная"_cp};

// splitmix64: a fixed stream of numbers from the card's index.
class Numbers {
 public:
  // Each card gets its own stream by seeding with its index times the increment. Index 0 starts at
  // state 0, but Below advances the state before mixing, so no draw is made from a zero state.
  explicit Numbers(int index) : state_(static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u) {}
  // Returns 0 to limit - 1, and limit must be positive. Each call advances the state exactly once,
  // so each call site uses up one draw.
  int Below(int limit) {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(limit));
  }
  // Days stop at 28 so that every month is valid without a calendar. The year is firstYear to
  // firstYear + 3, and all three parts are zero-padded to 2, 2 and 4 digits.
  std::string Date(int firstYear) {
    // One draw per statement: the order of arguments' evaluation is not fixed.
    const int day = 1 + Below(28);
    const int month = 1 + Below(12);
    const int year = firstYear + Below(4);
    // The 16 bytes hold the ten characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
  }

 private:
  std::uint64_t state_;
};

// Draws one element of the array, with N taken from its type, so adding names needs no other
// change.
template <std::size_t N>
const char* Pick(const char* const (&names)[N], Numbers& numbers) {
  return names[numbers.Below(static_cast<int>(N))];
}

}  // namespace

Rabbit MakeRabbit(int index) {
  Numbers numbers(index);
  Rabbit rabbit;
  // Codes run from 1, so the code is index + 1 and unique; HerdFiles relies on this to know the
  // last card's code.
  rabbit.code = std::to_string(index + 1);
  rabbit.cage = std::to_string(1 + numbers.Below(400));
  rabbit.birth = numbers.Date(2018);
  // Sex is "0", "1" or "2".
  rabbit.sex = std::to_string(numbers.Below(3));
  // Father part & mother part; a parent chosen from the list brings its own pedigree along.
  const auto parent = [&] { return std::to_string(1 + numbers.Below(index + 1)); };
  rabbit.pedigree = parent();
  // Half the time a bracketed pair follows the first parent, giving e.g. "5(2&3)&4" instead of
  // "5&4".
  if (numbers.Below(2) == 0) {
    rabbit.pedigree.append("(").append(parent()).append("&").append(parent()).append(")");
  }
  rabbit.pedigree.append("&").append(parent());
  rabbit.nickname = Pick(kNicknames, numbers);
  // Gives 0 to 3 event rows, each copying the name and code of one reserved catalog event, so the
  // pair always matches the catalog.
  for (int row = numbers.Below(4); row > 0; --row) {
    const schema::catalog::TReservedEvent& kind =
        kEvents[static_cast<std::size_t>(numbers.Below(static_cast<int>(kEvents.size())))];
    rabbit.events.push_back({numbers.Date(2021), kind.name, kind.code});
  }
  // Gives 0 to 2 vaccination rows.
  for (int row = numbers.Below(3); row > 0; --row) {
    rabbit.vaccinations.push_back({numbers.Date(2021), Pick(kVaccines, numbers)});
  }
  return rabbit;
}

// The caller reuses one card for the whole herd, so the earlier entries must be cleared before
// this card's are added.
void FillCard(const Rabbit& rabbit, TQXBFields& card) {
  card.ClearFields();
  card.AddField(kFieldCode, rabbit.code);
  card.AddField(kFieldCage, rabbit.cage);
  card.AddField(kFieldBirthDate, rabbit.birth);
  card.AddField(kFieldSex, rabbit.sex);
  card.AddField(kFieldPedigree, rabbit.pedigree);
  card.AddField(kFieldNickname, rabbit.nickname);
  // Each event adds three consecutive entries after the six single fields, so the second event's
  // date is the 10th entry.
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

// Each row group becomes one text: two events give "date\tname\tcode\ndate\tname\tcode", with no
// trailing newline, and no rows give an empty string.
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
  // The order must match kSqlCreateTable, since WriteHerd binds element i to parameter i + 1.
  return {rabbit.code,     rabbit.cage,     rabbit.birth,      rabbit.sex,
          rabbit.pedigree, rabbit.nickname, std::move(events), std::move(vaccinations)};
}

}  // namespace qx::bench
