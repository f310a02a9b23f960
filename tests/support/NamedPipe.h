#pragma once
// A named pipe (FIFO) in a test's folder, through which a program the test starts tells the test
// what it did: the test reads until the program has written and closed its end, so it waits for
// exactly that and no longer. `limit` only bounds a program that never comes, so that it fails
// the test instead of hanging it.

#include <chrono>
#include <optional>
#include <string>

namespace qx {

class NamedPipe {
 public:
  // Makes the pipe at `path` (Windows-1251, as every path of the program).
  explicit NamedPipe(const std::string& path);
  ~NamedPipe();
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const std::string& Path() const { return path_; }
  // Everything a writer sent until it closed the pipe; nothing when no writer came in time.
  std::optional<std::string> ReadAll(
      std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace qx
