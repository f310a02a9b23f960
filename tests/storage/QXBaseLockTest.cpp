// Two processes on one database file: a child process holds the file open, or marks it held in
// its header; the parent's open waits in the timed question until the child lets go.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/Cp1251.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

using namespace std::chrono_literals;

const std::string kCaption = "QXBase - Сообщение"_cp;

// Answers every question "Повтор" after a short wait, as the dialog's timer would (sooner);
// gives up after many questions so that a file that is never let go cannot hang the test.
class WaitingAnswer : public MessageHandler {
 public:
  int Ask(const MessageRequest& request) override {
    requests.push_back(request);
    std::this_thread::sleep_for(300ms);
    return requests.size() < 40 ? kAnswerRetry : kAnswerAbort;
  }
  void ShowInfo(const std::string&, const std::string&, const std::vector<std::string>&) override {}

  std::vector<MessageRequest> requests;
};

// A child process that runs `body` and ends with its answer as exit code, without returning
// into the test program. The child signals the parent by writing one byte to the given
// descriptor. The parent always waits for the child.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int(int signal)>& body) {
    if (pipe(fds_) != 0) {
      ADD_FAILURE() << "pipe failed";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds_[0]);
      SetMessageHandler(nullptr);  // never the parent's script: no question waits for anyone
      int code = 100;
      try {
        code = body(fds_[1]);
      } catch (...) {
      }
      _exit(code);
    }
    close(fds_[1]);
    if (pid_ < 0) ADD_FAILURE() << "fork failed";
  }
  ~ChildProcess() {
    Wait();
    if (fds_[0] >= 0) close(fds_[0]);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  static void Signal(int signal) {
    const char byte = 1;
    if (write(signal, &byte, 1) != 1) _exit(101);
  }
  // Blocks until the child signals; false when it ended without signalling.
  bool WaitForSignal() {
    char byte = 0;
    return pid_ > 0 && read(fds_[0], &byte, 1) == 1;
  }
  // The child's exit code, once it has ended; -1 when it did not end normally.
  int Wait() {
    if (pid_ > 0) {
      int status = 0;
      code_ = waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = 0;
    }
    return code_;
  }

 private:
  int fds_[2] = {-1, -1};
  pid_t pid_ = -1;
  int code_ = -1;
};

// Writes the hold byte straight into the header, as a program that stopped without closing the
// file (or one running where locks do not reach) leaves it; no lock is taken.
bool PokeHoldByte(const std::string& path, std::uint8_t hold) {
  const int fd = open(Cp1251ToUtf8(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = pwrite(fd, &hold, 1, kHoldByteOffset) == 1;
  return close(fd) == 0 && written;
}

class QXBaseLockTest : public DatabaseTest {};

TEST_F(QXBaseLockTest, OpenWaitsWhileAnotherProcessHoldsTheFile) {
  ASSERT_TRUE(Create());
  ChildProcess child([this](int signal) {
    TQXBase base;
    base.SetFileName(path);
    if (!base.BaseOpen()) return 10;
    if (RawBase::FromFile(path).Hold() != 255) return 11;
    ChildProcess::Signal(signal);
    std::this_thread::sleep_for(1500ms);
    return base.BaseClose() ? 0 : 12;
  });
  ASSERT_TRUE(child.WaitForSignal());

  WaitingAnswer answer;
  ScopedMessageHandler useIt(answer);
  TQXBase base;
  base.SetFileName(path);
  EXPECT_TRUE(base.BaseOpen());
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(Raw().Hold(), 255);
  EXPECT_TRUE(base.BaseClose());
  EXPECT_EQ(Raw().Hold(), 0);

  // While the child held the file the open itself was refused: the open-error question.
  ASSERT_FALSE(answer.requests.empty());
  for (const MessageRequest& request : answer.requests) {
    EXPECT_EQ(request.kind, MessageKind::RetryAbortTimed);
    EXPECT_EQ(request.caption, kCaption);
    EXPECT_EQ(request.text, "\rОшибка открытия Базы Данных!\r"_cp + path +
                                "\r\rЧерез 2 сек. будет осуществлена"_cp +
                                "\rновая попытка открытия Базы Данных.\r"_cp);
    EXPECT_EQ(request.intervalMs, 2000);
    EXPECT_EQ(request.automaticResult, kAnswerRetry);
  }
}

TEST_F(QXBaseLockTest, OpenWaitsWhileTheHoldByteIsSet) {
  ASSERT_TRUE(Create());
  ChildProcess child([this](int signal) {
    if (!PokeHoldByte(path, 3)) return 10;
    ChildProcess::Signal(signal);
    std::this_thread::sleep_for(1000ms);
    return PokeHoldByte(path, 0) ? 0 : 11;
  });
  ASSERT_TRUE(child.WaitForSignal());

  WaitingAnswer answer;
  ScopedMessageHandler useIt(answer);
  TQXBase base;
  base.SetFileName(path);
  EXPECT_TRUE(base.BaseOpen());
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(Raw().Hold(), 255);
  EXPECT_TRUE(base.BaseClose());

  ASSERT_FALSE(answer.requests.empty());
  for (const MessageRequest& request : answer.requests) {
    EXPECT_EQ(request.kind, MessageKind::RetryAbortTimed);
    EXPECT_EQ(request.caption, kCaption);
    EXPECT_EQ(request.text, "\rБаза Данных\r"_cp + path +
                                "\rуже открыта и используется для работы!\r"_cp +
                                "\rЧерез 3 сек. будет осуществлена"_cp +
                                "\rновая попытка открытия Базы Данных.\r"_cp);
    EXPECT_EQ(request.intervalMs, 3000);
    EXPECT_EQ(request.automaticResult, kAnswerRetry);
  }
}

}  // namespace
}  // namespace qx
