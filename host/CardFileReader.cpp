#include "CardFileReader.h"

namespace rabbit {
namespace {

// Every module file of this system begins with one system record, its field dictionary.
constexpr int kSystemRecords = 1;

}  // namespace

bool ForEachCard(const std::string& path, const std::function<void(qx::TQXBase& card)>& visit) {
  qx::TQXBase base;
  base.SetFileName(path);
  if (!base.Exists() || !base.BaseOpen()) return false;
  if (base.GoRecord(kSystemRecords)) {
    while (base.GoNextRecord()) {
      if (base.LoadCard()) visit(base);
    }
  }
  base.BaseClose();
  return true;
}

}  // namespace rabbit
