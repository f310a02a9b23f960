// Card writes are all-or-nothing across a crash or a power loss. Each operation of every kind
// runs once while its changes are recorded; then, for every point of it, the files are put as a
// crash there would leave them (every change before the point made, none after), and as a power
// loss there would (of the changes that no write barrier had yet made durable, any chosen subset
// lost). The next program takes the file: it must be sound, no journal may be left, and the
// cards must all be as before or all as after.

#include <gtest/gtest.h>

#include <random>

#include "CardScenarios.h"
#include "storage/QXBJournal.h"
#include "support/DatabaseFixture.h"
#include "support/RecordingFileSystem.h"

namespace qx {
namespace {

using Event = RecordingFileSystem::Event;

// Power losses tried at one point: every subset of few volatile changes, else a sample.
std::vector<std::vector<std::size_t>> LostSubsets(const std::vector<std::size_t>& volatileChanges,
                                                  std::mt19937& random) {
  std::vector<std::vector<std::size_t>> subsets;
  const std::size_t n = volatileChanges.size();
  const auto subsetOf = [&](std::uint32_t mask) {
    std::vector<std::size_t> lost;
    for (std::size_t i = 0; i < n; ++i) {
      if (mask >> i & 1U) lost.push_back(volatileChanges[i]);
    }
    return lost;
  };
  if (n <= 5) {
    for (std::uint32_t mask = 1; mask < (1U << n); ++mask) subsets.push_back(subsetOf(mask));
  } else {
    subsets.push_back(volatileChanges);  // all of them
    for (int i = 0; i < 24; ++i) subsets.push_back(subsetOf(static_cast<std::uint32_t>(random())));
  }
  return subsets;
}

class QXBaseCrashTest : public DatabaseTest {
 protected:
  // The files a crash may leave: the database, its journal, a database being made.
  std::vector<std::string> Files() const {
    return {path, JournalFileName(path), FileNameWithExtension(path, ".QXn")};
  }

  // The next program takes the file: an open that finds the hold byte of the crashed program
  // gives up (the question answered "Отмена"), and the hold is released as the user would.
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

  void ExpectOldOrNew(const std::vector<Card>& before, const std::vector<Card>& after) {
    EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
    EXPECT_FALSE(RealFileSystem().Exists(JournalFileName(path)));
    const std::vector<Card> cards = ReadCards();
    if (cards != before && cards != after) {
      ADD_FAILURE() << "the cards are neither as before nor as after\n  before "
                    << Describe(before) << "\n  after  " << Describe(after) << "\n  got    "
                    << Describe(cards);
    }
  }
};

TEST_F(QXBaseCrashTest, CrashOrPowerLossAtAnyPointLeavesEveryCardOldOrNew) {
  std::mt19937 random(20240309);
  for (const CardScenario& scenario : CardScenarios()) {
    SCOPED_TRACE(scenario.name);
    ASSERT_TRUE(Create());
    scenario.setup(Writer());
    const std::vector<Card> before = ReadCards();
    const FolderState start = ReadFolderState(Files());
    std::vector<Event> events;
    {
      RecordingFileSystem recorder;
      recorder.SkipRealBarriers();
      TQXBase base;
      ASSERT_TRUE(Open(base));
      ASSERT_TRUE(scenario.operation(base));
      ASSERT_TRUE(base.BaseClose());
      events = recorder.Events();
    }
    const std::vector<Card> after = ReadCards();
    ASSERT_NE(after, before);
    for (std::size_t point = 0; point <= events.size(); ++point) {
      SCOPED_TRACE("after change " + std::to_string(point) + " of " +
                   std::to_string(events.size()) + ": " + DescribeWrites(events, path));
      WriteFolderState(StateAfter(start, events, point), Files());
      TakeTheFile();
      ExpectOldOrNew(before, after);
      for (const auto& lost : LostSubsets(VolatileChanges(events, point), random)) {
        SCOPED_TRACE("power lost, " + std::to_string(lost.size()) + " changes with it");
        WriteFolderState(StateAfter(start, events, point, lost), Files());
        TakeTheFile();
        ExpectOldOrNew(before, after);
      }
    }
  }
}

}  // namespace
}  // namespace qx
