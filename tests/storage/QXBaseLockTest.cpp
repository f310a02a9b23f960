// Two processes on one database file: a child process holds the file open, or marks it held in
// its header; the parent's open waits in the timed question until the child lets go.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Cp1251.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/ForkedProcess.h"

namespace qx {
namespace {

const std::string kCaption = "QXBase - Сообщение"_cp;

// Answers every question "Повтор", as the dialog's timer would. The first question tells the
// child to let the file go and waits until it has, so the open is refused at least once and
// succeeds at the retry, without anyone waiting on the clock; gives up after a few questions so
// that a file that is never let go cannot hang the test.
class ReleasingAnswer : public MessageHandler {
 public:
  explicit ReleasingAnswer(ForkedProcess& child) : child_(child) {}
  int Ask(const MessageRequest& request) override {
    requests.push_back(request);
    if (requests.size() == 1) {
      child_.channel().Send('r');
      released = child_.channel().Receive() == 'd';
    }
    return requests.size() < 5 ? kAnswerRetry : kAnswerAbort;
  }
  void ShowInfo(const std::string&, const std::string&, const std::vector<std::string>&) override {}

  std::vector<MessageRequest> requests;
  bool released = false;

 private:
  ForkedProcess& child_;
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

// How the child keeps the file from the parent until told to let it go, and the question the
// parent's open waits in meanwhile.
struct HoldCase {
  const char* name;
  bool holdOpen;  // the child has the file open; otherwise it only sets the hold byte
  std::string question;
  int intervalMs;
};

TEST_F(QXBaseLockTest, OpenWaitsInTheTimedQuestionUntilTheOtherProgramLetsGo) {
  const std::string retryLine =
      "\rновая попытка открытия Базы Данных.\r"_cp;
  const HoldCase cases[] = {
      {"another program has the file open", true,
       "\rОшибка открытия Базы Данных!\r"_cp + path + "\r\rЧерез 2 сек. будет осуществлена"_cp +
           retryLine,
       2000},
      {"the hold byte is set without a lock", false,
       "\rБаза Данных\r"_cp + path + "\rуже открыта и используется для работы!\r"_cp +
           "\rЧерез 3 сек. будет осуществлена"_cp + retryLine,
       3000},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(Cp1251ToUtf8(path).c_str());
    ASSERT_TRUE(Create());
    ForkedProcess child([&](ForkedProcess::Channel& channel) {
      TQXBase base;
      base.SetFileName(path);
      if (c.holdOpen ? !base.BaseOpen() : !PokeHoldByte(path, 3)) return 10;
      if (RawBase::FromFile(path).Hold() != (c.holdOpen ? 255 : 3)) return 11;
      channel.Send('h');
      if (channel.Receive() != 'r') return 12;
      const bool letGo = c.holdOpen ? base.BaseClose() : PokeHoldByte(path, 0);
      channel.Send('d');
      return letGo ? 0 : 13;
    });
    ASSERT_EQ(child.channel().Receive(), 'h');

    ReleasingAnswer answer(child);
    ScopedMessageHandler useIt(answer);
    TQXBase base;
    base.SetFileName(path);
    EXPECT_TRUE(base.BaseOpen());
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(Raw().Hold(), 255);
    EXPECT_TRUE(base.BaseClose());
    EXPECT_EQ(Raw().Hold(), 0);

    // The open was refused while the child kept the file: the question, then the retry.
    EXPECT_TRUE(answer.released);
    ASSERT_FALSE(answer.requests.empty());
    for (const MessageRequest& request : answer.requests) {
      EXPECT_EQ(request.kind, MessageKind::RetryAbortTimed);
      EXPECT_EQ(request.caption, kCaption);
      EXPECT_EQ(request.text, c.question);
      EXPECT_EQ(request.intervalMs, c.intervalMs);
      EXPECT_EQ(request.automaticResult, kAnswerRetry);
    }
  }
}

}  // namespace
}  // namespace qx
