// The pedigree library on generated herds whose youngest rabbits have eight generations of
// ancestors in their pedigree codes: the coefficient of inbreeding of every rabbit (read from
// the rabbit file, and from memory alone) at 1 000 and 10 000 rabbits, and the litter's
// coefficient of every buck x doe pair of the youngest generation, 50 x 50 and 200 x 200, and
// with the common ancestors' contributions for 25 x 25 and 50 x 50. Each is compared with one full
// scan of the same rabbit file (every card loaded), the reading nothing that looks at pedigrees can
// avoid.

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pedigree/HerdReader.h"
#include "pedigree/Inbreeding.h"
#include "pedigree/PedigreeGraph.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "storage/QXBase.h"
#include "support/RatioReporter.h"

namespace qx::bench {
namespace {

namespace rabbits = schema::rabbit;

// Generation 0 are founders; the rabbits of generation g have their parents in generation g - 1.
constexpr int kGenerations = 8;
constexpr int kPairsHerd = 10'000;

// A herd: every rabbit's card code, sex and pedigree code, in generation order.
struct Herd {
  std::vector<std::string> codes;
  std::vector<std::string> sexes;
  std::vector<std::string> pedigrees;
  std::vector<std::string> youngestBucks;
  std::vector<std::string> youngestDoes;
};

// Equal generations, alternate sexes, parents drawn at random from the generation above (a
// closed herd: the further back, the more the ancestors are shared), codes written as the
// rabbit window writes them.
Herd MakeHerd(int count) {
  Herd herd;
  std::mt19937 random(20150301);
  const int perGeneration = count / (kGenerations + 1);
  std::vector<int> bucks;
  std::vector<int> does;
  std::vector<int> nextBucks;
  std::vector<int> nextDoes;
  for (int index = 0; index < count; ++index) {
    const int generation = std::min(index / perGeneration, kGenerations);
    if (index > 0 && generation != std::min((index - 1) / perGeneration, kGenerations)) {
      bucks.swap(nextBucks);
      does.swap(nextDoes);
      nextBucks.clear();
      nextDoes.clear();
    }
    const bool male = index % 2 == 0;
    herd.codes.push_back(std::to_string(index + 1));
    herd.sexes.push_back(male ? rabbits::kSexMale : rabbits::kSexFemale);
    std::string pedigree = "&";
    if (generation > 0) {
      const auto pick = [&random](const std::vector<int>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
      };
      const int father = pick(bucks);
      const int mother = pick(does);
      pedigree = herd.codes[father] + "(" + herd.pedigrees[father] + ")&" + herd.codes[mother] +
                 "(" + herd.pedigrees[mother] + ")";
    }
    herd.pedigrees.push_back(std::move(pedigree));
    (male ? nextBucks : nextDoes).push_back(index);
    if (generation == kGenerations) {
      (male ? herd.youngestBucks : herd.youngestDoes).push_back(herd.codes.back());
    }
  }
  return herd;
}

// A data folder under /tmp per herd size, written once and removed at the end.
class Farms {
 public:
  Farms() {
    std::string name = "/tmp/rabbit-bench-pedigree-XXXXXX";
    if (mkdtemp(name.data()) != nullptr) folder_ = name + "/";
  }
  ~Farms() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  Farms(const Farms&) = delete;
  Farms& operator=(const Farms&) = delete;

  // The data folder of the herd; empty when it could not be written.
  const std::string& Data(int count) {
    const auto found = data_.find(count);
    if (found != data_.end()) return found->second;
    std::string data = folder_ + "herd" + std::to_string(count) + "/";
    std::error_code error;
    std::filesystem::create_directory(data, error);
    if (folder_.empty() || error || !Write(data, Get(count))) data.clear();
    return data_.emplace(count, data).first->second;
  }
  const Herd& Get(int count) {
    auto found = herds_.find(count);
    if (found == herds_.end()) found = herds_.emplace(count, MakeHerd(count)).first;
    return found->second;
  }

 private:
  static bool Write(const std::string& data, const Herd& herd) {
    TQXBase base;
    base.SetFileName(data + schema::kRabbitFile.FileName());
    if (!base.BaseCreate() || !base.BaseOpen()) return false;
    base.ClearFields();
    base.AddField(rabbits::kFieldCode, "Код"_cp);  // the field dictionary record
    bool written = base.AddCard();
    for (std::size_t i = 0; written && i < herd.codes.size(); ++i) {
      base.ClearFields();
      base.AddField(rabbits::kFieldCode, herd.codes[i]);
      base.AddField(rabbits::kFieldNickname, "Кролик "_cp + herd.codes[i]);
      base.AddField(rabbits::kFieldBirthDate, "15.03.2015");
      base.AddField(rabbits::kFieldSex, herd.sexes[i]);
      base.AddField(rabbits::kFieldPedigree, herd.pedigrees[i]);
      written = base.AddCard();
    }
    return base.BaseClose() && written;
  }

