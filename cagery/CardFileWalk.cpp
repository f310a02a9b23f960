/*
 * Walks another module's card file from its first card to its last through a TQXBase that is
 * opened and closed on every call. ForEachCard carries the walk, and FieldValues and
 * FindCodeByField are visits over it that collect or search trimmed field values.
 */
#include "cagery/CardFileWalk.h"

#include "schema/CardFiles.h"
#include "services/Strings.h"

namespace cagery {

bool OpenCardFile(qx::TQXBase& base, const std::string& path) {
  base.SetFileName(path);
  // Exists is checked first, so BaseOpen is never tried on a missing file.
  return base.Exists() && base.BaseOpen();
}

bool GoBeforeFirstCard(qx::TQXBase& base) {
  return base.GoRecord(qx::schema::kSystemRecords);
}

bool ForEachCard(const std::string& path, const std::function<bool(qx::TQXBase& card)>& visit) {
  qx::TQXBase base;
  if (!OpenCardFile(base, path)) return false;
  // A file with no records skips the loop but is still closed.
  if (GoBeforeFirstCard(base)) {
    while (base.GoNextRecord()) {
      // Cards that fail to load are skipped and the walk goes on.
      if (base.LoadCard() && !visit(base)) break;
    }
  }
  base.BaseClose();
  // Returns true whenever the file opened, even when visit stopped early or no card loaded.
  return true;
}

std::vector<std::string> FieldValues(const std::string& path, const char* field) {
  std::vector<std::string> values;
  ForEachCard(path, [&](qx::TQXBase& card) {
    std::string value = qx::Trim(card.GetField(field));
    if (!value.empty()) values.push_back(std::move(value));
    return true;
  });
  return values;
}

std::string FindCodeByField(const std::string& path, const char* field, const std::string& value) {
  std::string code;
  ForEachCard(path, [&](qx::TQXBase& card) {
    // Only the field is trimmed, and value is compared as given. Returning false ends the walk at
    // the first match.
    if (qx::Trim(card.GetField(field)) != value) return true;
    code = qx::Trim(card.GetField(qx::kFieldCode));
    return false;
  });
  return code;
}

}  // namespace cagery
