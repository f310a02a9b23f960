#include "storage/QXBLookUpRun.h"

#include "storage/QXBase.h"

namespace qx {

void TQXBLookUpRun::Begin() {
  active_ = true;
  checked_ = false;
  misses_ = 0;
  ClearTable();
}

void TQXBLookUpRun::End() {
  active_ = false;
  ClearTable();
}

void TQXBLookUpRun::ClearTable() {
  read_ = false;
  keyCode_.clear();
  fieldCode_.clear();
  // A fresh map: clear() would keep the buckets of a big file's table.
  table_ = {};
}

bool TQXBLookUpRun::TakeStampCheck() {
  const bool take = !checked_;
  checked_ = true;
  return take;
}

bool TQXBLookUpRun::Holds(std::string_view keyCode, std::string_view fieldCode) const {
  return read_ && keyCode_ == keyCode && fieldCode_ == fieldCode;
}

bool TQXBLookUpRun::Read(TQXBase& base, int systemCount, std::string_view keyCode,
                         std::string_view fieldCode) {
  ClearTable();
  std::string key;
  std::string values;
  // A file without cards ends the walk at once: its table is empty.
  const bool cards = base.GoRecord(systemCount);
  while (cards && base.GoNextRecord()) {
    // Only a first group with one value matches a search by the key.
    if (!base.FindFieldInRecord(keyCode, key) || key.find('\0') != std::string::npos ||
        table_.contains(key)) {
      continue;
    }
    std::optional<std::string> field;
    if (base.FindFieldInRecord(fieldCode, values)) field = values.substr(0, values.find('\0'));
    table_.emplace(std::move(key), std::move(field));
  }
  if (base.Error().Failed()) {
    ClearTable();
    return false;
  }
  read_ = true;
  keyCode_ = keyCode;
  fieldCode_ = fieldCode;
  return true;
}

bool TQXBLookUpRun::Answer(std::string_view key, std::string& value) const {
  const auto found = table_.find(std::string(key));
  if (found == table_.end()) return false;
  if (found->second) value = *found->second;
  return true;
}

}  // namespace qx
