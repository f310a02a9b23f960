/*
 * Tests RunModuleAction, which for each module action loads that module's library from the host's
 * application folder, configures it with clone 0 from the host settings, runs its Alarm, Execute
 * and Retreat steps and then releases it. A HeldModule keeps its own reference to the same library
 * so its journal of calls can be read after the wrapper has unloaded it. LogCapture collects the
 * loader's lines, and ScriptedMessages fails the test on any message it did not expect. The data
 * path "refuse" or "throw" drives the recording library's refusing or failing run in the tests
 * that use it.
 */
#include "modules/ModuleRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "modules/ModuleTesting.h"
#include "platform/Cp1251.h"
#include "support/ScriptedMessages.h"

namespace qx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The line the wrapper logs when it loads the library, naming the full path; the count is fixed at
// 1 because each run loads through its wrapper only once.
std::string Loaded(const std::string& path) {
  return "QXDll: " + path + " загружен (1)"_cp;
}
// The line the wrapper logs on unload, carrying its load count before the unload; a wrapper with
// nothing loaded names only the file and logs 0.
std::string Unloaded(const std::string& name, int count) {
  return "QXDll: " + name + " выгружен ("_cp + std::to_string(count) + ")";
}

// The host's settings with the log going to the captured folder; every message the test does
// not expect fails it.
class ModuleRunTest : public ::testing::Test {
 protected:
  // pathLog points at the capture folder so that lines written by the library land where log.Lines
  // reads them; logLevel 20 comes back as LogLevelSet(20) in Configuration.
  ModuleHostSettings Settings(const std::string& folder, const std::string& data = "/data/") {
    ModuleHostSettings settings;
    settings.pathApp = folder;
    settings.pathData = data;
    settings.pathLog = log.Folder();
    settings.pathPrn = "/prn/";
    settings.logLevel = 20;
    return settings;
  }
  // What every run hands the library before its own setting, with the clone 0.
  std::vector<std::string> Configuration(const ModuleHostSettings& settings) const {
    // ElementsAreArray compares in order, so these steps must be listed in the order the run sends
    // them. AppIconDefine carries the address of settings.icon, so the same settings object has to
    // be passed to RunModuleAction.
    return {"CloneCreate=0",
            "LogPathSet(" + settings.pathLog + ")",
            "LogLevelSet(20)",
            "LogDefine",
            "LogEnable",
            "AppIconDefine(" + AddressText(&settings.icon) + ")",
            "PathAppSet(0," + settings.pathApp + ")",
            "PathDataSet(0," + settings.pathData + ")",
            "PrnPathSet(0," + settings.pathPrn + ")"};
  }

  LogCapture log;
  ScriptedMessages messages;
  // Declared after messages, so the handler is installed after the script exists and removed
  // before it is destroyed.
  ScopedMessageHandler install{messages};
};

// For every action the journal must show the configuration, the action's own setting if there is
// one, then the bracket and the release; the log must show one load and its unloads.
TEST_F(ModuleRunTest, EachActionConfiguresItsModuleRunsItAndReleasesItInOrder) {
  struct Case {
    ModuleAction action;
    std::string library;
    std::optional<std::string> setting;
  };
  // Lexicary serves two actions that differ only in the file name they set; Cages and
  // ExpensesAndIncome send no setting of their own.
  for (const Case& c :
       {Case{ModuleAction::Rabbits, "Herdary.so", "SamecSet(0,)"},
        Case{ModuleAction::Cages, "Cagery.so", std::nullopt},
        Case{ModuleAction::ReportDefinitions, "Reportry.so", "FileNameSet(0,Otch)"},
        Case{ModuleAction::EventsCatalog, "Lexicary.so", "FileNameSet(0,Sob)"},
        Case{ModuleAction::VaccinationsCatalog, "Lexicary.so", "FileNameSet(0,Vacsina)"},
        Case{ModuleAction::ExpensesAndIncome, "Ledgery.so", std::nullopt}}) {
    SCOPED_TRACE(c.library);
    const ModuleHostSettings settings = Settings(RecordingDir("full/"));
    const std::string path = settings.pathApp + c.library;
    // The capture accumulates across iterations, so only the lines written after this index are
    // compared below.
    const std::size_t before = log.Lines().size();
    {
      // Scoped so that the test's own reference is dropped at the brace, leaving InMemory to show
      // whether the run released the library.
      HeldModule held(path);
      EXPECT_TRUE(RunModuleAction(c.action, settings));
      std::vector<std::string> expected = Configuration(settings);
      if (c.setting) expected.push_back(*c.setting);
      for (const char* step :
           {"Alarm(0)", "Execute(0)", "Retreat(0)", "LogDisable", "CloneFree(0)"})
        expected.push_back(step);
      EXPECT_THAT(held.Journal(), ElementsAreArray(expected));
    }
    EXPECT_FALSE(InMemory(path));
    const std::vector<std::string> lines = log.Lines();
    // Four lines: the first candidate tried, which is found; the load with count 1; the unload
    // with count 1; and the destroyed wrapper's unload, naming only the file with count 0.
    EXPECT_THAT(
        std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
        ElementsAre("QXDll: " + path, Loaded(path), Unloaded(path, 1), Unloaded(c.library, 0)));
  }
  // Each module wrote its start and stop lines into the host's log folder.
  EXPECT_EQ(log.Lines("TestModule: ").size(), 12u);
}

