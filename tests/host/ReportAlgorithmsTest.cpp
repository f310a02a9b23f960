// The four farm reports over small farms written into card files: every line with its blanks,
// in its order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "host/ReportFarm.h"
#include "report/Ancestors.h"
#include "services/Strings.h"

namespace rabbit {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The three fixed reports used below: age, control mating and mating pairs.
const FarmDefinition kAge{"!6", "Возраст кроликов", "T", "", "", {}, {}};
const FarmDefinition kControl{"!7", "Контрольная случка", "T", "", "", {}, {}};
const FarmDefinition kPairs{"!8", "Пары для случки", "T", "", "", {}, {}};

// A reminder definition whose label (the name after its first word) is "через ".
FarmDefinition Reminder(std::string birthDays, std::string vaccinationDays = "",
                        std::vector<std::pair<std::string, std::string>> rules = {},
                        std::vector<std::string> exclusions = {}) {
  return {"3", "Отсадка через", "F", std::move(birthDays), std::move(vaccinationDays),
          std::move(rules), std::move(exclusions)};
}

// Every report starts with the line naming its date, so expectations are written without it and
// get it here.
std::vector<std::string> WithFirstLine(const std::string& date, std::vector<std::string> lines) {
  lines.insert(lines.begin(), "Отчет сформирован на " + date);
  return lines;
}

TEST(AgeReportTest, AgeOnTheReportDate) {
  struct Case {
    const char* name;
    const char* birth;
    const char* date;
    const char* age;
  };
  // Age is given as years, months and days, leaving out a zero year or month part but always
  // keeping days; a birth date that is missing, not ten characters long or not a real day gives
  // "0дн.".
  for (const Case& c : std::vector<Case>{
           {"a month and a day", "31.01.2014", "01.03.2014", "1мес.1дн."},
           {"two years to the day", "15.03.2013", "15.03.2015", "2г.0дн."},
           {"born on the report date", "15.03.2015", "15.03.2015", "0дн."},
           {"all three parts", "10.01.2010", "25.04.2013", "3г.3мес.15дн."},
           {"a date not of ten characters", "1.2.2010", "15.03.2015", "0дн."},
           {"no date", "", "15.03.2015", "0дн."},
           {"not a date", "31.02.2014", "15.03.2015", "0дн."},
       }) {
    SCOPED_TRACE(c.name);
    ReportFarm farm;
    farm.Cages({{"4", "Клетка у окна"}});
    farm.Rabbits({{"1", "4", "Буян", "1", c.birth, "", {}, {}}});
    EXPECT_THAT(farm.Report(kAge, c.date),
                ElementsAreArray(WithFirstLine(c.date, {"--------------", "Клетка -- Клетка у окна",
                                                        "Кличка -- Буян(М)", c.age})));
  }
}

// Two cages share code 4; the expected lines show the first one's name, "Первая", is the one used.
TEST(AgeReportTest, TheYoungAreTheRabbitsOfUnknownSexAndTheAdultsAllOthers) {
  ReportFarm farm;
  farm.Cages({{"4", "Первая"}, {"4", "Вторая с тем же кодом"}});
  farm.Rabbits({{"1", "4", "Буян", "1", "01.01.2015", "", {}, {}},
                {"2", "7", "Кроха", "0", "01.02.2015", "", {}, {}},
                {"3", "4", "Белка", "2", "01.03.2014", "", {}, {}},
                {"4", "", "Без пола", "", "01.03.2014", "", {}, {}}});
  // Left lists only Кроха, the rabbit of sex "0"; its cage 7 has no card, so the code itself is
  // printed.
  EXPECT_THAT(farm.Report(kAge, "05.03.2015", TGroupAnswer::Left),
              ElementsAre("Отчет сформирован на 05.03.2015", "--------------", "Клетка -- 7",
                          "Кличка -- Кроха(?\?\?)", "1мес.4дн."));
  // Right lists every other rabbit, the one with an empty sex included; an empty cage code prints
  // an empty cage name.
  EXPECT_THAT(farm.Report(kAge, "05.03.2015", TGroupAnswer::Right),
              ElementsAre("Отчет сформирован на 05.03.2015",  //
                          "--------------", "Клетка -- Первая", "Кличка -- Буян(М)", "2мес.4дн.",
                          "--------------", "Клетка -- Первая", "Кличка -- Белка(Ж)", "1г.4дн.",
                          "--------------", "Клетка -- ", "Кличка -- Без пола(?\?\?)",
                          "1г.4дн."));
}

// With the report definitions written into the farm, a second Produce must replace the first run's
// lines: 1 + 2 × 4 = 9 lines for the two adults, then 1 + 4 = 5 for the one young rabbit.
TEST(AgeReportTest, ASecondRunLeavesNoLinesOfTheFirst) {
  ReportFarm farm;
  farm.Rabbits({{"1", "4", "Буян", "1", "01.01.2015", "", {}, {}},
                {"2", "4", "Белка", "2", "01.01.2015", "", {}, {}},
                {"3", "4", "Кроха", "0", "01.02.2015", "", {}, {}}});
  farm.Definitions({kAge});
  EXPECT_EQ(farm.Produce(kAge, "05.03.2015", TGroupAnswer::Right).size(), 9u);
  EXPECT_EQ(farm.Produce(kAge, "05.03.2015", TGroupAnswer::Left).size(), 5u);
}

TEST(ReminderListTest, EachRuleGivesALineWithTheBaseAndThePlannedDate) {
  struct Case {
    const char* name;
    FarmDefinition definition;
    FarmRabbit rabbit;
    std::vector<std::string> reminders;  // after the rabbit's three heading lines
  };
  const FarmRabbit born{"1", "4", "Буян", "1", "01.01.2015", "", {}, {}};
  // Each count is added to its base date; for example 20.12.2014 + 45 days: 11 days reach 31.12,
  // 34 more give 03.02.2015.
  for (const Case& c : std::vector<Case>{
           {"30 days after birth", Reminder("30"), born, {"\"01.01.2015\" через ->31.01.2015"}},
           {"across a year's end", Reminder("45"), {"1", "4", "Буян", "1", "20.12.2014", "", {}, {}},
            {"\"20.12.2014\" через ->03.02.2015"}},
           {"zero and negative counts keep the base date", Reminder("0,-5"), born,
            {"\"01.01.2015\" через ->01.01.2015", "\"01.01.2015\" через ->01.01.2015"}},
           {"a blank before a count reads as 0 days", Reminder("30, 60"), born,
            {"\"01.01.2015\" через ->31.01.2015", "\"01.01.2015\" через ->01.01.2015"}},
           {"an invalid birth date gives an empty planned date", Reminder("30"),
            {"1", "4", "Буян", "1", "1.1.2015", "", {}, {}}, {"\"1.1.2015\" через ->"}},
           {"the latest valid vaccination counts",
            Reminder("", "10"),
            {"1", "4", "Буян", "1", "01.01.2015", "", {}, {"05.02.2015", "31.02.2015", "01.03.2015",
                                                          "20.01.2015"}},
            {"\"01.03.2015\" через ->11.03.2015"}},
           {"vaccination counts without a vaccination give empty dates", Reminder("", "10,20"),
            born, {"\"\" через ->", "\"\" через ->"}},
           {"events in row order, rules in their order",
            Reminder("", "", {{"!0", "45"}, {"!2", "30"}, {"!0", "10"}}),
            {"1", "4", "Буян", "2", "01.01.2015", "",
             {{"01.02.2015", "!0", ""}, {"03.02.2015", "!2", "12"}, {"05.02.2015", "!0", ""}}, {}},
            {"\"01.02.2015\" через ->18.03.2015", "\"01.02.2015\" через ->11.02.2015",
             "\"03.02.2015\" через ->05.03.2015", "\"05.02.2015\" через ->22.03.2015",
             "\"05.02.2015\" через ->15.02.2015"}},
       }) {
    SCOPED_TRACE(c.name);
    ReportFarm farm;
    farm.Cages({{"4", "Клетка 4"}});
    farm.Rabbits({c.rabbit});
    std::vector<std::string> expected = {"--------------", "Клетка -- Клетка 4",
                                         "Кличка -- Буян(" + std::string(c.rabbit.sex == "1" ? "М" : "Ж") + ")"};
    expected.insert(expected.end(), c.reminders.begin(), c.reminders.end());
    EXPECT_THAT(farm.Report(c.definition, "05.03.2015"),
                ElementsAreArray(WithFirstLine("05.03.2015", expected)));
  }
}

// Each case differs only in its events; with the weaning date 02.03.2015, the birth (01.01) and
// first mating (01.02) reminders go, and the mating of the same day stays.
TEST(ReminderListTest, AnExcludingEventCancelsTheRemindersOfEarlierBaseDates) {
  struct Case {
    const char* name;
    std::vector<FarmEvent> events;
    std::vector<std::string> reminders;  // empty: the rabbit is not listed
  };
  // Reminders 30 days after birth (01.01.2015) and 10 days after each mating ("!2"); a weaning
  // ("!1") cancels what is based before its date.
  for (const Case& c : std::vector<Case>{
           {"no excluding event",
            {{"01.02.2015", "!2", "12"}},
            {"\"01.01.2015\" через ->31.01.2015", "\"01.02.2015\" через ->11.02.2015"}},
           {"cancels the reminders based before it, keeps those based on its day and after",
            {{"01.02.2015", "!2", "12"}, {"02.03.2015", "!2", "12"}, {"02.03.2015", "!1", ""}},
            {"\"02.03.2015\" через ->12.03.2015"}},
           {"later reminders come back after it",
            {{"10.01.2015", "!1", ""}, {"01.02.2015", "!2", "12"}},
            {"\"01.02.2015\" через ->11.02.2015"}},
           {"an excluding event without a valid date cancels nothing",
            {{"01.02.2015", "!2", "12"}, {"1.3.2015", "!1", ""}},
            {"\"01.01.2015\" через ->31.01.2015", "\"01.02.2015\" через ->11.02.2015"}},
           {"all cancelled: the rabbit is not listed", {{"01.03.2015", "!1", ""}}, {}},
       }) {
    SCOPED_TRACE(c.name);
    ReportFarm farm;
    farm.Rabbits({{"1", "4", "Белка", "2", "01.01.2015", "", c.events, {}}});
    std::vector<std::string> expected;
    if (!c.reminders.empty()) {
      expected = {"--------------", "Клетка -- 4", "Кличка -- Белка(Ж)"};
      expected.insert(expected.end(), c.reminders.begin(), c.reminders.end());
    }
    // The definition under test: 30 days after birth, 10 after each "!2" event, with "!1" as the
    // excluding event.
    EXPECT_THAT(farm.Report(Reminder("30", "", {{"!2", "10"}}, {"!1"}), "05.03.2015"),
                ElementsAreArray(WithFirstLine("05.03.2015", expected)));
  }
}

// The only rule is 45 days after an "!0" event and there are no birth counts, so rabbits without
// such an event give no lines and are skipped; 03.02.2015 + 45 = 20.03.2015.
TEST(ReminderListTest, OnlyRabbitsWithRemindersAreListedInFileOrder) {
  ReportFarm farm;
  farm.Rabbits({{"1", "4", "Буян", "1", "01.01.2015", "", {}, {}},
                {"2", "5", "Белка", "2", "01.01.2015", "", {{"01.02.2015", "!0", ""}}, {}},
                {"3", "6", "Кроха", "0", "01.01.2015", "", {}, {}},
                {"4", "7", "Пушок", "", "01.01.2015", "", {{"03.02.2015", "!0", ""}}, {}}});
  EXPECT_THAT(farm.Report(Reminder("", "", {{"!0", "45"}}), "05.03.2015"),
              ElementsAre("Отчет сформирован на 05.03.2015",  //
                          "--------------", "Клетка -- 5", "Кличка -- Белка(Ж)",
                          "\"01.02.2015\" через ->18.03.2015",  //
                          "--------------", "Клетка -- 7", "Кличка -- Пушок(?\?\?)",
                          "\"03.02.2015\" через ->20.03.2015"));
}

// Each "!9" event with a "!2" mating on the same date gives a block with checks at +10 and +20
// days and the mating partner as the male. Partner 12 is Буян in cage "Самцовая"; partner 77 has
// no card, so nothing follows "Самец-> ". The 02.03 mating has no "!9" on its day, and Лохматый
// has no "!9" at all; neither gives a block.
TEST(ControlMatingTest, AMatingConfirmedOnItsDayGivesTheChecksAndTheMale) {
  ReportFarm farm;
  farm.Cages({{"4", "Маточная"}, {"9", "Самцовая"}});
  farm.Rabbits({{"10", "4", "Белка", "2", "01.01.2014", "",
                 {{"01.03.2015", "!9", ""},
                  {"01.03.2015", "!2", "12"},
                  {"02.03.2015", "!2", "12"},
                  {"01.03.2015", "!2", "77"},
                  {"01.03.2015", "!0", ""}},
                 {}},
                {"12", "9", "Буян", "1", "01.01.2014", "", {}, {}},
                {"13", "9", "Лохматый", "2", "01.01.2014", "", {{"02.03.2015", "!2", "12"}}, {}}});
  EXPECT_THAT(farm.Report(kControl, "05.03.2015"),
              ElementsAre("Отчет сформирован на 05.03.2015",  //
                          "--------------", "Клетка -- Маточная", "Кличка -- Белка",
                          "01.03.2015->Контрольная случка->11.03.2015",
                          "01.03.2015->Контрольная случка->21.03.2015",
                          "Самец-> Буян Клетка -- Самцовая",  //
                          "--------------", "Клетка -- Маточная", "Кличка -- Белка",
                          "01.03.2015->Контрольная случка->11.03.2015",
                          "01.03.2015->Контрольная случка->21.03.2015", "Самец-> "));
}

// Blocks follow the "!9" events in row order (05.01, then 25.12, then 5.1). Dates match as text:
// "5.1.2015" pairs only with the mating written the same way, and as an invalid date it leaves its
// check dates empty.
TEST(ControlMatingTest, EachCheckDateTakesEveryMatingOfThatDayInOrder) {
  ReportFarm farm;
  farm.Rabbits({{"1", "4", "Белка", "2", "", "",
                 {{"25.12.2014", "!2", "2"},
                  {"05.01.2015", "!2", "3"},
                  {"05.01.2015", "!9", ""},
                  {"25.12.2014", "!9", ""},
                  {"5.1.2015", "!9", ""},
                  {"5.1.2015", "!2", "3"}},
                 {}},
                {"2", "4", "Буян", "1", "", "", {}, {}},
                {"3", "5", "Смелый", "1", "", "", {}, {}}});
  EXPECT_THAT(farm.Report(kControl, "05.03.2015"),
              ElementsAre("Отчет сформирован на 05.03.2015",  //
                          "--------------", "Клетка -- 4", "Кличка -- Белка",
                          "05.01.2015->Контрольная случка->15.01.2015",
                          "05.01.2015->Контрольная случка->25.01.2015",
                          "Самец-> Смелый Клетка -- 5",  //
                          "--------------", "Клетка -- 4", "Кличка -- Белка",
                          "25.12.2014->Контрольная случка->04.01.2015",
                          "25.12.2014->Контрольная случка->14.01.2015",
                          "Самец-> Буян Клетка -- 4",  //
                          "--------------", "Клетка -- 4", "Кличка -- Белка",
                          "5.1.2015->Контрольная случка->", "5.1.2015->Контрольная случка->",
                          "Самец-> Смелый Клетка -- 5"));
}

// Буян's ancestors are 5, 1, 2, 6, 3 and 4. Сестра shares 5 and Внучка деда shares 4, so only
// Чужая is proposed to him. A candidate with no ancestors (Без предков, Без родословной) is never
// proposed, but a rabbit with none is offered every candidate that has some. Малыш, of sex "0", is
// on neither side.
TEST(MatingPairsTest, ProposesTheRabbitsOfTheOtherSexWithoutACommonAncestor) {
  ReportFarm farm;
  farm.Cages({{"1", "Самцы"}, {"2", "Самки"}});
  farm.Rabbits({{"10", "1", "Буян", "1", "", "5(1&2)&6(3&4)", {}, {}},
                {"11", "1", "Без родословной", "1", "", "", {}, {}},
                {"20", "2", "Сестра", "2", "", "5(1&2)&7", {}, {}},
                {"21", "2", "Чужая", "2", "", "8&9(11&12)", {}, {}},
                {"22", "2", "Внучка деда", "2", "", "13(4&14)&15", {}, {}},
                {"23", "2", "Без предков", "2", "", "", {}, {}},
                {"24", "0", "Малыш", "0", "", "16&17", {}, {}}});
  const std::string stars(37, '*');
  const std::string pair = " Пара для случки ";
  const std::string indent(18, ' ');
  EXPECT_THAT(
      farm.Report(kPairs, "05.03.2015", TGroupAnswer::Left),
      ElementsAre("Отчет сформирован на 05.03.2015",  //
                  stars, "Клетка -- Самцы", "Кличка -- Буян",  //
                  pair, indent + "Клетка -- Самки", indent + "Кличка -- Чужая",  //
                  stars, "Клетка -- Самцы", "Кличка -- Без родословной",  //
                  pair, indent + "Клетка -- Самки", indent + "Кличка -- Сестра",  //
                  pair, indent + "Клетка -- Самки", indent + "Кличка -- Чужая",  //
                  pair, indent + "Клетка -- Самки", indent + "Кличка -- Внучка деда"));
  EXPECT_THAT(farm.Report(kPairs, "05.03.2015", TGroupAnswer::Right),
              ElementsAre("Отчет сформирован на 05.03.2015",  //
                          stars, "Клетка -- Самки", "Кличка -- Сестра",  //
                          stars, "Клетка -- Самки", "Кличка -- Чужая",  //
                          pair, indent + "Клетка -- Самцы", indent + "Кличка -- Буян",  //
                          stars, "Клетка -- Самки", "Кличка -- Внучка деда",  //
                          stars, "Клетка -- Самки", "Кличка -- Без предков",  //
                          pair, indent + "Клетка -- Самцы", indent + "Кличка -- Буян"));
}

// AncestorString turns every parenthesis into "&" and drops the names opened past the fourth
// level, up to that level's first close.
TEST(MatingPairsTest, AncestorsNestedDeeperThanFourLevelsAreLeftOut) {
  struct Case {
    const char* name;
    const char* pedigree;
    const char* ancestors;
  };
  for (const Case& c : std::vector<Case>{
           {"typed names", "Отец&Мать", "Отец&Мать"},
           {"parents chosen", "1(2&3)&4(5&6)", "1&2&3&&4&5&6&"},
           {"four levels of parentheses kept", "1(2(3(4(5&6))))", "1&2&3&4&5&6&&&&"},
           {"names inside a fifth level left out", "1(2(3(4(5(6&7)))))", "1&2&3&4&5&&&&"},
           {"six levels: what the fifth level opens is left out up to its first close",
            "1(2(3(4(5(6(7&8)&9)&10)))&11)", "1&2&3&4&5&9&&10&&&&11&"},
           {"a level left open ends the walk", "1(2(3(4(5(6&7", "1&2&3&4&5"},
           {"empty", "", ""},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AncestorString(Cp(c.pedigree)), Cp(c.ancestors));
  }
  // A rabbit related only through the left-out levels is proposed.
  ReportFarm farm;
  // 77 sits only inside Буян's fifth level, so Белка, who shares just 77, is proposed. Роза shares
  // 5, which is kept at the fourth level, and is not.
  farm.Rabbits({{"1", "", "Буян", "1", "", "1(2(3(4(5(77&8))&9)&10)&11)&12", {}, {}},
                {"2", "", "Белка", "2", "", "77&20", {}, {}},
                {"3", "", "Роза", "2", "", "5&20", {}, {}}});
  EXPECT_THAT(farm.Report(kPairs, "05.03.2015", TGroupAnswer::Left),
              ElementsAre("Отчет сформирован на 05.03.2015", std::string(37, '*'), "Клетка -- ",
                          "Кличка -- Буян", " Пара для случки ",
                          std::string(18, ' ') + "Клетка -- ",
                          std::string(18, ' ') + "Кличка -- Белка"));
}

// The pairs as the written algorithm finds them, splitting each candidate's ancestor string
// anew for every rabbit it is tested against; the report numbers the pieces once instead.
std::vector<std::string> PairsSplitPerPair(const std::vector<FarmRabbit>& rabbits, bool overMales) {
  // Splits on "&" into pieces, the empty ones kept.
  const auto split = [](const std::string& text) {
    std::vector<std::string> pieces;
    std::string rest = text;
    std::string head;
    while (qx::SplitFirstChar(head, rest, '&') || !head.empty()) pieces.push_back(head);
    return pieces;
  };
  std::vector<std::string> lines = {"Отчет сформирован на 05.03.2015"};
  for (const FarmRabbit& rabbit : rabbits) {
    if (rabbit.sex != (overMales ? "1" : "2")) continue;
    lines.insert(lines.end(), {std::string(37, '*'), "Клетка -- " + rabbit.cage,
                               "Кличка -- " + rabbit.nickname});
    std::vector<std::string> ancestors;
    for (const std::string& piece : split(AncestorString(rabbit.pedigree))) {
      // Empty pieces of the rabbit's own string are dropped, so an empty piece of a candidate
      // never counts as a shared ancestor.
      if (!piece.empty()) ancestors.push_back(piece);
    }
    for (const FarmRabbit& candidate : rabbits) {
      if (candidate.sex != (overMales ? "2" : "1")) continue;
      const std::string string = AncestorString(candidate.pedigree);
      // A candidate with an empty ancestor string is never a pair; otherwise pair stays true only
      // while none of its pieces equals one of the rabbit's ancestors.
      bool pair = !string.empty();
      for (const std::string& piece : split(string)) {
        for (const std::string& ancestor : ancestors) pair = pair && piece != ancestor;
      }
      if (!pair) continue;
      lines.insert(lines.end(), {" Пара для случки ", std::string(18, ' ') + "Клетка -- " +
                                 candidate.cage, std::string(18, ' ') + "Кличка -- " +
                                 candidate.nickname});
    }
  }
  return lines;
}

TEST(MatingPairsTest, NumberingThePiecesOnceProposesWhatSplittingPerPairWould) {
  // A fixed seed makes the random farm the same on every run.
  std::mt19937 random(7);
  const auto code = [&random] { return std::to_string(random() % 40); };
  // Pedigrees of random depth from a few ancestors, some empty, some of "&" alone.
  std::function<std::string(int)> part = [&](int depth) {
    if (depth == 0 || random() % 3 == 0) return code();
    return code() + "(" + part(depth - 1) + "&" + part(depth - 1) + ")";
  };
  std::vector<FarmRabbit> rabbits;
  for (int index = 0; index < 80; ++index) {
    // Each side is a subtree of up to 7 levels, so many pedigrees reach past the four levels
    // AncestorString keeps, with codes from 0 to 39 so that ancestors are often shared.
    std::string pedigree = part(7) + "&" + part(7);
    if (index % 11 == 0) pedigree.clear();
    // Index 0 is both cleared and then set to "&"; indexes 11, 22 and so on keep an empty
    // pedigree.
    if (index % 13 == 0) pedigree = "&";
    rabbits.push_back({std::to_string(index), std::to_string(index % 5),
                       "Кролик " + std::to_string(index), index % 2 == 0 ? "1" : "2", "",
                       pedigree, {}, {}});
  }
  ReportFarm farm;
  farm.Rabbits(rabbits);
  for (const bool overMales : {true, false}) {
    SCOPED_TRACE(overMales);
    const std::vector<std::string> expected = PairsSplitPerPair(rabbits, overMales);
    // Over 200 lines means many pairs were proposed, so equal results compare real work and not
    // two near-empty reports.
    ASSERT_GT(expected.size(), 200u);
    EXPECT_EQ(farm.Report(kPairs, "05.03.2015",
                          overMales ? TGroupAnswer::Left : TGroupAnswer::Right),
              expected);
  }
}

// Before any card file exists the report is its date line alone; a rabbit whose cage code matches
// no cage card shows that code.
TEST(ReportFilesTest, MissingCardFilesGiveNoLinesAndUnknownCagesShowTheirCode) {
  ReportFarm farm;
  farm.Definitions({kAge});
  EXPECT_THAT(farm.Produce(kAge, "05.03.2015"), ElementsAre("Отчет сформирован на 05.03.2015"));
  farm.Rabbits({{"1", "31", "Буян", "1", "01.01.2015", "", {}, {}}});
  EXPECT_THAT(farm.Produce(kAge, "05.03.2015"),
              ElementsAre("Отчет сформирован на 05.03.2015", "--------------", "Клетка -- 31",
                          "Кличка -- Буян(М)", "2мес.4дн."));
  farm.Cages({{"3", "Другая"}, {"31 ", "С пробелом"}});
  EXPECT_EQ(farm.Produce(kAge, "05.03.2015")[2], "Клетка -- 31");
}

}  // namespace
}  // namespace rabbit
