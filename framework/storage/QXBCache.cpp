/*
 * Keeps cached cards in a circular doubly linked list around the sentinel head_. Adds and count
 * changes place entries so that counts fall from front to back. firstSingle_ marks the first entry
 * whose count is 1, so a new single hit goes in front of it without a walk. One cursor_ serves the
 * First, Next and Prev walk and also the Count, Position, Update, CountChange and Delete calls,
 * which act on the entry under it; nullptr or head_ means there is no such entry. Entries are
 * freed by CacheDelete, CacheClear and the destructor.
 */
#include "storage/QXBCache.h"

#include <string>
#include <string_view>

#include "platform/Cp1251.h"
#include "services/Numbers.h"
#include "services/QXLog.h"
#include "storage/QXBase.h"

namespace qx {
namespace {

constexpr int kLogLevel = 20;

// A view: a fixed text costs nothing while the trace is off.
void Trace(std::string_view text) {
  // The "QXBCache." line and the copy of text are built only when level 20 would be written.
  if (LogActive(kLogLevel)) LogWrite(kLogLevel, "QXBCache." + std::string(text));
}

}  // namespace

TQXBCache::TQXBCache() {
  // An empty list is the sentinel linked to itself; every walk stops when it reaches head_ again.
  head_.prev = head_.next = &head_;
  Trace("Create HeaderSize:=0; RecordSize:=0");
}

TQXBCache::~TQXBCache() {
  // next is saved before each delete; entries are not unlinked because the whole list goes.
  for (Link* link = head_.next; link != &head_;) {
    Link* next = link->next;
    delete EntryOf(link);
    link = next;
  }
}

void TQXBCache::SetSizes(std::int32_t headerSize, std::int32_t recordSize) {
  headerSize_ = headerSize;
  recordSize_ = recordSize;
}

void TQXBCache::CacheClear() {
  Trace("Clear");
  while (!IsEmpty()) {
    Link* link = head_.next;
    Unlink(link);
    delete EntryOf(link);
  }
  // With the list empty, firstSingle_ falls back to the head, and the cursor points nowhere.
  firstSingle_ = &head_;
  cursor_ = nullptr;
}

TQXBFields& TQXBCache::CacheAdd(int count, TQXBase& card, bool take) {
  Trace("Add");
  StoreSizes(card, "_Insert");
  auto* entry = new Entry;
  entry->count = count;
  Fill(entry, card, take);
  // A single hit goes in just before firstSingle_ and becomes the new first single.
  if (count == 1) {
    InsertBefore(entry, firstSingle_);
    firstSingle_ = entry;
  } else {
    Link* before = head_.next;
    while (before != &head_ && EntryOf(before)->count > count) before = before->next;
    InsertBefore(entry, before);
  }
  if (LogActive(kLogLevel)) LogEntry("_Insert (" + IntText(count) + "): ", entry);
  return entry->card;
}

TQXBFields* TQXBCache::CacheFirst() {
  Trace("First");
  cursor_ = head_.next;
  return CardAt(cursor_);
}

TQXBFields* TQXBCache::CacheNext() {
  Trace("Next");
  // With no cursor, Next starts at the first entry; after Next has returned nullptr at head_,
  // another Next starts over from the first entry.
  cursor_ = (cursor_ == nullptr ? &head_ : cursor_)->next;
  return CardAt(cursor_);
}

TQXBFields* TQXBCache::CachePrev() {
  Trace("Prev");
  // From head_, Prev goes to the last entry; with no cursor it takes head_.next's prev, which is
  // head_, and returns nullptr.
  cursor_ = (cursor_ == nullptr ? head_.next : cursor_)->prev;
  return CardAt(cursor_);
}

int TQXBCache::CacheCount() const {
  const Entry* entry = CursorEntry();
  return entry == nullptr ? 0 : entry->count;
}

std::int32_t TQXBCache::CachePosition() const {
  const Entry* entry = CursorEntry();
  return entry == nullptr ? 0 : entry->position;
}

void TQXBCache::CacheMoveUp() {
  Trace("MoveUp");
  CacheCountChange(1);
}

void TQXBCache::CacheCountChange(int change) {
  // A change of 0 neither moves the entry nor writes to the log.
  if (Entry* entry = CursorEntry(); entry != nullptr && change != 0) CountChange(entry, change);
}

void TQXBCache::CacheUpdate(TQXBase& card, bool take) {
  Entry* entry = CursorEntry();
  if (entry == nullptr) return;
  StoreSizes(card, "Update");
  Fill(entry, card, take);
  if (LogActive(kLogLevel)) LogEntry("Update (" + IntText(entry->count) + "): ", entry);
}

void TQXBCache::CacheDelete() {
  Entry* entry = CursorEntry();
  if (entry == nullptr) return;
  if (LogActive(kLogLevel)) LogEntry("Delete (" + IntText(entry->count) + "): ", entry);
  // The first single hit must never point at a freed entry; the one after it is the next single
  // hit or the head.
  if (firstSingle_ == entry) firstSingle_ = entry->next;
  // The cursor is left on the entry that followed, or on head_ when the deleted entry was last, so
  // Count and Position then describe that entry.
  cursor_ = entry->next;
  Unlink(entry);
  delete entry;
}

TQXBCache::Entry* TQXBCache::CursorEntry() const {
  return cursor_ == nullptr || cursor_ == &head_ ? nullptr : EntryOf(cursor_);
}

TQXBFields* TQXBCache::CardAt(Link* link) {
  return link == &head_ ? nullptr : &EntryOf(link)->card;
}

void TQXBCache::StoreSizes(const TQXBase& card, const char* operation) {
  // The sizes are taken from the last card added or updated; the cache holds one pair for all its
  // entries.
  SetSizes(card.HeaderSize(), card.RecordSize());
  if (LogActive(kLogLevel)) {
    Trace(operation + std::string(" HeaderSize:=") + IntText(headerSize_) +
          "; RecordSize:=" + IntText(recordSize_));
  }
}

void TQXBCache::Fill(Entry* entry, TQXBase& card, bool take) {
  if (take) {
    entry->card.TakeFields(card);
  } else {
    entry->card.CopyFields(card);
  }
  // take chooses TakeFields over CopyFields; in both cases the position is read from the card.
  entry->position = card.Position();
}

void TQXBCache::Unlink(Link* link) {
  link->prev->next = link->next;
  link->next->prev = link->prev;
}

void TQXBCache::InsertBefore(Link* link, Link* before) {
  link->prev = before->prev;
  link->next = before;
  before->prev->next = link;
  before->prev = link;
}

void TQXBCache::CountChange(Entry* entry, int change) {
  // The entry is stepped off first so that firstSingle_ stays valid while the entry moves; the
  // loop below may set it back.
  if (firstSingle_ == entry) firstSingle_ = entry->next;
  entry->count += change;
  if (change > 0) {
    // Behind every entry whose count is at least the new one.
    Link* after = entry->prev;
    while (after != &head_ && EntryOf(after)->count < entry->count) after = after->prev;
    Unlink(entry);
    InsertBefore(entry, after->next);
  } else {
    // Before the first entry whose count is at most the new one.
    Link* before = entry->next;
    while (before != &head_ && EntryOf(before)->count > entry->count) before = before->next;
    Unlink(entry);
    InsertBefore(entry, before);
  }
  // Walking back from the moved entry over entries with count 1, the frontmost one becomes
  // firstSingle_; in the example above, that is the entry itself.
  for (Link* single = entry; single != &head_ && EntryOf(single)->count == 1;
       single = single->prev) {
    firstSingle_ = single;
  }
  if (LogActive(kLogLevel)) {
    LogEntry("CounterChange (" + IntText(entry->count) + "<=" + IntText(change) + "): ", entry);
  }
}

void TQXBCache::LogEntry(const std::string& prefix, Entry* entry) {
  // Called only while the trace is on: the prefix costs as much as the line.
  // Four fields that identify a card in the log; the cursor of a cached card means nothing.
  TQXBFields& card = entry->card;
  LogWrite(kLogLevel, "QXBCache." + prefix + "К ("_cp + card.GetField("К"_cp) + ") Г ("_cp +
                          card.GetField("Г"_cp) + ") Н ("_cp + card.GetField("Н"_cp) + ") ДК ("_cp +
                          card.GetField("ДК"_cp) + ")");
}

}  // namespace qx
