#pragma once
// A database file (.QXB) plus a current block position in it plus one card in memory.
//
// Programs hold a file only for one operation: SetFileName, BaseOpen, move and read or write
// cards, BaseClose. While it is open the file is locked against other writers and its hold
// byte is 255. Without a file the object is just a card container (the field list it derives
// from). Every operation answers true or false; file errors stay in the sticky error state and
// the user is asked through the message API ("Повтор" / "Отмена").
//
// The card writes of one open period are all-or-nothing: the bytes they overwrite go into the
// rollback journal beside the file first (QXBJournal.h), and the next program that takes the
// file after a crash puts them back. Before a write the engine checks the links it is about to
// rely on; through links it cannot trust it writes nothing (the file is reported damaged).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "services/DateStamp.h"
#include "storage/QXBFields.h"
#include "storage/QXBFormat.h"
#include "storage/QXBJournal.h"
#include "storage/QXBLastRecord.h"
#include "storage/QXBPageCache.h"
#include "storage/QXBRecList.h"
#include "storage/QXBRecordWalk.h"
#include "storage/QXFile.h"
#include "storage/RecordStream.h"

namespace qx {

class TQXBase : public TQXFile, public TQXBFields {
 public:
  TQXBase();
  ~TQXBase() override;  // closes the file first when it is open

  // --- State ---
  std::uint8_t Opened() const { return opened_; }
  std::int32_t DataSize() const { return dataSize_; }
  const std::string& Signature() const { return signature_; }
  std::int32_t HeaderSize() const { return kHeaderSize; }
  std::int32_t RecordSize() const { return recordSize_; }
  std::int32_t SliceSize() const { return recordSize_ - kBlockHeaderSize; }
  // The block size BaseCreate writes (clamped to 32..256); BaseOpen takes it from the file.
  void SetRecordSize(std::int32_t size);
  std::int32_t Position() const { return position_; }
  const TQXBRec& Current() const { return current_; }
  TQXBRec& Current() { return current_; }
  const TD_Class& Stamp() const { return stamp_; }
  TD_Class& Stamp() { return stamp_; }
  bool TookFree() const { return tookFree_; }
  // The blocks of the card loaded last (after LoadCard their headers only: its data is read in
  // place), and block 0 followed by the free chain as loaded by
  // BeginEdit or AddCard.
  const std::vector<TQXBRecList*>& Chain() const { return chain_; }
  const std::vector<TQXBRecList*>& FreeChain() const { return freeChain_; }

  // --- Header operations (each shows its own dialogs and writes its log lines) ---
  // Writes the new file whole under a temporary name beside it and moves it into place: over
  // a file that was there (once its lock is taken), or, for a new file, only while the name is
  // still free. False, with CreatedByAnother, when another program made the file meanwhile.
  bool BaseCreate();
  bool CreatedByAnother() const { return createdByAnother_; }
  bool BaseOpen();
  bool BaseClose();
  bool BaseCheckHeader();
  bool BaseStampRead();
  bool BaseHoldCheck();
  bool BaseHoldFree();

  // --- Block access on the open file (plain retry dialog on failure) ---
  bool MoveToBlock(std::int32_t position);
  bool ReadHeader();
  bool ReadData();
  bool WriteHeader();
  bool WriteData();
  bool ReadBlock();
  bool WriteBlock();

  // --- Navigation: a link of 0 (or one that leads outside the file, off a block boundary or
  // round a loop) answers false without moving ---
  bool GoSystemBlock();
  bool GoNextBlock();
  bool GoPrevBlock();
  bool GoChainStart();
  bool GoNextRecord();
  bool GoPrevRecord();
  bool GoFirstRecord();
  bool GoLastRecord();
  bool GoRecord(int n);

  // --- Saved positions ---
  void PushPosition();
  void PopPosition();
  void PeekPosition();
  void DropPosition();
  void ClearPositions();

  // --- Searches in the stored stream (no field list is built) ---
  // From the record after the current one: the first record whose first group with that code
  // holds exactly one value equal to value. Position on its first block when found.
  bool FindRecordByField(std::string_view code, std::string_view value);
  // In the current record: the values of the first group with the code, joined by 0 bytes.
  bool FindFieldInRecord(std::string_view code, std::string& values);
  // In the current record: the first group whose code is in the 0-separated list.
  bool FindFirstOfCodes(std::string_view codes, std::string& code, std::string& values);

