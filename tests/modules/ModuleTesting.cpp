/*
 * Implements the loader tests' helpers: locating the recording library variants under
 * TEST_MODULE_DIR, checking whether a library is resident without loading it, and formatting an
 * address with %p. HeldModule loads a library on its own and splits the text from its TestJournal
 * export into lines.
 */
#include "modules/ModuleTesting.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace qx {

std::string RecordingDir(const std::string& variant) {
  return std::string(TEST_MODULE_DIR) + variant;
}

bool InMemory(const std::string& path) {
  // RTLD_NOLOAD returns a handle only for a library already loaded and raises its reference count,
  // so the handle is closed at once to leave that count unchanged.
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
  // This is a 64 KiB buffer. The capacity passed is one less than its size, and the library writes
  // back the length it used. Only text ending in '\n' becomes lines, so an unterminated tail is
  // dropped.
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

}  // namespace qx
