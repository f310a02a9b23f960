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
#include "schema/CardFiles.h"
#include "schema/ReportCard.h"
#include "services/QXLog.h"
#include "support/CardFiles.h"
#include "support/ExpectedCardFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;
using qx::CardsOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
namespace fs = std::filesystem;
namespace schema = qx::schema;
namespace report = qx::schema::report;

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
  std::string DataFile(const schema::TCardFile& file) const {
    return DataFolder() + file.FileName();
  }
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

  EXPECT_THAT(CardsOf(DataFile(schema::kEventsFile)),
              ElementsAreArray(qx::expected::ReservedEvents()));
  EXPECT_THAT(CardsOf(DataFile(schema::kReportFile)),
              ElementsAreArray(qx::expected::BuiltInReports()));
  std::vector<std::string> lines;
  for (const report::TBuiltInReport& builtIn : report::kBuiltInReports) {
    lines.push_back(std::string(builtIn.name) + " - № "_cp + builtIn.code);
  }
  EXPECT_THAT(Lines(form.ListBoxOtch), ElementsAreArray(lines));
  // Only the files with reserved entries are made at start.
  EXPECT_FALSE(fs::exists(DataFile(schema::kVaccinationsFile)));
  EXPECT_FALSE(fs::exists(DataFile(schema::kRabbitFile)));
}

TEST_F(FirstStartTest, LaterStartsLeaveTheFilesAsTheUserMadeThem) {
  Install("Lexicary");
  Install("Reportry");
  {
    TForm1 form;
    Start(form);
  }
  // The user adds a report; the built-in ones are not written again.
  qx::AddCardsTo(DataFile(schema::kReportFile),
                 {{{report::kFieldCode, "1"}, {report::kFieldReportName, "Прививки"_cp}}});
  const std::string events = qx::FileBytes(DataFile(schema::kEventsFile));

  TForm1 form;
  Start(form);
  EXPECT_EQ(Lines(form.ListBoxOtch).size(), 4u);
  EXPECT_EQ(Lines(form.ListBoxOtch).back(), "Прививки - № 1"_cp);
  EXPECT_EQ(qx::FileBytes(DataFile(schema::kEventsFile)), events);
}

TEST_F(FirstStartTest, MissingModulesLeaveTheirFilesMissingWithoutAMessage) {
  TForm1 form;
  Start(form);
  EXPECT_FALSE(fs::exists(DataFile(schema::kEventsFile)));
  EXPECT_FALSE(fs::exists(DataFile(schema::kReportFile)));
  EXPECT_THAT(Lines(form.ListBoxOtch), IsEmpty());
}

}  // namespace
}  // namespace rabbit
