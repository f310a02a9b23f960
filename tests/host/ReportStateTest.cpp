// The report state: what opening a report takes from its line of the report list, and what the
// report's definition gives the algorithms.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/ReportFarm.h"
#include "platform/Cp1251.h"
#include "report/ReportState.h"
#include "schema/ReportCard.h"

namespace rabbit {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every report produced on 05.03.2015 starts with this line. It is held in UTF-8 because the tests
// compare it with lines already passed through Utf8Lines.
const std::string kFirstLine = "Отчет сформирован на 05.03.2015";

// Open takes its fields from the list line as the cases show. The code is whatever follows "№ ".
// The label is the text after the first word up to the first hyphen, with the trailing blank kept.
// The caption wraps the whole line in ОТЧЕТ "…". The list holds only the prompt line until a
// report is produced.
TEST(ReportStateTest, OpeningTakesCodeLabelAndCaptionFromTheListLine) {
  struct Case {
    const char* name;
    const char* line;
    const char* code;
    const char* label;
  };
  // Tracing "Отсадка через 45 дней - № 12" gives code "12" and label "через 45 дней ". In
  // "пере-садка" the hyphen inside the name ends the label early, at "и пере".
  for (const Case& c : std::vector<Case>{
           {"two words", "Контрольная случка - № !7", "!7", "случка "},
           {"one word: no label", "Возраст - № !6", "!6", ""},
           {"three words", "Отсадка через 45 дней - № 12", "12", "через 45 дней "},
           {"a hyphen in the name ends the label", "Окрол и пере-садка - № 3", "3", "и пере"},
       }) {
    SCOPED_TRACE(c.name);
    TReportState state;
    // The line goes in as CP1251 through Cp, while the date stays ASCII. Caption comes back in
    // CP1251, which is why it is converted to UTF-8 before it is compared.
    state.Open(Cp(c.line), "05.03.2015");
    EXPECT_EQ(state.ReportCode, Cp(c.code));
    EXPECT_EQ(state.ReportLabel, Cp(c.label));
    EXPECT_EQ(state.ReportDate, "05.03.2015");
    EXPECT_EQ(qx::Cp1251ToUtf8(state.Caption()), "ОТЧЕТ \"" + std::string(c.line) + "\"");
    EXPECT_THAT(Utf8Lines(state.Lines()),
                ElementsAre("Для формирования отчета нажмите \"ОТЧЕТ\""));
  }
}

// A definition whose algorithm field is "F" has both day-count fields split at every comma with no
// trimming. So "30,,60," gives four items, the last one empty, while an empty field gives no items
// at all rather than one empty item. ReportAlgorithm stays empty.
TEST(ReportStateTest, AnOrdinaryDefinitionGivesItsDayCountsAsWritten) {
  struct Case {
    const char* name;
    const char* written;
    std::vector<std::string> items;
  };
  for (const Case& c : std::vector<Case>{
           {"three counts", "30,60,90", {"30", "60", "90"}},
           {"a blank after the comma stays", "30, 60", {"30", " 60"}},
           {"empty items between commas count", "30,,60,", {"30", "", "60", ""}},
           {"an empty field gives none", "", {}},
       }) {
    SCOPED_TRACE(c.name);
    ReportFarm farm;
    // The same text goes into the fourth and fifth fields, so one case checks how BirthOffsets and
    // VaccinationOffsets are each split.
    farm.Definitions({{"5", "Отсадка через", "F", c.written, c.written, {}, {}}});
    TReportState state;
    // The list line is built from the name and code "5", so the code Open keeps is what
    // UpdateListBox uses to find this definition in the farm's data folder.
    state.Open(ReportListLine(Cp("Отсадка через"), "5"), "05.03.2015");
    state.UpdateListBox(farm.Data());
    EXPECT_THAT(Utf8Lines(state.BirthOffsets), ElementsAreArray(c.items));
    EXPECT_THAT(Utf8Lines(state.VaccinationOffsets), ElementsAreArray(c.items));
    EXPECT_EQ(state.ReportAlgorithm, "");
  }
}

// UpdateListBox turns each event row into "code\days" in order; for example {"!0","45"} gives
// "!0\45". The codes of the excluding rows are copied in order. Empty day-count fields leave
// BirthOffsets empty.
TEST(ReportStateTest, EventRowsBecomeRulesAndExcludingRowsCodes) {
  ReportFarm farm;
  // The first definition, with its "!9" rows, comes before the selected one with code "2", so a
  // wrong match would show "!9\3" among the rules.
  farm.Definitions({{"1", "Другой", "", "", "", {{"!9", "3"}}, {"!9"}},
                    {"2", "Отсадка через", "", "", "", {{"!0", "45"}, {"!2", "30"}}, {"!1", "7"}}});
  TReportState state;
  state.Open(ReportListLine(Cp("Отсадка через"), "2"), "05.03.2015");
  state.UpdateListBox(farm.Data());
  EXPECT_THAT(state.EventRules, ElementsAre("!0\\45", "!2\\30"));
  EXPECT_THAT(state.ExclusionCodes, ElementsAre("!1", "7"));
  EXPECT_THAT(state.BirthOffsets, IsEmpty());
}

// With the algorithm field not "F" and a code starting with "!", ReportAlgorithm is the code
// without its "!" ("!7" gives "7"). The day count "30" and the rule in this definition are then
// ignored. A code without "!", here "5", gives no algorithm, no offsets and no rules.
TEST(ReportStateTest, ABuiltInDefinitionGivesOnlyItsAlgorithm) {
  struct Case {
    const char* name;
    const char* code;
    const char* algorithm;  // "АЛГ"
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"built in", "!7", "T", "7"},
           {"any value but F is built in", "!8", "X", "8"},
           {"a code without ! selects nothing", "5", "T", ""},
       }) {
    SCOPED_TRACE(c.name);
    ReportFarm farm;
    farm.Definitions({{c.code, "Контрольная случка", c.algorithm, "30", "", {{"!0", "4"}}, {}}});
    TReportState state;
    state.Open(ReportListLine(Cp("Контрольная случка"), c.code), "05.03.2015");
    state.UpdateListBox(farm.Data());
    EXPECT_EQ(state.ReportAlgorithm, c.expected);
    EXPECT_THAT(state.BirthOffsets, IsEmpty());
    EXPECT_THAT(state.EventRules, IsEmpty());
  }
}

