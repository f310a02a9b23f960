#include "storage/QXBCardPipeline.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "storage/QXBase.h"

namespace qx {
namespace {

// Cards per batch: enough to keep the second thread's start-up small beside its work, few
// enough that the first rows do not wait long.
constexpr std::size_t kBatchCards = 512;
// Cards a thread takes at a time from a batch both threads parse.
constexpr std::size_t kClaimCards = 16;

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

  // Copies the base's current card; a card that cannot be read is left out, as LoadCard
  // leaves it out of a walk (CopyCardChain then appends nothing).
  void Read(TQXBase& base) {
    const std::size_t slices = ends_.size();
    if (base.CopyCardChain(bytes_, ends_)) cards_.push_back({slices, ends_.size()});
  }

  // Before the batch is handed over: a parsed card and its texts for each card read.
  void PrepareParse() {
    if (parsed_.size() < cards_.size()) {
      parsed_.resize(cards_.size());
      texts_.resize(cards_.size());
    }
    next_.store(0, std::memory_order_relaxed);
  }

  // Parses and prepares cards not yet taken by another thread, until none is left: both
  // threads may run this on one batch at once, each run of kClaimCards cards going to one of
  // them (a run, not a card: the threads then seldom write to the same cache lines). Touches
  // nothing but the batch (and what the preparer reads).
  void ParseShare(std::string_view codes, const TQXBCardPipeline::Preparer& prepare) {
    std::vector<std::string_view> slices;
    for (std::size_t first;
         (first = next_.fetch_add(kClaimCards, std::memory_order_relaxed)) < cards_.size();) {
      const std::size_t end = std::min(first + kClaimCards, cards_.size());
      for (std::size_t card = first; card < end; ++card) ParseCard(card, codes, prepare, slices);
    }
  }

  // Loads each parsed card into the base and visits it. The entries are swapped, not copied:
  // the base's old ones serve the next batch's parse.
  void Visit(TQXBase& base, const TQXBCardPipeline::Visitor& visit) {
    for (std::size_t card = 0; card < cards_.size(); ++card) {
      base.SwapFields(parsed_[card]);
      visit(base, texts_[card]);
    }
  }

 private:
  // Parses and prepares one card of the batch.
  void ParseCard(std::size_t card, std::string_view codes,
                 const TQXBCardPipeline::Preparer& prepare, std::vector<std::string_view>& slices) {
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
    texts_[card].clear();
    if (prepare) prepare(parsed_[card], texts_[card]);
  }

  struct Card {
    std::size_t firstSlice;
    std::size_t endSlice;
  };
  std::string bytes_;
  std::vector<std::size_t> ends_;  // where each slice ends in bytes_
  std::vector<Card> cards_;
  std::vector<TQXBFields> parsed_;               // kept from batch to batch, with their buffers
  std::vector<std::vector<std::string>> texts_;  // what the preparer left for each card
  std::atomic<std::size_t> next_{0};             // the first card not yet taken
};

// Waits here are mostly short: the other thread is about to hand over a batch or to finish
// one. A wait spins for a while before it blocks, since a wake-up through the system costs as
// much as parsing many cards and would come once per batch. With a single processor the other
// thread could not get on while this one spins: there it blocks at once.
template <typename Pending>
void SpinWhile(const Pending& pending) {
  static const bool alone = std::thread::hardware_concurrency() < 2;
  if (alone) return;
  constexpr auto kSpin = std::chrono::microseconds(100);
  const auto until = std::chrono::steady_clock::now() + kSpin;
  for (unsigned round = 1; pending(); ++round) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();  // eases the core while it waits
#endif
    if (round % 64 == 0 && std::chrono::steady_clock::now() > until) return;
  }
}

// The second thread, for one walk: parses one batch at a time, as it is handed over.
class ParseThread {
 public:
  ParseThread(std::string_view codes, const TQXBCardPipeline::Preparer& prepare)
      : codes_(codes), prepare_(prepare), thread_([this] { Run(); }) {}
  ~ParseThread() {
    {
      const std::lock_guard lock(mutex_);
      stop_.store(true);
    }
    changed_.notify_all();
    thread_.join();
  }
  ParseThread(const ParseThread&) = delete;
  ParseThread& operator=(const ParseThread&) = delete;

  void Start(Batch& batch) {
    batch.PrepareParse();
    {
      const std::lock_guard lock(mutex_);
      job_.store(&batch);
    }
    changed_.notify_all();
  }
  // Until the batch handed over last is parsed: this thread takes it back when the second one
  // has not begun it yet, or else parses the cards that thread has not taken, and then waits
  // for the cards it is on. A failure of the parse is thrown here.
  void Finish(Batch& batch) {
    Batch* handedOver = &batch;
    job_.compare_exchange_strong(handedOver, nullptr);
    batch.ParseShare(codes_, prepare_);
    SpinWhile([this] { return busy_.load(); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_.load(); });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  void Run() {
    for (;;) {
      SpinWhile([this] { return job_.load() == nullptr && !stop_.load(); });
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stop_.load() || job_.load() != nullptr; });
      // Busy before the batch is taken, so that Finish, should it find the batch gone, waits
      // for it; Finish may also have taken it back first.
      busy_.store(true);
      Batch* batch = job_.exchange(nullptr);
      if (batch == nullptr) {
        busy_.store(false);
        changed_.notify_all();
        if (stop_.load()) return;
        continue;
      }
      lock.unlock();
      std::exception_ptr failure;
      try {
        batch->ParseShare(codes_, prepare_);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      failure_ = failure;
      busy_.store(false);
      changed_.notify_all();
    }
  }

  const std::string_view codes_;
  const TQXBCardPipeline::Preparer& prepare_;
  // Start and the second thread change the flags below holding the mutex, so that no wake-up
  // is lost; Finish takes a batch back without it (that wakes no one).
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<Batch*> job_{nullptr};  // handed over and not yet begun
  std::atomic<bool> busy_{false};     // the second thread is parsing a batch
  std::atomic<bool> stop_{false};
  std::exception_ptr failure_;
  std::thread thread_;  // last: starts once everything it uses is made
};

}  // namespace

void TQXBCardPipeline::Walk(TQXBase& base, std::string_view codes, const Preparer& prepare,
                            const Visitor& visit) {
  Batch batches[2];
  Batch* reading = &batches[0];
  Batch* parsed = &batches[1];         // handed to the second thread, or empty
  ParseThread parser(codes, prepare);  // after the batches: stopped before they go
  for (bool more = true; more;) {
    reading->Clear();
    while (!reading->Full() && (more = base.GoNextRecord())) reading->Read(base);
    // The batch before waits for its parse; then this one is parsed while that one's cards
    // are visited and the next one is read.
    parser.Finish(*parsed);
    std::swap(reading, parsed);
    if (!parsed->Empty()) parser.Start(*parsed);
    reading->Visit(base, visit);  // the batch parsed before, if any
  }
  parser.Finish(*parsed);
  parsed->Visit(base, visit);
}

}  // namespace qx
