// Parsing generated rabbit cards from the data of their blocks, as a list fill does on its parse
// threads: 10 000 cards of 1 to 3 blocks of 128 bytes, their block data copied one after the
// other as the fill copies a batch.
//
//   parse/whole     every entry of every card (ParseChain)
//   parse/listed    only the rabbit list's codes (ParseChainFiltered): the card code, the two
//                   use marks (absent on these cards, so every card is read to its end), the
//                   nickname, the cage and the sex

#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "schema/RabbitCard.h"
#include "storage/QXBFields.h"
#include "storage/QXBFormat.h"
#include "support/Herd.h"

namespace qx::bench {
namespace {

constexpr int kCards = 10000;
constexpr std::size_t kSliceSize = kDefaultRecordSize - kBlockHeaderSize;

// The cards' block data in one buffer, and where each card's slices lie in it.
class CardBatch {
 public:
  CardBatch() {
    TQXBFields card;
    for (int index = 0; index < kCards; ++index) {
      FillCard(MakeRabbit(index), card);
      const std::string stream = card.BuildStream();
      std::vector<std::pair<std::size_t, std::size_t>> slices;
      for (std::size_t at = 0; at < stream.size(); at += kSliceSize) {
        std::string slice = stream.substr(at, kSliceSize);
        slice.resize(kSliceSize, '\0');  // the last block's padding
        slices.emplace_back(bytes_.size(), slice.size());
        bytes_ += slice;
      }
      cards_.push_back(std::move(slices));
    }
  }

  // The slices of card n, as views into the buffer.
  const std::vector<std::string_view>& Slices(std::size_t card) {
    views_.clear();
    for (const auto& [at, size] : cards_[card]) views_.emplace_back(bytes_.data() + at, size);
    return views_;
  }

 private:
  std::string bytes_;
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> cards_;
  std::vector<std::string_view> views_;
};

CardBatch& Batch() {
  static CardBatch batch;
  return batch;
}

std::string ListedCodes() {
  namespace rabbit = schema::rabbit;
  return MakeCodeList({kFieldCode, kFieldEdit, kFieldBusy, rabbit::kFieldNickname,
                       rabbit::kFieldCage, rabbit::kFieldSex});
}

void ParseCards(benchmark::State& state, const std::string& codes) {
  CardBatch& batch = Batch();
  TQXBFields card;
  std::size_t entries = 0;
  for (auto _ : state) {
    for (std::size_t index = 0; index < kCards; ++index) {
      if (codes.empty()) {
        card.ParseChain(batch.Slices(index));
      } else {
        card.ParseChainFiltered(codes, batch.Slices(index));
      }
      entries += card.IsEmpty() ? 0 : 1;
    }
  }
  benchmark::DoNotOptimize(entries);
  if (entries != static_cast<std::size_t>(state.iterations()) * kCards) {
    state.SkipWithError("a card parsed empty");
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

void ParseWhole(benchmark::State& state) {
  ParseCards(state, {});
}

void ParseListed(benchmark::State& state) {
  ParseCards(state, ListedCodes());
}

BENCHMARK(ParseWhole)->Name("parse/whole")->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseListed)->Name("parse/listed")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qx::bench

BENCHMARK_MAIN();
