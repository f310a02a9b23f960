// The same guarantee with a real process: a child runs one card operation of each kind and is
// killed with SIGKILL at its k-th write, for every k until it gets through. The next program
// takes the file (releasing the hold the child left): sound, no journal left, every card as
// before or as after. Deleting the neighbour of a card whose delete was killed loses nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "CardScenarios.h"
#include "storage/QXBJournal.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

// Kills its own process when the write of the given number (counted from 1) is about to
// reach the file.
class KillingFileSystem : public WrappingFileSystem {
 public:
  explicit KillingFileSystem(int killAt) : killAt_(killAt) { SkipRealBarriers(); }
  int64_t Write(Handle handle, const void* buffer, int64_t count) override {
    if (++writes_ == killAt_) raise(SIGKILL);
    return real_.Write(handle, buffer, count);
  }

 private:
  int killAt_;
  int writes_ = 0;
};

class QXBaseKillTest : public DatabaseTest {
 protected:
  // Runs the operation in a child killed at its killAt-th write; true when it was killed.
  bool KilledAt(const CardScenario& scenario, int killAt) {
    const pid_t child = fork();
    if (child == 0) {
      KillingFileSystem files(killAt);
      TQXBase base;
      base.SetFileName(path);
      const bool done = base.BaseOpen() && scenario.operation(base) && base.BaseClose();
      _exit(done ? 0 : 3);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    return false;
  }

  // The next program takes the file; the hold of the killed one is released as the user would.
  void TakeTheFile() {
    ScriptedMessages answers;
    ScopedMessageHandler install(answers);
    answers.AnswerAll(MessageKind::RetryAbortTimed, kAnswerAbort);
    TQXBase base;
    base.SetFileName(path);
    if (base.BaseOpen()) {
      EXPECT_TRUE(base.BaseClose());
    } else {
      EXPECT_TRUE(base.BaseHoldFree());
    }
  }
};

TEST_F(QXBaseKillTest, KilledAtAnyWriteEveryCardIsOldOrNew) {
  std::set<OperationKind> tried;
  for (const CardScenario& scenario : CardScenarios()) {
    if (!tried.insert(scenario.kind).second) continue;  // one operation of each kind
    SCOPED_TRACE(scenario.name);
    ASSERT_TRUE(Create());
    scenario.setup(Writer());
    const std::vector<Card> before = ReadCards();
    const std::string start = Bytes();
    ASSERT_FALSE(KilledAt(scenario, 0));
    const std::vector<Card> after = ReadCards();
    ASSERT_NE(after, before);
    bool killed = true;
    int kills = 0;
    for (int killAt = 1; killed; ++killAt) {
      SCOPED_TRACE("killed at write " + std::to_string(killAt));
      ASSERT_LT(killAt, 100);
      WriteFileBytes(path, start);
      killed = KilledAt(scenario, killAt);
      kills += killed;
      TakeTheFile();
      EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
      EXPECT_FALSE(RealFileSystem().Exists(JournalFileName(path)));
      const std::vector<Card> cards = ReadCards();
      if (killed) {
        EXPECT_TRUE(cards == before || cards == after) << Describe(cards);
      } else {
        EXPECT_EQ(cards, after);  // it got through
      }
      if (scenario.kind != OperationKind::kDelete) continue;
      // The card after the one being deleted is deleted next: every other card stays.
      const std::vector<std::int32_t> records = Raw().Records();
      ASSERT_GE(records.size(), 2u);
      const bool deletedFirst = cards == after;
      const std::size_t neighbour = deletedFirst ? 1 : 2;
      ASSERT_LT(neighbour, records.size());
      ASSERT_TRUE(Delete(records[neighbour]));
      std::vector<Card> expected = cards;
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(neighbour));
      EXPECT_EQ(ReadCards(), expected);
      EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
    }
    // At least the hold byte, the journal, a block, the hold byte again and the stamp.
    EXPECT_GE(kills, 5);
  }
  EXPECT_EQ(tried.size(), 6u);
}

}  // namespace
}  // namespace qx
