#include "storage/QXBCardPipeline.h"

#include <cstddef>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "storage/QXBase.h"

namespace qx {
namespace {

// Cards per batch: enough to keep the second thread's start-up small beside its work, few
// enough that the first rows do not wait long.
constexpr std::size_t kBatchCards = 512;

// The block data of a batch of cards as read, and the cards parsed from it.
class Batch {
 public:
  void Clear() {
    bytes_.clear();
    ends_.clear();
    cards_.clear();
  }
  bool Full() const { return cards_.size() >= kBatchCards; }
  bool Empty() const { return cards_.empty(); }

  // Copies the base's current card; false when it could not be read (no card is added).
  bool Read(TQXBase& base) {
    const std::size_t slices = ends_.size();
    if (!base.CopyCardChain(bytes_, ends_)) {
      ends_.resize(slices);
      return false;
    }
    cards_.push_back({slices, ends_.size()});
    return true;
  }

  // On the second thread: touches nothing but the batch itself.
  void Parse(std::string_view codes) {
    if (parsed_.size() < cards_.size()) parsed_.resize(cards_.size());
    std::vector<std::string_view> slices;
    for (std::size_t card = 0; card < cards_.size(); ++card) {
      slices.clear();
      for (std::size_t slice = cards_[card].firstSlice; slice < cards_[card].endSlice; ++slice) {
        const std::size_t start = slice == 0 ? 0 : ends_[slice - 1];
        slices.emplace_back(bytes_.data() + start, ends_[slice] - start);
      }
      if (codes.empty()) {
        parsed_[card].ParseChain(slices);
      } else {
        parsed_[card].ParseChainFiltered(codes, slices);
      }
    }
  }

  // Loads each parsed card into the base and visits it.
  void Visit(TQXBase& base, const TQXBCardPipeline::Visitor& visit) const {
    for (std::size_t card = 0; card < cards_.size(); ++card) {
      base.CopyFields(parsed_[card]);
      visit(base);
    }
  }

 private:
  struct Card {
    std::size_t firstSlice;
    std::size_t endSlice;
  };
  std::string bytes_;
  std::vector<std::size_t> ends_;  // where each slice ends in bytes_
  std::vector<Card> cards_;
  std::vector<TQXBFields> parsed_;  // kept from batch to batch, with their buffers
};

}  // namespace

void TQXBCardPipeline::Walk(TQXBase& base, std::string_view codes, const Visitor& visit) {
  Batch batches[2];
  std::future<void> parsing;  // of the batch not being read
  Batch* reading = &batches[0];
  Batch* parsed = &batches[1];
  for (bool more = true; more;) {
    reading->Clear();
    while (!reading->Full() && (more = base.GoNextRecord())) reading->Read(base);
    // The batch before waits for its parse; then this one is parsed while that one's cards
    // are visited and the next one is read.
    if (parsing.valid()) parsing.get();
    std::swap(reading, parsed);
    if (!parsed->Empty()) {
      parsing = std::async(std::launch::async, [parsed, codes] { parsed->Parse(codes); });
    }
    // reading now holds the batch parsed before, if any.
    if (!reading->Empty()) reading->Visit(base, visit);
  }
  if (parsing.valid()) parsing.get();
  parsed->Visit(base, visit);
}

}  // namespace qx
