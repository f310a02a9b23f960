// The use item: card words, the field dictionary, new codes, look-ups by code and by fields
// through the card cache, changing one field of a card, counting cards, and finding a card for
// change through an index file.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "storage/QXBUseIt.h"
#include "storage/QXIndUs.h"
#include "storage/QXIndx.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

// Field codes are held as CP1251 bytes, the form the use item takes and returns; parameters
// written in UTF-8 are converted with Utf8ToCp1251 before a call.
const std::string kCode = "К"_cp;
const std::string kSex = "ПОЛ"_cp;
const std::string kCage = "КЛТ"_cp;
const std::string kName = "ФМ"_cp;
const std::string kBirth = "ДРЖ"_cp;

// The only card ReadCards finds in a file just made by MakeFile: four field codes with their
// names, kCode first.
const Card kDictionary = {{kCode, "Код"_cp},
                          {"В"_cp, "Востребованность"_cp},
                          {"И"_cp, "Исправление"_cp},
                          {"З"_cp, "Занятость"_cp}};

// The last card of the look-up tests.
const Card kCard3 = {
    {kCode, "3"}, {kName, "Пушок"_cp}, {kName, "Пух"_cp}, {kSex, "1"}, {kBirth, "01.02.2007"}};

// --- Words and defaults, without a file ---

struct WordCase {
  // Passed as the second argument of CardWord. The cases show that forms 0 to 5 and 256 to 261
  // each give a word, and any other form gives an empty string.
  int form;
  const char* word;  // UTF-8
};

void PrintTo(const WordCase& param, std::ostream* out) {
  *out << param.form;
}

class QXBUseItWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(QXBUseItWordTest, CardWordOfAForm) {
  TQXBUseIt use;
  // CardWord returns CP1251 text, so it is turned into UTF-8 before it is compared with the
  // literal.
  EXPECT_EQ(Cp1251ToUtf8(use.CardWord(0, GetParam().form)), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, QXBUseItWordTest,
    ::testing::Values(WordCase{0, "карточка"}, WordCase{1, "карточки"}, WordCase{2, "карточке"},
                      WordCase{3, "карточку"}, WordCase{4, "карточкой"}, WordCase{5, "карточке"},
                      WordCase{256, "карточки"}, WordCase{257, "карточек"},
                      WordCase{258, "карточкам"}, WordCase{259, "карточки"},
                      WordCase{260, "карточками"}, WordCase{261, "карточках"}, WordCase{6, ""},
                      WordCase{262, ""}, WordCase{255, ""}, WordCase{-1, ""}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so form -1 is named minus1.
      return info.param.form < 0 ? std::string("minus1") : std::to_string(info.param.form);
    });

TEST(QXBUseItCardTest, TitleIsTheKeyOrAStandInAndClearEmptiesTheCard) {
  TQXBUseIt use;
  EXPECT_EQ(use.KeyFieldCode(0), kCode);
  TQXBFields card;
  FillCard(card, {{kName, "Пушок"_cp}, {kCode, "17"}});
  // CardTitle gives the card's kCode value when it has one; without one it gives a fixed text,
  // whatever other fields the card holds.
  EXPECT_EQ(use.CardTitle(0, card), "17");
  FillCard(card, {{kName, "Пушок"_cp}});
  EXPECT_EQ(use.CardTitle(0, card), "Ну, в общем, вот эта вот :-)"_cp);
  // ClearCard removes every field, not only the key.
  use.ClearCard(0, card);
  EXPECT_TRUE(card.IsEmpty());
}

// --- A database file ---

class QXBUseItTest : public DatabaseTest {
 protected:
  // Every test of this fixture works on the fixture's path, which does not exist until MakeFile or
  // Create makes it.
  QXBUseItTest() { use.SetFileName(path); }

  // A new file with its dictionary, then the cards; their positions.
  std::vector<std::int32_t> MakeFile(const std::vector<Card>& cards) {
    // With all three flags true, PrepareDatabase makes a new file that holds only the dictionary
    // card. The positions Add returns are the cards' record positions, which tests use to store
    // over a card.
    EXPECT_TRUE(use.PrepareDatabase(true, true, true));
    std::vector<std::int32_t> positions;
    for (const Card& card : cards) positions.push_back(Add(card));
    return positions;
  }

