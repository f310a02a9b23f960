// The program's first start on a fresh data folder, with the real module libraries of the stage
// tree in its program folder: the catalogs module creates the events catalog with its reserved
// events, the report definitions module the built-in reports, and the main window lists those.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StartUp.h"
#include "TForm1.h"
#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Every card of a card file after its field dictionary.
std::vector<qx::Card> CardsOf(const std::string& path) {
  qx::TQXBase base;
  base.SetFileName(path);
  if (!base.BaseOpen()) return {};
  std::vector<qx::Card> cards = qx::WalkCards(base).cards;
  base.BaseClose();
  if (!cards.empty()) cards.erase(cards.begin());
  return cards;
}

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int row = 0; row < list->count(); ++row) {
    lines.push_back(qx::FromQString(list->item(row)->text()));
  }
  return lines;
}

// The program is <temp>/X/Rabbit/Rabbit, so its data folder is <temp>/X/Rabbit/Data/.
class FirstStartTest : public ::testing::Test {
 protected:
  FirstStartTest() {
    qx::EnsureApplication();  // before the main window
    fs::create_directories(ProgramFolder());
    Paths() = RabbitPaths{};
  }
  ~FirstStartTest() override {
    while (qx::LogEnableCount() > 0) qx::LogOff();
    Paths() = RabbitPaths{};
  }

  std::string ProgramFolder() const { return dir.Path() + "X/Rabbit/"; }
  std::string DataFolder() const { return ProgramFolder() + "Data/"; }
  // Puts a copy of the stage tree's module library into the program folder.
  void Install(const std::string& module) const {
    fs::copy_file(std::string(RABBIT_STAGE_DIR) + module + ".so", ProgramFolder() + module + ".so");
  }

  // Starts the program (the title window's wait ended by a key) and fills its main window.
  void Start(TForm1& form) const {
    qx::WindowScript script;
    script.OnShow("TFormTitul", [](qx::ShownWindow& window) { window.Key(Qt::Key_Space); });
    StartUp startUp({}, ProgramFolder() + "Rabbit", dir.Path());
    ASSERT_TRUE(startUp.Run([&form] { form.RefillReportList(); }));
    qx::LogOff();
  }

  qx::TempDir dir;
  qx::ScriptedMessages messages;  // fails on any message
  qx::ScopedMessageHandler install{messages};
};

TEST_F(FirstStartTest, ModulesCreateTheReservedEventsAndTheBuiltInReports) {
  Install("Lexicary");
  Install("Reportry");
  TForm1 form;
  Start(form);

  const auto event = [](const char* code, const char* name, const char* kind) {
    return qx::Card{{"К"_cp, code}, {"НАЗ"_cp, name}, {"ПРМ"_cp, kind}, {"СПОТЧ"_cp, "T"}};
  };
  EXPECT_THAT(
      CardsOf(DataFolder() + "Sob.QXB"),
      ElementsAre(event("!0", "Окрол"_cp, "0"), event("!1", "Отсадка"_cp, "0"),
                  event("!2", "Случка"_cp, "2"), event("!9", "Контрольная случка"_cp, "0")));
  const auto report = [](const char* code, const char* name) {
    return qx::Card{{"К"_cp, code}, {"ФМ"_cp, name}, {"АЛГ"_cp, "T"}, {"СПОТЧ"_cp, "T"}};
  };
  EXPECT_THAT(CardsOf(DataFolder() + "Otch.QXB"), ElementsAre(report("!6", "Возраст кроликов"_cp),
                                                              report("!7", "Контрольная случка"_cp),
                                                              report("!8", "Пары для случки"_cp)));
  EXPECT_THAT(Lines(form.ListBoxOtch),
              ElementsAre("Возраст кроликов - № !6"_cp, "Контрольная случка - № !7"_cp,
                          "Пары для случки - № !8"_cp));
  // Only the files with reserved entries are made at start.
  EXPECT_FALSE(fs::exists(DataFolder() + "Vacsina.QXB"));
  EXPECT_FALSE(fs::exists(DataFolder() + "Rabbit.QXB"));
}

TEST_F(FirstStartTest, LaterStartsLeaveTheFilesAsTheUserMadeThem) {
  Install("Lexicary");
  Install("Reportry");
  {
    TForm1 form;
    Start(form);
  }
  // The user adds a report; the built-in ones are not written again.
  qx::TQXBase base;
  base.SetFileName(DataFolder() + "Otch.QXB");
  ASSERT_TRUE(base.BaseOpen());
  ASSERT_TRUE(qx::AddTo(base, {{"К"_cp, "1"}, {"ФМ"_cp, "Прививки"_cp}}));
  ASSERT_TRUE(base.BaseClose());
  const std::string events = qx::FileBytes(DataFolder() + "Sob.QXB");

  TForm1 form;
  Start(form);
  EXPECT_EQ(Lines(form.ListBoxOtch).size(), 4u);
  EXPECT_EQ(Lines(form.ListBoxOtch).back(), "Прививки - № 1"_cp);
  EXPECT_EQ(qx::FileBytes(DataFolder() + "Sob.QXB"), events);
}

TEST_F(FirstStartTest, MissingModulesLeaveTheirFilesMissingWithoutAMessage) {
  TForm1 form;
  Start(form);
  EXPECT_FALSE(fs::exists(DataFolder() + "Sob.QXB"));
  EXPECT_FALSE(fs::exists(DataFolder() + "Otch.QXB"));
  EXPECT_THAT(Lines(form.ListBoxOtch), IsEmpty());
}

}  // namespace
}  // namespace rabbit
