#include "qxbcheck/Checker.h"

#include <algorithm>
#include <string_view>

#include "storage/RecordStream.h"

namespace qx::qxbcheck {
namespace {

class Checker {
 public:
  Checker(const RawDatabase& db, CheckLevel level)
      : db_(db), full_(level == CheckLevel::kFull),
        owner_(static_cast<std::size_t>(db.BlockCount()), kNobody) {}

  CheckReport Run() {
    if (!db_.HasHeader()) {
      Damage("the file is " + std::to_string(db_.FileSize()) + " bytes long, cut short inside its " +
             std::to_string(kHeaderSize) + "-byte header");
      return std::move(report_);
    }
    if (full_) CheckHeader();
    if (db_.BlockCount() == 0) {
      Damage("the file has no block 0");
      return std::move(report_);
    }
    owner_[0] = kSystem;
    CheckRecords();
    CheckFreeChain();
    if (full_) CheckUnreachable();
    return std::move(report_);
  }

 private:
  // Owners of blocks: nobody, block 0 itself, the free chain, or a card (its first block).
  static constexpr std::int32_t kNobody = -1;
  static constexpr std::int32_t kSystem = -2;
  static constexpr std::int32_t kFree = -3;

  static std::string OwnerName(std::int32_t owner) {
    switch (owner) {
      case kSystem:
        return "block 0";
      case kFree:
        return "the free chain";
      default:
        return "the card at " + std::to_string(owner);
    }
  }

  void Damage(std::string text) { report_.findings.push_back({Finding::kDamage, std::move(text)}); }
  void Note(std::string text) { report_.findings.push_back({Finding::kNote, std::move(text)}); }

  void CheckHeader() {
    if (db_.StoredBlockSize() != db_.RecordSize()) {
      Note("the block size in the header is " + std::to_string(db_.StoredBlockSize()) +
             ", outside 32..256 (read as " + std::to_string(db_.RecordSize()) + ")");
    }
    const std::int64_t tail = db_.AreaSize() % db_.RecordSize();
    if (tail != 0) {
      Damage("the file ends " + std::to_string(tail) +
             " bytes into a block after its last whole block: it was cut short");
    }
  }

  // Marks a block as the owner's; false, with a finding, when another owner has it.
  bool Claim(std::int32_t block, std::int32_t owner) {
    std::int32_t& current = owner_[static_cast<std::size_t>(block / db_.RecordSize())];
    if (current != kNobody) {
      Damage("block " + std::to_string(block) + " is used twice: by " + OwnerName(current) +
             " and by " + OwnerName(owner));
      return false;
    }
    current = owner;
    return true;
  }

  void ExpectLink(std::int32_t block, LinkKind link, std::int32_t expected) {
    if (!full_) return;
    const std::int32_t value = db_.LinkOf(block, link);
    if (value != expected) {
      Damage(std::string(LinkName(link)) + " of block " + std::to_string(block) + " is " +
             std::to_string(value) + ", expected " + std::to_string(expected));
    }
  }

  void Stopped(const Walk& walk, LinkKind link, const std::string& what) {
    const std::string stop = DescribeStop(walk, link, what);
    if (!stop.empty()) Damage(stop);
  }

  // The blocks after a chain's first block: each linked back to the one before it, and holding
  // no record links. False when one of them belongs to another owner.
  bool CheckChainTail(const std::vector<std::int32_t>& blocks, std::int32_t owner) {
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      if (!Claim(blocks[i], owner)) return false;
      ExpectLink(blocks[i], LinkKind::PrevBlock, blocks[i - 1]);
      ExpectLink(blocks[i], LinkKind::PrevRecord, 0);
      ExpectLink(blocks[i], LinkKind::NextRecord, 0);
    }
    return true;
  }

  // The writer cuts a card's stream into exactly the blocks it needs: a chain with its end
  // elsewhere was read with a block size the file was not written with, or was cut short.
  void CheckCardEnd(std::int32_t record, const std::vector<std::int32_t>& blocks) {
    std::vector<std::string_view> slices;
    for (const std::int32_t block : blocks) {
      slices.push_back(std::string_view(db_.Bytes()).substr(
          kHeaderSize + static_cast<std::size_t>(block) + kBlockHeaderSize,
          static_cast<std::size_t>(db_.RecordSize() - kBlockHeaderSize)));
    }
    if (!StreamEndsInLastSlice(slices)) {
      Damage("the card at " + std::to_string(record) +
             " does not end in its last block (cut short, or read with another block size)");
    }
  }

  void CheckRecords() {
    const Walk list = db_.Follow(0, LinkKind::NextRecord, false);
    std::int32_t previous = 0;
    for (const std::int32_t record : list.blocks) {
      // A list that runs into blocks of another owner cannot be followed further with sense.
      if (!Claim(record, record)) return;
      ++report_.records;
      ExpectLink(record, LinkKind::PrevRecord, previous);
      ExpectLink(record, LinkKind::PrevBlock, 0);
      const Walk chain = db_.Follow(record, LinkKind::NextBlock, true);
      if (CheckChainTail(chain.blocks, record)) {
        Stopped(chain, LinkKind::NextBlock, "the chain of the card at " + std::to_string(record));
        if (full_ && chain.stop == Walk::kEnd) CheckCardEnd(record, chain.blocks);
      }
      previous = record;
    }
    Stopped(list, LinkKind::NextRecord, "the record list");
  }

  void CheckFreeChain() {
    ExpectLink(0, LinkKind::PrevBlock, 0);
    ExpectLink(0, LinkKind::PrevRecord, 0);
    Walk free = db_.Follow(0, LinkKind::NextBlock, false);
    // Block 0 heads the chain, so the first free block links back to it (position 0).
    free.blocks.insert(free.blocks.begin(), 0);
    if (CheckChainTail(free.blocks, kFree)) {
      Stopped(free, LinkKind::NextBlock, "the free chain");
    }
    report_.freeBlocks = static_cast<int>(free.blocks.size()) - 1;
  }

  void CheckUnreachable() {
    for (std::size_t i = 0; i < owner_.size(); ++i) {
      if (owner_[i] == kNobody) {
        report_.orphans.push_back(static_cast<std::int32_t>(i) * db_.RecordSize());
      }
    }
    if (!report_.orphans.empty()) {
      report_.findings.push_back(
          {Finding::kOrphans,
           "blocks reached by nothing: " + DescribeBlocks(report_.orphans, db_.RecordSize())});
    }
  }

  const RawDatabase& db_;
  const bool full_;
  std::vector<std::int32_t> owner_;  // per block
  CheckReport report_;
};

}  // namespace

bool CheckReport::Damaged() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& finding) { return finding.kind == Finding::kDamage; });
}

std::string CheckReport::Text(bool withOrphans) const {
  std::string text;
  for (const Finding& finding : findings) {
    const bool shown = finding.kind == Finding::kDamage ||
                       (withOrphans && finding.kind == Finding::kOrphans);
    if (shown) text += finding.text + "\n";
  }
  return text;
}

std::string CheckReport::Notes() const {
  std::string text;
  for (const Finding& finding : findings) {
    if (finding.kind == Finding::kNote) text += finding.text + "\n";
  }
  return text;
}

CheckReport CheckDatabase(const RawDatabase& db, CheckLevel level) {
  return Checker(db, level).Run();
}

}  // namespace qx::qxbcheck
