// The use item's look-ups and codes on generated herds of 1 000 to 100 000 rabbit cards: a
// look-up by code answered from the card cache, the same look-up with the cache emptied before
// each (a walk over the records to the last card), and a new code (open, NewCode over every card,
// close), as a module asks for it before adding a card. The summary gives how many times longer
// an uncached look-up takes than a cached one, and the growth of each with the herd.

#include <unistd.h>

#include <functional>
#include <iostream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/Cp1251.h"
#include "schema/RabbitCard.h"
#include "storage/QXBUseIt.h"
#include "support/Herd.h"
#include "support/HerdFiles.h"
#include "support/RatioReporter.h"

namespace qx::bench {
namespace {

const std::string kNickname = schema::rabbit::kFieldNickname;

// The herd's files, or a failed benchmark.
const HerdFile* HerdOf(benchmark::State& state, HerdFiles& herds) {
  const HerdFile& herd = herds.Get(static_cast<int>(state.range(0)));
  if (herd.qxbPath.empty()) {
    state.SkipWithError("the herd's files could not be written");
    return nullptr;
  }
  return &herd;
}

// A use item of the herd's file. The generated file has no field dictionary: every record is a
// card.
void Bind(TQXBUseIt& use, const HerdFile& herd) {
  use.SetFileName(herd.qxbPath);
  use.SetSystemCount(0);
}

// The last card's nickname, looked up by its code; cacheCleared empties the cache before each.
void LookUp(benchmark::State& state, HerdFiles& herds, bool cacheCleared) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  const std::string expected = MakeRabbit(herd->count - 1).nickname;
  TQXBUseIt use;
  Bind(use, *herd);
  std::string value;
  use.FindFieldOfCard(0, herd->lastCode, value, kNickname);  // the cached case starts with a hit
  for (auto _ : state) {
    if (cacheCleared) use.CacheClearAll();
    value.clear();
    if (!use.FindFieldOfCard(0, herd->lastCode, value, kNickname) || value != expected) {
      state.SkipWithError("the last card was not found");
      break;
    }
  }
}

void LookUpCached(benchmark::State& state, HerdFiles& herds) {
  LookUp(state, herds, false);
}

void LookUpUncached(benchmark::State& state, HerdFiles& herds) {
  LookUp(state, herds, true);
}

// The herd's codes are 1..n, so the free code is "0".
void NewCode(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  TQXBUseIt use;
  Bind(use, *herd);
  for (auto _ : state) {
    TQXBase base;
    base.SetFileName(herd->qxbPath);
    const bool opened = base.BaseOpen();
    const std::string code = opened ? use.NewCode(0, base) : std::string();
    if (!base.BaseClose() || code != "0") {
      state.SkipWithError("NewCode failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * herd->count);
}

void Register(const char* name, HerdBenchmark function, HerdFiles& herds, double minTime) {
  RegisterHerdBenchmark(name, function, herds, minTime, benchmark::kMicrosecond);
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  using namespace qx::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  HerdFiles herds;
  if (!herds.Ok()) {
    std::cerr << "cannot make a temporary folder under /tmp\n";
    return 1;
  }

  Register("lookup/cached", LookUpCached, herds, 0.5);
  Register("lookup/uncached", LookUpUncached, herds, 1.0);
  Register("newcode", NewCode, herds, 1.0);

  return RunWithRatios({{"lookup uncached/cached", "lookup/uncached", "lookup/cached"}},
                       {"lookup/cached", "lookup/uncached", "newcode"});
}
