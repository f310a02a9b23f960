#pragma once
// A child process for tests of several programs on one file: it runs `body` with a two-way byte
// channel to the parent and ends with the body's answer as exit code (100 when it threw),
// never returning into the test program. The child starts without the parent's message handler,
// so no question in it waits for anyone. Parent and child synchronise on the channel, never on
// the clock:
//
//   ForkedProcess child([&](ForkedProcess::Channel& channel) {
//     HoldTheFile();
//     channel.Send('h');                 // held
//     return channel.Receive() == 'r' ? 0 : 1;  // until the parent lets it go
//   });
//   ASSERT_EQ(child.channel().Receive(), 'h');
//   ...
//   child.channel().Send('r');
//   EXPECT_EQ(child.Wait(), 0);

#include <functional>

namespace qx {

class ForkedProcess {
 public:
  class Channel {
   public:
    Channel(int in, int out) : in_(in), out_(out) {}
    bool Send(char byte) const;
    // Blocks until a byte comes; 0 when the other side has gone.
    char Receive() const;

   private:
    int in_;
    int out_;
  };

  explicit ForkedProcess(const std::function<int(Channel&)>& body);
  // Closes the parent's end of the channel (a child waiting for a byte then ends) and waits.
  ~ForkedProcess();
  ForkedProcess(const ForkedProcess&) = delete;
  ForkedProcess& operator=(const ForkedProcess&) = delete;

  Channel& channel() { return channel_; }
  // The exit code once the child has ended; -1 when it did not end normally.
  int Wait();

 private:
  int toChild_[2] = {-1, -1};
  int toParent_[2] = {-1, -1};
  int pid_ = -1;
  int code_ = -1;
  Channel channel_{-1, -1};
};

}  // namespace qx
