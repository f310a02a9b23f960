// The standard breeding reminders of the report definitions list: added once without
// duplicating what the file holds, and, run as the report window runs a definition, they make
// a doe's breeding calendar: after a mating the pregnancy check, the nest box and the kindling,
// gone once a kindling is recorded after it, which brings the weaning.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "modules/HeadVar.h"
#include "modules/TFormMain.h"
#include "platform/Cp1251.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportState.h"
#include "reportry/MainUse.h"
#include "reportry/MainView.h"
#include "reportry/RemindersCommand.h"
#include "reportry/StandardReminders.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/RabbitCard.h"
#include "schema/ReportCard.h"
#include "services/Strings.h"
#include "support/CardFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace report = schema::report;
namespace card = schema::rabbit;
namespace catalog = schema::catalog;

// One report definition as read back from the report file. Either field stays empty when the card
// lacks it.
struct Definition {
  std::string code;
  std::string name;
};

// Each test gets its own temporary data folder. The constructor points use at the report file
// inside it, so AddStandardReminders and PrepareDatabase act on that copy.
class StandardRemindersTest : public ::testing::Test {
 protected:
  StandardRemindersTest() { use.SetFileName(ReportFile()); }

  std::string ReportFile() const { return data.File(schema::kReportFile.FileName()); }
  std::vector<Definition> Definitions() const {
    std::vector<Definition> definitions;
    // Reads the file afresh on every call, so each check sees what the last call stored; a field
    // that appears twice leaves its last value.
    for (const Card& card : CardsOf(ReportFile())) {
      Definition definition;
      for (const auto& [code, value] : card) {
        if (code == report::kFieldCode) definition.code = value;
        if (code == report::kFieldReportName) definition.name = value;
      }
      definitions.push_back(definition);
    }
    return definitions;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Definition& definition : Definitions()) names.push_back(definition.name);
    return names;
  }
  // The reminder lines of the definition on the date, as the report window lists them.
  std::vector<std::string> Reminders(const std::string& name, const std::string& date) {
    for (const Definition& definition : Definitions()) {
      if (definition.name != name) continue;
      ::rabbit::TReportState state;
      // Opens the report from the list line built from the definition's name and code, as the
      // window's list holds it, together with the given date.
      state.Open(::rabbit::ReportListLine(definition.name, definition.code), date);
      ::rabbit::ProduceReport(state, data.Path(), [](const ::rabbit::TGroupQuestion&) {
        return ::rabbit::TGroupAnswer::Right;
      });
      std::vector<std::string> lines;
      // Only lines holding the arrow are reminder lines. They are converted from CP1251 to UTF-8
      // so they compare with the plain literals below.
      for (const std::string& line : state.Lines()) {
        if (line.find("->") != std::string::npos) lines.push_back(Cp1251ToUtf8(line));
      }
      return lines;
    }
    // An unknown name fails the test without stopping it and yields no lines.
    ADD_FAILURE() << "no definition " << Cp1251ToUtf8(name);
    return {};
  }
  // The doe Белка with these event rows (date, reserved event).
  void Doe(const std::vector<std::pair<std::string, const char*>>& events) {
    // These are the doe's fixed fields. Each event then adds six entries in the order date, name,
    // code, kind, value, pedigree. All events share one name, so only the code tells them apart.
    Card card{{card::kFieldCode, "20"},
              {card::kFieldNickname, "Белка"_cp},
              {card::kFieldSex, card::kSexFemale},
              {card::kFieldBirthDate, "10.06.2013"},
              {card::kFieldCage, "2"}};
    for (const auto& [date, code] : events) {
      card.insert(card.end(), {{card::kFieldEventDate, date},
                               {card::kFieldEventName, "Событие"_cp},
                               {card::kFieldEventCode, code},
                               {card::kFieldEventKind, "0"},
                               {card::kFieldEventValue, ""},
                               {card::kFieldEventPedigree, ""}});
    }
    // The calendar test calls this again with the whole history for each stage.
    WriteCardFile(data.File(schema::kRabbitFile.FileName()), {card});
  }

  TempDir data;
  ScriptedMessages messages;
  // Declared after messages, so it is built after the handler it installs and destroyed before it.
  ScopedMessageHandler install{messages};
  // Built after data, so the constructor can point it at the temporary report file.
  reportry::TMainUse use;
};