// Reports that produce the first line only, whatever the farm holds.
TEST(ReportStateTest, ReportsWithoutLinesGiveTheFirstLineOnly) {
  // One rabbit with one event row, so a report that did read the farm's animals would have
  // something to list beyond the first line.
  const FarmRabbit rabbit{"1", "1", "Буян", "1", "01.01.2015", "", {{"01.02.2015", "!0", ""}}, {}};
  struct Case {
    const char* name;
    FarmDefinition definition;
    std::vector<FarmDefinition> stored;  // the definitions file
  };
  const FarmDefinition unknownAlgorithm{"!5", "Пятый", "T", "30", "", {}, {}};
  const FarmDefinition builtInWithoutMark{"5", "Пятый", "T", "30", "", {}, {}};
  const FarmDefinition withoutRules{"4", "Пусто", "F", "", "", {}, {}};
  // Produce takes the definition to run separately from the stored definitions file. The last two
  // cases show that a definition missing from the stored file, or no file at all, also gives the
  // first line only.
  for (const Case& c : std::vector<Case>{
           {"an unknown built-in number", unknownAlgorithm, {unknownAlgorithm}},
           {"a built-in definition whose code has no !", builtInWithoutMark, {builtInWithoutMark}},
           {"a reminder list without rules", withoutRules, {withoutRules}},
           {"a definition no longer stored", unknownAlgorithm, {withoutRules}},
           {"no definitions file", unknownAlgorithm, {}},
       }) {
    SCOPED_TRACE(c.name);
    ReportFarm farm;
    farm.Rabbits({rabbit});
    farm.Definitions(c.stored);
    EXPECT_THAT(farm.Produce(c.definition, "05.03.2015"), ElementsAre(kFirstLine));
  }
}

// StartReport puts the first line. PutLine then writes over the previous lines in order from
// there, and leftovers remain until EndReport trims them. Traced: a, b, c, then a new report with
// d gives first line, d, b, c before EndReport, and first line, d after it.
TEST(ReportStateTest, PutLineReplacesFromTheStartAndEndReportDropsWhatIsLeftOver) {
  TReportState state;
  state.Open(Cp("Возраст - № !6"), "05.03.2015");
  state.StartReport();
  for (const char* line : {"a", "b", "c"}) state.PutLine(line);
  state.EndReport();
  state.StartReport();
  state.PutLine("d");
  EXPECT_THAT(Utf8Lines(state.Lines()), ElementsAre(kFirstLine, "d", "b", "c"));
  state.EndReport();
  EXPECT_THAT(Utf8Lines(state.Lines()), ElementsAre(kFirstLine, "d"));
}

}  // namespace
}  // namespace rabbit
