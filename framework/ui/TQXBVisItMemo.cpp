/*
 * Remembers answers in two parallel vectors, with the key set indexing keys_ so that each key is
 * found without a scan.
 */
#include "ui/TQXBVisItMemo.h"

#include <utility>

#include "ui/TQXBVisIt.h"

namespace qx {

const std::string* TQXBVisItMemo::Known(std::string_view key) {
  // A changed fill count means a new fill has begun, so all three stores are emptied together and
  // their positions stay in step.
  if (fill_ != list_.FillCount()) {
    keys_.clear();
    answers_.clear();
    index_.Clear();
    fill_ = list_.FillCount();
  }
  const int at = index_.Find(keys_, key);
  return at < 0 ? nullptr : &answers_[static_cast<std::size_t>(at)];
}

const std::string& TQXBVisItMemo::Remember(std::string_view key, std::string answer) {
  keys_.emplace_back(key);
  answers_.push_back(std::move(answer));
  // Indexed after the push, so the position given is the new last key.
  index_.Add(keys_, static_cast<int>(keys_.size()) - 1);
  return answers_.back();
}

}  // namespace qx
