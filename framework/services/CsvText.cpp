/*
 * Turns rows of Windows-1251 cells into one CSV string and writes it through the current file
 * system. CsvDocument walks rows and fields, AppendField converts and quotes each cell, and
 * WriteCsvFile builds the whole text before it opens the file, so nothing is created when building
 * fails.
 */
#include "services/CsvText.h"

#include "platform/Cp1251.h"
#include "platform/FileSystem.h"

namespace qx {
namespace {

constexpr char kSeparator = ';';
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";

void AppendField(std::string& document, const std::string& cp1251) {
  const std::string text = Cp1251ToUtf8(cp1251);
  // The check runs on the converted text. A cell without separator, quote or line break goes in
  // bare, and an empty cell adds nothing between its separators.
  if (text.find_first_of(";\"\r\n") == std::string::npos) {
    document += text;
    return;
  }
  document += '"';
  for (const char ch : text) {
    // Each quote is doubled inside the surrounding quotes, so a"b is written as "a""b".
    if (ch == '"') document += '"';
    document += ch;
  }
  document += '"';
}

}  // namespace

std::string CsvDocument(const std::vector<CsvRow>& rows) {
  std::string document = kByteOrderMark;
  for (const CsvRow& row : rows) {
    for (std::size_t field = 0; field < row.size(); ++field) {
      if (field > 0) document += kSeparator;
      AppendField(document, row[field]);
    }
    document += kLineEnd;
  }
  return document;
}

bool WriteCsvFile(const std::string& path, const std::vector<CsvRow>& rows) {
  const std::string document = CsvDocument(rows);
  FileSystem& files = CurrentFileSystem();
  const FileSystem::Handle handle = files.Create(path);
  if (handle == FileSystem::kNoHandle) return false;
  const auto size = static_cast<int64_t>(document.size());
  const bool written = files.Write(handle, document.data(), size) == size;
  files.Close(handle);
  return written;
}

}  // namespace qx