  // --- Cards ---
  bool LoadCard();
  bool LoadCardFields(std::string_view codes);
  // The current card's block data, as LoadCard reads it, appended to bytes without parsing it:
  // each block's data in chain order, its end appended to ends (ParseChain of those slices
  // gives the card). The fields are left as they were. False where LoadCard fails.
  bool CopyCardChain(std::string& bytes, std::vector<std::size_t>& ends);
  bool BeginEdit();
  // After BeginEdit: writes the field list back; an empty field list deletes the card.
  bool StoreCard();
  // Appends the field list as a new card at the end of the record list. The end is walked to
  // only when it is not known: from this period's own writes, or from the last record this
  // object (or the use manager that lent it its memory) saw at the stamp the file still has.
  bool AddCard();
  // Uses the caller's memory of where the record list ends, shared by the database objects
  // that work on one file one after another; it must outlive this object.
  void ShareLastRecord(TQXBLastRecord& memory) { lastRecord_ = &memory; }
  // StoreCard and AddCard answer false without writing anything when the links they rely on
  // cannot be trusted (after the message for a damaged file), when the file would grow past
  // the largest block position (after its message), and when the card holds an empty code or
  // a 0 byte. A write that fails half-way is undone at BaseClose, or by the next program.
  // BeginEdit, empty field list, StoreCard.
  bool DeleteCard();

 private:
  struct HeaderRead {
    std::string signature;
    std::int32_t blockSize = 0;
    std::string stamp;
    std::uint8_t hold = 0;
  };
  enum class HeaderResult { kRead, kWrongFile, kGaveUp };

  // Opens the file and reads its header (all 48 bytes, or only the signature), with the silent
  // tries and the timed open-error question. On kRead the file is left open.
  HeaderResult OpenAndReadHeader(HeaderRead& header, bool wholeHeader);
  void TakeHeader(const HeaderRead& header);
  void ResetBlockState();

  // The bytes of the block at a position as loaded into the page cache (shorter at the end of
  // the file); empty after a read failure the user gave up on.
  std::string_view BlockBytes(std::int32_t position, const char* failure);
  bool IsBlock(std::int32_t position) const;
  std::int32_t BlockCount() const { return dataSize_ / recordSize_; }
  bool ReadHeaderAt(std::int32_t position, TQXBRec& rec);
  // The file's block area as it was when the period began, in bytes.
  std::int64_t PeriodArea() const { return periodFileSize_ - kHeaderSize; }
  bool Follow(std::int32_t link);
  bool FollowRecord(std::int32_t link, int direction);
  // Writes straight to the file (plain retry dialog) and into the page cache.
  bool WriteAt(std::int64_t areaOffset, std::string_view bytes, const char* failure);
  bool WriteHeaderOf(std::int32_t position, const TQXBRec& rec);
  bool WriteDataOf(std::int32_t position, const std::string& data);
  bool WriteBlockOf(std::int32_t position, const TQXBRec& rec);
  std::string PaddedSlice(const std::string& data) const;

  // The data of a record's first blocks (at most maxBlocks), in chain order, as views into the
  // page cache; more tells whether the chain goes on.
  bool ChainSlices(std::int32_t first, std::size_t maxBlocks, std::vector<std::string_view>& slices,
                   bool& more);
  // The first group of a record whose code is in a 0-separated list, read without parsing the
  // rest of the card. The group's views stay valid until the next search.
  bool FirstGroupOf(std::int32_t first, std::span<const std::string_view> wanted,
                    RecordGroup& group);
  bool FindGroup(std::string_view codes, RecordGroup& group);

  // Loading the blocks of an operation: each position gets one node.
  void ResetNodes();
  bool LoadChain(std::int32_t first, bool copyData);
  bool LoadFreeChain();
  TQXBRecList* NodeAt(std::int32_t position);
  void ParseLoadedChain(std::string_view codes, bool filtered);
  bool LoadCardAs(std::string_view codes, bool filtered);
  // The blocks of the current card's chain into slices_ (from its first block).
  bool LoadCurrentChain();
  // The first block of the chain that holds a block; 0 after a read failure.
  std::int32_t ChainStartOf(std::int32_t position);

  // --- Trust: what an operation relies on, checked before it writes (QXBaseTrust.cpp). Each
  // answers why it cannot be trusted, or "" ---
  std::string EditTrustProblem(std::int32_t startedAt, std::int32_t first);
  std::string AddTrustProblem(std::int32_t& last);
  // The record this period knows to be the last one still looks like it from its own links and
  // the record before it: no NextRecord, no PrevBlock, not in the free chain, linked to.
  bool KnownLastHolds();
  // After a write this object cannot follow (or one that failed): the list is walked again.
  void ForgetKnownLinks();
  std::string FreeChainProblem() const;
  std::string ChainProblem(std::int32_t startedAt) const;
  // Follows the record list from block 0 to target (to its end for 0): the record before it.
  std::string RecordListProblem(std::int32_t target, std::int32_t& before);
  // The first record's stream must end in its last block, or the block size read does not
  // fit the file's chains.
  std::string BlockSizeProblem();
  // A block appended at the old end must not be reached by a link that already points there.
  std::string LinkPastTheEndProblem(std::int32_t area);
  void ReportDamage(const std::string& problem);
  void ReportFull();

