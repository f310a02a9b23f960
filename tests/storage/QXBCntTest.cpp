// The counters updater: claim and busy changes applied to cards of several databases, through a
// current index file or by walking the records, and what is reported when they cannot be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "storage/QXBCnt.h"
#include "storage/QXIndUs.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

// Field codes used below: kCode keys each card, kClaim and kBusy are the counters a change raises
// or lowers, and kCage is another code a change can name a card by.
const std::string kCode = "К"_cp;
const std::string kClaim = "В"_cp;
const std::string kBusy = "З"_cp;
const std::string kCage = "НМР"_cp;

class QXBCntTest : public DatabaseTest {
 protected:
  // Logging goes into the test directory and is on before any updater call, so Lines can read back
  // each trace line the updater writes.
  QXBCntTest() {
    LogSetup(dir.Path(), "Herdary: ", 0, 20);
    LogOn();
  }
  // Switches logging off once per enable still counted, so a test that leaves logging on does not
  // carry it into the next one.
  ~QXBCntTest() override {
    while (LogEnableCount() > 0) LogOff();
  }

  // A new database of the dictionary and these cards; the cards' positions.
  std::vector<std::int32_t> MakeDatabase(const std::string& file, const std::vector<Card>& cards) {
    TQXBase base;
    base.SetFileName(file);
    std::vector<std::int32_t> positions;
    // The dictionary card goes first, so every card given here lands after record 1.
    EXPECT_TRUE(base.BaseCreate() && base.BaseOpen() && AddTo(base, {{kCode, "Код"_cp}}));
    for (const Card& card : cards) {
      EXPECT_TRUE(AddTo(base, card));
      // Read right after AddTo, Position is the new card's position, so positions[i] belongs to
      // cards[i].
      positions.push_back(base.Position());
    }
    EXPECT_TRUE(base.BaseClose());
    return positions;
  }

  std::vector<Card> Cards(const std::string& file) {
    TQXBase base;
    base.SetFileName(file);
    EXPECT_TRUE(base.BaseOpen());
    std::vector<Card> cards = WalkCards(base).cards;
    EXPECT_TRUE(base.BaseClose());
    cards.erase(cards.begin());  // the dictionary
    return cards;
  }

  // The use index of a database, built from its cards.
  void BuildIndex(const std::string& file) {
    TQXBase base;
    base.SetFileName(file);
    // The base is open and standing on record 1 when IndxBuild reads it.
    ASSERT_TRUE(base.BaseOpen() && base.GoRecord(1));
    TQXIndUs index;
    index.SetFileFor(file);
    EXPECT_TRUE(index.IndxBuild(base));
    EXPECT_TRUE(base.BaseClose());
  }

  // The stamp the index file carries, as raw bytes; tests compare it with the database's
  // Raw().Stamp() to see whether the updater moved the index along.
  std::string IndexStamp(const std::string& file) {
    TQXIndx index;
    index.SetFileFor(file);
    EXPECT_TRUE(index.IndxOpen());
    const std::string stamp = index.IndexStamp().ToBytes();
    EXPECT_TRUE(index.IndxClose());
    return stamp;
  }

  // Today's lines of the updater, without time and prefix.
  std::vector<std::string> Lines() const {
    std::vector<std::string> found;
    std::istringstream lines(FileBytes(dir.File("20071112.txt")));
    for (std::string line; std::getline(lines, line);) {
      // Only updater lines count; the kept text starts at the tag after the parenthesis and leaves
      // out each line's last character, so "x) QXBCnt: Done." gives "QXBCnt: Done".
      const std::size_t at = line.find(") QXBCnt: ");
      if (at != std::string::npos) found.push_back(line.substr(at + 2, line.size() - at - 3));
    }
    return found;
  }

  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Renders raw stamp bytes in the text form the updater logs after "Stamp=" and "Stamp:=", so
  // expected lines can be built from Raw().Stamp().
  static std::string StampText(const std::string& bytes) {
    TD_Class stamp;
    stamp.FromBytes(bytes);
    return stamp.Format('.', " ", ':', '.');
  }

  // A second database beside path, for changes spread over two files.
  const std::string other = dir.File("Other.QXB");
  // One updater per test; changes it could not apply stay in it, so a later Execute can try them
  // again.
  TQXBCnt counters;
};

