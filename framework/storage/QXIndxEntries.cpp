#include <algorithm>
#include <utility>

#include "platform/Cp1251.h"
#include "services/RussianCase.h"
#include "storage/QXBFormat.h"
#include "storage/QXIndx.h"

// The index entries: in memory, and loaded from and saved to the held file.

namespace qx {
namespace {

// Padded with 0 bytes up to the width; never cut.
std::string Padded(std::string_view text, int width) {
  std::string padded(text);
  if (padded.size() < static_cast<std::size_t>(width)) padded.resize(width, '\0');
  return padded;
}

// A column of the file: cut to the width or padded with 0 bytes.
void AppendColumn(std::string& out, std::string_view text, int width) {
  const std::size_t size = std::min(text.size(), static_cast<std::size_t>(width));
  out.append(text.substr(0, size));
  out.append(width - size, '\0');
}

std::string_view UpToZero(std::string_view column) {
  return column.substr(0, column.find('\0'));
}

}  // namespace

// Padding never cuts: a key or value wider than its column makes a longer text, which matches no
// entry (cut, it would match the entry of its first kw or vw bytes).
std::string TQXIndx::LookupOf(std::string_view key, std::string_view value) const {
  return Padded(key, keyWidth_) + Padded(value, valueWidth_);
}

void TQXIndx::SetWidths(int keyWidth, int valueWidth) {
  keyWidth_ = keyWidth;
  valueWidth_ = valueWidth;
  for (Entry& entry : entries_) entry.lookup = LookupOf(entry.key, entry.value);
}

void TQXIndx::FitWidths(int keyNeed, int valueNeed) {
  if (keyWidth_ >= keyNeed && valueWidth_ >= valueNeed) return;
  const int key = std::max(keyWidth_, keyNeed);
  const int value = std::max(valueWidth_, valueNeed);
  SetWidths(key, value + 16 - (key + value + 16) % 16);
}

int TQXIndx::AddEntry(std::string_view key, std::string_view value) {
  FitWidths(static_cast<int>(key.size()) + 1, static_cast<int>(value.size()) + 1);
  Entry entry;
  entry.key = key;
  entry.value = value;
  entry.lookup = LookupOf(key, value);
  entries_.push_back(std::move(entry));
  return EntryCount() - 1;
}

int TQXIndx::FindEntry(std::string_view key, std::string_view value) const {
  const std::string wanted = LookupOf(key, value);
  for (int i = 0; i < EntryCount(); ++i) {
    if (SameTextNoCase(entries_[i].lookup, wanted)) return i;
  }
  return -1;
}

void TQXIndx::TakeEntries(std::string_view bytes) {
  const auto size = static_cast<std::size_t>(EntrySize());
  // A piece of an entry at the end of the file is no entry.
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    const std::string_view entry = bytes.substr(at, size);
    Entry& taken = entries_.emplace_back();
    taken.key = UpToZero(entry.substr(0, keyWidth_));
    taken.value = UpToZero(entry.substr(keyWidth_, valueWidth_));
    for (int column = 0; column < kColumnCount; ++column) {
      taken.columns[column] = LoadInt32LE(entry.data() + keyWidth_ + valueWidth_ + 4 * column);
    }
    taken.lookup = LookupOf(taken.key, taken.value);
  }
}

std::string TQXIndx::EntryBytes() const {
  std::string bytes;
  bytes.reserve(entries_.size() * EntrySize());
  for (const Entry& entry : entries_) {
    AppendColumn(bytes, entry.key, keyWidth_);
    AppendColumn(bytes, entry.value, valueWidth_);
    for (const std::int32_t column : entry.columns) {
      char word[4];
      StoreInt32LE(column, word);
      bytes.append(word, 4);
    }
  }
  return bytes;
}

bool TQXIndx::IndxLoad() {
  Trace("QXIndx: IndxLoad...");
  ClearEntries();
  std::string bytes;
  const auto readEntries = [&] {
    Seek(kHeaderSize);
    bytes = ReadString(Size() - kHeaderSize);
  };
  // Without a handle the reads would be skipped and look like an empty index.
  const bool loaded =
      IsOpen() &&
      RunWithRetry(*this, readEntries, PlainPrompt("\rОшибка загрузки индексного файла!\r"_cp));
  if (loaded) TakeEntries(bytes);
  TraceAnswer("IndxLoad", loaded);
  Trace("QXIndx: IndxLoad Done");
  return loaded;
}

bool TQXIndx::IndxSave() {
  Trace("QXIndx: IndxSave...");
  const std::string bytes = EntryBytes();
  const auto writeEntries = [&] {
    Seek(kKeyWidthOffset);
    WriteInt32(keyWidth_);
    WriteInt32(valueWidth_);
    if (Error().Failed()) return;  // the next seek would clear a failed write
    Seek(kHeaderSize);
    WriteString(bytes);
    Truncate();
  };
  const bool saved =
      IsOpen() &&
      RunWithRetry(*this, writeEntries, PlainPrompt("\rОшибка сохранения индексного файла!\r"_cp));
  TraceAnswer("IndxSave", saved);
  Trace("QXIndx: IndxSave Done");
  return saved;
}

}  // namespace qx
