/*
 * Tests the storage engine's trace in the day log at level 20. The fixture turns logging on in the
 * folder of the test database, and Messages reads the log file back as a list of messages without
 * their time, prefix and final carriage return. Each test runs database calls and compares that
 * list with the lines it expects. The last test uses a faulty file system to check that a failed
 * system call's reason reaches the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "platform/SystemError.h"
#include "services/QXLog.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

// The storage engine's trace at level 20: each header operation names its start, its answer
// where it has one, and its end.
class QXBaseLogTest : public DatabaseTest {
 protected:
  QXBaseLogTest() {
    LogSetup(dir.Path(), "Herdary: ", 0, 20);
    LogOn();
  }
  // Calls LogOff until the enable count reaches zero, so logging is off for the next test however
  // many times it was turned on.
  ~QXBaseLogTest() override {
    while (LogEnableCount() > 0) LogOff();
  }

  // The messages of today's log lines (the time and prefix cut off).
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    // The log file is named after the date of the fixture's clock, which is the one day these
    // tests write in.
    std::istringstream lines(FileBytes(dir.File("20071112.txt")));
    for (std::string line; std::getline(lines, line);) {
      const std::string prefix = "Herdary: (20) ";
      const std::size_t at = line.find(prefix);
      EXPECT_NE(at, std::string::npos) << line;
      EXPECT_EQ(line.back(), '\r') << line;
      // Keeps what follows the prefix and drops the final '\r'. For example, "… Herdary: (20)
      // QXBase: BaseOpen...\r" gives "QXBase: BaseOpen...".
      messages.push_back(line.substr(at + prefix.size(), line.size() - at - prefix.size() - 1));
    }
    return messages;
  }
};

TEST_F(QXBaseLogTest, HeaderOperationsTraceStartAnswerAndEnd) {
  TQXBase base;
  base.SetFileName(path);
  ASSERT_TRUE(base.BaseCreate());
  ASSERT_TRUE(base.BaseCheckHeader());
  ASSERT_TRUE(base.BaseStampRead());
  // The file was just created, so its hold byte is 0 and the answer traced is False.
  ASSERT_FALSE(base.BaseHoldCheck());
  ASSERT_TRUE(base.BaseOpen());
  ASSERT_TRUE(base.BaseClose());
  ASSERT_TRUE(base.BaseHoldFree());
  // BaseCreate, BaseOpen and BaseClose trace only a start and an end. The checks, the stamp read
  // and the free also trace their answer between the two.
  const std::vector<std::string> expected = {
      "QXBase: BaseCreate...",         "QXBase: BaseCreate Done",
      "QXBase: BaseCheckHeader...",    "QXBase: BaseCheckHeader=True",
      "QXBase: BaseCheckHeader Done",  "QXBase: BaseStampRead...",
      "QXBase: BaseStampRead=2007.11.12 14:05:09.250", "QXBase: BaseStampRead Done",
      "QXBase: BaseHoldCheck...",      "QXBase: BaseHoldCheck=False",
      "QXBase: BaseHoldCheck Done",    "QXBase: BaseOpen...",
      "QXBase: BaseOpen Done",         "QXBase: BaseClose...",
      "QXBase: BaseClose Done",        "QXBase: BaseHoldFree...",
      "QXBase: BaseHoldFree=True",     "QXBase: BaseHoldFree Done",
  };
  EXPECT_EQ(Messages(), expected);
}

TEST_F(QXBaseLogTest, StampIsTracedOnlyForADatabaseFile) {
  WriteFileBytes(path, "plain text, not a card file");
  messages.AnswerAll(MessageKind::Cancel, kAnswerCancel);
  TQXBase base;
  base.SetFileName(path);
  // The stamp read of a file that is not a database traces no answer line. The header check still
  // traces False.
  EXPECT_FALSE(base.BaseStampRead());
  EXPECT_FALSE(base.BaseCheckHeader());
  const std::vector<std::string> expected = {
      "QXBase: BaseStampRead...",   "QXBase: BaseStampRead Done",
      "QXBase: BaseCheckHeader...", "QXBase: BaseCheckHeader=False",
      "QXBase: BaseCheckHeader Done",
  };
  EXPECT_EQ(Messages(), expected);
}

// Before the user is asked to retry, the day log tells what failed and the system's reason for
// it, kept past the calls that followed the failure (closing the file, moving back).
TEST_F(QXBaseLogTest, ReasonOfAFailedSystemCallReachesTheLog) {
  ASSERT_TRUE(Create());
  ASSERT_NE(Add({{"К"_cp, "1"}}), 0);
  // Each case fails the step from then on in the operation named.
  enum class Operation { kOpen, kStore, kClose };
  struct Case {
    const char* name;
    IoStep step;
    Operation operation;
    int error;
    std::string line;  // without the reason
  };
  const Case cases[] = {
      {"open", IoStep::Open, Operation::kOpen, EACCES,
       "QXFile: Ошибка открытия Базы Данных! "_cp + path},
      {"write", IoStep::Write, Operation::kStore, ENOSPC,
       "QXFile: Ошибка сохранения данных записи! "_cp + path},
      {"sync", IoStep::Sync, Operation::kClose, EIO,
       "QXFile: Ошибка закрытия Базы Данных! "_cp + path},
  };
  // Aborting at every question makes each failing call give up after its first question.
  messages.AnswerAll(MessageKind::RetryAbort, kAnswerAbort);
  messages.AnswerAll(MessageKind::RetryAbortTimed, kAnswerAbort);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the log before each case keeps an earlier case's line from matching.
    WriteFileBytes(dir.File("20071112.txt"), "");
    {
      FaultyFileSystem fs;
      fs.OnlyFile(path);  // the log's own writes go on
      TQXBase base;
      base.SetFileName(path);
      if (c.operation != Operation::kOpen) {
        ASSERT_TRUE(base.BaseOpen());
        ASSERT_TRUE(base.MoveToBlock(128) && base.BeginEdit());
        base.SetField("ФМ"_cp, std::string(300, 'x'));
      }
      if (c.operation == Operation::kClose) {
        // For the close case, the card is stored before any fault is set, so only the close's sync
        // meets the failure.
        ASSERT_TRUE(base.StoreCard());
      }
      fs.FailAt(c.step, 1, FaultMode::FromThenOn, c.error);
      switch (c.operation) {
        case Operation::kOpen:
          EXPECT_FALSE(base.BaseOpen());
          break;
        case Operation::kStore:
          EXPECT_FALSE(base.StoreCard());
          break;
        case Operation::kClose:
          EXPECT_FALSE(base.BaseClose());
          break;
      }
      // With the faults lifted, the file is closed before the base goes out of scope. The result
      // of that close is not checked.
      fs.Reset();
      base.BaseClose();
    }
    const std::vector<std::string> lines = Messages();
    // For the write case this is the store's message with the path, then ": ", then the system
    // text of ENOSPC.
    const std::string expected = c.line + ": " + SystemErrorText(c.error);
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << Cp1251ToUtf8(expected);
  }
}

}  // namespace
}  // namespace qx
