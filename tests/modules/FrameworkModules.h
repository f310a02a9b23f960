#pragma once
// Helpers of the tests of the module libraries made with the framework's entry points
// (tests/module_libs/FrameworkModule.cpp, one library per row of the contract: rows/<Name>.so).
// Each test lays out a program folder of its own with copies of the libraries it needs: a copy
// is a library instance of its own, so every test starts with an empty clone list.

#include <cstdint>
#include <set>
#include <string>

#include "modules/EntryPoints.h"
#include "platform/SharedLibrary.h"
#include "support/CardFiles.h"
#include "support/TempDir.h"

namespace qx {

class ModuleFolder {
 public:
  // The folder, ending with '/'; it serves as the data folder too.
  const std::string& Path() const { return dir_.Path(); }
  // Where the library of that name (without ".so") is or would be.
  std::string Library(const std::string& name) const { return Path() + name + ".so"; }
  // Copies the framework-made library of that row, or the recording one of that name.
  void AddFramework(const std::string& name);
  void AddRecording(const std::string& name);

 private:
  TempDir dir_;
};

// The test's own reference to a library, to call its entry points directly.
class ModuleEntries {
 public:
  explicit ModuleEntries(const std::string& path);
  // The exported function, or nullptr (the test checks).
  template <typename F>
  F* Find(const entry::EntryPoint<F>& entry) const {
    return library_.Find<F>(entry.name);
  }

 private:
  SharedLibrary library_;
};

// An output buffer as a caller of the contract prepares it: capacity + 1 bytes holding the value
// cut to the capacity, the length set to the capacity.
struct OutBuffer {
  OutBuffer(const std::string& value, int32_t capacity);
  // The bytes the length says were written.
  std::string Value() const { return std::string(bytes.data(), static_cast<std::size_t>(length)); }
  std::string bytes;
  int32_t length;
};

// The names a library exports (nm -D), without the three section markers the linker adds to
// every shared library (__bss_start, _edata, _end).
std::set<std::string> ExportedNames(const std::string& path);

}  // namespace qx
