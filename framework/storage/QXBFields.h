#pragma once
// A card in memory: an ordered list of entries (code, value) with a cursor, in which a code may
// repeat, and a column map that reads repeated codes as rows. The database access class carries
// one of these; without a file it is the card container passed between the engine, the card
// windows and the card cache.
//
// The cursor rules are part of the contract: callers walk the list with them. The cursor is
// "none" only when the list is empty.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/RecordStream.h"

namespace qx {

class TQXBFields {
 public:
  TQXBFields() = default;
  // A copy is a full, independent card. A moved-from card would be left inconsistent, so moves
  // are copies; TakeFields moves a card without copying its entries.
  TQXBFields(const TQXBFields&) = default;
  TQXBFields& operator=(const TQXBFields&) = default;

  // --- Entries ---

  // Moves every entry to the pool; no cursor.
  void ClearFields();
  bool IsEmpty() const { return first_ == kNone; }
  // Each answers whether the cursor moved; at either end it stays where it was.
  bool FirstField();
  bool LastField();
  bool NextField();
  bool PrevField();
  // Code and value of the cursor's entry; empty when the list is empty.
  const std::string& CurrentCode() const;
  const std::string& CurrentValue() const;
  // Sets the cursor entry's value exactly as given (an empty value stays empty).
  void SetCurrentValue(std::string_view value);
  // Cursor := the first entry with the code (Find) or the next one after the cursor (FindNext);
  // the cursor stays where it was when there is none.
  bool Find(std::string_view code);
  bool FindNext(std::string_view code);
  // The value of the first entry with the code (the cursor moves to it), else def.
  std::string GetField(std::string_view code, std::string_view def = {});
  // On the first entry with the code: a value replaces its value, an empty value removes the
  // entry. Without such an entry: a value is appended, an empty value changes nothing.
  void SetField(std::string_view code, std::string_view value);
  // Appends an entry (an empty value is stored as " "); cursor := the new entry.
  void AddField(std::string_view code, std::string_view value);
  // Removes the cursor's entry; the cursor moves to the entry that followed it, or, when it was
  // the last, to the one before it.
  void DeleteCurrent();
  // Keeps the first n entries with the code, removes every later one; cursor := first entry.
  void TrimOccurrences(std::string_view code, int n);
  void KeepFirst(std::string_view code) { TrimOccurrences(code, 1); }
  // Makes entries with the same code adjacent: each code's first entry stays in place, its later
  // entries follow it in their order. Cursor := first entry.
  void GroupCodes();

  // Replaces the entries by those read from the data of a record's blocks, in chain order
  // (padded or not); cursor := first entry. The slices must live only during the call.
  void ParseChain(std::span<const std::string_view> slices);
  // The same, keeping only the codes of a 0-byte-separated code list, each from its first group
  // only; reading stops once every listed code was found.
  void ParseChainFiltered(std::string_view codes, std::span<const std::string_view> slices);
  // The record stream of the entries as they stand (terminator included; empty for an empty
  // card). Only consecutive entries form one group: GroupCodes first to store a multi-valued
  // field as one group.
  std::string BuildStream() const;
  // Whether the record stream holds the entries as they are: no code is empty (an empty code
  // ends the card) and no code or value holds a 0 byte (the stream's separator).
  bool Storable() const;

  // Empties this card and its pool and takes over the other card's entries, cursor and pool,
  // without copying them; the other card is left empty.
  void TakeFields(TQXBFields& other);
  // Exchanges the entries, cursors and pools of the two cards, without copying them.
  void SwapFields(TQXBFields& other);
  // Replaces the entries by copies of the other card's; the cursor stands on the copy of the
  // other card's cursor entry.
  void CopyFields(const TQXBFields& other);

  // --- Column map: reading and writing repeated codes as rows ---
  //
  // Row by row: SetMapColumns, BindMapColumns, then GetMapColumn for every code of the row and
  // NextMapValues until it answers false. Row n holds the n-th value of each code.
  // A column bound to an entry that leaves the card (removed, or the entries replaced) becomes
  // unbound.

  // One unbound column per non-empty code of a 0-byte-separated code list; no column cursor.
  void SetMapColumns(std::string_view codes);
  // Appends an unbound column; column cursor := it.
  void AddMapColumn(std::string_view code);
  void ClearMapColumns();
  // Each answers whether there is such a column; the column cursor stays where it was if not.
  bool FirstMapColumn();
  bool LastMapColumn();
  bool FindMapColumn(std::string_view code);
  // Binds every column to the first entry with its code, or unbinds it; true when at least one
  // got bound. The entry cursor does not move.
  bool BindMapColumns();
  // Binds every bound column to the next entry with its code, or unbinds it; true when at least
  // one is still bound. The entry cursor does not move.
  bool NextMapValues();
  // Value of the entry bound to the cursor column, else def.
  std::string MapColumnValue(std::string_view def = {}) const;
  // Bound: sets that entry's value (empty -> " "). Unbound: AddField with the column's code and
  // binds the column to the new entry.
  void SetMapColumnValue(std::string_view value);
  // FindMapColumn, then MapColumnValue; def when there is no such column.
  std::string GetMapColumn(std::string_view code, std::string_view def = {});
  // FindMapColumn, then SetMapColumnValue; nothing when there is no such column.
  void SetMapColumn(std::string_view code, std::string_view value);

  // --- Use counters (codes "В", "И", "З"): stored only while above 0 ---

  // Adds change to the counter (a counter of 0 stays 0 for a change of 0 or less), keeps only
  // its first entry, and stores the new value, or removes the field when it is not above 0.
  void ChangeCounter(std::string_view code, int change);
  // True when the counter's value reads as a number other than 0.
  bool CounterIsSet(std::string_view code);

 private:
  static constexpr int kNone = -1;

  // An entry; entries and pooled entries live in nodes_ and link by index.
  struct TQXBInfoList {
    std::string Code;
    std::string Value;
    int Next = kNone;
    int Prev = kNone;
  };
  // A column of the map and the entry it is bound to.
  struct TQXBTabList {
    std::string Code;
    int Entry = kNone;
  };

  // Appends an entry with exactly this value, reusing a pooled node; cursor := it.
  void Append(std::string_view code, std::string_view value);
  void Unlink(int entry);
  void InsertAfter(int at, int entry);
  // Unlinks an entry into the pool and unbinds the columns bound to it.
  void Remove(int entry);
  int FindFrom(int entry, std::string_view code) const;
  void UnbindColumns();
  void ReadStream(std::span<const std::string_view> slices, std::vector<std::string_view>* wanted);

  // Reused from card to card, so that loading many cards does not allocate for each.
  RecordStreamReader reader_;
  // The code list of the last filtered read, split, and the codes still wanted while reading:
  // a walk that reads the same fields of every card splits the list once.
  std::string filterCodes_;
  std::vector<std::string> filterSplit_;
  std::vector<std::string_view> wanted_;

  std::vector<TQXBInfoList> nodes_;
  int first_ = kNone;
  int last_ = kNone;
  int cursor_ = kNone;
  int pool_ = kNone;  // removed entries, linked by Next, reused by Append

  std::vector<TQXBTabList> columns_;
  int column_ = kNone;
};

}  // namespace qx
