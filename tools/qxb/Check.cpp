// check: judges the structure of a database file from its raw bytes. Every block must be reached
// exactly once (by the record list and the cards' chains, or by the free chain), every link must
// lead to a whole block of the file, no walk may loop, and every back link must match the link
// that leads to its block. The engine tolerates much of this (it stops a walk at a bad link);
// check reports it.

#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Output.h"
#include "RawDatabase.h"
#include "storage/QXBFormat.h"

namespace qx::qxb {
namespace {

class Checker {
 public:
  explicit Checker(const RawDatabase& db)
      : db_(db), owner_(static_cast<std::size_t>(db.BlockCount()), kNobody) {}

  // What is wrong, one finding per entry; empty for a sound file.
  std::vector<std::string> Run() {
    CheckHeader();
    if (db_.BlockCount() == 0) {
      findings_.push_back("the file has no block 0");
      return findings_;
    }
    owner_[0] = kSystem;
    CheckRecords();
    CheckFreeChain();
    CheckUnreachable();
    return findings_;
  }

  int Records() const { return records_; }
  int FreeBlocks() const { return freeBlocks_; }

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

  void CheckHeader() {
    if (db_.StoredBlockSize() != db_.RecordSize()) {
      findings_.push_back("the block size in the header is " +
                          std::to_string(db_.StoredBlockSize()) + ", outside 32..256 (read as " +
                          std::to_string(db_.RecordSize()) + ")");
    }
    const std::int64_t tail = db_.AreaSize() % db_.RecordSize();
    if (tail != 0) {
      findings_.push_back("the file ends " + std::to_string(tail) +
                          " bytes into a block after its last whole block: it was cut short");
    }
  }

  // Marks a block as the owner's; false, with a finding, when another owner has it.
  bool Claim(std::int32_t block, std::int32_t owner) {
    std::int32_t& current = owner_[static_cast<std::size_t>(block / db_.RecordSize())];
    if (current != kNobody) {
      findings_.push_back("block " + std::to_string(block) + " is used twice: by " +
                          OwnerName(current) + " and by " + OwnerName(owner));
      return false;
    }
    current = owner;
    return true;
  }

  void ExpectLink(std::int32_t block, LinkKind link, std::int32_t expected) {
    const std::int32_t value = db_.LinkOf(block, link);
    if (value != expected) {
      findings_.push_back(std::string(LinkName(link)) + " of block " + std::to_string(block) +
                          " is " + std::to_string(value) + ", expected " +
                          std::to_string(expected));
    }
  }

  void Stopped(const Walk& walk, LinkKind link, const std::string& what) {
    const std::string stop = DescribeStop(walk, link, what);
    if (!stop.empty()) findings_.push_back(stop);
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

  void CheckRecords() {
    const Walk list = db_.Follow(0, LinkKind::NextRecord, false);
    std::int32_t previous = 0;
    for (const std::int32_t record : list.blocks) {
      // A list that runs into blocks of another owner cannot be followed further with sense.
      if (!Claim(record, record)) return;
      ++records_;
      ExpectLink(record, LinkKind::PrevRecord, previous);
      ExpectLink(record, LinkKind::PrevBlock, 0);
      const Walk chain = db_.Follow(record, LinkKind::NextBlock, true);
      if (CheckChainTail(chain.blocks, record)) {
        Stopped(chain, LinkKind::NextBlock, "the chain of the card at " + std::to_string(record));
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
    freeBlocks_ = static_cast<int>(free.blocks.size()) - 1;
  }

  void CheckUnreachable() {
    std::vector<std::int32_t> lost;
    for (std::size_t i = 0; i < owner_.size(); ++i) {
      if (owner_[i] == kNobody) lost.push_back(static_cast<std::int32_t>(i) * db_.RecordSize());
    }
    if (!lost.empty()) {
      findings_.push_back("blocks reached by nothing: " + DescribeBlocks(lost, db_.RecordSize()));
    }
  }

  const RawDatabase& db_;
  std::vector<std::int32_t> owner_;  // per block
  std::vector<std::string> findings_;
  int records_ = 0;
  int freeBlocks_ = 0;
};

}  // namespace

int Check(const Invocation& invocation) {
  RawDatabase db;
  std::string error;
  if (!db.Load(invocation.file, error)) return Fail(error, kExitFailed);
  if (!db.HasSignature()) return Fail(invocation.file + ": not a database file", kExitFailed);
  if (!db.HasHeader()) {
    std::cout << "the file is " << db.FileSize() << " bytes long, cut short inside its "
              << kHeaderSize << "-byte header\ndamaged: 1 problem\n";
    return kExitFailed;
  }
  if (db.Hold() != kHoldFree) {
    Note("the hold byte is " + std::to_string(db.Hold()) +
         ": a program has the file open, or stopped without closing it (qxb release)");
  }
  Checker checker(db);
  const std::vector<std::string> findings = checker.Run();
  for (const std::string& finding : findings) std::cout << finding << "\n";
  if (!findings.empty()) {
    std::cout << "damaged: " << findings.size() << (findings.size() == 1 ? " problem" : " problems")
              << "\n";
    return kExitFailed;
  }
  std::cout << "sound: " << checker.Records() << " records, " << db.BlockCount() << " blocks, "
            << checker.FreeBlocks() << " free\n";
  return kExitOk;
}

}  // namespace qx::qxb
