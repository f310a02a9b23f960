// Four programs run random card jobs on one file at once, their card windows answered by the
// test. Afterwards the file must be sound, every code unique, every edit lock released, and the
// cards present exactly those whose adds succeeded and whose deletes did not.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "JobTesting.h"
#include "platform/Cp1251.h"
#include "services/Numbers.h"
#include "storage/QXBCnt.h"

namespace qx {
namespace {

using test::kName;
using test::kTag;

constexpr int kProcesses = 4;
constexpr int kJobsEach = 200;
constexpr int kCodeRange = 24;  // the codes the jobs aim at: mostly cards that exist

// One program: kJobsEach random jobs. Each card it adds carries a tag of its own; the log
// names the tag of every card it added (with the code it got) and of every card it deleted.
// Exit code 0 when every job ended without a file error and no unexpected question came.
int RunJobs(const std::string& path, const std::string& log, int process) {
  test::HeadlessAnswers answers;
  SetMessageHandler(&answers);
  test::TestUse use;
  use.SetFileName(path);
  test::TestJob job;
  job.UseItem = &use;
  std::mt19937 random(static_cast<unsigned>(1000 + process));
  std::string tag;
  std::string deletedTag;
  // The card window: OK three times out of four.
  job.OnShowCard = [&](int, TQXForm*, bool) { return random() % 4 == 0 ? 2 : 1; };
  job.OnWindowToCard = [&](int, TQXBase& card, bool, TQXForm*) {
    if (card.GetField(kTag).empty()) card.SetField(kTag, tag);
    card.SetField(kName, "n" + IntText(static_cast<int>(random() % 1000)));
  };
  job.OnBeforeDelete = [&](int, TQXBase& card, TQXBCnt*) { deletedTag = card.GetField(kTag); };

  std::ofstream out(log);
  for (int n = 0; n < kJobsEach; ++n) {
    std::string code = IntText(static_cast<int>(random() % kCodeRange));
    int errors = 0;
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        tag = IntText(process) + "-" + IntText(n);
        if (job.AddNew(0, code, nullptr, errors)) out << "A " << tag << ' ' << code << '\n';
        break;
      case 3:
      case 4:
        job.EditJob(0, code, false, nullptr, errors);
        break;
      case 5:
      case 6:
        deletedTag.clear();
        if (job.DeleteJob(0, code, errors) && !deletedTag.empty())
          out << "D " << deletedTag << '\n';
        break;
      default:
        job.UnlockJob(0, code, errors);
        break;
    }
    if (errors > 0) return 10;
  }
  out.close();
  if (!out) return 11;
  return answers.unexpected == 0 ? 0 : 12;
}

class JobStressTest : public test::JobFileTest {};

TEST_F(JobStressTest, FourProgramsRunRandomJobsOnOneFile) {
  std::vector<std::unique_ptr<test::ForkedProcess>> programs;
  for (int process = 0; process < kProcesses; ++process) {
    const std::string log = dir.File("jobs" + IntText(process) + ".txt");
    programs.push_back(std::make_unique<test::ForkedProcess>(
        [&, log, process](test::ForkedProcess::Channel&) { return RunJobs(path, log, process); }));
  }
  for (int process = 0; process < kProcesses; ++process) {
    EXPECT_EQ(programs[static_cast<std::size_t>(process)]->Wait(), 0) << "program " << process;
  }

  // What the programs did, by tag.
  std::map<std::string, std::string> added;  // tag -> code
  std::set<std::string> deleted;
  for (int process = 0; process < kProcesses; ++process) {
    std::istringstream lines(FileBytes(dir.File("jobs" + IntText(process) + ".txt")));
    std::string what;
    std::string tag;
    while (lines >> what >> tag) {
      if (what == "A") {
        lines >> added[tag];
      } else {
        EXPECT_TRUE(deleted.insert(tag).second) << "deleted twice: " << tag;
      }
    }
  }
  std::map<std::string, std::string> expected;
  for (const auto& [tag, code] : added) {
    if (!deleted.contains(tag)) expected[tag] = code;
  }
  for (const std::string& tag : deleted) EXPECT_TRUE(added.contains(tag)) << tag;
  EXPECT_GT(added.size(), 100u);
  EXPECT_GT(deleted.size(), 30u);

  const RawBase raw = Raw();
  EXPECT_EQ(raw.Problems(RawBase::kFull), "");
  EXPECT_EQ(raw.Hold(), 0);
  std::map<std::string, std::string> present;  // tag -> code
  std::set<std::string> codes;
  for (const Card& card : Cards()) {
    std::map<std::string, std::string> fields;
    for (const auto& [fieldCode, value] : card) fields.emplace(fieldCode, value);
    EXPECT_TRUE(codes.insert(fields["К"_cp]).second) << "code twice: " << fields["К"_cp];
    EXPECT_FALSE(fields.contains("И"_cp)) << "edit lock left on " << fields["К"_cp];
    EXPECT_FALSE(fields.contains("З"_cp));
    present[fields[kTag]] = fields["К"_cp];
  }
  EXPECT_EQ(present, expected);
}

}  // namespace
}  // namespace qx
