#pragma once
// Helpers of the loader's tests: where the recording module libraries are, and a reference of
// the test's own to one of them (through which its journal of calls is read, also after a
// wrapper unloaded it). The test program's log is captured by support/LogCapture.h.

#include <string>
#include <vector>

#include "platform/SharedLibrary.h"
#include "support/LogCapture.h"

namespace qx {

// The folder holding the recording libraries' variants ("full/", "fourth/", ...).
std::string RecordingDir(const std::string& variant);
// Whether the library file is loaded in this process, without loading it.
bool InMemory(const std::string& path);
// The address of the application icon as the recording library writes it down.
std::string AddressText(const void* address);

class HeldModule {
 public:
  explicit HeldModule(const std::string& path);
  // Every call the library received since it was loaded, one line each.
  std::vector<std::string> Journal() const;

 private:
  SharedLibrary library_;
};

}  // namespace qx
