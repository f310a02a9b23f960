// The farm reports on generated farms: the mating-pairs report over 250 x 250 and 1 000 x 1 000
// breeding rabbits with five-level pedigrees, and the reminder list over 10 000 rabbits with six
// event rows each. Each is compared with one full scan of the same rabbit file (every card
// loaded), the reading no report can avoid; the pairs report also with its own growth, whose
// floor is x16 from 250 x 250 to 1 000 x 1 000 (the work is males x females).

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "CardFileReader.h"
#include "platform/Cp1251.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportState.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "services/Numbers.h"
#include "storage/QXBase.h"
#include "support/RatioReporter.h"

namespace qx::bench {
namespace {

namespace rabbits = schema::rabbit;
namespace catalog = schema::catalog;

constexpr int kCages = 200;
// Ancestors are drawn from this many codes: about a third of all pairs then share none.
constexpr int kAncestorCodes = 4000;
constexpr int kPedigreeLevels = 5;

// A data folder under /tmp per farm, made once and removed at the end.
class Farms {
 public:
  Farms() {
    std::string name = "/tmp/rabbit-bench-reports-XXXXXX";
    if (mkdtemp(name.data()) != nullptr) folder_ = name + "/";
  }
  ~Farms() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  Farms(const Farms&) = delete;
  Farms& operator=(const Farms&) = delete;

  // The data folder of breeding rabbits, `perSex` of each sex; empty when it could not be written.
  const std::string& Breeders(int perSex) { return Get("breeders", perSex, &Farms::WriteBreeders); }
  // The data folder of `count` rabbits with six event rows each.
  const std::string& Herd(int count) { return Get("herd", count, &Farms::WriteHerd); }

 private:
  using Writer = bool (Farms::*)(const std::string& data, int count);

  const std::string& Get(const std::string& kind, int count, Writer write) {
    const auto key = std::make_pair(kind, count);
    auto found = data_.find(key);
    if (found != data_.end()) return found->second;
    std::string data = folder_ + kind + std::to_string(count) + "/";
    std::error_code error;
    std::filesystem::create_directory(data, error);
    if (folder_.empty() || error || !WriteCages(data) || !(this->*write)(data, count)) data.clear();
    return data_.emplace(key, data).first->second;
  }

  // Writes the cards into a new card file of the data folder, in one open period.
  static bool WriteFile(const std::string& path, int count,
                        const std::function<void(int, TQXBFields&)>& fill) {
    TQXBase base;
    base.SetFileName(path);
    if (!base.BaseCreate() || !base.BaseOpen()) return false;
    bool written = true;
    base.ClearFields();
    base.AddField(kFieldCode, "Код"_cp);  // the field dictionary record
    written = base.AddCard();
    for (int index = 0; written && index < count; ++index) {
      fill(index, base);
      written = base.AddCard();
    }
    return base.BaseClose() && written;
  }

  static bool WriteCages(const std::string& data) {
    return WriteFile(data + schema::kCageFile.FileName(), kCages, [](int index, TQXBFields& card) {
      card.ClearFields();
      card.AddField(schema::cage::kFieldCode, std::to_string(index + 1));
      card.AddField(schema::cage::kFieldCageName, "Клетка "_cp + std::to_string(index + 1));
    });
  }

  // The single fields every generated rabbit has.
  static void FillRabbit(int index, const std::string& sex, TQXBFields& card) {
    card.ClearFields();
    card.AddField(rabbits::kFieldCode, std::to_string(index + 1));
    card.AddField(rabbits::kFieldNickname, "Кролик "_cp + std::to_string(index + 1));
    card.AddField(rabbits::kFieldBirthDate, "15.0" + std::to_string(1 + index % 9) + ".2014");
    card.AddField(rabbits::kFieldCage, std::to_string(1 + index % kCages));
    card.AddField(rabbits::kFieldSex, sex);
  }

  // A parent part of a pedigree code: an ancestor's code and, above the last level, its own
  // parents in parentheses.
  static std::string Ancestry(int level, std::mt19937& random) {
    const std::string code =
        std::to_string(std::uniform_int_distribution<int>(1, kAncestorCodes)(random));
    if (level == kPedigreeLevels) return code;
    return code + "(" + Ancestry(level + 1, random) + "&" + Ancestry(level + 1, random) + ")";
  }

  bool WriteBreeders(const std::string& data, int perSex) {
    std::mt19937 random(20150305);
    return WriteFile(data + schema::kRabbitFile.FileName(), 2 * perSex,
                     [&random](int index, TQXBFields& card) {
                       FillRabbit(index, index % 2 == 0 ? rabbits::kSexMale : rabbits::kSexFemale,
                                  card);
                       card.AddField(rabbits::kFieldPedigree,
                                     Ancestry(1, random) + "&" + Ancestry(1, random));
                     });
  }

