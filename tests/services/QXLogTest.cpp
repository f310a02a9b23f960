/*
 * Tests the program-wide log. LogSetup sets the folder, prefix, file naming mode and level
 * threshold. LogOn and LogOff keep an enable count, and LogWrite appends a timed line to a file
 * named after the clock's date. The fixture fixes the clock and sets up logging into a temporary
 * folder, with the log off until a test calls LogOn. FaultyFileSystem objects make opens fail,
 * make writes short, or count calls to the file steps.
 */
#include "services/QXLog.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace qx {
namespace {

// The log state is one per program, so every test leaves it off and the clock restored.
class QXLogTest : public ::testing::Test {
 protected:
  // Threshold 20 with naming mode 0, which names the file by its full date.
  QXLogTest() {
    SetClock({2024, 3, 9, 14, 3, 7, 15});
    LogSetup(dir.Path(), "Herdary: "_cp, 0, 20);
  }
  ~QXLogTest() override {
    while (LogEnableCount() > 0) LogOff();
    SetClockForTests({});
  }

  void SetClock(LocalDateTime now) {
    SetClockForTests([now] { return now; });
  }
  std::string Day(const std::string& name) const { return FileBytes(dir.File(name)); }

  TempDir dir;
};

// Each line holds the time to the millisecond, the prefix, the level in parentheses and the
// message bytes as given, and ends with CR LF.
TEST_F(QXLogTest, LineHoldsTimePrefixLevelAndMessageWithCrLf) {
  LogOn();
  LogWrite(20, "QXIndx: IndxSave Done");
  LogWrite(0, "Старт"_cp);
  EXPECT_EQ(Day("20240309.txt"),
            "14:03:07.015 Herdary: (20) QXIndx: IndxSave Done\r\n"
            "14:03:07.015 Herdary: (0) \xD1\xF2\xE0\xF0\xF2\r\n");
}

TEST_F(QXLogTest, NothingIsWrittenWhileOff) {
  LogWrite(0, "never");
  EXPECT_FALSE(LogActive(0));
  EXPECT_FALSE(RealFileSystem().Exists(dir.File("20240309.txt")));
}

// A level is written only when it is at most the threshold, so 20 passes threshold 20 but not 19.
// Each LogSetup's prefix applies to the next write.
TEST_F(QXLogTest, LevelAboveTheThresholdIsSkipped) {
  LogOn();
  struct Case {
    int threshold;
    bool written;
  };
  for (const Case c : {Case{20, true}, Case{19, false}}) {
    LogSetup(dir.Path(), "Rabbit: ", 0, c.threshold);
    EXPECT_EQ(LogActive(20), c.written) << c.threshold;
    LogWrite(20, "threshold " + std::to_string(c.threshold));
  }
  EXPECT_EQ(Day("20240309.txt"), "14:03:07.015 Rabbit: (20) threshold 20\r\n");
}

TEST_F(QXLogTest, EveryLogOnNeedsItsLogOff) {
  LogOn();
  LogOn();
  LogOff();
  EXPECT_TRUE(LogActive(0));
  LogOff();
  EXPECT_FALSE(LogActive(0));
  // The count never drops below zero.
  LogOff();  // stays at 0: one LogOn is enough again
  EXPECT_EQ(LogEnableCount(), 0);
  LogOn();
  EXPECT_TRUE(LogActive(0));
}

TEST_F(QXLogTest, SetupKeepsTheEnableCount) {
  LogOn();
  LogSetup(dir.Path(), "Cagery: ", 0, 5);
  EXPECT_EQ(LogEnableCount(), 1);
}

// Each write takes its file name from the clock at that moment, so the write after midnight goes
// to the new day's file.
TEST_F(QXLogTest, MidnightStartsANewFile) {
  LogOn();
  SetClock({2023, 12, 31, 23, 59, 59, 999});
  LogWrite(0, "before");
  SetClock({2024, 1, 1, 0, 0, 0, 0});
  LogWrite(0, "after");
  EXPECT_EQ(Day("20231231.txt"), "23:59:59.999 Herdary: (0) before\r\n");
  EXPECT_EQ(Day("20240101.txt"), "00:00:00.000 Herdary: (0) after\r\n");
}

// Mode 1 writes "Log" followed by the date without its first three digits: 20240309 gives
// Log40309.
TEST_F(QXLogTest, NamingModeOneDropsTheFirstThreeDigitsOfTheDate) {
  LogSetup(dir.Path(), "Rabbit: ", 1, 0);
  LogOn();
  LogWrite(0, "x");
  EXPECT_EQ(Day("Log40309.txt"), "14:03:07.015 Rabbit: (0) x\r\n");
}

TEST_F(QXLogTest, AppendsToAnExistingFile) {
  WriteFileBytes(dir.File("20240309.txt"), "earlier line\r\n");
  LogOn();
  LogWrite(0, "x");
  EXPECT_EQ(Day("20240309.txt"), "earlier line\r\n14:03:07.015 Herdary: (0) x\r\n");
}

// A failed open is retried, and when any retry was needed, the number of the attempt that worked
// is appended in brackets. A line written at the first attempt has no bracket.
TEST_F(QXLogTest, BusyFileIsRetriedWithTheAttemptInTheLine) {
  LogOn();
  FaultyFileSystem faulty;
  for (const int busy : {1, 2, 3}) {
    faulty.Reset();
    for (int call = 1; call <= busy; ++call) faulty.FailAt(IoStep::Open, call);
    LogWrite(0, "x");
  }
  EXPECT_EQ(Day("20240309.txt"),
            "14:03:07.015 Herdary: (0) x [1]\r\n"
            "14:03:07.015 Herdary: (0) x [2]\r\n"
            "14:03:07.015 Herdary: (0) x [3]\r\n");
}

TEST_F(QXLogTest, ShortWriteIsRetriedToo) {
  LogOn();
  FaultyFileSystem faulty;
  faulty.ShortWriteAt(1);
  LogWrite(0, "x");
  // The half line of the failed attempt stays; the retry follows it.
  EXPECT_EQ(Day("20240309.txt"),
            "14:03:07.015 H"
            "14:03:07.015 Herdary: (0) x [1]\r\n");
}

// While another handle holds the file, every attempt fails and the line is lost without error.
// Later lines are written normally.
TEST_F(QXLogTest, LineIsDroppedWhenTheFileStaysHeld) {
  LogOn();
  LogWrite(0, "first");
  const FileSystem::Handle holder = RealFileSystem().OpenReadWrite(dir.File("20240309.txt"));
  ASSERT_NE(holder, FileSystem::kNoHandle);
  LogWrite(0, "dropped");
  RealFileSystem().Close(holder);
  LogWrite(0, "last");
  EXPECT_EQ(Day("20240309.txt"),
            "14:03:07.015 Herdary: (0) first\r\n"
            "14:03:07.015 Herdary: (0) last\r\n");
}

// A missing folder costs one create call and the open attempts, and then the line is dropped
// without error.
TEST_F(QXLogTest, MissingFolderDropsTheLineQuietly) {
  LogSetup(dir.File("missing/"), "Rabbit: ", 0, 0);
  LogOn();
  FaultyFileSystem counting;
  LogWrite(0, "x");
  EXPECT_EQ(counting.Calls(IoStep::Create), 1);
  EXPECT_EQ(counting.Calls(IoStep::Open), 4);  // attempts 0 to 3
}

}  // namespace
}  // namespace qx
