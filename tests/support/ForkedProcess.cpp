/*
 * Joins a forked child to the parent with two pipes, one for each direction. The constructor
 * forks. The child keeps the read end of toChild_ and the write end of toParent_, runs the body,
 * and leaves through _exit. The parent keeps the opposite ends in channel_. The destructor closes
 * the parent's write end before it waits.
 */
#include "support/ForkedProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/QXMsg.h"

namespace qx {

bool ForkedProcess::Channel::Send(char byte) const {
  // False unless exactly one byte was written.
  return write(out_, &byte, 1) == 1;
}

char ForkedProcess::Channel::Receive() const {
  char byte = 0;
  // Answers 0 both at end of file and on a read error, so a 0 byte that was really sent looks the
  // same as a closed channel.
  return read(in_, &byte, 1) == 1 ? byte : 0;
}

ForkedProcess::ForkedProcess(const std::function<int(Channel&)>& body) {
  if (pipe(toChild_) != 0 || pipe(toParent_) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(toChild_[1]);
    close(toParent_[0]);
    SetMessageHandler(nullptr);
    Channel channel(toChild_[0], toParent_[1]);
    // Keeps 100 when the body throws.
    int code = 100;
    try {
      code = body(channel);
    } catch (...) {
    }
    // _exit skips atexit handlers and static destructors, so the child does not run the test
    // program's own cleanup.
    _exit(code);
  }
  close(toChild_[0]);
  close(toParent_[1]);
  // Set to -1 so the destructor does not close these ends again.
  toChild_[0] = toParent_[1] = -1;
  channel_ = Channel(toParent_[0], toChild_[1]);
  if (pid_ < 0) ADD_FAILURE() << "fork failed";
}

ForkedProcess::~ForkedProcess() {
  // Closing this end first makes a child that is blocked in Receive get end of file. Without that,
  // Wait could hang.
  if (toChild_[1] >= 0) close(toChild_[1]);
  toChild_[1] = -1;
  Wait();
  if (toParent_[0] >= 0) close(toParent_[0]);
}

int ForkedProcess::Wait() {
  if (pid_ > 0) {
    int status = 0;
    // pid_ becomes 0, so a later Wait answers the stored code without waiting again.
    code_ = waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = 0;
  }
  return code_;
}

}  // namespace qx