  // The number of reads of one header read (BaseStampRead) on this file.
  int HeaderReads() {
    // fs counts the reads made after it is created. Tests compare a look-up's read count with this
    // one to show that the look-up read only the header.
    FaultyFileSystem fs;
    TQXBase header;
    header.SetFileName(path);
    EXPECT_TRUE(header.BaseStampRead());
    return fs.Calls(IoStep::Read);
  }

  // A later time for the next change, as another program's clock would give.
  void Later() {
    // Each call moves the clock one second further from kStart than the last (1, 2, 3 seconds), so
    // every change stored after it carries a new stamp.
    LocalDateTime later = kStart;
    later.second += ++ticks_;
    SetClock(later);
  }

  TQXBUseIt use;

 private:
  int ticks_ = 0;
};

TEST_F(QXBUseItTest, NewFileGetsTheDictionaryOfTheKeyAndTheCounters) {
  MakeFile({});
  // A new file holds the dictionary card and nothing else.
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kDictionary}));
}

// --- NewCode ---

struct NewCodeCase {
  const char* name;
  std::vector<std::string> codes;  // one card per code; "" for a card without "К"
  std::string expected;
};

void PrintTo(const NewCodeCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseItNewCodeTest : public QXBUseItTest,
                            public ::testing::WithParamInterface<NewCodeCase> {};

// The system record carries the code "0" here: it is no card, so "0" stays free for cards.
TEST_P(QXBUseItNewCodeTest, FreeCodeOverTheCards) {
  ASSERT_TRUE(Create());
  // The first record after Create is the system record, so its code 0 is not taken by any card:
  // with no cards, NewCode answers 0.
  Add({{kCode, "0"}});
  for (const std::string& code : GetParam().codes) {
    Add(code.empty() ? Card{{kName, "x"}} : Card{{kCode, code}, {kName, "x"}});
  }
  TQXBase base;
  ASSERT_TRUE(Open(base));
  EXPECT_EQ(use.NewCode(0, base), GetParam().expected);
  EXPECT_TRUE(base.BaseClose());
}

// Worked cases: with 0, 1, 2 and 4 in use the answer is 3, the first free digit. With all ten
// digits in use it moves to two characters, 00. A7 and a card without kCode do not block 1. With
// only 50 in use the answer is 51, not 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, QXBUseItNewCodeTest,
    ::testing::Values(
        NewCodeCase{"NoCards", {}, "0"}, NewCodeCase{"Gap", {"0", "1", "2", "4"}, "3"},
        NewCodeCase{"LengthOneFull", {"3", "0", "9", "1", "2", "8", "4", "5", "7", "6"}, "00"},
        NewCodeCase{"NotADigit", {"A7", "0"}, "1"}, NewCodeCase{"CardWithoutCode", {"", "0"}, "1"},
        NewCodeCase{"PartlyUsedLengthFirst", {"50"}, "51"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXBUseItTest, NewCodeIsEmptyAfterAReadErrorAndOnABaseNotOpen) {
  // One card with code 0 besides the dictionary, so a working call would answer 1; an empty answer
  // can only come from the failure.
  MakeFile({{{kCode, "0"}}});
  TQXBase closed;
  closed.SetFileName(path);
  // This base has a file name but is never opened.
  EXPECT_EQ(use.NewCode(0, closed), "");

  FaultyFileSystem fs;
  TQXBase base;
  ASSERT_TRUE(Open(base));
  // Every read from the next one on fails, so the first read NewCode makes fails and keeps
  // failing.
  fs.FailAt(IoStep::Read, fs.Calls(IoStep::Read) + 1, FaultMode::FromThenOn);
  // Each retry question is answered with abort, so the failure ends the call instead of retrying.
  messages.AnswerAll(MessageKind::RetryAbort, kAnswerAbort);
  EXPECT_EQ(use.NewCode(0, base), "");
  base.BaseClose();
}

// --- ItemCount ---

class QXBUseItLogTest : public QXBUseItTest {
 protected:
  // LogOn can nest; turning logging off as many times as it is on keeps a failed test from leaving
  // it enabled for the next test.
  ~QXBUseItLogTest() override {
    while (LogEnableCount() > 0) LogOff();
  }

  // Today's messages, without time, prefix and level.
  std::vector<std::string> Logged(int threshold) {
    // The last argument is the highest level written. At 10 only the result line is logged; at 11
    // the line that comes before it is logged too.
    LogSetup(dir.Path(), "Herdary: ", 0, threshold);
    LogOn();
    // Every caller builds a file with two coded cards, so the count is checked on each call as
    // well.
    EXPECT_EQ(use.ItemCount(0), 2);
    LogOff();
    std::vector<std::string> found;
    // The log file of the fixture clock's day is read whole and split into lines.
    std::istringstream lines(FileBytes(dir.File("20071112.txt")));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find(") ItemCount");
      // The match starts three characters before ") ItemCount" so that the level in parentheses is
      // kept, as in (10) ItemCount(0)=2.
      if (at != std::string::npos) found.push_back(line.substr(at - 3, line.size() - at + 2));
    }
    return found;
  }
};

TEST_F(QXBUseItLogTest, ItemCountSkipsTheDictionaryAndCardsWithoutCodeAndLogsAtTwoLevels) {
  // The file holds the dictionary, a coded card, one card without kCode, and one whose kCode is
  // not its first field. The count is 2: the dictionary and the uncoded card are left out, and
  // field order does not matter.
  MakeFile({{{kCode, "1"}}, {{kName, "без кода"_cp}}, {{kName, "x"}, {kCode, "2"}}});
  EXPECT_EQ(Logged(10), (std::vector<std::string>{"(10) ItemCount(0)=2"}));
  // Removing the file makes the second call read only its own lines.
  std::remove(dir.File("20071112.txt").c_str());
  EXPECT_EQ(Logged(11), (std::vector<std::string>{"(11) ItemCount(0)...", "(10) ItemCount(0)=2"}));
}

TEST_F(QXBUseItTest, ItemCountOfAFileThatDoesNotOpenIsMinusOne) {
  // The fixture file was never made, so opening fails; answering abort ends the timed retry
  // question.
  messages.AnswerAll(MessageKind::RetryAbortTimed, kAnswerAbort);
  EXPECT_EQ(use.ItemCount(0), -1);
  TQXBUseIt none;
  // Without a file name the count is also -1.
  EXPECT_EQ(none.ItemCount(0), -1);
}

// --- Look-ups ---

class QXBUseItLookUpTest : public QXBUseItTest {
 protected:
  // positions[0] to positions[3] hold card 1, an uncoded card, card 2 and card 3. Card 2 has three
  // kCage entries (10, 12, 14), and card 3 has two kName entries.
  QXBUseItLookUpTest() {
    positions = MakeFile({
        {{kCode, "1"}, {kSex, "2"}, {kCage, "12"}, {kName, "Майка"_cp}},
        {{kSex, "1"}, {kCage, "12"}, {kName, "без кода"_cp}},
        {{kCode, "2"}, {kSex, "1"}, {kCage, "10"}, {kCage, "12"}, {kCage, "14"}},
        kCard3,
    });
  }

  std::vector<std::int32_t> positions;
};

TEST_F(QXBUseItLookUpTest, FindFieldOfCardKeepsTheCallersValueForAMissingField) {
  std::string value = "прежнее"_cp;
  EXPECT_TRUE(use.FindFieldOfCard(0, "1", value, kName));
  EXPECT_EQ(value, "Майка"_cp);
  value = "прежнее"_cp;
  // Card 2 exists but has no kName: the call still succeeds and leaves the value as it was.
  EXPECT_TRUE(use.FindFieldOfCard(0, "2", value, kName));
  EXPECT_EQ(value, "прежнее"_cp);
  // No card has code 9: the result is false and the value is untouched.
  EXPECT_FALSE(use.FindFieldOfCard(0, "9", value, kName));
  EXPECT_EQ(value, "прежнее"_cp);

  // The Or form writes its default both when the field is missing and when no card is found, and
  // it returns whether the card was found.
  EXPECT_TRUE(use.FindFieldOfCardOr(0, "2", value, "нет"_cp, kName));
  EXPECT_EQ(value, "нет"_cp);
  EXPECT_TRUE(use.FindFieldOfCardOr(0, "3", value, "нет"_cp, kName));
  EXPECT_EQ(value, "Пушок"_cp);
  EXPECT_FALSE(use.FindFieldOfCardOr(0, "9", value, "нет"_cp, kName));
  EXPECT_EQ(value, "нет"_cp);
}

TEST_F(QXBUseItLookUpTest, FindCardCopiesTheCardAndFindValuesAppendsEveryValue) {
  TQXBFields card;
  FillCard(card, {{"Х"_cp, "old"}});
  // FindCard replaces the card's fields, so the field put in by FillCard does not survive.
  ASSERT_TRUE(use.FindCard(0, "3", card));
  EXPECT_EQ(CardOf(card), kCard3);
  EXPECT_TRUE(use.CodeExists(0, "3"));
  EXPECT_FALSE(use.CodeExists(0, "4"));

  std::string text = "> ";
  // FindValues appends every value of the field, each followed by the separator, the last one too.
  // On a miss the text stays as it was.
  EXPECT_TRUE(use.FindValues(0, "2", text, ", ", kCage));
  EXPECT_EQ(text, "> 10, 12, 14, ");
  EXPECT_TRUE(use.FindValues(0, "1", text, ", ", kName));
  EXPECT_EQ(text, "> 10, 12, 14, Майка, "_cp);
  EXPECT_FALSE(use.FindValues(0, "9", text, ", ", kName));
  EXPECT_EQ(text, "> 10, 12, 14, Майка, "_cp);
}

struct ByFieldCase {
  const char* name;
  const char* fieldCode;  // UTF-8
  const char* value;      // UTF-8
  const char* code;       // the answer; nullptr when none
};

void PrintTo(const ByFieldCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseItByFieldTest : public QXBUseItLookUpTest,
                            public ::testing::WithParamInterface<ByFieldCase> {};

// Asked twice: the second answer comes from the cache and must be the same.
TEST_P(QXBUseItByFieldTest, FirstCardWithAKeyWhoseFirstEntryMatches) {
  const ByFieldCase& c = GetParam();
  for (int round = 0; round < 2; ++round) {
    std::string code = "default";
    EXPECT_EQ(use.FindByField(0, Utf8ToCp1251(c.fieldCode), code, Utf8ToCp1251(c.value)),
              c.code != nullptr);
    EXPECT_EQ(code, c.code != nullptr ? c.code : "default") << "round " << round;
  }
}

// Only the first entry of the field counts, and only cards with kCode count. kCage 12 is the first
// entry on card 1, but 14 is card 2's third entry and the second kName value is card 3's second
// entry, so neither matches. kSex 1 is first on the uncoded card, which is skipped, so card 2
// answers.
INSTANTIATE_TEST_SUITE_P(
    Fields, QXBUseItByFieldTest,
    ::testing::Values(ByFieldCase{"FirstOfSeveral", "КЛТ", "12", "1"},
                      ByFieldCase{"CardWithoutKeySkipped", "ПОЛ", "1", "2"},
                      ByFieldCase{"OnlyTheFirstEntryCounts", "КЛТ", "14", nullptr},
                      ByFieldCase{"SecondValueOfAFieldIgnored", "ФМ", "Пух", nullptr},
                      ByFieldCase{"NoSuchValue", "ПОЛ", "3", nullptr},
                      ByFieldCase{"EmptyValue", "ДНК", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXBUseItLookUpTest, FindByFieldOrGivesTheDefaultWhenNoCardMatches) {
  std::string code;
  // Card 1 is the first coded card with kSex 2. On a miss the default goes into code and the
  // result is false.
  EXPECT_TRUE(use.FindByFieldOr(0, kSex, code, "-", "2"));
  EXPECT_EQ(code, "1");
  EXPECT_FALSE(use.FindByFieldOr(0, kSex, code, "-", "7"));
  EXPECT_EQ(code, "-");
}

struct ByFieldsCase {
  const char* name;
  const char* spec;  // UTF-8
  const char* code;  // the answer; nullptr when none
};

void PrintTo(const ByFieldsCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseItByFieldsTest : public QXBUseItLookUpTest,
                             public ::testing::WithParamInterface<ByFieldsCase> {};

TEST_P(QXBUseItByFieldsTest, FirstCardWithAKeyThatHasEveryPair) {
  const ByFieldsCase& c = GetParam();
  for (int round = 0; round < 2; ++round) {
    std::string code = "default";
    // The spec's first character is the separator; field codes and values then alternate.
    EXPECT_EQ(use.FindByFields(0, Utf8ToCp1251(c.spec), code), c.code != nullptr);
    EXPECT_EQ(code, c.code != nullptr ? c.code : "default") << "round " << round;
  }
}

// Unlike FindByField, a pair matches any entry of the field: kSex 1 with kCage 12 finds card 2,
// whose 12 is its second kCage entry. One failing pair rejects a card. A trailing code without a
// value is dropped, so the last spec looks for kSex 2 only and finds card 1.
INSTANTIATE_TEST_SUITE_P(
    Specs, QXBUseItByFieldsTest,
    ::testing::Values(ByFieldsCase{"OneOfSeveralEntries", "|ПОЛ|1|КЛТ|12", "2"},
                      ByFieldsCase{"OtherSeparator", ";КЛТ;14;ПОЛ;1", "2"},
                      ByFieldsCase{"SecondValueOfAField", "|ФМ|Пух", "3"},
                      ByFieldsCase{"OnePairFails", "|ПОЛ|2|КЛТ|14", nullptr},
                      ByFieldsCase{"CodeWithoutValueDropped", "|ПОЛ|2|КЛТ", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A cached card must match the fields as the file search does: among several entries too.
TEST_F(QXBUseItLookUpTest, FindByFieldsMatchesACachedCardByAnyEntry) {
  std::string value;
  ASSERT_TRUE(use.FindFieldOfCard(0, "2", value, kName));  // card 2 joins the cache
  // HeaderReads runs before fs is made, so its reads are not in fs's count.
  const int headerReads = HeaderReads();
  FaultyFileSystem fs;
  std::string code;
  EXPECT_TRUE(use.FindByFields(0, "|КЛТ|14"_cp, code));
  EXPECT_EQ(code, "2");
  // Only the header was read: card 2 was answered from the cache.
  EXPECT_EQ(fs.Calls(IoStep::Read), headerReads);
  use.Cache().CacheFirst();
  // CacheCount is the use count of the entry CacheFirst selected: 2, for its first look-up and
  // this one. A null CacheNext shows that card 2 has only one entry.
  EXPECT_EQ(use.Cache().CacheCount(), 2);
  EXPECT_EQ(use.Cache().CacheNext(), nullptr);  // no second copy of the card
}

struct CachedCase {
  const char* name;
  std::function<bool(TQXBUseIt&)> lookUp;  // finds the card with code 3
};

void PrintTo(const CachedCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseItCachedTest : public QXBUseItLookUpTest,
                           public ::testing::WithParamInterface<CachedCase> {};

TEST_P(QXBUseItCachedTest, LookUpOfACachedCardCostsOneHeaderReadAndNoWalk) {
  const int headerReads = HeaderReads();
  FaultyFileSystem fs;
  ASSERT_TRUE(GetParam().lookUp(use));
  // The first look-up reads more than the header because card 3 is not cached yet.
  EXPECT_GT(fs.Calls(IoStep::Read), headerReads);  // the first one walks the records
  for (int hits = 2; hits <= 3; ++hits) {
    // The counters start again each round, so each look-up's calls are measured on their own.
    fs.Reset();
    ASSERT_TRUE(GetParam().lookUp(use));
    // A hit opens the file once, reads only the header and writes nothing, and the entry's count
    // rises with each hit.
    EXPECT_EQ(fs.Calls(IoStep::Open), 1);
    EXPECT_EQ(fs.Calls(IoStep::Read), headerReads);
    EXPECT_EQ(fs.Calls(IoStep::Write), 0);
    ASSERT_NE(use.Cache().CacheFirst(), nullptr);
    EXPECT_EQ(use.Cache().CacheCount(), hits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LookUps, QXBUseItCachedTest,
    ::testing::Values(
        CachedCase{"CodeExists", [](TQXBUseIt& use) { return use.CodeExists(0, "3"); }},
        CachedCase{"FindFieldOfCard",
                   [](TQXBUseIt& use) {
                     std::string value;
                     return use.FindFieldOfCard(0, "3", value, kName) && value == "Пушок"_cp;
                   }},
        CachedCase{"FindCard",
                   [](TQXBUseIt& use) {
                     TQXBFields card;
                     return use.FindCard(0, "3", card) && card.GetField(kSex) == "1";
                   }},
        CachedCase{"FindValues",
                   [](TQXBUseIt& use) {
                     std::string text;
                     // The text starts empty here, so both kName values, each followed by the
                     // separator, make up the whole answer.
                     return use.FindValues(0, "3", text, "/", kName) && text == "Пушок/Пух/"_cp;
                   }},
        CachedCase{"FindByField",
                   [](TQXBUseIt& use) {
                     std::string code;
                     return use.FindByField(0, kBirth, code, "01.02.2007") && code == "3";
                   }},
        CachedCase{"FindByFields",
                   [](TQXBUseIt& use) {
                     std::string code;
                     // The pairs come in an order other than the card's, and one of them matches a
                     // second entry.
                     return use.FindByFields(0, "|ФМ|Пух|ПОЛ|1"_cp, code) && code == "3";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXBUseItLookUpTest, CardChangedByAnotherProgramIsNotServedStale) {
  std::string value;
  ASSERT_TRUE(use.FindFieldOfCard(0, "1", value, kName));
  // The file changes under a later stamp, as another program's write would.
  Later();
  ASSERT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, "Зорька"_cp}}));
  // The stamp differs from the one seen at the first look-up, so the card is read again rather
  // than served from the cache.
  EXPECT_TRUE(use.FindFieldOfCard(0, "1", value, kName));
  EXPECT_EQ(value, "Зорька"_cp);
}

TEST_F(QXBUseItLookUpTest, EmptyCodeOrNoFileNameFindsNothingAndAsksNothing) {
  std::string value = "v";
  TQXBFields card;
  // An empty code makes each call fail at once, and the cache stays empty.
  EXPECT_FALSE(use.CodeExists(0, ""));
  EXPECT_FALSE(use.FindFieldOfCard(0, "", value, kName));
  EXPECT_FALSE(use.FindCard(0, "", card));
  EXPECT_FALSE(use.FindValues(0, "", value, ",", kName));
  EXPECT_FALSE(use.SetFieldByCode(0, "", "x", kName));
  EXPECT_TRUE(use.Cache().IsEmpty());

  // With no file name, each call fails without asking the user, and the output strings keep their
  // values.
  TQXBUseIt none;
  std::string code = "c";
  EXPECT_FALSE(none.CodeExists(0, "1"));
  EXPECT_FALSE(none.FindByField(0, kSex, code, "1"));
  EXPECT_FALSE(none.FindByFields(0, "|ПОЛ|1"_cp, code));
  EXPECT_FALSE(none.SetFieldByCode(0, "1", "x", kName));
  EXPECT_EQ(value, "v");
  EXPECT_EQ(code, "c");
  EXPECT_TRUE(messages.requests().empty());
}

// --- SetFieldByCode ---

TEST_F(QXBUseItLookUpTest, SetFieldByCodeStoresTheFieldAndPutsTheCardInTheCache) {
  ASSERT_TRUE(use.SetFieldByCode(0, "3", "5", kCage));
  ASSERT_TRUE(use.SetFieldByCode(0, "1", "", kName));  // an empty value removes the field
  const std::vector<Card> cards = ReadCards();
  ASSERT_EQ(cards.size(), 5u);
  // Card 1 keeps its other fields in order, and card 3's new kCage value is appended after its
  // last field.
  EXPECT_EQ(cards[1], (Card{{kCode, "1"}, {kSex, "2"}, {kCage, "12"}}));
  Card card3 = kCard3;
  card3.emplace_back(kCage, "5");
  EXPECT_EQ(cards[4], card3);
  // The use item keeps the stamp of its own write, which equals the stamp now in the file.
  EXPECT_EQ(use.LastStamp().ToBytes(), Raw().Stamp());

  // Both stored cards are served from the cache without a walk.
  const int headerReads = HeaderReads();
  FaultyFileSystem fs;
  std::string value;
  EXPECT_TRUE(use.FindFieldOfCard(0, "3", value, kCage));
  EXPECT_EQ(value, "5");
  value = "none";
  EXPECT_TRUE(use.FindFieldOfCard(0, "1", value, kName));
  // Card 1 has no kName any more, so the value stays as it was.
  EXPECT_EQ(value, "none");
  // Two look-ups, each reading only the header.
  EXPECT_EQ(fs.Calls(IoStep::Read), 2 * headerReads);
}

TEST_F(QXBUseItLookUpTest, SetFieldByCodeReplacesTheCachedCardAndGivesItAHit) {
  std::string value;
  ASSERT_TRUE(use.FindFieldOfCard(0, "2", value, kName));
  ASSERT_TRUE(use.FindFieldOfCard(0, "3", value, kName));
  ASSERT_TRUE(use.SetFieldByCode(0, "3", "Снежок"_cp, kName));
  TQXBUseCache& cache = use.Cache();
  // CacheFirst gives card 3 with its new value in place and a count of 2: one for the find and one
  // for the change.
  TQXBFields* first = cache.CacheFirst();
  ASSERT_NE(first, nullptr);
  Card card3 = kCard3;
  card3[1].second = "Снежок"_cp;
  EXPECT_EQ(CardOf(*first), card3);
  EXPECT_EQ(cache.CacheCount(), 2);
  // CachePosition is the record position of the entry last given, here card 3's.
  EXPECT_EQ(cache.CachePosition(), positions[3]);
  ASSERT_NE(cache.CacheNext(), nullptr);
  EXPECT_EQ(cache.CacheNext(), nullptr);  // card 2, and no second entry of card 3
}

TEST_F(QXBUseItLookUpTest, SetFieldByCodeOfAMissingCardWritesNothing) {
  const std::string before = Bytes();
  EXPECT_FALSE(use.SetFieldByCode(0, "9", "x", kName));
  // The file is unchanged byte for byte, and nothing was cached.
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(use.Cache().IsEmpty());
}

// Answers every question by running a step first (another program at work), then "Повтор".
class ActingAnswer : public MessageHandler {
 public:
  explicit ActingAnswer(std::function<void()> act) : act_(std::move(act)) {}
  // The step runs before the retry answer, so the asking code tries again only after the other
  // program has acted.
  int Ask(const MessageRequest&) override {
    ++asked;
    act_();
    return kAnswerRetry;
  }
  void ShowInfo(const std::string&, const std::string&, const std::vector<std::string>&) override {}

  // The number of questions asked.
  int asked = 0;

 private:
  std::function<void()> act_;
};

// Another program changes a cached card while this one waits to open the file for its change:
// the stamp of its own change must not hide the other program's.
TEST_F(QXBUseItLookUpTest, ChangeByAnotherProgramBeforeSetFieldByCodeIsSeenAfterIt) {
  std::string value;
  ASSERT_TRUE(use.FindFieldOfCard(0, "1", value, kName));
  std::string bytes = Bytes();
  // The hold byte marks the file as held, so SetFieldByCode's open for change has to ask.
  bytes[kHoldByteOffset] = static_cast<char>(kHoldHeld);
  WriteFileBytes(path, bytes);
  ActingAnswer other([&] {
    // The hold is freed first, so both this step's Store and the retry after it can open the file.
    std::string freed = Bytes();
    freed[kHoldByteOffset] = static_cast<char>(kHoldFree);
    WriteFileBytes(path, freed);
    // This is another program's change under its own later stamp; the second Later gives this
    // program's write a stamp later still.
    Later();
    EXPECT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, "Зорька"_cp}}));
    Later();
  });
  {
    ScopedMessageHandler install(other);
    ASSERT_TRUE(use.SetFieldByCode(0, "3", "5", kCage));
  }
  // Exactly one question: the retry after the step found the file free.
  ASSERT_EQ(other.asked, 1);
  EXPECT_TRUE(use.FindFieldOfCard(0, "1", value, kName));
  // Card 1 was cached before the other program's change, and it must be read again even though the
  // last stamp this program saw is its own.
  EXPECT_EQ(value, "Зорька"_cp);
}

// --- FindForChange through an index file ---

struct IndexCase {
  const char* name;
  bool useIndex;
  bool current;      // the index describes the file as it is
  int indexedCard;   // the card whose position the index gives for code 5; -1: outside the file
  int expectedCard;  // where FindForChange lands
};

void PrintTo(const IndexCase& param, std::ostream* out) {
  *out << param.name;
}

class QXBUseItIndexTest : public QXBUseItTest, public ::testing::WithParamInterface<IndexCase> {
 protected:
  // Two cards claim the code 5 (as in a damaged file): only the index can lead to the second.
  QXBUseItIndexTest() { positions = MakeFile({{{kCode, "5"}}, {{kCode, "5"}}, {{kCode, "7"}}}); }

  void WriteIndex(std::int32_t position, bool current) {
    TQXIndx index;
    index.SetFileFor(path);
    // A current index carries the file's stamp; a stale one carries an older stamp.
    index.ExpectedStamp().FromBytes(current ? Raw().Stamp() : StampBytes({2001, 1, 1}));
    ASSERT_TRUE(index.IndxCreate());
    ASSERT_TRUE(index.IndxOpen());
    // The index has one entry: code 5 at the given position in column 0.
    index.SetColumn(index.AddEntry(kCode, "5"), 0, position);
    ASSERT_TRUE(index.IndxSave());
    ASSERT_TRUE(index.IndxClose());
  }

  std::vector<std::int32_t> positions;
};

TEST_P(QXBUseItIndexTest, IndexLeadsOnlyWhereTheCardReallyIs) {
  const IndexCase& c = GetParam();
  // Position 100'000 lies past the end of the file.
  WriteIndex(c.indexedCard < 0 ? 100'000 : positions[c.indexedCard], c.current);
  use.SetUseIndex(c.useIndex);
  TQXBase base;
  ASSERT_TRUE(Open(base));
  ASSERT_TRUE(base.GoRecord(3));  // blocks already read stay in memory for the walk after it
  TQXIndx index;
  // The index is followed only when it is enabled, current, and points at a card whose kCode is 5.
  // Otherwise the search lands on the first card with code 5, card 0.
  ASSERT_TRUE(use.FindForChange(base, index, "5", kCode));
  EXPECT_EQ(base.Position(), positions[c.expectedCard]);
  // A position outside the file leaves no error behind.
  EXPECT_TRUE(base.Error().Ok());
  // Code 6 is on no card and is not in the index.
  EXPECT_FALSE(use.FindForChange(base, index, "6", kCode));
  EXPECT_TRUE(base.BaseClose());
}

// Only CurrentIndex reaches card 1; every other case falls back to card 0.
INSTANTIATE_TEST_SUITE_P(Indexes, QXBUseItIndexTest,
                         ::testing::Values(IndexCase{"CurrentIndex", true, true, 1, 1},
                                           IndexCase{"IndexOff", false, true, 1, 0},
                                           IndexCase{"StaleIndex", true, false, 1, 0},
                                           IndexCase{"WrongCardThere", true, true, 2, 0},
                                           IndexCase{"OutsideTheFile", true, true, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QXBUseItTest, SetFieldByCodeKeepsACurrentIndexCurrent) {
  use.SetUseIndex(true);
  MakeFile({});
  const std::int32_t card = Add({{kCode, "5"}});
  {
    // Rebuilt by hand: adding through the fixture does not enter the card.
    TQXBase base;
    ASSERT_TRUE(Open(base));
    ASSERT_TRUE(base.GoRecord(1));
    TQXIndUs index;
    index.SetFileFor(path);
    // IndxBuild makes the index from the open base, so it holds code 5 with the file's present
    // stamp.
    ASSERT_TRUE(index.IndxBuild(base));
    ASSERT_TRUE(base.BaseClose());
  }
  // The change is made at a later time, so the file's stamp moves and the index has to follow it.
  Later();
  ASSERT_TRUE(use.SetFieldByCode(0, "5", "Пух"_cp, kName));
  TQXIndx index;
  index.SetFileFor(path);
  ASSERT_TRUE(index.IndxOpen());
  // After the change, the index stamp equals the file's new stamp, and its single entry still
  // gives the card's position.
  EXPECT_EQ(index.IndexStamp().ToBytes(), Raw().Stamp());
  ASSERT_TRUE(index.IndxLoad());
  ASSERT_EQ(index.EntryCount(), 1);
  EXPECT_EQ(index.Column(0, 0), card);
  EXPECT_TRUE(index.IndxClose());
}

}  // namespace
}  // namespace qx