// A missing library logs all four candidates and the failed load, then shows the message, which is
// answered with Cancel; RunModuleAction still returns true.
TEST_F(ModuleRunTest, MissingLibraryShowsItsMessageAndNothingElseHappens) {
  TempDir empty;
  messages.Expect(kAnswerCancel)
      .Kind(MessageKind::Cancel)
      .Caption("Внимание!"_cp)
      .TextContains("Необходим модуль \"Ledgery.so\"."_cp)
      .Buttons({"Отмена"_cp});
  EXPECT_TRUE(RunModuleAction(ModuleAction::ExpensesAndIncome, Settings(empty.Path())));
  const std::string p = empty.Path();
  EXPECT_THAT(
      log.Lines(),
      ElementsAre("QXDll: " + p + "Ledgery.so", "QXDll: " + p + "Ledgery/Ledgery.so",
                  "QXDll: " + p + "Dll/Ledgery.so", "QXDll: " + p + "Dll/Ledgery/Ledgery.so",
                  "QXDll: Ledgery.so НЕ загружен"_cp, Unloaded("Ledgery.so", 0)));
}

// The no-alarm variant lacks Alarm, so configuration is followed directly by LogDisable and
// CloneFree, and nothing is shown.
TEST_F(ModuleRunTest, LibraryWithoutAlarmIsConfiguredAndUnloadedWithoutShowingAnything) {
  const ModuleHostSettings settings = Settings(RecordingDir("no-alarm/"));
  HeldModule held(settings.pathApp + "Cagery.so");
  EXPECT_TRUE(RunModuleAction(ModuleAction::Cages, settings));
  std::vector<std::string> expected = Configuration(settings);
  expected.push_back("LogDisable");
  expected.push_back("CloneFree(0)");
  EXPECT_THAT(held.Journal(), ElementsAreArray(expected));
  EXPECT_TRUE(messages.requests().empty());
}

// Alarm is called and refuses, so Execute and Retreat are never sent, while the log is still
// disabled and the clone freed.
TEST_F(ModuleRunTest, RefusedAlarmSkipsTheWindowAndRetreat) {
  const ModuleHostSettings settings = Settings(RecordingDir("full/"), "refuse");
  HeldModule held(settings.pathApp + "Cagery.so");
  EXPECT_TRUE(RunModuleAction(ModuleAction::Cages, settings));
  std::vector<std::string> expected = Configuration(settings);
  for (const char* step : {"Alarm(0)", "LogDisable", "CloneFree(0)"}) expected.push_back(step);
  EXPECT_THAT(held.Journal(), ElementsAreArray(expected));
}

// RunModuleAction answers false, yet Retreat, LogDisable and CloneFree are all journaled and the
// library leaves memory with the usual log lines.
TEST_F(ModuleRunTest, ErrorInTheWindowStillReleasesEverythingAndSkipsTheFollowUp) {
  const ModuleHostSettings settings = Settings(RecordingDir("full/"), "throw");
  const std::string path = settings.pathApp + "Reportry.so";
  {
    HeldModule held(path);
    EXPECT_FALSE(RunModuleAction(ModuleAction::ReportDefinitions, settings));
    std::vector<std::string> expected = Configuration(settings);
    for (const char* step : {"FileNameSet(0,Otch)", "Alarm(0)", "Execute(0)", "Retreat(0)",
                             "LogDisable", "CloneFree(0)"}) {
      expected.push_back(step);
    }
    EXPECT_THAT(held.Journal(), ElementsAreArray(expected));
  }
  EXPECT_FALSE(InMemory(path));
  EXPECT_THAT(log.Lines(), ElementsAre("QXDll: " + path, Loaded(path), Unloaded(path, 1),
                                       Unloaded("Reportry.so", 0)));
}

}  // namespace
}  // namespace qx
