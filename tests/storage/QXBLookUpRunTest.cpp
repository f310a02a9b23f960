// A run of look-ups of the use manager: it answers as the plain cached look-up does, opens the
// file a few times however many cards it is asked for, and sees another program's change at the
// next run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "storage/QXBUse.h"
#include "support/DatabaseFixture.h"
#include "support/WrappingFileSystem.h"

namespace qx {
namespace {

const std::string kCode = "К"_cp;
const std::string kName = "НМР"_cp;

// Opens of the database file.
class OpenCounter : public WrappingFileSystem {
 public:
  OpenCounter() { SkipRealBarriers(); }
  Handle OpenReadWrite(const std::string& path) override {
    ++opens;
    return real_.OpenReadWrite(path);
  }
  int opens = 0;
};

struct Answer {
  bool found = false;
  std::string value;
  bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& answer, std::ostream* out) {
  *out << (answer.found ? "found " : "not found ") << '"' << answer.value << '"';
}

class QXBLookUpRunTest : public DatabaseTest {
 protected:
  // One system record, then the cards.
  void SetUp() override {
    ASSERT_TRUE(Create());
    ASSERT_NE(Add({{kCode, "Код"_cp}}), 0);
    use.SetFileName(path);
    use.SetSystemCount(1);
  }

  Answer Ask(const std::string& key) {
    Answer answer{.value = "default"};
    answer.found = use.RunFindField(kCode, key, kName, answer.value);
    return answer;
  }

  TQXBUse use;
};

TEST_F(QXBLookUpRunTest, RunAnswersAsThePlainLookUpDoes) {
  Add({{kCode, "1"}, {kName, "first"}});
  Add({{kCode, "2"}});                                       // no name: the default stays
  Add({{kCode, "3"}, {kName, "a"}, {kName, "b"}});           // the first of several names
  Add({{kCode, "1"}, {kName, "second with code 1"}});        // the first card with a code wins
  Add({{kCode, "4"}, {kCode, "4"}, {kName, "two codes"}});   // a code group of two values...
  Add({{kCode, "4"}, {kName, "one code"}});                  // ...never matches: this one does
  Add({{kName, "no code"}});
  Add({{kCode, "5"}, {kName, " "}});                         // a name stored empty
  const std::vector<std::string> keys = {"1", "2", "3", "4", "5", "6", "Код"_cp, "1"};

  std::vector<Answer> plain;
  for (const std::string& key : keys) plain.push_back(Ask(key));
  EXPECT_EQ(plain[0], (Answer{true, "first"}));
  EXPECT_EQ(plain[3], (Answer{true, "one code"}));
  EXPECT_EQ(plain[5], (Answer{false, "default"}));

  // Twice: first with an empty cache (the run's table answers from the second miss on), then
  // with the cards the plain look-ups left in the cache.
  for (const bool emptyCache : {true, false}) {
    SCOPED_TRACE(emptyCache ? "empty cache" : "cards cached");
    if (emptyCache) use.CacheClearAll();
    use.BeginLookUpRun();
    std::vector<Answer> run;
    for (const std::string& key : keys) run.push_back(Ask(key));
    use.EndLookUpRun();
    EXPECT_EQ(run, plain);
  }
}

TEST_F(QXBLookUpRunTest, RunOpensTheFileAFewTimesHoweverManyCardsItAsksFor) {
  constexpr int kCards = 50;
  for (int code = 1; code <= kCards; ++code) {
    Add({{kCode, std::to_string(code)}, {kName, "cage " + std::to_string(code)}});
  }
  OpenCounter counter;
  use.BeginLookUpRun();
  for (int code = 1; code <= kCards + 1; ++code) {
    const Answer answer = Ask(std::to_string(code));
    EXPECT_EQ(answer.found, code <= kCards) << code;
  }
  use.EndLookUpRun();
  // The stamp check, the first miss's search and the walk that reads the table.
  EXPECT_EQ(counter.opens, 3);

  // Outside a run every look-up checks the stamp, and every miss opens the file.
  use.CacheClearAll();
  counter.opens = 0;
  Ask("1");
  Ask("2");
  EXPECT_EQ(counter.opens, 4);
}

TEST_F(QXBLookUpRunTest, AnotherProgramsChangeIsSeenByTheNextRun) {
  const std::int32_t first = Add({{kCode, "1"}, {kName, "old"}});
  Add({{kCode, "2"}, {kName, "two"}});
  use.BeginLookUpRun();
  EXPECT_EQ(Ask("1").value, "old");
  EXPECT_EQ(Ask("2").value, "two");
  ASSERT_TRUE(Store(first, {{kCode, "1"}, {kName, "new"}}));
  EXPECT_EQ(Ask("1").value, "old") << "one check per run";

  use.BeginLookUpRun();  // a new run checks again, also when the last one did not end
  EXPECT_EQ(Ask("1").value, "new");
  use.EndLookUpRun();
  ASSERT_TRUE(Store(first, {{kCode, "1"}, {kName, "newer"}}));
  EXPECT_EQ(Ask("1").value, "newer") << "outside a run";
}

TEST_F(QXBLookUpRunTest, FileWithoutCardsAnswersNothing) {
  use.BeginLookUpRun();
  EXPECT_EQ(Ask("1"), (Answer{false, "default"}));
  EXPECT_EQ(Ask("2"), (Answer{false, "default"}));
  use.EndLookUpRun();
}

}  // namespace
}  // namespace qx