  bool WriteHerd(const std::string& data, int count) {
    // Mating, control mating, birth, weaning, mating, birth: a doe's season.
    const char* const codes[] = {catalog::kEventMating, catalog::kEventControlMating,
                                 catalog::kEventBirth,  catalog::kEventLitterClosed,
                                 catalog::kEventMating, catalog::kEventBirth};
    return WriteFile(data + schema::kRabbitFile.FileName(), count, [&codes](int index,
                                                                            TQXBFields& card) {
      FillRabbit(index, index % 3 == 0 ? rabbits::kSexMale : rabbits::kSexFemale, card);
      for (int row = 0; row < 6; ++row) {
        card.AddField(rabbits::kFieldEventDate, ZeroPadded(4 + row + index % 5, 2) + "." +
                                                    ZeroPadded(1 + row, 2) + ".2015");
      }
      for (int row = 0; row < 6; ++row) card.AddField(rabbits::kFieldEventName, "Событие"_cp);
      for (const char* code : codes) card.AddField(rabbits::kFieldEventCode, code);
      for (int row = 0; row < 6; ++row) card.AddField(rabbits::kFieldEventKind, "0");
      for (int row = 0; row < 6; ++row) card.AddField(rabbits::kFieldEventValue, "1");
      for (int row = 0; row < 6; ++row) card.AddField(rabbits::kFieldEventPedigree, " ");
      card.AddField(rabbits::kFieldVaccinationDate, "10.02.2015");
      card.AddField(rabbits::kFieldVaccinationDate, "20.01.2015");
      card.AddField(rabbits::kFieldVaccinationName, "ВГБК"_cp);
      card.AddField(rabbits::kFieldVaccinationName, "ВГБК"_cp);
    });
  }

  std::string folder_;
  std::map<std::pair<std::string, int>, std::string> data_;
};

Farms* gFarms = nullptr;

// The farm's data folder, or a failed benchmark.
const std::string* DataOf(benchmark::State& state, const std::string& data) {
  if (data.empty()) {
    state.SkipWithError("the farm's files could not be written");
    return nullptr;
  }
  return &data;
}

// One full scan of the farm's rabbit file: every card loaded, nothing else done.
void Scan(benchmark::State& state, const std::string* data) {
  if (data == nullptr) return;
  int cards = 0;
  for (auto _ : state) {
    cards = 0;
    rabbit::ForEachCard(*data + schema::kRabbitFile.FileName(), [&cards](TQXBase&) { ++cards; });
  }
  state.counters["cards"] = cards;
}

void PairsScan(benchmark::State& state) {
  Scan(state, DataOf(state, gFarms->Breeders(static_cast<int>(state.range(0)))));
}

void RemindersScan(benchmark::State& state) {
  Scan(state, DataOf(state, gFarms->Herd(static_cast<int>(state.range(0)))));
}

// The mating-pairs report run over the males.
void PairsReport(benchmark::State& state) {
  const std::string* data = DataOf(state, gFarms->Breeders(static_cast<int>(state.range(0))));
  if (data == nullptr) return;
  rabbit::TReportState report;
  report.Open("Пары для случки - № !8"_cp, "05.03.2015");
  for (auto _ : state) {
    report.StartReport();
    rabbit::ParRabit(report, *data, rabbit::TGroupAnswer::Left);
    report.EndReport();
  }
  state.counters["lines"] = static_cast<double>(report.Lines().size());
}

// The reminder list of a definition with day counts after birth, after the last vaccination
// and after matings and births, weaning cancelling what came before it.
void RemindersReport(benchmark::State& state) {
  const std::string* data = DataOf(state, gFarms->Herd(static_cast<int>(state.range(0))));
  if (data == nullptr) return;
  rabbit::TReportState report;
  report.Open("Отсадка через 45 дней - № 12"_cp, "05.03.2015");
  for (auto _ : state) {
    report.StartReport();
    report.BirthOffsets = {"30", "60"};
    report.VaccinationOffsets = {"10"};
    report.EventRules = {std::string(catalog::kEventBirth) + "\\45",
                         std::string(catalog::kEventMating) + "\\10"};
    report.ExclusionCodes = {catalog::kEventLitterClosed};
    rabbit::SpisokRabit(report, *data);
    report.EndReport();
  }
  state.counters["lines"] = static_cast<double>(report.Lines().size());
}

void Register(const char* name, void (*function)(benchmark::State&),
              std::initializer_list<int> sizes) {
  auto* benchmark = benchmark::RegisterBenchmark(name, function);
  for (const int size : sizes) benchmark->Arg(size);
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  using namespace qx::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Farms farms;
  gFarms = &farms;

  Register("pairs/report", PairsReport, {250, 1000});
  Register("pairs/scan", PairsScan, {250, 1000});
  Register("reminders/report", RemindersReport, {10000});
  Register("reminders/scan", RemindersScan, {10000});

  const int code = RunWithRatios({{"pairs report/scan", "pairs/report", "pairs/scan"},
                                  {"reminders report/scan", "reminders/report", "reminders/scan"}},
                                 {"pairs/report", "pairs/scan"});
  gFarms = nullptr;
  return code;
}
