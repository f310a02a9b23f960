#include <cassert>
#include <limits>

#include "storage/ChainGuard.h"
#include "storage/QXBase.h"
#include "storage/QXBaseMessages.h"

// Loading, storing, adding and deleting cards: the block chains of one operation, the
// serialisation of the field list into blocks, and the order of the writes.

namespace qx {
namespace {

using qxbase::kReadDataFailed;
using qxbase::PlainPrompt;

// Sets a header word; the node has to be written only when the word really changes.
void SetLink(TQXBRecList* node, std::int32_t TQXBRec::*word, std::int32_t value) {
  if (node->rec.*word == value) return;
  node->rec.*word = value;
  node->headerDirty = true;
}

}  // namespace

// --- Loading ---

void TQXBase::ResetNodes() {
  nodes_.Clear();
  chain_.clear();
  freeChain_.clear();
  prevLink_ = nextLink_ = nullptr;
  tookFree_ = false;
  reusedBlocks_ = 0;
  overLimit_ = false;
  untrusted_.clear();
}

TQXBRecList* TQXBase::NodeAt(std::int32_t position) {
  if (TQXBRecList* node = nodes_.Find(position)) return node;
  TQXBRec header;
  if (!ReadHeaderAt(position, header)) return nullptr;
  TQXBRecList* node = nodes_.Add(position);
  node->rec = header;
  return node;
}

bool TQXBase::LoadChain(std::int32_t first, bool copyData) {
  chain_.clear();
  slices_.clear();
  chainEndsClean_ = false;
  for (std::int32_t p = first;;) {
    // A block that this operation already holds (a loop, or a block that is also in the free
    // chain) ends the chain in a corrupt file.
    if (nodes_.Find(p) != nullptr) break;
    const std::string_view bytes = BlockBytes(p, kReadDataFailed);
    if (bytes.size() < static_cast<std::size_t>(kBlockHeaderSize)) break;
    TQXBRecList* node = nodes_.Add(p);
    DecodeBlockHeader(bytes.data(), node->rec);
    const std::string_view data = bytes.substr(kBlockHeaderSize);
    // A card only read is parsed straight from the page cache; a card being edited keeps its
    // data, so that unchanged blocks are not written again.
    if (copyData) {
      node->rec.Data.assign(data);
      slices_.push_back(node->rec.Data);
    } else {
      slices_.push_back(data);
    }
    chain_.push_back(node);
    p = node->rec.NextBlock;
    chainEndsClean_ = p == 0;
    if (p == 0 || !IsBlock(p)) break;
  }
  return Error().Ok() && !chain_.empty();
}

bool TQXBase::LoadFreeChain() {
  freeChain_.clear();
  freeEndsClean_ = false;
  for (std::int32_t p = 0;;) {
    TQXBRecList* node = nodes_.Find(p) == nullptr ? NodeAt(p) : nullptr;
    if (node == nullptr) break;
    node->loadedFree = true;
    freeChain_.push_back(node);
    p = node->rec.NextBlock;
    freeEndsClean_ = p == 0;
    if (p == 0 || !IsBlock(p)) break;
  }
  tookFree_ = false;
  return Error().Ok() && !freeChain_.empty();
}

void TQXBase::ParseLoadedChain(std::string_view codes, bool filtered) {
  if (filtered) {
    ParseChainFiltered(codes, slices_);
  } else {
    ParseChain(slices_);
  }
}

bool TQXBase::LoadCardFields(std::string_view codes) { return LoadCardAs(codes, true); }

bool TQXBase::LoadCard() { return LoadCardAs({}, false); }

bool TQXBase::LoadCardAs(std::string_view codes, bool filtered) {
  if (!LoadCurrentChain()) return false;
  ParseLoadedChain(codes, filtered);
  return true;
}

bool TQXBase::LoadCurrentChain() {
  if (position_ == 0 || !IsOpen() || Error().Failed()) return false;
  ResetNodes();
  const std::int32_t first = ChainStartOf(position_);
  return first != 0 && LoadChain(first, false);
}

bool TQXBase::CopyCardChain(std::string& bytes, std::vector<std::size_t>& ends) {
  // The chain as LoadCurrentChain follows it, read straight from the page cache as a search
  // reads it: a card only read needs none of the block nodes an edit builds.
  if (position_ == 0 || !IsOpen() || Error().Failed()) return false;
  ResetNodes();
  const std::int32_t first = ChainStartOf(position_);
  bool more = false;
  if (first == 0 || !ChainSlices(first, std::numeric_limits<std::size_t>::max(), slices_, more) ||
      slices_.empty()) {
    return false;
  }
  for (const std::string_view slice : slices_) {
    bytes.append(slice);
    ends.push_back(bytes.size());
  }
  return true;
}

std::int32_t TQXBase::ChainStartOf(std::int32_t position) {
  // Follows PrevBlock without moving the current position, so nothing needs saving.
  ChainGuard guard;
  guard.Visit(position);
  TQXBRec header;
  while (ReadHeaderAt(position, header)) {
    const std::int32_t prev = header.PrevBlock;
    if (prev == 0 || !IsBlock(prev) || !guard.Visit(prev)) return position;
    position = prev;
  }
  return Error().Ok() ? position : 0;
}

bool TQXBase::BeginEdit() {
  if (position_ == 0 || !IsOpen() || Error().Failed()) return false;
  PushPosition();
  ResetNodes();
  const std::int32_t startedAt = position_;
  bool loaded = GoChainStart() && LoadFreeChain();
  if (loaded) {
    const std::int32_t first = position_;
    TQXBRec header;
    loaded = ReadHeaderAt(first, header);
    if (loaded) {
      const std::int32_t prev = header.PrevRecord;
      const std::int32_t next = header.NextRecord;
      prevLink_ = NodeAt(prev != 0 && IsBlock(prev) ? prev : 0);
      nextLink_ = next != 0 && IsBlock(next) ? NodeAt(next) : nullptr;
      loaded = prevLink_ != nullptr && LoadChain(first, true);
      // Reading stays tolerant: a card that may not be written back is still loaded, and
      // StoreCard refuses it.
      if (loaded) untrusted_ = EditTrustProblem(startedAt, first);
      loaded = loaded && Error().Ok();
    }
  }
  PopPosition();
  if (loaded) {
    ParseLoadedChain({}, false);
  } else {
    ResetNodes();
  }
  return loaded;
}

// --- Serialisation ---

TQXBRecList* TQXBase::TakeFreeBlock() {
  if (freeChain_.size() < 2) return nullptr;
  TQXBRecList* node = freeChain_.back();
  freeChain_.pop_back();
  node->rec = TQXBRec{};
  node->headerDirty = node->dataDirty = true;
  SetLink(freeChain_.back(), &TQXBRec::NextBlock, 0);
  tookFree_ = true;
  return node;
}

TQXBRecList* TQXBase::NewBlock() {
  TQXBRecList* node = nodes_.Add(dataSize_);
  // Past the largest block position the operation is refused before anything is written.
  if (std::int64_t{dataSize_} + recordSize_ <= MaxAreaSize(recordSize_)) {
    dataSize_ += recordSize_;
  } else {
    overLimit_ = true;
  }
  node->headerDirty = node->dataDirty = true;
  return node;
}

void TQXBase::ReleaseBlock(TQXBRecList* node) {
  TQXBRecList* last = freeChain_.back();
  node->rec.PrevBlock = last->position;
  node->rec.PrevRecord = node->rec.NextRecord = node->rec.NextBlock = 0;
  node->rec.Data.clear();
  node->headerDirty = node->dataDirty = true;
  SetLink(last, &TQXBRec::NextBlock, node->position);
  freeChain_.push_back(node);
  tookFree_ = false;
}

void TQXBase::LinkFirstBlock(TQXBRecList* node) {
  node->rec.PrevRecord = prevLink_ != nullptr ? prevLink_->position : 0;
  node->rec.NextRecord = nextLink_ != nullptr ? nextLink_->position : 0;
  if (prevLink_ != nullptr) SetLink(prevLink_, &TQXBRec::NextRecord, node->position);
  if (nextLink_ != nullptr) SetLink(nextLink_, &TQXBRec::PrevRecord, node->position);
}

void TQXBase::UnlinkRecord() {
  if (prevLink_ != nullptr) {
    SetLink(prevLink_, &TQXBRec::NextRecord, nextLink_ != nullptr ? nextLink_->position : 0);
  }
  if (nextLink_ != nullptr) {
    SetLink(nextLink_, &TQXBRec::PrevRecord, prevLink_ != nullptr ? prevLink_->position : 0);
  }
  for (TQXBRecList* node : chain_) ReleaseBlock(node);
  chain_.clear();
}

void TQXBase::SerializeCard() {
  const std::string stream = BuildStream();
  const std::size_t slice = static_cast<std::size_t>(SliceSize());
  const std::size_t count = (stream.size() + slice - 1) / slice;
  const std::vector<TQXBRecList*> old = chain_;
  reusedBlocks_ = std::min(count, old.size());
  chain_.resize(reusedBlocks_);

  for (std::size_t i = 0; i < count; ++i) {
    TQXBRecList* node = nullptr;
    if (i < reusedBlocks_) {
      node = chain_[i];
    } else {
      node = TakeFreeBlock();
      if (node == nullptr) node = NewBlock();
      if (i == 0) {
        LinkFirstBlock(node);
      } else {
        SetLink(chain_[i - 1], &TQXBRec::NextBlock, node->position);
        node->rec.PrevBlock = chain_[i - 1]->position;
      }
      chain_.push_back(node);
    }
    std::string data = stream.substr(i * slice, slice);
    data.resize(slice, '\0');
    if (node->rec.Data != data) {
      node->rec.Data = std::move(data);
      node->dataDirty = true;
    }
  }

  if (count == 0) {
    chain_ = old;
    UnlinkRecord();
    return;
  }
  assert(!chain_.empty());  // a card keeps at least its first block here
  SetLink(chain_.back(), &TQXBRec::NextBlock, 0);
  for (std::size_t i = count; i < old.size(); ++i) ReleaseBlock(old[i]);
}

void TQXBase::NewStamp() {
  TD_Class now;
  now.SetNow();
  // Every change must give a later stamp, or another program would miss it.
  if (now.Compare(openStamp_) <= 0) {
    now = openStamp_;
    now.AddMillisecond();
  }
  stamp_ = now;
}

// --- Writing ---

bool TQXBase::WriteNode(TQXBRecList* node) {
  // Free blocks' data means nothing and is never written.
  const bool data = node->dataDirty && !node->rec.Data.empty();
  bool written = true;
  if (node->headerDirty && data) {
    // Header and data in one write: a card cut or relinked in its block gets its new slice in
    // the same step, so a write that stops half-way leaves the old card or the new one.
    written = WriteBlockOf(node->position, node->rec);
  } else if (node->headerDirty) {
    written = WriteHeaderOf(node->position, node->rec);
  } else if (data) {
    written = WriteDataOf(node->position, node->rec.Data);
  }
  if (written) node->headerDirty = node->dataDirty = false;
  return written;
}

bool TQXBase::WriteNodes(const std::vector<TQXBRecList*>& nodes, const TQXBRecList* skip) {
  for (TQXBRecList* node : nodes) {
    if (node != skip && !WriteNode(node)) return false;
  }
  return true;
}

bool TQXBase::WriteChain() {
  // Blocks new to the card are written before the card's own blocks link to them.
  for (std::size_t i = reusedBlocks_; i < chain_.size(); ++i) {
    if (!WriteNode(chain_[i])) return false;
  }
  for (std::size_t i = reusedBlocks_; i-- > 0;) {
    if (!WriteNode(chain_[i])) return false;
  }
  return true;
}

bool TQXBase::WriteStored() {
  if (tookFree_) {
    // Taken blocks leave the free chain before the card reaches them.
    return WriteNode(prevLink_) && (nextLink_ == nullptr || WriteNode(nextLink_)) &&
           WriteNodes(freeChain_) && WriteChain();
  }
  if (chain_.empty()) {
    // A deleted card leaves the record list first; then its blocks join the free chain.
    return WriteNode(prevLink_) && (nextLink_ == nullptr || WriteNode(nextLink_)) &&
           WriteNodes(freeChain_);
  }
  // A card keeps its first block, so its neighbours' links do not change; block 0 may still
  // have changed as the free chain's head, and goes with the free chain after the card is cut.
  return WriteChain() && WriteNodes(freeChain_);
}

bool TQXBase::WriteAdded() {
  if (tookFree_) {
    // Block 0 may be both the free chain's head and the previous record: its one header is
    // written last, when the new card's blocks are written.
    return WriteNodes(freeChain_, prevLink_) && WriteChain() && WriteNode(prevLink_);
  }
  return WriteChain() && WriteNodes(freeChain_) && WriteNode(prevLink_);
}

bool TQXBase::SerializeAndWrite(bool adding) {
  const std::int32_t sizeBefore = dataSize_;
  SerializeCard();
  std::string problem;
  if (!overLimit_ && dataSize_ > sizeBefore && !noLinkPastEnd_) {
    // Once no link reaches past the end, this object's own writes keep it so.
    problem = LinkPastTheEndProblem(sizeBefore);
    noLinkPastEnd_ = problem.empty() && Error().Ok();
  }
  if (overLimit_ || !problem.empty() || Error().Failed()) {
    ForgetKnownLinks();
    if (overLimit_) {
      ReportFull();
    } else if (!problem.empty()) {
      ReportDamage(problem);
    }
    dataSize_ = sizeBefore;
    ResetNodes();
    return false;
  }
  if (!JournalBeforeWriting()) {
    ForgetKnownLinks();
    dataSize_ = sizeBefore;  // nothing was written
    ResetNodes();
    return false;
  }
  NewStamp();
  wroteInOperation_ = false;
  const bool written = adding ? WriteAdded() : WriteStored();
  // Half a change stays in the file until BaseClose (or the next program) puts back the
  // journal; nothing more is written in this period.
  if (!written && wroteInOperation_) torn_ = true;
  if (!written) ForgetKnownLinks();
  return written;
}

bool TQXBase::StoreCard() {
  if (!IsOpen() || Error().Failed() || freeChain_.empty() || chain_.empty() || !Storable() ||
      torn_) {
    return false;
  }
  if (!untrusted_.empty()) {
    ReportDamage(untrusted_);
    ResetNodes();
    return false;
  }
  assert(!chain_.empty());  // the card being stored was loaded with its chain
  const std::int32_t first = chain_.front()->position;
  if (!SerializeAndWrite(false)) return false;
  // A card keeps its first block; a deleted last card leaves the record before it last.
  if (chain_.empty() && first == knownLast_) knownLast_ = prevLink_->position;
  return true;
}

bool TQXBase::AddCard() {
  // An empty card has no blocks: there is nothing to add.
  if (!IsOpen() || Error().Failed() || IsEmpty() || !Storable() || torn_) return false;
  PushPosition();
  ResetNodes();
  bool added = LoadFreeChain();
  if (added) {
    std::int32_t last = 0;
    const std::string problem = AddTrustProblem(last);
    added = Error().Ok();
    if (added && !problem.empty()) {
      ReportDamage(problem);
      added = false;
    }
    prevLink_ = added ? NodeAt(last) : nullptr;
    added = prevLink_ != nullptr && SerializeAndWrite(true);
  }
  if (added) {
    knownLast_ = chain_.front()->position;
    DropPosition();
    position_ = chain_.front()->position;
    current_ = chain_.front()->rec;
  } else {
    ForgetKnownLinks();
    PopPosition();
  }
  return added;
}

bool TQXBase::DeleteCard() {
  if (!BeginEdit()) return false;
  ClearFields();
  return StoreCard();
}

}  // namespace qx
