#include "modules/ModuleTesting.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "services/QXLog.h"

namespace qx {

std::string RecordingDir(const std::string& variant) {
  return std::string(TEST_MODULE_DIR) + variant;
}

bool InMemory(const std::string& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

std::string AddressText(const void* address) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", address);
  return text;
}

HeldModule::HeldModule(const std::string& path) {
  EXPECT_TRUE(library_.Load(path)) << path;
}

std::vector<std::string> HeldModule::Journal() const {
  auto* journal = library_.Find<void(char*, int32_t*)>("TestJournal");
  if (journal == nullptr) {
    ADD_FAILURE() << "no journal";
    return {};
  }
  std::string text(1 << 16, '\0');
  auto length = static_cast<int32_t>(text.size() - 1);
  journal(text.data(), &length);
  text.resize(static_cast<std::size_t>(length));
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

LogCapture::LogCapture() {
  LogSetup(dir_.Path(), "Rabbit: ", 0, 20);
  LogOn();
}

LogCapture::~LogCapture() {
  while (LogEnableCount() > 0) LogOff();
}

std::vector<std::string> LogCapture::Lines(const std::string& prefix) const {
  std::vector<std::string> days;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    if (entry.path().extension() == ".txt") days.push_back(entry.path().string());
  }
  std::sort(days.begin(), days.end());
  std::vector<std::string> lines;
  for (const std::string& day : days) {
    const std::string text = FileBytes(day);
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      const std::string line = text.substr(start, end - start);
      // "hh:nn:ss.zzz <prefix>(<level>) <message>"
      const std::size_t at = line.find(' ') + 1;
      if (line.compare(at, prefix.size(), prefix) != 0) continue;
      lines.push_back(line.substr(line.find(") ", at) + 2));
    }
  }
  return lines;
}

}  // namespace qx
