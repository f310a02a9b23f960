#pragma once
// The card cache of a use manager: copies of the cards that were looked up, each with the
// position of its first block in the database file, ordered by how often they were hit (highest
// first; among the cards hit once, the newest first), and a cursor that walks them. Keeping the
// copies valid is the use manager's task (it compares the file's stamp); this is only the list.
// Every operation writes a log line at detail level 20.

#include <cstdint>
#include <string>

#include "storage/QXBFields.h"

namespace qx {

class TQXBase;

class TQXBCache {
 public:
  TQXBCache();
  virtual ~TQXBCache();
  TQXBCache(const TQXBCache&) = delete;
  TQXBCache& operator=(const TQXBCache&) = delete;

  bool IsEmpty() const { return head_.next == &head_; }
  // Header size and block size of the file the entries were last stored from; 0 at first.
  std::int32_t HeaderSize() const { return headerSize_; }
  std::int32_t RecordSize() const { return recordSize_; }
  void SetSizes(std::int32_t headerSize, std::int32_t recordSize);

  // Removes every entry; no cursor.
  void CacheClear();
  // Stores the card's sizes and a new entry with that hit count, the card's fields (taken, so
  // that the given card is left empty, or copied) and its Position. Count 1 goes first among
  // the single hits; another count goes before the first entry whose count is not above it.
  // The cursor stays where it was. Answers the new entry's card.
  TQXBFields& CacheAdd(int count, TQXBase& card, bool take);

  // Move the cursor to the first / next / previous entry and answer its card; nullptr when the
  // move reaches the head of the circular list (the cursor then stands there, so the next move
  // goes on from either end). Without a cursor, CacheNext starts before the first entry and
  // CachePrev at the first.
  TQXBFields* CacheFirst();
  TQXBFields* CacheNext();
  TQXBFields* CachePrev();
  // Hit count and first-block position of the cursor entry; 0 without one.
  int CacheCount() const;
  std::int32_t CachePosition() const;

  // Each acts on the cursor entry and does nothing without one.
  // Adds 1 to its hit count.
  void CacheMoveUp();
  // Adds change (not 0) to its hit count and moves it among the entries to keep their order:
  // behind all entries of the same count when it grew, before them when it shrank.
  void CacheCountChange(int change);
  // Stores the card's sizes; replaces its fields (taken or copied) and its position.
  void CacheUpdate(TQXBase& card, bool take);
  // Removes it; the cursor moves to the entry that followed it.
  void CacheDelete();

 private:
  struct Link {
    Link* prev = nullptr;
    Link* next = nullptr;
  };
  struct Entry : Link {
    int count = 0;
    TQXBFields card;
    std::int32_t position = 0;
  };

  static Entry* EntryOf(Link* link) { return static_cast<Entry*>(link); }
  Entry* CursorEntry() const;
  TQXBFields* CardAt(Link* link);
  void StoreSizes(const TQXBase& card, const char* operation);
  void Fill(Entry* entry, TQXBase& card, bool take);
  void Unlink(Link* link);
  void InsertBefore(Link* link, Link* before);
  void CountChange(Entry* entry, int change);
  void LogEntry(const std::string& prefix, Entry* entry);

  Link head_;                   // the empty head entry of the circular list
  Link* firstSingle_ = &head_;  // the first entry with hit count 1, or the head
  Link* cursor_ = nullptr;      // none, an entry or the head
  std::int32_t headerSize_ = 0;
  std::int32_t recordSize_ = 0;
};

// The cache of a use manager (it adds nothing to the list).
class TQXBUseCache : public TQXBCache {};

}  // namespace qx