// With no changes both runs succeed, no message box is requested, and each run traces only its
// start, its standard pass and its end.
TEST_F(QXBCntTest, EmptyUpdaterEndsAtOnceAndShowsNothing) {
  EXPECT_TRUE(counters.Execute());
  EXPECT_TRUE(counters.ExecuteWithDialogs(kCountersErrorText, kMissingCardsText));
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"QXBCnt: Execute...", "QXBCnt: Execute Standard",
                                      "QXBCnt: Execute Done", "QXBCnt: Execute...",
                                      "QXBCnt: Execute Standard", "QXBCnt: Execute Done"}));
}

TEST_F(QXBCntTest, ChangesReachTheCountersOfCardsInEveryDatabase) {
  MakeDatabase(path, {{{kCode, "1"}}, {{kCode, "2"}, {kClaim, "1"}}});
  MakeDatabase(other, {{{kCode, "7"}, {kBusy, "1"}}, {{kCode, "8"}, {kCage, "cage 3"}}});
  counters.AddChange(path, kCode, "1", 1, 0);
  counters.AddChange(other, kCode, "7", 2, -1);
  counters.AddChange(path, kCode, "2", -1, 2);
  counters.AddChange(other, kCage, "cage 3", 0, 1);
  counters.AddChange(path, kCode, "1", 1, 0);  // the same card again: both apply
  EXPECT_TRUE(counters.Execute());
  EXPECT_TRUE(counters.Changes().empty());
  // Card 1 gets claim 1 twice, stored as 2; card 2's claim 1 drops to 0 and goes, while busy 2 is
  // appended. In the other file card 7's busy 1 drops to 0 and claim 2 is added, and the card
  // named by kCage gains busy 1 after its existing fields.
  EXPECT_EQ(Cards(path),
            (std::vector<Card>{{{kCode, "1"}, {kClaim, "2"}}, {{kCode, "2"}, {kBusy, "2"}}}));
  EXPECT_EQ(Cards(other), (std::vector<Card>{{{kCode, "7"}, {kClaim, "2"}},
                                             {{kCode, "8"}, {kCage, "cage 3"}, {kBusy, "1"}}}));
  EXPECT_TRUE(messages.requests().empty());
}

// A card that is not found leaves its change in the updater with both deltas zeroed, while a
// change of an existing card that moves nothing is dropped.
TEST_F(QXBCntTest, ChangeOfAMissingCardIsZeroedAndReported) {
  MakeDatabase(path, {{{kCode, "1"}}});
  counters.AddChange(path, kCode, "99", 1, 0);
  counters.AddChange(path, kCode, "1", 0, 0);  // its card exists: nothing to do
  // The dialogs come in this order: an Ok box naming code:value and the path, then the
  // missing-cards notice, answered with Cancel, and the run reports false.
  messages.Expect(kAnswerOk)
      .Kind(MessageKind::Ok)
      .Caption("Нет карточки!"_cp)
      .Text(kCode + ":99\r" + path)
      .Buttons({""});
  messages.Expect(kAnswerCancel)
      .Kind(MessageKind::Cancel)
      .Caption("Внимание!"_cp)
      .Text(kMissingCardsText)
      .Buttons({"Отмена"_cp});
  EXPECT_FALSE(counters.ExecuteWithDialogs(kCountersErrorText, kMissingCardsText));
  ASSERT_EQ(counters.Changes().size(), 1u);
  const TQXBCnt::Change& left = counters.Changes()[0];
  EXPECT_EQ(counters.Value(left), "99");
  EXPECT_EQ(left.claim, 0);
  EXPECT_EQ(left.busy, 0);
  EXPECT_EQ(Cards(path), (std::vector<Card>{{{kCode, "1"}}}));
}

TEST_F(QXBCntTest, DatabaseHeldByAnotherProgramIsOfferedAgain) {
  MakeDatabase(other, {{{kCode, "7"}}});
  counters.AddChange(other, kCode, "7", 1, 0);
  // holder keeps the other database open, so the updater cannot apply its change there.
  TQXBase holder;
  holder.SetFileName(other);
  ASSERT_TRUE(holder.BaseOpen());
  messages.AnswerAll(MessageKind::RetryAbortTimed, kAnswerAbort);
  // Two rounds: the first answer Retry makes the updater try the held file again, the second ends
  // the run with the change kept.
  for (const int answer : {kAnswerRetry, kAnswerAbort}) {
    messages.Expect(kAnswerOk)
        .Kind(MessageKind::Ok)
        .Caption("Ошибка!"_cp)
        .Text(kCode + ":7\r" + other)
        .Buttons({""});
    messages.Expect(answer)
        .Kind(MessageKind::RetryAbort)
        .Caption("Внимание!"_cp)
        .Text(kCountersErrorText)
        .Buttons({"Повтор"_cp, "Отмена"_cp});
  }
  EXPECT_FALSE(counters.ExecuteWithDialogs(kCountersErrorText, kMissingCardsText));
  ASSERT_EQ(counters.Changes().size(), 1u);
  EXPECT_EQ(counters.Changes()[0].claim, 1);
  // The kept change is traced with its counters unchanged, unlike a missing card's zeroed ones.
  EXPECT_TRUE(Logged("QXBCnt: ИФ Остатки p^=(К)=\"7\" Claim(1) Busy(0)"_cp));

  ASSERT_TRUE(holder.BaseClose());
  EXPECT_TRUE(counters.Execute());
  EXPECT_EQ(Cards(other), (std::vector<Card>{{{kCode, "7"}, {kClaim, "1"}}}));
}

