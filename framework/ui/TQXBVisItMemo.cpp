#include "ui/TQXBVisItMemo.h"

#include "ui/TQXBVisIt.h"

namespace qx {

const std::string& TQXBVisItMemo::Answer(const std::string& key,
                                         const std::function<std::string()>& lookUp) {
  if (fill_ != list_.FillCount()) {
    answers_.clear();
    fill_ = list_.FillCount();
  }
  const auto found = answers_.find(key);
  if (found != answers_.end()) return found->second;
  return answers_.emplace(key, lookUp()).first->second;
}

}  // namespace qx
