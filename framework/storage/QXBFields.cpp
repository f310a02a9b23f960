/*
 * Keeps a card's fields as a doubly linked list of code–value entries, linked by index inside
 * nodes_. Removed entries are chained into a pool through Next, so Append reuses their strings'
 * buffers. A cursor marks the current entry for navigation, lookup and edits. A column map binds
 * listed codes to entries, so that repeated values can be walked row by row. Entries are filled by
 * parsing a card's stream slices, whole or filtered by a code list, and written back with
 * BuildStream. Dropping, swapping or taking the whole list clears the column bindings.
 */
#include "storage/QXBFields.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "services/Numbers.h"
#include "storage/RecordStream.h"

namespace qx {

namespace {

// An empty value cannot be written to a file.
std::string_view StorableValue(std::string_view value) {
  return value.empty() ? std::string_view(" ") : value;
}

// A reference that stays valid whatever happens to the entries; answered when there is no cursor.
const std::string& NoText() {
  static const std::string empty;
  return empty;
}

// Codes are a few bytes long: compared here rather than through a library call per code.
bool SameCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Removes every mention of the code from the list (whose order does not matter); false when it
// is not listed.
bool StrikeOff(std::vector<std::string_view>& codes, std::string_view code) {
  bool struck = false;
  for (std::size_t at = 0; at < codes.size();) {
    if (SameCode(codes[at], code)) {
      // Removal swaps in the last code, which is then checked at the same index, so every
      // duplicate is struck.
      codes[at] = codes.back();
      codes.pop_back();
      struck = true;
    } else {
      ++at;
    }
  }
  return struck;
}

}  // namespace

// --- Entries ---

void TQXBFields::ClearFields() {
  // Pointing the last node at the old pool head moves the whole list into the pool in one step,
  // without visiting its nodes.
  if (first_ != kNone) {
    nodes_[last_].Next = pool_;  // the whole list joins the pool at once
    pool_ = first_;
  }
  first_ = last_ = cursor_ = kNone;
  // The bindings point into the list that was just dropped.
  UnbindColumns();
}

bool TQXBFields::FirstField() {
  if (first_ == kNone) return false;
  cursor_ = first_;
  return true;
}

bool TQXBFields::LastField() {
  if (last_ == kNone) return false;
  cursor_ = last_;
  return true;
}

// At the last entry the cursor stays where it is and false is answered.
bool TQXBFields::NextField() {
  if (cursor_ == kNone || nodes_[cursor_].Next == kNone) return false;
  cursor_ = nodes_[cursor_].Next;
  return true;
}

bool TQXBFields::PrevField() {
  if (cursor_ == kNone || nodes_[cursor_].Prev == kNone) return false;
  cursor_ = nodes_[cursor_].Prev;
  return true;
}

const std::string& TQXBFields::CurrentCode() const {
  return cursor_ == kNone ? NoText() : nodes_[cursor_].Code;
}

const std::string& TQXBFields::CurrentValue() const {
  return cursor_ == kNone ? NoText() : nodes_[cursor_].Value;
}

// Without a cursor nothing changes. Unlike AddField, an empty value is stored as given here.
void TQXBFields::SetCurrentValue(std::string_view value) {
  if (cursor_ != kNone) nodes_[cursor_].Value.assign(value);
}

// The search starts at the first entry, so it lands on the code's first occurrence; FindNext goes
// on from the cursor to later ones.
bool TQXBFields::Find(std::string_view code) {
  const int found = FindFrom(first_, code);
  if (found == kNone) return false;
  cursor_ = found;
  return true;
}

bool TQXBFields::FindNext(std::string_view code) {
  if (cursor_ == kNone) return false;
  const int found = FindFrom(nodes_[cursor_].Next, code);
  if (found == kNone) return false;
  cursor_ = found;
  return true;
}

std::string TQXBFields::GetField(std::string_view code, std::string_view def) {
  return Find(code) ? nodes_[cursor_].Value : std::string(def);
}

// Only the first occurrence is changed or deleted. An empty value deletes it, and an empty value
// for an absent code adds nothing.
void TQXBFields::SetField(std::string_view code, std::string_view value) {
  if (Find(code)) {
    if (value.empty()) {
      DeleteCurrent();
    } else {
      nodes_[cursor_].Value.assign(value);
    }
  } else if (!value.empty()) {
    AddField(code, value);
  }
}

void TQXBFields::AddField(std::string_view code, std::string_view value) {
  Append(code, StorableValue(value));
}

// The cursor moves to the following entry, or to the preceding one when the last entry goes, or to
// none once the list is empty.
void TQXBFields::DeleteCurrent() {
  if (cursor_ == kNone) return;
  const int entry = cursor_;
  cursor_ = nodes_[entry].Next != kNone ? nodes_[entry].Next : nodes_[entry].Prev;
  Remove(entry);
}

// Keeps the first n entries with the code and removes the rest, so n of 0 removes all. Example:
// codes A,B,A,A with n 2 become A,B,A, and the cursor ends on the first entry.
void TQXBFields::TrimOccurrences(std::string_view code, int n) {
  int kept = 0;
  for (int entry = first_; entry != kNone;) {
    const int next = nodes_[entry].Next;
    if (nodes_[entry].Code == code && kept++ >= n) Remove(entry);
    entry = next;
  }
  cursor_ = first_;
}

// Moves each later entry right behind the run of the first entry with its code. Codes keep the
// order of their first appearance, and each code's values keep their order. Example: A1,B1,A2,B2
// becomes A1,A2,B1,B2.
void TQXBFields::GroupCodes() {
  for (int at = first_; at != kNone; at = nodes_[at].Next) {
    const int next = nodes_[at].Next;
    if (next == kNone || nodes_[next].Code == nodes_[at].Code) continue;
    for (int scan = nodes_[next].Next; scan != kNone;) {
      const int following = nodes_[scan].Next;
      if (nodes_[scan].Code == nodes_[at].Code) {
        Unlink(scan);
        InsertAfter(at, scan);
        at = scan;
      }
      scan = following;
    }
  }
  cursor_ = first_;
}

void TQXBFields::ParseChain(std::span<const std::string_view> slices) {
  ReadStream(slices, nullptr);
}

void TQXBFields::ParseChainFiltered(std::string_view codes,
                                    std::span<const std::string_view> slices) {
  // filterSplit_ views filterCodes_, so the split is made again only when the list text changes.
  if (codes != filterCodes_) {
    filterCodes_.assign(codes);
    const std::vector<std::string_view> split = SplitCodeList(filterCodes_);
    filterSplit_.assign(split.begin(), split.end());
  }
  // A fresh copy for each parse, because ReadStream strikes codes off it.
  wanted_.assign(filterSplit_.begin(), filterSplit_.end());
  ReadStream(slices, &wanted_);
}

void TQXBFields::ReadStream(std::span<const std::string_view> slices,
                            std::vector<std::string_view>* wanted) {
  ClearFields();
  // The reader treats the slices as one continuous stream, so a card's data may span several
  // slices.
  reader_.Reset();
  for (const std::string_view slice : slices) reader_.AddSlice(slice);
  if (wanted == nullptr) {
    std::string_view code;
    std::string_view value;
    while (reader_.NextEntry(code, value)) Append(code, value);
  } else {
    RecordGroup group;
    // Reading stops once every wanted code has been found.
    while (!wanted->empty() && reader_.NextGroup(group)) {
      // A listed code is struck off at its first group, so its later groups are skipped.
      if (!StrikeOff(*wanted, group.code) || group.values.empty()) continue;
      // The values are joined by single 0 bytes: one pass splits them.
      const std::string_view values = group.values;
      std::size_t start = 0;
      // i runs up to values.size() inclusive, so the last value, which has no 0 after it, is
      // appended too. Example: "x\0y" gives x and y, and "x\0" gives x and an empty value.
      for (std::size_t i = 0; i <= values.size(); ++i) {
        if (i == values.size() || values[i] == '\0') {
          Append(group.code, values.substr(start, i - start));
          start = i + 1;
        }
      }
    }
  }
  // Parsing leaves the cursor on the first entry, or on none when the list is empty.
  cursor_ = first_;
}

std::string TQXBFields::BuildStream() const {
  RecordStreamWriter writer;
  for (int entry = first_; entry != kNone; entry = nodes_[entry].Next) {
    writer.Add(nodes_[entry].Code, nodes_[entry].Value);
  }
  return writer.Finish();
}

// A stream needs nonempty codes and no 0 byte in any code or value, since 0 separates values.
bool TQXBFields::Storable() const {
  for (int entry = first_; entry != kNone; entry = nodes_[entry].Next) {
    const TQXBInfoList& node = nodes_[entry];
    if (node.Code.empty() || node.Code.find('\0') != std::string::npos ||
        node.Value.find('\0') != std::string::npos) {
      return false;
    }
  }
  return true;
}

// Takes the nodes vector along with its pool. The other object is left empty, and both keep their
// column lists but lose the bindings.
void TQXBFields::TakeFields(TQXBFields& other) {
  if (&other == this) return;
  nodes_ = std::move(other.nodes_);
  first_ = other.first_;
  last_ = other.last_;
  cursor_ = other.cursor_;
  pool_ = other.pool_;
  UnbindColumns();
  other.nodes_.clear();
  other.first_ = other.last_ = other.cursor_ = other.pool_ = kNone;
  other.UnbindColumns();
}

// Swaps entries and pools but not the column maps or filter caches, so each side keeps its own
// column codes, unbound.
void TQXBFields::SwapFields(TQXBFields& other) {
  if (&other == this) return;
  std::swap(nodes_, other.nodes_);
  std::swap(first_, other.first_);
  std::swap(last_, other.last_);
  std::swap(cursor_, other.cursor_);
  std::swap(pool_, other.pool_);
  UnbindColumns();
  other.UnbindColumns();
}

// Rebuilds through Append into this object's own pooled nodes. The cursor lands on the copy of the
// other's cursor entry, or on the first entry. Example: a cursor on the other's third entry puts
// this cursor on the third.
void TQXBFields::CopyFields(const TQXBFields& other) {
  if (&other == this) return;
  ClearFields();
  int cursor = kNone;
  for (int entry = other.first_; entry != kNone; entry = other.nodes_[entry].Next) {
    Append(other.nodes_[entry].Code, other.nodes_[entry].Value);
    if (entry == other.cursor_) cursor = cursor_;
  }
  cursor_ = cursor != kNone ? cursor : first_;
}

// --- Column map ---

void TQXBFields::SetMapColumns(std::string_view codes) {
  // Columns start unbound; BindMapColumns attaches them.
  ClearMapColumns();
  for (const std::string_view code : SplitCodeList(codes)) {
    columns_.push_back({std::string(code), kNone});
  }
}

// The new column becomes the current one.
void TQXBFields::AddMapColumn(std::string_view code) {
  columns_.push_back({std::string(code), kNone});
  column_ = static_cast<int>(columns_.size()) - 1;
}

void TQXBFields::ClearMapColumns() {
  columns_.clear();
  column_ = kNone;
}

bool TQXBFields::FirstMapColumn() {
  if (columns_.empty()) return false;
  column_ = 0;
  return true;
}

bool TQXBFields::LastMapColumn() {
  if (columns_.empty()) return false;
  column_ = static_cast<int>(columns_.size()) - 1;
  return true;
}

bool TQXBFields::FindMapColumn(std::string_view code) {
  const auto found =
      std::find_if(columns_.begin(), columns_.end(),
                   [code](const TQXBTabList& column) { return column.Code == code; });
  if (found == columns_.end()) return false;
  column_ = static_cast<int>(found - columns_.begin());
  return true;
}

// Binds each column to the first entry with its code. True when at least one column found an
// entry.
bool TQXBFields::BindMapColumns() {
  bool bound = false;
  for (TQXBTabList& column : columns_) {
    column.Entry = FindFrom(first_, column.Code);
    bound = bound || column.Entry != kNone;
  }
  return bound;
}

// Advances each bound column to its next occurrence; a column that becomes unbound stays so. True
// while any column still has a value. Example: with A twice and B once, the second row has A2 and
// no B, and the next call answers false.
bool TQXBFields::NextMapValues() {
  bool bound = false;
  for (TQXBTabList& column : columns_) {
    if (column.Entry == kNone) continue;
    column.Entry = FindFrom(nodes_[column.Entry].Next, column.Code);
    bound = bound || column.Entry != kNone;
  }
  return bound;
}

std::string TQXBFields::MapColumnValue(std::string_view def) const {
  if (column_ == kNone || columns_[column_].Entry == kNone) return std::string(def);
  return nodes_[columns_[column_].Entry].Value;
}

// An unbound column gets a new entry at the end of the list and is bound to it, since Append
// leaves the cursor there.
void TQXBFields::SetMapColumnValue(std::string_view value) {
  if (column_ == kNone) return;
  TQXBTabList& column = columns_[column_];
  if (column.Entry != kNone) {
    nodes_[column.Entry].Value.assign(StorableValue(value));
  } else {
    AddField(column.Code, value);
    column.Entry = cursor_;
  }
}

std::string TQXBFields::GetMapColumn(std::string_view code, std::string_view def) {
  return FindMapColumn(code) ? MapColumnValue(def) : std::string(def);
}

void TQXBFields::SetMapColumn(std::string_view code, std::string_view value) {
  // An unknown code changes nothing and adds no column.
  if (FindMapColumn(code)) SetMapColumnValue(value);
}

// --- Use counters ---

void TQXBFields::ChangeCounter(std::string_view code, int change) {
  // A missing counter reads as 0, and a 0 counter only grows: a negative change leaves it at 0. A
  // result of 0 or less deletes the entry, and a result above INT_MAX is held at INT_MAX. Example:
  // 3 with change -5 gives -2, and the entry is deleted.
  long long value = ParseIntLenient(GetField(code, "0"));
  if (value != 0 || change > 0) value += change;
  KeepFirst(code);
  SetField(code, value > 0 ? IntText(static_cast<int>(std::min<long long>(value, INT_MAX))) : "");
}

bool TQXBFields::CounterIsSet(std::string_view code) {
  return ParseIntLenient(GetField(code, "0")) != 0;
}

// --- List and pool ---

void TQXBFields::Append(std::string_view code, std::string_view value) {
  // Growing nodes_ may reallocate it, so references to nodes held across an Append may become
  // invalid; entries are linked by index for that reason.
  int entry = pool_;
  if (entry != kNone) {
    pool_ = nodes_[entry].Next;
  } else {
    entry = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
  }
  TQXBInfoList& node = nodes_[entry];
  node.Code.assign(code);  // a pooled node's strings keep their capacity
  node.Value.assign(value);
  node.Next = kNone;
  node.Prev = last_;
  if (last_ == kNone) {
    first_ = entry;
  } else {
    nodes_[last_].Next = entry;
  }
  last_ = entry;
  cursor_ = entry;
}

void TQXBFields::Unlink(int entry) {
  TQXBInfoList& node = nodes_[entry];
  if (node.Prev == kNone) {
    first_ = node.Next;
  } else {
    nodes_[node.Prev].Next = node.Next;
  }
  if (node.Next == kNone) {
    last_ = node.Prev;
  } else {
    nodes_[node.Next].Prev = node.Prev;
  }
  // An unlinked node carries no stale links.
  node.Next = node.Prev = kNone;
}

// The entry must be unlinked when this is called.
void TQXBFields::InsertAfter(int at, int entry) {
  const int next = nodes_[at].Next;
  nodes_[entry].Prev = at;
  nodes_[entry].Next = next;
  nodes_[at].Next = entry;
  if (next == kNone) {
    last_ = entry;
  } else {
    nodes_[next].Prev = entry;
  }
}

void TQXBFields::Remove(int entry) {
  Unlink(entry);
  // The freed node becomes the pool's head. Columns bound to it are unbound, so they never read a
  // reused node.
  nodes_[entry].Next = pool_;
  pool_ = entry;
  for (TQXBTabList& column : columns_) {
    if (column.Entry == entry) column.Entry = kNone;
  }
}

// A start of kNone answers kNone.
int TQXBFields::FindFrom(int entry, std::string_view code) const {
  while (entry != kNone && !SameCode(nodes_[entry].Code, code)) entry = nodes_[entry].Next;
  return entry;
}

void TQXBFields::UnbindColumns() {
  for (TQXBTabList& column : columns_) column.Entry = kNone;
}

}  // namespace qx
