/*
 * Sets up the module tests' material: copies recorded libraries into a test's own folder, loads a
 * library for direct calls to its entry points, builds output buffers as a caller does, and lists
 * a library's exported names by running nm.
 */
#include "modules/FrameworkModules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "modules/ModuleTesting.h"

namespace qx {

void ModuleFolder::AddFramework(const std::string& name) {
  // With default options copy_file throws when the target already exists, so each name can be
  // added only once per folder.
  std::filesystem::copy_file(RecordingDir("rows/") + name + ".so", Library(name));
}

void ModuleFolder::AddRecording(const std::string& name) {
  std::filesystem::copy_file(RecordingDir("full/") + name + ".so", Library(name));
}

ModuleEntries::ModuleEntries(const std::string& path) {
  EXPECT_TRUE(library_.Load(path)) << path;
}

OutBuffer::OutBuffer(const std::string& value, int32_t capacity)
    : bytes(static_cast<std::size_t>(capacity) + 1, '\0'), length(capacity) {
  const std::size_t size = std::min(value.size(), static_cast<std::size_t>(capacity));
  bytes.replace(0, size, value, 0, size);
}

std::set<std::string> ExportedNames(const std::string& path) {
  const std::string command = "nm -D --defined-only --format=posix '" + path + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::set<std::string> names;
  if (!pipe) {
    ADD_FAILURE() << command;
    return names;
  }
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    const std::string text = line;
    // The posix format puts the name first, up to the first space.
    names.insert(text.substr(0, text.find(' ')));  // "name type value size"
  }
  for (const char* marker : {"__bss_start", "_edata", "_end"}) names.erase(marker);
  return names;
}

}  // namespace qx
