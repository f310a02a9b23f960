// On each kind of damaged file qxb's add, set and delete are refused by the engine and write
// nothing; qxb repair keeps a copy, rebuilds a file that check calls sound, keeps every card
// whose chain can be followed and tells what it did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QxbRun.h"
#include "platform/Cp1251.h"
#include "support/DamagedFiles.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

class QxbRepairTest : public DatabaseTest, public ::testing::WithParamInterface<DamagedFile> {
 protected:
  std::string File() const { return Cp1251ToUtf8(path); }
};

TEST_P(QxbRepairTest, EditsAreRefusedAndRepairKeepsEveryCardItCanFollow) {
  ASSERT_TRUE(Create());
  const std::vector<Card> cards = MakeBaseFile(Writer());
  std::string bytes = Bytes();
  GetParam().damage(bytes);
  WriteFileBytes(path, bytes);

  for (const std::vector<std::string>& edit : std::vector<std::vector<std::string>>{
           {"add", File(), "ФМ=Пушок"}, {"set", File(), "3", "ФМ=Пушок"}, {"delete", File(), "3"}}) {
    const QxbResult result = RunQxb(edit);
    EXPECT_EQ(result.status, 1) << edit.front() << ": " << result.err;
    EXPECT_NE(result.err.find("повреждена! Изменение не записано."), std::string::npos)
        << edit.front() << ": " << result.err;
    EXPECT_EQ(Bytes(), bytes) << edit.front();
  }
  EXPECT_EQ(RunQxb({"check", File()}).status, 1);

  const QxbResult repair = RunQxb({"repair", File()});
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_NE(repair.out.find("copy of the file as it was: " + File() + ".bak\n"),
            std::string::npos)
      << repair.out;
  EXPECT_NE(repair.out.find("cards kept: " + std::to_string(GetParam().kept.size()) + "\n"),
            std::string::npos)
      << repair.out;
  EXPECT_EQ(FileBytes(path + ".bak"), bytes);
  const QxbResult check = RunQxb({"check", File()});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out.find("warning"), std::string::npos) << check.out;
  std::vector<Card> kept;
  for (const std::size_t index : GetParam().kept) kept.push_back(cards[index]);
  EXPECT_EQ(ReadCards(), kept) << repair.out;

  // Once rebuilt, nothing is left to repair.
  const QxbResult again = RunQxb({"repair", File()});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "sound: " + std::to_string(kept.size()) + " cards; nothing to repair\n");
}

INSTANTIATE_TEST_SUITE_P(Damages, QxbRepairTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
