// The engine writes nothing through links it cannot trust: on each kind of damaged file an add,
// a change and a delete answer false, show the message for a damaged file and leave every byte
// as it was. Repair then rebuilds a sound file that keeps every card whose chain can be
// followed. Reading a damaged file stays as tolerant as ever.

#include <gtest/gtest.h>

#include <functional>

#include "platform/Cp1251.h"
#include "qxbcheck/Repair.h"
#include "support/DamagedFiles.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

const std::string kCaption = "QXBase - Сообщение"_cp;

class QXBaseDamageTest : public DatabaseTest {
 protected:
  std::string DamagedText() const {
    return "\rБаза Данных\r"_cp + path +
           "\rповреждена! Изменение не записано.\r\rСообщите об этом обслуживающему "
           "персоналу.\r"_cp;
  }
};

TEST_F(QXBaseDamageTest, NoOperationWritesThroughDamage) {
  struct Operation {
    const char* name;
    std::function<bool(TQXBase&)> run;
  };
  const Operation operations[] = {
      {"add", [](TQXBase& base) { return AddTo(base, {{"К"_cp, "5"}}); }},
      {"change",
       [](TQXBase& base) { return StoreAt(base, kLastCard, {{"К"_cp, "3"}, {"ФМ"_cp, "x"}}); }},
      {"delete", [](TQXBase& base) { return StoreAt(base, kLastCard, {}); }},
  };
  for (const DamagedFile& damaged : DamagedFiles()) {
    SCOPED_TRACE(damaged.name);
    ASSERT_TRUE(Create());
    MakeBaseFile(Writer());
    std::string bytes = Bytes();
    damaged.damage(bytes);
    for (const Operation& operation : operations) {
      SCOPED_TRACE(operation.name);
      WriteFileBytes(path, bytes);
      messages.Expect(kAnswerCancel)
          .Kind(MessageKind::Cancel)
          .Caption(kCaption)
          .Text(DamagedText())
          .Buttons({"Отмена"_cp});
      TQXBase base;
      ASSERT_TRUE(Open(base));
      EXPECT_FALSE(operation.run(base));
      EXPECT_TRUE(base.BaseClose());
      EXPECT_EQ(messages.pending(), 0u);
      EXPECT_EQ(Bytes(), bytes);
    }
  }
}

TEST_F(QXBaseDamageTest, RepairKeepsEveryCardWhoseChainCanBeFollowed) {
  for (const DamagedFile& damaged : DamagedFiles()) {
    SCOPED_TRACE(damaged.name);
    ASSERT_TRUE(Create());
    const std::vector<Card> cards = MakeBaseFile(Writer());
    std::string bytes = Bytes();
    damaged.damage(bytes);
    WriteFileBytes(path, bytes);

    qxbcheck::RepairReport report;
    std::string backup;
    std::string error;
    ASSERT_TRUE(qxbcheck::RepairFile(path, report, backup, error)) << error;
    EXPECT_EQ(Raw().Problems(RawBase::kFull), "") << report.Text();
    std::vector<Card> kept;
    for (const std::size_t index : damaged.kept) kept.push_back(cards[index]);
    EXPECT_EQ(ReadCards(), kept) << report.Text();
    EXPECT_EQ(report.cardsKept, static_cast<int>(kept.size()));
    EXPECT_EQ(FileBytes(Utf8ToCp1251(backup)), bytes);
    RealFileSystem().Remove(Utf8ToCp1251(backup));

    // The rebuilt file takes every operation again.
    EXPECT_NE(Add({{"К"_cp, "5"}}), 0);
    EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
  }
}

// A file cut right after a block whose card goes on past the cut: a block appended there would
// be reached by that card too, so an add that must append is refused.
TEST_F(QXBaseDamageTest, NoBlockIsAppendedWhereALinkAlreadyPoints) {
  ASSERT_TRUE(Create());
  ASSERT_EQ(Add({{"К"_cp, "1"}}), 128);
  ASSERT_EQ(Add(CardWithStream(200, 'a')), 256);  // 256, 384
  std::string bytes = Bytes();
  bytes.resize(bytes.size() - 128);  // the card's second block is gone, its link is not
  WriteFileBytes(path, bytes);
  messages.Expect(kAnswerCancel).Kind(MessageKind::Cancel).Text(DamagedText());
  TQXBase base;
  ASSERT_TRUE(Open(base));
  EXPECT_FALSE(AddTo(base, {{"К"_cp, "2"}}));
  EXPECT_TRUE(base.BaseClose());
  EXPECT_EQ(Bytes(), bytes);
}

}  // namespace
}  // namespace qx
