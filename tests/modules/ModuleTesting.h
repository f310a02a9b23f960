#pragma once
// Helpers of the loader's tests: where the recording module libraries are, a reference of the
// test's own to one of them (through which its journal of calls is read, also after a wrapper
// unloaded it), and the test program's log captured in a temporary folder.

#include <string>
#include <vector>

#include "platform/SharedLibrary.h"
#include "support/TempDir.h"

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

// The test program's log, at level 20 with the prefix "Rabbit: ", written into a temporary
// folder that can also be handed to a library as its log folder.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& Folder() const { return dir_.Path(); }
  // The messages of the lines written with this prefix, without time, prefix and level.
  std::vector<std::string> Lines(const std::string& prefix = "Rabbit: ") const;

 private:
  TempDir dir_;
};

}  // namespace qx
