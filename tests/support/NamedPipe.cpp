#include "support/NamedPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace qx {

NamedPipe::NamedPipe(const std::string& path) : path_(path) {
  const std::string utf8 = Cp1251ToUtf8(path);
  if (mkfifo(utf8.c_str(), 0600) != 0) {
    ADD_FAILURE() << "mkfifo " << utf8;
    return;
  }
  // Opened at once without waiting for a writer; a read end that no writer has reached yet
  // reports no hang-up, so poll waits for the writer's first bytes or its close.
  fd_ = open(utf8.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) ADD_FAILURE() << "open " << utf8;
}

NamedPipe::~NamedPipe() {
  if (fd_ >= 0) close(fd_);
  unlink(Cp1251ToUtf8(path_).c_str());
}

std::optional<std::string> NamedPipe::ReadAll(std::chrono::milliseconds limit) {
  if (fd_ < 0) return std::nullopt;
  const auto end = std::chrono::steady_clock::now() + limit;
  std::string bytes;
  bool written = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd wanted = {fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&wanted, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      written = true;
    } else if (got == 0) {
      return bytes;  // the writer closed its end
    }
  }
  if (written) ADD_FAILURE() << "the writer did not close " << Cp1251ToUtf8(path_);
  return std::nullopt;
}

}  // namespace qx