// The four standard reminders in their stored order: pregnancy check, nest box, kindling, weaning,
// as the first test's expected list shows.
const std::string kCheck = reportry::kStandardReminders[0].name;
const std::string kNestBox = reportry::kStandardReminders[1].name;
const std::string kKindling = reportry::kStandardReminders[2].name;
const std::string kWeaning = reportry::kStandardReminders[3].name;

TEST_F(StandardRemindersTest, AddsTheSetOnceAfterTheBuiltInReports) {
  // Four are added on an empty folder; the second call finds all four present and adds none.
  EXPECT_EQ(reportry::AddStandardReminders(use), 4);
  EXPECT_EQ(reportry::AddStandardReminders(use), 0);
  const std::vector<Definition> definitions = Definitions();
  EXPECT_THAT(Names(), ElementsAre("Возраст кроликов"_cp, "Контрольная случка"_cp,
                                   "Пары для случки"_cp, kCheck, kNestBox, kKindling, kWeaning));
  // Ordinary definitions with codes of their own, not reserved ones.
  for (std::size_t i = 3; i < definitions.size(); ++i) {
    EXPECT_FALSE(definitions[i].code.empty());
    // The test takes a leading '!' as the mark of a reserved code.
    EXPECT_NE(definitions[i].code.front(), '!');
  }
  // What the definition window would show and store: the event row with its name and days,
  // the excluding event with its name, no algorithm, not protected.
  const Card weaning = CardsOf(ReportFile()).back();
  EXPECT_THAT(std::vector<Entry>(weaning.begin() + 1, weaning.end()),
              ElementsAreArray(
                  std::vector<Entry>{{report::kFieldReportName, kWeaning},
                                     {report::kFieldAlgorithm, report::kNo},
                                     {report::kFieldProtected, report::kNo},
                                     {report::kFieldEventCode, catalog::kEventBirth},
                                     {report::kFieldEventName, "Окрол"_cp},
                                     {report::kFieldEventDays, "45"},
                                     {report::kFieldExclusionCode, catalog::kEventLitterClosed},
                                     {report::kFieldExclusionName, "Отсадка"_cp}}));
}

TEST_F(StandardRemindersTest, LeavesOutWhatTheFileHasByNameOrByRule) {
  // Creates the report file with its three built-in reports before the farmer's own cards are
  // appended, as the expected names show.
  ASSERT_TRUE(use.PrepareDatabase(false, false, false));
  AddCardsTo(ReportFile(),
             {// the nest box renamed reminder with the farmer's own day count
              {{report::kFieldCode, "5"}, {report::kFieldReportName, kNestBox}},
              // the pregnancy check under another name
              {{report::kFieldCode, "6"},
               {report::kFieldReportName, "Моя проверка"_cp},
               {report::kFieldEventCode, catalog::kEventMating},
               {report::kFieldEventName, "Случка"_cp},
               {report::kFieldEventDays, " 14"},
               {report::kFieldExclusionCode, catalog::kEventBirth},
               {report::kFieldExclusionName, "Окрол"_cp}},
              // the same events with other days count as other reminders
              {{report::kFieldCode, "7"},
               {report::kFieldReportName, "Моя отсадка"_cp},
               {report::kFieldEventCode, catalog::kEventBirth},
               {report::kFieldEventDays, "60"},
               {report::kFieldExclusionCode, catalog::kEventLitterClosed}}});
  // Two are added. The nest box is present by name. The check is present by rule: mating plus 14
  // days, excluded by kindling, matches despite another name and the padded day count. Sixty days
  // after kindling is not the 45-day weaning rule, so kindling and weaning are appended after the
  // farmer's cards.
  EXPECT_EQ(reportry::AddStandardReminders(use), 2);
  EXPECT_THAT(Names(),
              ElementsAre("Возраст кроликов"_cp, "Контрольная случка"_cp, "Пары для случки"_cp,
                          kNestBox, "Моя проверка"_cp, "Моя отсадка"_cp, kKindling, kWeaning));
}

