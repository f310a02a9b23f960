/*
 * Each check answers an empty string when the links it covers hold, or a text naming the first
 * link that fails; ReportDamage writes that text to the trace. EditTrustProblem and
 * AddTrustProblem run the checks in a fixed order: the whole-block length, the free chain, the
 * card's chain and neighbours, the record list, and finally the block size. FreeChainProblem and
 * ChainProblem look only at nodes already gathered in freeChain_ and chain_, while the record list
 * and block size checks read headers by position. knownLast_ keeps the list's end between
 * operations, with -1 for unknown, so an add need not walk the whole list.
 */
#include <limits>

#include "services/QXMsg.h"
#include "storage/QXBase.h"
#include "storage/QXBaseMessages.h"

// Before a card operation writes, it checks every link it is about to rely on: the card's own
// chain, its place in the record list and its neighbours' links back to it, the free chain it
// takes blocks from or hands blocks to, and the block size. A link it cannot trust means a
// damaged file: writing through it would change or lose other cards, so nothing is written.
// The checks read headers through the page cache the operation has filled anyway.

namespace qx {
namespace {

using qxbase::kCaption;
using qxbase::Trace;

// Positions appear in problem texts as plain decimal byte offsets.
std::string At(std::int32_t position) { return std::to_string(position); }

}  // namespace

// front() needs freeChain_ to hold at least block 0, the head of the free chain. Each later block
// must name the block before it as PrevBlock and have both record links zero. For example, the
// chain 0 → 512 → 1024 needs block 512 to have PrevBlock 0 and block 1024 to have PrevBlock 512.
std::string TQXBase::FreeChainProblem() const {
  if (!freeEndsClean_) {
    return "the free chain runs to no block of the file, into a block it has passed or into a "
           "card";
  }
  const TQXBRec& zero = freeChain_.front()->rec;
  if (zero.PrevBlock != 0 || zero.PrevRecord != 0) return "block 0 has back links";
  for (std::size_t i = 1; i < freeChain_.size(); ++i) {
    const TQXBRecList* node = freeChain_[i];
    // A block of a card links back to its own chain and record list, not to the free chain.
    if (node->rec.PrevBlock != freeChain_[i - 1]->position || node->rec.PrevRecord != 0 ||
        node->rec.NextRecord != 0) {
      return "free block " + At(node->position) + " does not link back into the free chain";
    }
  }
  return {};
}

// The walk starts at the card's first block. Every block after it must link back to its
// predecessor with both record links zero.
std::string TQXBase::ChainProblem(std::int32_t startedAt) const {
  const std::int32_t first = chain_.front()->position;
  if (!chainEndsClean_) {
    return "the chain of the card at " + At(first) +
           " runs to no block of the file or into a block already in use";
  }
  bool started = false;
  for (std::size_t i = 0; i < chain_.size(); ++i) {
    const TQXBRecList* node = chain_[i];
    // started latches once startedAt is met, and the first block counts too. If startedAt never
    // appears, the chain in chain_ belongs to a different card than the block the operation was
    // asked about.
    started = started || node->position == startedAt;
    if (i > 0 && (node->rec.PrevBlock != chain_[i - 1]->position || node->rec.PrevRecord != 0 ||
                  node->rec.NextRecord != 0)) {
      return "block " + At(node->position) + " does not link back to the chain of the card at " +
             At(first);
    }
  }
  if (!started) return "block " + At(startedAt) + " is not in the chain of the card at " + At(first);
  if (!StreamEndsInLastSlice(slices_)) {
    return "the card at " + At(first) + " does not end in its last block";
  }
  return {};
}

// Follows NextRecord from block 0 until it reaches target, or the end when target is 0. On
// success, before is set to the block that links to target, or to the last block. Back links are
// judged only for that one block, the one whose NextRecord the operation will rely on.
std::string TQXBase::RecordListProblem(std::int32_t target, std::int32_t& before) {
  before = 0;
  std::int32_t previous = 0;
  TQXBRec header;
  for (std::int32_t at = 0, steps = 0;; ++steps) {
    if (!ReadHeaderAt(at, header)) return "block " + At(at) + " of the record list cannot be read";
    if (at != 0 && (header.PrevBlock != 0 || header.PrevRecord != previous)) {
      // Checked for the records an operation relies on: the one before its card, or the last.
      if (target == 0 ? header.NextRecord == 0 : header.NextRecord == target) {
        return "the record at " + At(at) + " does not link back to the record before it";
      }
    }
    const std::int32_t next = header.NextRecord;
    if (next == 0) {
      before = at;
      // Reaching the end is success only when the caller asked for the end (target 0).
      return target == 0 ? std::string() : "the card at " + At(target) + " is not on the record list";
    }
    if (!IsBlock(next)) return "NextRecord of block " + At(at) + " leads to no block of the file";
    // At this point the walk has visited steps+1 blocks. Once steps reaches BlockCount(), some
    // block has been visited twice.
    if (steps >= BlockCount()) return "the record list runs in a loop";
    const TQXBRecList* node = nodes_.Find(next);
    // Only nodes already loaded can be recognised as free here. A next block not in nodes_ passes
    // this test.
    if (node != nullptr && node->loadedFree) {
      return "the record list runs into the free chain at " + At(next);
    }
    if (next == target) {
      before = at;
      return {};
    }
    previous = at;
    at = next;
  }
}

// Decodes the first card on the list, with no limit on slices, and requires its stream to end in
// its last block; a wrong recordSize_ splits the stream at the wrong places. An unreadable header,
// an empty list or failed slicing gives no verdict and leaves those cases to the other checks.
std::string TQXBase::BlockSizeProblem() {
  TQXBRec zero;
  if (!ReadHeaderAt(0, zero) || zero.NextRecord == 0 || !IsBlock(zero.NextRecord)) return {};
  std::vector<std::string_view> slices;
  bool more = false;
  if (!ChainSlices(zero.NextRecord, std::numeric_limits<std::size_t>::max(), slices, more)) {
    return {};
  }
  if (!StreamEndsInLastSlice(slices)) {
    return "the first card does not end in its last block: the block size " +
           std::to_string(recordSize_) + " does not fit the file";
  }
  return {};
}

// Reads each header below area, stepping by recordSize_. It fails on any link at area or beyond,
// because a block appended at area would look already linked. Example: with recordSize_ 512 and
// area 2048 it reads blocks 0, 512, 1024 and 1536 and rejects any link of 2048 or more. An
// unreadable header ends the check with no verdict.
std::string TQXBase::LinkPastTheEndProblem(std::int32_t area) {
  TQXBRec header;
  for (std::int32_t at = 0; at < area; at += recordSize_) {
    if (!ReadHeaderAt(at, header)) return {};
    for (const std::int32_t link :
         {header.PrevBlock, header.PrevRecord, header.NextRecord, header.NextBlock}) {
      if (link >= area) {
        return "block " + At(at) + " links past the end of the file, where a new block would go";
      }
    }
  }
  return {};
}

std::string TQXBase::EditTrustProblem(std::int32_t startedAt, std::int32_t first) {
  if (!areaWhole_) return "the file does not end after a whole block (cut short, or too large)";
  std::string problem = FreeChainProblem();
  if (!problem.empty()) return problem;
  const TQXBRec& card = chain_.front()->rec;
  if (card.PrevBlock != 0) {
    return "the chain of block " + At(startedAt) + " does not lead back to a card's first block";
  }
  problem = ChainProblem(startedAt);
  if (!problem.empty()) return problem;
  // Block 0 heads both the record list and the free chain, so a previous neighbour at position 0
  // is exempt.
  if ((prevLink_->position != 0 && prevLink_->loadedFree) ||
      (nextLink_ != nullptr && nextLink_->loadedFree)) {
    return "a neighbour of the card at " + At(first) + " is in the free chain";
  }
  std::int32_t before = 0;
  problem = RecordListProblem(first, before);
  if (!problem.empty()) return problem;
  // PrevRecord must equal the block the walk found just before the card.
  if (card.PrevRecord != before) {
    return "PrevRecord of the card at " + At(first) + " is " + At(card.PrevRecord) +
           ", but the record before it is " + At(before);
  }
  if (card.NextRecord != 0 &&
      (nextLink_ == nullptr || nextLink_->rec.PrevRecord != first || nextLink_->rec.PrevBlock != 0)) {
    return "the record after the card at " + At(first) + " does not link back to it";
  }
  return BlockSizeProblem();
}

// last receives the record an added card will follow. The cached end is used only if
// KnownLastHolds confirms it from the current headers; otherwise the whole list is walked with
// target 0.
std::string TQXBase::AddTrustProblem(std::int32_t& last) {
  if (!areaWhole_) return "the file does not end after a whole block (cut short, or too large)";
  std::string problem = FreeChainProblem();
  if (!problem.empty()) return problem;
  if (knownLast_ >= 0 && KnownLastHolds()) {
    // The list was followed to its end at this stamp, or this period's writes moved the end.
    last = knownLast_;
  } else {
    problem = RecordListProblem(0, last);
    if (!problem.empty()) return problem;
  }
  return BlockSizeProblem();
}

// Confirms the cached end from nodes only. The end must have no NextRecord, must not be free, and
// must be a card's first block (PrevBlock 0). Its PrevRecord must be a block whose NextRecord
// points back to it. A last of 0 means the list is empty. A null from NodeAt rejects the cache,
// and the caller then walks the list.
bool TQXBase::KnownLastHolds() {
  const std::int32_t last = knownLast_;
  if (last != 0 && !IsBlock(last)) return false;
  TQXBRecList* node = NodeAt(last);
  if (node == nullptr || node->rec.NextRecord != 0) return false;
  if (last == 0) return true;
  if (node->loadedFree || node->rec.PrevBlock != 0) return false;
  const std::int32_t prev = node->rec.PrevRecord;
  if (prev != 0 && !IsBlock(prev)) return false;
  const TQXBRecList* before = NodeAt(prev);
  return before != nullptr && before->rec.NextRecord == last &&
         (prev == 0 || (!before->loadedFree && before->rec.PrevBlock == 0));
}

// Both cached facts are dropped, so the next add walks the record list again.
void TQXBase::ForgetKnownLinks() {
  knownLast_ = -1;
  noLinkPastEnd_ = false;
}

// The problem text goes only to the trace. The user sees the file name, is told the change was not
// written, and can only cancel.
void TQXBase::ReportDamage(const std::string& problem) {
  Trace("Damaged: " + problem);
  MessageCancel(kCaption,
                "\rБаза Данных\r"_cp + FileName() +
                    "\rповреждена! Изменение не записано.\r\rСообщите об этом обслуживающему "
                    "персоналу.\r"_cp,
                "Отмена"_cp);
}

void TQXBase::ReportFull() {
  Trace("Full");
  MessageCancel(kCaption,
                "\rБаза Данных\r"_cp + FileName() +
                    "\rдостигла предельного размера! Изменение не записано.\r"_cp,
                "Отмена"_cp);
}

}  // namespace qx