  // Serialisation into blocks, checks of the result, the journal, the writes.
  bool SerializeAndWrite(bool adding);
  void SerializeCard();
  void LinkFirstBlock(TQXBRecList* node);
  TQXBRecList* TakeFreeBlock();
  TQXBRecList* NewBlock();
  void ReleaseBlock(TQXBRecList* node);
  void UnlinkRecord();
  void NewStamp();

  // Writing, in an order that keeps the lists sound even without the journal.
  bool WriteNode(TQXBRecList* node);
  bool WriteNodes(const std::vector<TQXBRecList*>& nodes, const TQXBRecList* skip = nullptr);
  bool WriteChain();
  bool WriteStored();
  bool WriteAdded();

  // --- The rollback journal (QXBaseJournal.cpp) ---
  std::string JournalName() const { return JournalFileName(FileName()); }
  // The pre-images of the blocks this operation overwrites that the journal does not hold yet,
  // on the disk before the first change (the journal is made at the period's first write).
  bool JournalBeforeWriting();
  // With the file open and locked: puts back what a journal left by an unfinished period
  // holds, cuts the file to its old size and removes the journal. True when there was none or
  // it was undone; rolledBack tells whether anything was put back.
  bool RollBackJournal(bool& rolledBack);
  bool RemoveJournal();
  void ResetJournal();

  std::uint8_t opened_ = 0;
  std::int32_t dataSize_ = 0;
  std::string signature_;
  std::int32_t recordSize_ = kDefaultRecordSize;
  std::int32_t position_ = 0;
  TQXBRec current_;
  struct SavedPosition {
    std::int32_t position = 0;
    TQXBRec current;
    std::size_t walkMark = 0;
    int walkDirection = 0;
  };
  std::vector<SavedPosition> saved_;
  std::size_t savedCount_ = 0;

  TQXBRecNodes nodes_;
  std::vector<TQXBRecList*> chain_;
  std::vector<TQXBRecList*> freeChain_;
  TQXBRecList* prevLink_ = nullptr;
  TQXBRecList* nextLink_ = nullptr;
  bool tookFree_ = false;
  std::size_t reusedBlocks_ = 0;  // chain blocks the last serialisation kept from the old chain

  TD_Class stamp_;
  TD_Class openStamp_;       // as read at open: every change must give a later one
  bool changed_ = false;     // cards were written since BaseOpen
  TQXBRecordWalk walk_;      // to stop on a looping record list
  bool createdByAnother_ = false;

  // Trust.
  bool areaWhole_ = true;        // the file is its header and whole blocks, within the limit
  bool chainEndsClean_ = false;  // the last LoadChain ended at a NextBlock of 0
  bool freeEndsClean_ = false;   // the last LoadFreeChain ended at a NextBlock of 0
  bool overLimit_ = false;       // the last serialisation needed a block past the limit
  std::string untrusted_;        // why the card BeginEdit loaded may not be written

  // Journal.
  TQXFile journal_;
  JournalWriter journalWriter_;
  std::int64_t periodFileSize_ = 0;  // the file's size when the open period began
  std::int64_t journalEnd_ = 0;      // bytes of the journal on disk, 0: none made yet
  bool journalMade_ = false;         // this period began a journal (whole or not)
  std::unordered_set<std::int32_t> journaled_;  // blocks whose pre-images it holds
  bool wroteInOperation_ = false;  // the running operation has changed the file
  bool torn_ = false;              // an operation stopped after changing the file

  // Where the record list ends, known in this period (-1: not known); whether no link of the
  // file reaches past its area. Kept up to date by this period's writes, handed to the memory
  // at BaseClose.
  std::int32_t knownLast_ = -1;
  bool noLinkPastEnd_ = false;
  TQXBLastRecord ownLastRecord_;
  TQXBLastRecord* lastRecord_ = &ownLastRecord_;

  TQXBPageCache cache_;
  std::vector<std::string_view> slices_;  // reused by searches and card loads
  RecordStreamReader searchReader_;       // the groups a search answers point into it
};

}  // namespace qx