TEST_F(StandardRemindersTest, MakeTheDoesBreedingCalendar) {
  // Trace: the mating on 01.03.2015 gives the check 14 days later on 15.03.2015, the nest box 28
  // days later on 29.03.2015 and the kindling 31 days later on 01.04.2015. Weaning has no kindling
  // to count from yet.
  ASSERT_EQ(reportry::AddStandardReminders(use), 4);
  const std::string mated = "01.03.2015";
  Doe({{mated, catalog::kEventMating}});
  EXPECT_THAT(Reminders(kCheck, "05.03.2015"),
              ElementsAre("\"01.03.2015\" проверка сукрольности ->15.03.2015"));
  EXPECT_THAT(Reminders(kNestBox, "05.03.2015"),
              ElementsAre("\"01.03.2015\" гнездовой ящик ->29.03.2015"));
  EXPECT_THAT(Reminders(kKindling, "05.03.2015"),
              ElementsAre("\"01.03.2015\" ожидаемый окрол ->01.04.2015"));
  EXPECT_THAT(Reminders(kWeaning, "05.03.2015"), ElementsAre());

  // A kindling on 01.04.2015 excludes the three mating reminders and starts the weaning:
  // 01.04.2015 plus 45 days is 16.05.2015, with 29 days to the end of April and 16 into May.
  Doe({{mated, catalog::kEventMating}, {"01.04.2015", catalog::kEventBirth}});
  for (const std::string& name : {kCheck, kNestBox, kKindling}) {
    EXPECT_THAT(Reminders(name, "02.04.2015"), ElementsAre()) << Cp1251ToUtf8(name);
  }
  EXPECT_THAT(Reminders(kWeaning, "02.04.2015"),
              ElementsAre("\"01.04.2015\" отсадка крольчат ->16.05.2015"));

  // Recording the weaning on 16.05.2015 excludes the weaning reminder.
  Doe({{mated, catalog::kEventMating},
       {"01.04.2015", catalog::kEventBirth},
       {"16.05.2015", catalog::kEventLitterClosed}});
  EXPECT_THAT(Reminders(kWeaning, "17.05.2015"), ElementsAre());
}

TEST_F(StandardRemindersTest, TheListsCommandAddsAndSaysHowMany) {
  // The form needs a running Qt application before it is built.
  EnsureApplication();
  THeadVarItem clone{0, schema::kReportFile.base, 2012};
  TFormMain form(TQXListLayout::Full, TQXCopyRule::Addable,
                 [&clone](TQXPanel* host) { return new reportry::TMainView(host, clone); });
  // Adds the menu action, which runs AddStandardReminders on use and reports the outcome in a
  // message.
  reportry::AddRemindersCommand(form, use);
  auto* item = form.MenuEdit->findChild<QAction*>("MenuEditReminders");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(FromQString(item->text()), "Стандартные напоминания"_cp);
  // Every message is answered with Ok, so neither trigger waits.
  messages.AnswerAll(MessageKind::Ok, kAnswerOk);
  item->trigger();
  item->trigger();
  ASSERT_EQ(messages.requests().size(), 2u);
  // The first trigger adds four; the second finds them all present and says so. Each text is
  // framed by carriage returns.
  EXPECT_EQ(messages.requests()[0].text, "\rДобавлено отчетов-напоминаний: 4\r"_cp);
  EXPECT_EQ(messages.requests()[1].text, "\rВсе стандартные напоминания уже есть в списке\r"_cp);
  // Three built-in reports plus four reminders, so the second trigger wrote nothing.
  EXPECT_EQ(Definitions().size(), 7u);
}

}  // namespace
}  // namespace qx
