#include "ui/TQXBVisItMemo.h"

#include <utility>

#include "ui/TQXBVisIt.h"

namespace qx {

const std::string* TQXBVisItMemo::Known(const std::string& key) {
  if (fill_ != list_.FillCount()) {
    answers_.clear();
    fill_ = list_.FillCount();
  }
  const auto found = answers_.find(key);
  return found == answers_.end() ? nullptr : &found->second;
}

const std::string& TQXBVisItMemo::Remember(const std::string& key, std::string answer) {
  return answers_.insert_or_assign(key, std::move(answer)).first->second;
}

}  // namespace qx