TEST_F(QXBCntTest, WalkEndedByAFileErrorKeepsTheChangesToTryAgain) {
  MakeDatabase(path, {{{kCode, "1"}}});
  counters.AddChange(path, kCode, "1", 1, 0);
  FaultyFileSystem fs;
  {
    TQXBase base;
    base.SetFileName(path);
    ASSERT_TRUE(base.BaseOpen() && base.BaseClose());
  }
  // Reads one open takes, counted on a plain open and close of the same file; with 3 reads per
  // open, read 7 is the one that fails.
  const int openReads = fs.Calls(IoStep::Read);
  fs.Reset();
  // The open of each pass, then the walk's first block read fails.
  fs.FailAt(IoStep::Read, 2 * openReads + 1);
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbort)
      .TextContains("\rОшибка чтения заголовка записи!\r"_cp);
  // After abort the failed pass keeps the change with its claim intact for another Execute.
  EXPECT_FALSE(counters.Execute());
  ASSERT_EQ(counters.Changes().size(), 1u);
  EXPECT_EQ(counters.Changes()[0].claim, 1);
}

TEST_F(QXBCntTest, ScanTracesEveryDatabaseAndChange) {
  MakeDatabase(path, {{{kCode, "1"}}});
  // Stamp before the run; the first pass writes it back unchanged, while the standard pass, which
  // changed card 1, writes the new stamp read into stored.
  const std::string opened = StampText(Raw().Stamp());
  counters.AddChange(path, kCode, "1", 1, 0);
  counters.AddChange(path, kCode, "99", 2, 0);
  EXPECT_FALSE(counters.Execute());
  const std::string stored = StampText(Raw().Stamp());
  const std::string index = dir.File("Test.QXi");
  // Two passes: the first opens the database, names the index file and closes again; the second
  // walks the records, updates card 1 and zeroes the change of card 99, which makes Execute return
  // false.
  const std::vector<std::string> expected = {
      "QXBCnt: Execute...",
      "QXBCnt: БД="_cp + path,
      "QXBCnt: ИФ="_cp + index,
      "QXBCnt: БД открыта"_cp,
      "QXBCnt: БД Stamp="_cp + opened,
      "QXBCnt: БД Stamp:="_cp + opened,
      "QXBCnt: БД закрыта"_cp,
      "QXBCnt: Execute Standard",
      "QXBCnt: БД="_cp + path,
      "QXBCnt: БД открыта"_cp,
      "QXBCnt: БД Stamp="_cp + opened,
      "QXBCnt: БД p^=(К)=\"1\" Claim=1 Busy=0"_cp,
      "QXBCnt: БД Edit=OK"_cp,
      "QXBCnt: БД Update=OK"_cp,
      "QXBCnt: БД Dispose(p)"_cp,
      "QXBCnt: ИФ Остатки p^=(К)=\"99\" Claim(2):=0 Busy(0):=0"_cp,
      "QXBCnt: БД Stamp:="_cp + stored,
      "QXBCnt: БД закрыта"_cp,
      "QXBCnt: Execute Done",
  };
  EXPECT_EQ(Lines(), expected);
}