  std::string folder_;
  std::map<int, Herd> herds_;
  std::map<int, std::string> data_;
};

Farms* gFarms = nullptr;

const std::string* DataOf(benchmark::State& state, int count) {
  const std::string& data = gFarms->Data(count);
  if (data.empty()) {
    state.SkipWithError("the herd's files could not be written");
    return nullptr;
  }
  return &data;
}

// One full scan of the rabbit file: every card loaded, nothing else done.
void Scan(benchmark::State& state, int count) {
  const std::string* data = DataOf(state, count);
  if (data == nullptr) return;
  int cards = 0;
  for (auto _ : state) {
    TQXBase base;
    base.SetFileName(*data + schema::kRabbitFile.FileName());
    cards = 0;
    if (base.BaseOpen() && base.GoRecord(1)) {
      while (base.GoNextRecord()) cards += base.LoadCard() ? 1 : 0;
    }
    base.BaseClose();
  }
  state.counters["cards"] = cards;
}

void HerdScan(benchmark::State& state) {
  Scan(state, static_cast<int>(state.range(0)));
}
void PairsScan(benchmark::State& state) {
  Scan(state, kPairsHerd);
}

// Every rabbit's coefficient, from the file: read, joined, computed.
void HerdFromFile(benchmark::State& state) {
  const std::string* data = DataOf(state, static_cast<int>(state.range(0)));
  if (data == nullptr) return;
  double sum = 0;
  for (auto _ : state) {
    std::vector<pedigree::THerdRabbit> herd;
    pedigree::ReadHerd(*data, herd);
    const pedigree::TPedigreeGraph graph(herd);
    const pedigree::TInbreeding inbreeding(graph);
    sum = 0;
    for (int rabbit = 0; rabbit < graph.Size(); ++rabbit) sum += inbreeding.Of(rabbit);
    state.counters["rabbits"] = graph.Size();
  }
  state.counters["mean F"] = sum / static_cast<double>(state.range(0));
}

// Every rabbit's coefficient from the cards in memory: joined and computed only.
void HerdInMemory(benchmark::State& state) {
  const Herd& generated = gFarms->Get(static_cast<int>(state.range(0)));
  std::vector<pedigree::THerdRabbit> herd;
  for (std::size_t i = 0; i < generated.codes.size(); ++i) {
    herd.push_back({generated.codes[i], generated.pedigrees[i], "", "", generated.sexes[i]});
  }
  for (auto _ : state) {
    const pedigree::TPedigreeGraph graph(herd);
    const pedigree::TInbreeding inbreeding(graph);
    benchmark::DoNotOptimize(inbreeding.Of(graph.Size() - 1));
  }
}

// Every buck x doe pair of the youngest generation, `perSex` of each, once the herd is read.
template <bool kWithAncestors>
void Pairs(benchmark::State& state) {
  const std::string* data = DataOf(state, kPairsHerd);
  if (data == nullptr) return;
  const Herd& generated = gFarms->Get(kPairsHerd);
  const auto perSex = static_cast<std::size_t>(state.range(0));
  if (generated.youngestBucks.size() < perSex || generated.youngestDoes.size() < perSex) {
    state.SkipWithError("too few rabbits in the youngest generation");
    return;
  }
  std::vector<pedigree::THerdRabbit> herd;
  pedigree::ReadHerd(*data, herd);
  const pedigree::TPedigreeGraph graph(herd);
  pedigree::TInbreeding inbreeding(graph);
  std::vector<int> bucks;
  std::vector<int> does;
  for (std::size_t i = 0; i < perSex; ++i) {
    bucks.push_back(graph.Find(generated.youngestBucks[i]));
    does.push_back(graph.Find(generated.youngestDoes[i]));
  }
  double above = 0;
  for (auto _ : state) {
    above = 0;
    if constexpr (kWithAncestors) {
      for (const int buck : bucks) {
        for (const int doe : does) above += inbreeding.Kinship(buck, doe).coefficient > 0.125;
      }
    } else {
      // Each rabbit's ancestry once, then every pair a merge of two of them.
      std::vector<pedigree::TAncestry> doeAncestries;
      for (const int doe : does) doeAncestries.push_back(inbreeding.AncestryOf(doe));
      for (const int buck : bucks) {
        const pedigree::TAncestry ancestry = inbreeding.AncestryOf(buck);
        for (const auto& doe : doeAncestries) above += inbreeding.OfLitter(ancestry, doe) > 0.125;
      }
    }
  }
  state.counters["pairs"] = static_cast<double>(perSex * perSex);
  state.counters["above 12.5%"] = above;
}

void Register(const char* name, void (*function)(benchmark::State&),
              std::initializer_list<int> arguments) {
  auto* benchmark = benchmark::RegisterBenchmark(name, function);
  for (const int argument : arguments) benchmark->Arg(argument);
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  using namespace qx::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Farms farms;
  gFarms = &farms;

  Register("herd/coefficients", HerdFromFile, {1'000, 10'000});
  Register("herd/in memory", HerdInMemory, {1'000, 10'000});
  Register("herd/scan", HerdScan, {1'000, 10'000});
  Register("pairs/litters", Pairs<false>, {50, 200});
  // The paths of Wright's formula are far more work: the list of common ancestors is for one
  // pair at a time (the card, a trial mating), measured here on fewer pairs.
  Register("pairs/with ancestors", Pairs<true>, {25, 50});
  Register("pairs/scan", PairsScan, {25, 50, 200});

  const int code = RunWithRatios({{"coefficients/scan", "herd/coefficients", "herd/scan"},
                                  {"in memory/scan", "herd/in memory", "herd/scan"},
                                  {"litters/scan", "pairs/litters", "pairs/scan"},
                                  {"with ancestors/scan", "pairs/with ancestors", "pairs/scan"}},
                                 {"herd/coefficients", "herd/in memory", "herd/scan",
                                  "pairs/litters", "pairs/with ancestors"});
  gFarms = nullptr;
  return code;
}
