/*
 * Starts the program's log in a fresh TempDir and reads the day files back. Each file is split
 * into CRLF-terminated lines, and only the lines written with the asked-for prefix are kept.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <filesystem>

#include "platform/Cp1251.h"
#include "services/QXLog.h"

namespace qx {

LogCapture::LogCapture(const std::string& prefix, int threshold) : prefix_(prefix) {
  LogSetup(dir_.Path(), prefix, 0, threshold);
  LogOn();
}

LogCapture::~LogCapture() {
  while (LogEnableCount() > 0) LogOff();
}

std::vector<std::string> LogCapture::LevelLines(const std::string& prefix) const {
  std::vector<std::string> days;
  // The folder path is converted to UTF-8 to list it. File names are converted back so that
  // FileBytes gets the same encoding as Path.
  for (const auto& entry : std::filesystem::directory_iterator(Cp1251ToUtf8(dir_.Path()))) {
    if (entry.path().extension() == ".txt") days.push_back(Utf8ToCp1251(entry.path().string()));
  }
  // Sorted by full path, which orders the day files by name.
  std::sort(days.begin(), days.end());
  std::vector<std::string> lines;
  for (const std::string& day : days) {
    const std::string text = FileBytes(day);
    // Trailing text with no closing CRLF is not returned.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      const std::string line = text.substr(start, end - start);
      // "hh:nn:ss.zzz <prefix>(<level>) <message>"
      const std::size_t at = line.find(' ') + 1;
      if (line.compare(at, prefix.size(), prefix) != 0) continue;
      lines.push_back(line.substr(at + prefix.size()));
    }
  }
  return lines;
}

std::vector<std::string> LogCapture::Lines(const std::string& prefix) const {
  std::vector<std::string> lines = LevelLines(prefix);
  // Removes everything up to and including the first ") ", leaving the message.
  for (std::string& line : lines) line.erase(0, line.find(") ") + 2);
  return lines;
}

}  // namespace qx
