#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "services/QXLog.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"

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
  ~QXBaseLogTest() override {
    while (LogEnableCount() > 0) LogOff();
  }

  // The messages of today's log lines (the time and prefix cut off).
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    std::istringstream lines(FileBytes(dir.File("20071112.txt")));
    for (std::string line; std::getline(lines, line);) {
      const std::string prefix = "Herdary: (20) ";
      const std::size_t at = line.find(prefix);
      EXPECT_NE(at, std::string::npos) << line;
      EXPECT_EQ(line.back(), '\r') << line;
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
  ASSERT_FALSE(base.BaseHoldCheck());
  ASSERT_TRUE(base.BaseOpen());
  ASSERT_TRUE(base.BaseClose());
  ASSERT_TRUE(base.BaseHoldFree());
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
  EXPECT_FALSE(base.BaseStampRead());
  EXPECT_FALSE(base.BaseCheckHeader());
  const std::vector<std::string> expected = {
      "QXBase: BaseStampRead...",   "QXBase: BaseStampRead Done",
      "QXBase: BaseCheckHeader...", "QXBase: BaseCheckHeader=False",
      "QXBase: BaseCheckHeader Done",
  };
  EXPECT_EQ(Messages(), expected);
}

}  // namespace
}  // namespace qx