TEST_F(QXBCntTest, CurrentIndexLeadsToTheCardAndFollowsTheNewStamp) {
  MakeDatabase(path, {{{kCode, "1"}}, {{kCode, "2"}}, {{kCode, "3"}}});
  BuildIndex(path);
  // Records()[2] is card 2's position, since the dictionary sits at [0].
  const std::int32_t second = Raw().Records()[2];
  counters.AddChange(path, kCode, "2", 1, 0);
  counters.AddChange(path, kCode, "5", 0, 1);  // no such card: left to the walk
  EXPECT_FALSE(counters.Execute());
  EXPECT_EQ(Cards(path),
            (std::vector<Card>{{{kCode, "1"}}, {{kCode, "2"}, {kClaim, "1"}}, {{kCode, "3"}}}));
  // The updater writes the database's new stamp into the index, so the index stays current after
  // its own edit.
  EXPECT_EQ(IndexStamp(path), Raw().Stamp());
  const std::vector<std::string> lines = Lines();
  const std::vector<std::string> indexed = {
      "QXBCnt: ИФ открыт"_cp,
      "QXBCnt: ИФ загружен"_cp,
      "QXBCnt: ИФ p^=(К)=\"2\" Claim=1 Busy=0"_cp,
      "QXBCnt: ИФ Index="_cp + std::to_string(second),
      "QXBCnt: ИФ View=OK, Code=Data"_cp,
      "QXBCnt: ИФ Edit=OK"_cp,
      "QXBCnt: ИФ Update=OK"_cp,
      "QXBCnt: ИФ Dispose(p)"_cp,
      "QXBCnt: ИФ p^=(К)=\"5\" Claim=0 Busy=1"_cp,
      "QXBCnt: ИФ vlist=p"_cp,
      "QXBCnt: ИФ Stamp:="_cp + StampText(Raw().Stamp()),
      "QXBCnt: ИФ закрыт"_cp,
  };
  // Each expected line is searched from the previous match on, so the lines must come in this
  // order, with other lines allowed between them.
  auto at = lines.begin();
  for (const std::string& line : indexed) {
    at = std::find(at, lines.end(), line);
    ASSERT_NE(at, lines.end()) << "missing in order: " << Cp1251ToUtf8(line);
  }
  EXPECT_FALSE(Logged("QXBCnt: БД Update=OK"_cp));
}

TEST_F(QXBCntTest, StaleIndexIsLeftAsItIsAndTheWalkAppliesTheChange) {
  // Store below changes card 1 after the index was built, so the index no longer matches the
  // database; the stale index is neither loaded nor given a new stamp.
  const std::vector<std::int32_t> positions = MakeDatabase(path, {{{kCode, "1"}}, {{kCode, "2"}}});
  BuildIndex(path);
  const std::string indexStamp = IndexStamp(path);
  ASSERT_TRUE(Store(positions[0], {{kCode, "1"}, {kCage, "changed"}}));
  counters.AddChange(path, kCode, "2", 0, 1);
  EXPECT_TRUE(counters.Execute());
  EXPECT_EQ(Cards(path),
            (std::vector<Card>{{{kCode, "1"}, {kCage, "changed"}}, {{kCode, "2"}, {kBusy, "1"}}}));
  EXPECT_EQ(IndexStamp(path), indexStamp);
  EXPECT_FALSE(Logged("QXBCnt: ИФ загружен"_cp));
  EXPECT_TRUE(Logged("QXBCnt: БД Update=OK"_cp));
}

TEST_F(QXBCntTest, IndexEntryLeadingToAnotherCardIsNotTrusted) {
  const std::vector<std::int32_t> positions =
      MakeDatabase(path, {{{kCode, "1"}}, {{kCode, "2"}}, {{kCode, "3"}}});
  BuildIndex(path);
  {
    // The entry of card 2 points at card 3; the index stays current.
    TQXIndx index;
    index.SetFileFor(path);
    ASSERT_TRUE(index.IndxOpen() && index.IndxLoad());
    const int entry = index.FindEntry(kCode, "2");
    ASSERT_GE(entry, 0);
    // Column 0 of an entry holds the card's position; setting it to positions[2] sends code 2 to
    // card 3.
    index.SetColumn(entry, 0, positions[2]);
    ASSERT_TRUE(index.IndxSave() && index.IndxClose());
  }
  counters.AddChange(path, kCode, "2", 1, 0);
  // The card at the indexed position is not used, and the walk finds and updates the right card.
  EXPECT_TRUE(counters.Execute());
  EXPECT_EQ(Cards(path),
            (std::vector<Card>{{{kCode, "1"}}, {{kCode, "2"}, {kClaim, "1"}}, {{kCode, "3"}}}));
  EXPECT_FALSE(Logged("QXBCnt: ИФ View=OK, Code=Data"_cp));
  // The walk changed a card without moving it: the index still follows the database.
  EXPECT_EQ(IndexStamp(path), Raw().Stamp());
}

}  // namespace
}  // namespace qx
