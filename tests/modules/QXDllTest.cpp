/*
 * Tests the per-module wrappers built on TQXDll: their four candidate paths, the message for a
 * missing library, the per-wrapper load count with its log lines, clone numbers, and how each
 * argument shape reaches the library. Recording libraries found through RecordingDir journal every
 * call they receive. HeldModule keeps a reference of the test's own, so a journal stays readable
 * after a wrapper has unloaded. Each test sees the wrappers' log through LogCapture, and answers
 * or rejects their messages through ScriptedMessages.
 */
#include "modules/QXDll.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QIcon>
#include <functional>

#include "modules/LordDll.h"
#include "modules/ModuleTesting.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "support/ScriptedMessages.h"

namespace qx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The recording variant most tests load, with Cagery, Herdary, Lexicary and Reportry in the folder
// itself.
const std::string kFull = RecordingDir("full/");

// The missing-module message text, with \r separating its lines and the library's file name in
// quotes.
std::string NeededText(const std::string& file) {
  return "\rВыполнение невозможно!\rНеобходим модуль \""_cp + file +
         "\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp;
}

// Unlike the ModuleRunTest helper, the count varies here: nested loads log 1, then 2.
std::string Loaded(const std::string& path, int count) {
  return "QXDll: " + path + " загружен ("_cp + std::to_string(count) + ")";
}
std::string Unloaded(const std::string& name, int count) {
  return "QXDll: " + name + " выгружен ("_cp + std::to_string(count) + ")";
}

// Every test sees what the wrappers write to the log, and fails on any message it does not
// expect.
class QXDllTest : public ::testing::Test {
 protected:
  LogCapture log;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
};

// Each wrapper tries the folder, a subfolder named after the module, Dll/, and Dll/ plus that
// subfolder, in that order; before any load its count is 0 and its clone -1.
TEST_F(QXDllTest, ModuleWrappersTryFourPlacesAndNameTheirFile) {
  struct Case {
    std::function<std::unique_ptr<TLordDll>(const std::string&)> make;
    std::string name;
  };
  const std::vector<Case> cases = {
      {[](const std::string& p) { return std::make_unique<TDllHerdary>(p); }, "Herdary"},
      {[](const std::string& p) { return std::make_unique<TDllCagery>(p); }, "Cagery"},
      {[](const std::string& p) { return std::make_unique<TDllLexicary>(p); }, "Lexicary"},
      {[](const std::string& p) { return std::make_unique<TDllReportry>(p); }, "Reportry"},
      {[](const std::string& p) { return std::make_unique<TDllLedgery>(p); }, "Ledgery"},
  };
  for (const Case& c : cases) {
    // Nothing is loaded here, so the folder need not exist.
    const auto dll = c.make("/farm/Rabbit/");
    const std::string file = c.name + ".so";
    EXPECT_THAT(dll->Candidates(),
                ElementsAre("/farm/Rabbit/" + file, "/farm/Rabbit/" + c.name + "/" + file,
                            "/farm/Rabbit/Dll/" + file, "/farm/Rabbit/Dll/" + c.name + "/" + file));
    EXPECT_EQ(dll->MsgText(), NeededText(file));
    EXPECT_EQ(dll->MsgCaption(), "Внимание!"_cp);
    EXPECT_EQ(dll->MsgButton(), "Отмена"_cp);
    EXPECT_EQ(dll->LoadCount(), 0);
    EXPECT_EQ(dll->CloneId(), -1);
  }
}

// The fourth variant keeps Cagery only in Dll/Cagery/, so three misses are logged before the hit;
// LoadedFile is the bare file name, and the first clone is 0.
TEST_F(QXDllTest, FourthCandidateIsFoundAfterThreeLoggedMisses) {
  const std::string folder = RecordingDir("fourth/");
  TDllCagery dll(folder);
  ASSERT_TRUE(dll.Load());
  const std::string fourth = folder + "Dll/Cagery/Cagery.so";
  EXPECT_EQ(dll.LoadedPath(), fourth);
  EXPECT_EQ(dll.LoadedFile(), "Cagery.so");
  EXPECT_EQ(dll.CloneId(), 0);
  EXPECT_THAT(
      log.Lines(),
      ElementsAre("QXDll: " + folder + "Cagery.so", "QXDll: " + folder + "Cagery/Cagery.so",
                  "QXDll: " + folder + "Dll/Cagery.so", "QXDll: " + fourth, Loaded(fourth, 1)));
}

// A second Load only raises the count, logging 2. Unload logs the count before lowering it, 2 and
// then 1, and the library leaves memory only when the count reaches 0, which also clears
// LoadedPath and LoadedFile.
TEST_F(QXDllTest, NestedLoadsOnlyCountAndTheLastUnloadReleases) {
  const std::string path = kFull + "Cagery.so";
  TDllCagery dll(kFull);
  ASSERT_TRUE(dll.Load());
  ASSERT_TRUE(dll.Load());
  EXPECT_EQ(dll.LoadCount(), 2);
  dll.Unload();
  EXPECT_EQ(dll.LoadCount(), 1);
  EXPECT_TRUE(dll.IsLoaded());
  EXPECT_TRUE(InMemory(path));
  dll.Unload();
  EXPECT_EQ(dll.LoadCount(), 0);
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_FALSE(InMemory(path));
  EXPECT_EQ(dll.LoadedPath(), "");
  EXPECT_EQ(dll.LoadedFile(), "");
  EXPECT_THAT(log.Lines(), ElementsAre("QXDll: " + path, Loaded(path, 1), Loaded(path, 2),
                                       Unloaded(path, 2), Unloaded(path, 1)));
}

// With nothing loaded, Unload only logs its file name with count 0; a bare TQXDll has no file name
// and logs "?".
TEST_F(QXDllTest, UnloadOnANeverLoadedWrapperOnlyWritesItsName) {
  TDllCagery dll("/nowhere/");
  dll.Unload();
  EXPECT_EQ(dll.LoadCount(), 0);
  TQXDll bare;
  bare.Unload();
  EXPECT_THAT(log.Lines(), ElementsAre(Unloaded("Cagery.so", 0), Unloaded("?", 0)));
}

// Three loads are released by the destructor alone; the final log line carries count 1, not 3.
TEST_F(QXDllTest, DestroyReleasesALibraryLoadedThreeTimesAtOnce) {
  const std::string path = kFull + "Cagery.so";
  {
    TDllCagery dll(kFull);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dll.Load());
  }
  EXPECT_FALSE(InMemory(path));
  EXPECT_EQ(log.Lines().back(), Unloaded(path, 1));
}

// Load shows the message, which is answered with Cancel, while LoadQuiet shows none; the message
// is expected only on the first pass, so any message from LoadQuiet would fail the test. Both
// passes log the same six lines, so the expected list is one pass doubled.
TEST_F(QXDllTest, LibraryFoundNowhereIsReportedUnlessQuiet) {
  TempDir empty;
  for (const bool show : {true, false}) {
    if (show) {
      messages.Expect(kAnswerCancel)
          .Kind(MessageKind::Cancel)
          .Caption("Внимание!"_cp)
          .Text(NeededText("Lexicary.so"))
          .Buttons({"Отмена"_cp});
    }
    TDllLexicary dll(empty.Path());
    EXPECT_FALSE(show ? dll.Load() : dll.LoadQuiet());
    EXPECT_EQ(dll.LoadCount(), 0);
    EXPECT_FALSE(dll.IsLoaded());
  }
  const std::string& p = empty.Path();
  std::vector<std::string> once = {
      "QXDll: " + p + "Lexicary.so", "QXDll: " + p + "Lexicary/Lexicary.so",
      "QXDll: " + p + "Dll/Lexicary.so", "QXDll: " + p + "Dll/Lexicary/Lexicary.so"};
  once.push_back("QXDll: Lexicary.so НЕ загружен"_cp);
  // Each pass's wrapper is destroyed at the end of its iteration, writing this line.
  once.push_back(Unloaded("Lexicary.so", 0));  // freeing the wrapper
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_THAT(log.Lines(), ElementsAreArray(twice));
}

// A wrapper with no candidates shows the general text, which names no file, and logs "?" as the
// library not loaded.
TEST_F(QXDllTest, WrapperWithoutCandidatesShowsTheGeneralMessage) {
  messages.Expect(kAnswerCancel)
      .Caption("Внимание!"_cp)
      .Text("\rВыполнение невозможно!\r\rНеобходим соответствующий Dll-модуль.\r"_cp);
  TQXDll dll;
  EXPECT_FALSE(dll.Load());
  EXPECT_THAT(log.Lines(), ElementsAre("QXDll: ? НЕ загружен"_cp));
}

// With nothing loaded, every call answers its neutral value: false, the given default, an empty
// version, and the in-out code untouched. The setters neither reach a library nor log.
TEST_F(QXDllTest, EveryCallIsSkippedWhileNothingIsLoaded) {
  TDllLexicary dll("/nowhere/");
  std::string code = "12";
  EXPECT_FALSE(dll.Alarm());
  EXPECT_FALSE(dll.Execute());
  EXPECT_FALSE(dll.ExecuteCard(code));
  EXPECT_FALSE(dll.ExecuteProf(code));
  EXPECT_EQ(code, "12");
  EXPECT_EQ(dll.FindNameOfProf("5", "default"), "default");
  EXPECT_EQ(dll.VersionYYYYMMDD(), "");
  EXPECT_FALSE(dll.HasEntry("Alarm"));
  dll.LogPathSet("/log/");
  dll.FileNameSet(schema::kEventsFile.base);
  EXPECT_TRUE(log.Lines().empty());
}

// Path, file, date and print setters and the bracket calls carry the clone, 0, as their first
// argument. The log calls, AppIconDefine and VersionYYYYMMDD are journaled without a clone.
TEST_F(QXDllTest, EveryArgumentShapeReachesTheLibraryWithTheCloneFirst) {
  const std::string path = kFull + "Herdary.so";
  HeldModule held(path);
  const QIcon icon;
  {
    // Scoped so that the wrapper's CloneFree and unload are journaled and logged before the checks
    // below.
    TDllHerdary dll(kFull);
    ASSERT_TRUE(dll.Load());
    EXPECT_TRUE(dll.HasEntry("SamecSet"));
    dll.LogPathSet(log.Folder());
    dll.LogLevelSet(7);
    dll.LogDefine();
    dll.LogEnable();
    dll.AppIconDefine(icon);
    dll.PathAppSet("/app/");
    dll.PathDataSet("/data/");
    dll.PathSystemSet("/system/");
    dll.PathARusSet("/arus/");
    dll.PathSysDllSet("/sysdll/");
    dll.FileNameSet(schema::kRabbitFile.base);
    dll.YearSet(2013);
    dll.MonthSet(4);
    dll.PrnAppSet("/bin/print");
    dll.PrnPathSet("/print/");
    dll.SamecSet("Ж"_cp);
    EXPECT_TRUE(dll.Alarm());
    EXPECT_TRUE(dll.Execute());
    EXPECT_TRUE(dll.Prepare());
    EXPECT_TRUE(dll.Retreat());
    EXPECT_EQ(dll.VersionYYYYMMDD(), "20151123");
    dll.LogDisable();
  }
  EXPECT_THAT(
      held.Journal(),
      ElementsAre("CloneCreate=0", "LogPathSet(" + log.Folder() + ")", "LogLevelSet(7)",
                  "LogDefine", "LogEnable", "AppIconDefine(" + AddressText(&icon) + ")",
                  "PathAppSet(0,/app/)", "PathDataSet(0,/data/)", "PathSystemSet(0,/system/)",
                  "PathARusSet(0,/arus/)", "PathSysDllSet(0,/sysdll/)",
                  "FileNameSet(0," + std::string(schema::kRabbitFile.base) + ")", "YearSet(0,2013)",
                  "MonthSet(0,4)", "PrnAppSet(0,/bin/print)", "PrnPathSet(0,/print/)",
                  "SamecSet(0,"_cp + std::string("Ж"_cp) + ")", "Alarm(0)", "Execute(0)",
                  "Prepare(0)", "Retreat(0)", "VersionYYYYMMDD", "LogDisable", "CloneFree(0)"));
  // The library wrote to the folder it was given, through its own copy of the log.
  EXPECT_THAT(log.Lines("TestModule: "), ElementsAre("LogEnable", "LogDisable"));
  // Freeing the wrapper unloaded it.
  EXPECT_THAT(log.Lines(), ElementsAre("QXDll: " + path, Loaded(path, 1), Unloaded(path, 1)));
}

// ExecuteCard sends the value cut to 1023 bytes with capacity 1023, and replaces it with the reply
// only when the call answers true. For a1500, the reply "ExecuteCard:" plus 1500 a's is 1512 bytes
// and comes back cut to 1023.
TEST_F(QXDllTest, InOutValueIsReplacedOnlyWhenTheCallAnswersTrue) {
  HeldModule held(kFull + "Cagery.so");
  TDllCagery dll(kFull);
  ASSERT_TRUE(dll.Load());
  const std::string a1500(1500, 'a');
  struct Case {
    std::string in;
    bool answer;
    std::string out;
    std::string journal;  // what the library received: the value cut to 1023, and 1023
  };
  for (const Case& c : {
           Case{"12", true, "ExecuteCard:12", "ExecuteCard(0,in=12/1023)"},
           Case{"", true, "ExecuteCard:", "ExecuteCard(0,in=/1023)"},
           Case{"cancel", false, "cancel", "ExecuteCard(0,in=cancel/1023)"},
           Case{"long", true, std::string(1023, 'x'), "ExecuteCard(0,in=long/1023)"},
           Case{a1500, true, ("ExecuteCard:" + a1500).substr(0, 1023),
                "ExecuteCard(0,in=" + a1500.substr(0, 1023) + "/1023)"},
       }) {
    std::string value = c.in;
    EXPECT_EQ(dll.ExecuteCard(value), c.answer) << c.in;
    EXPECT_EQ(value, c.out) << c.in;
    EXPECT_EQ(held.Journal().back(), c.journal);
  }
}

// A never-loaded wrapper returns the default without touching the library. A loaded one sends the
// default as the in-out value and keeps it when the code is not found. FindNicknameOfK goes
// through FindValueOfKField with the nickname field.
TEST_F(QXDllTest, LookUpsStartFromTheDefaultAndKeepItWhenNothingIsFound) {
  struct Case {
    std::string library;
    std::function<std::string(const std::string& folder)> lookUp;
    std::string result;
    std::string journal;
  };
  // In the first case nothing is loaded, so the held library's journal stays empty, without even a
  // CloneCreate.
  const std::vector<Case> cases = {
      {"Cagery.so", [](auto& f) { return TDllCagery(f).FindNameOfK("7", "dflt"); }, "dflt", ""},
      {"Cagery.so",
       [](auto& f) {
         TDllCagery dll(f);
         dll.Load();
         return dll.FindNameOfK("7", "dflt");
       },
       "FindNameOfK:7", "FindNameOfK(0,7,in=dflt/1023)"},
      {"Cagery.so",
       [](auto& f) {
         TDllCagery dll(f);
         dll.Load();
         return dll.FindNameOfK("none", "dflt");
       },
       "dflt", "FindNameOfK(0,none,in=dflt/1023)"},
      {"Herdary.so",
       [](auto& f) {
         TDllHerdary dll(f);
         dll.Load();
         return dll.FindNicknameOfK("9", "");
       },
       "FindValueOfKField:" + std::string(schema::rabbit::kFieldNickname) + ":9",
       "FindValueOfKField(0,9," + std::string(schema::rabbit::kFieldNickname) + ",in=/1023)"},
      {"Herdary.so",
       [](auto& f) {
         TDllHerdary dll(f);
         dll.Load();
         return dll.FindNicknameOfK("none", "none");
       },
       "none",
       "FindValueOfKField(0,none," + std::string(schema::rabbit::kFieldNickname) +
           ",in=none/1023)"},
      {"Lexicary.so",
       [](auto& f) {
         TDllLexicary dll(f);
         dll.Load();
         const std::string name = dll.FindNameOfProf("5", "");
         // Only the second look-up is checked against the journal, as the last call before
         // CloneFree.
         return name + "|" + dll.FindPrizOfProf("5", "");
       },
       "FindNameOfProf:5|FindPrizOfProf:5", "FindPrizOfProf(0,5,in=/1023)"},
  };
  for (const Case& c : cases) {
    HeldModule held(kFull + c.library);
    EXPECT_EQ(c.lookUp(kFull), c.result);
    const std::vector<std::string> journal = held.Journal();
    if (c.journal.empty()) {
      EXPECT_THAT(journal, ElementsAre()) << c.result;
    } else {
      ASSERT_GE(journal.size(), 2u);
      // Each lambda destroys its wrapper, so CloneFree is always last in the journal.
      EXPECT_EQ(journal[journal.size() - 2], c.journal);  // the call before CloneFree
    }
  }
}

// The old-names variant exports PathLogSet and ApplicationDefineIcon instead, and the wrapper
// falls back to them; HasEntry reports the new name as absent.
TEST_F(QXDllTest, LibraryWithTheOlderNamesStillGetsTheLogFolderAndTheIcon) {
  const std::string folder = RecordingDir("old-names/");
  HeldModule held(folder + "Cagery.so");
  const QIcon icon;
  TDllCagery dll(folder);
  ASSERT_TRUE(dll.Load());
  EXPECT_FALSE(dll.HasEntry("LogPathSet"));
  dll.LogPathSet(log.Folder());
  dll.AppIconDefine(icon);
  dll.LogDefine();
  dll.LogEnable();
  EXPECT_THAT(held.Journal(), ElementsAre("CloneCreate=0", "PathLogSet(" + log.Folder() + ")",
                                          "ApplicationDefineIcon(" + AddressText(&icon) + ")",
                                          "LogDefine", "LogEnable"));
  EXPECT_THAT(log.Lines("TestModule: "), ElementsAre("LogEnable"));
  // Disabled only after the check, so the library's log shows LogEnable alone.
  dll.LogDisable();
}

// Two wrappers on one file share one loaded copy but get clones 0 and 1. Each logs its own load
// with count 1. After the first unload the second still answers, and only the second unload takes
// the library out of memory.
TEST_F(QXDllTest, TwoWrappersShareOneLibraryWithTheirOwnClones) {
  const std::string path = kFull + "Cagery.so";
  TDllCagery first(kFull);
  TDllCagery second(kFull);
  ASSERT_TRUE(first.Load());
  ASSERT_TRUE(second.Load());
  EXPECT_EQ(first.CloneId(), 0);
  EXPECT_EQ(second.CloneId(), 1);
  first.Unload();
  EXPECT_TRUE(InMemory(path));
  EXPECT_EQ(second.FindNameOfK("3", ""), "FindNameOfK:3");
  second.Unload();
  EXPECT_FALSE(InMemory(path));
  EXPECT_THAT(log.Lines(), ElementsAre("QXDll: " + path, Loaded(path, 1), "QXDll: " + path,
                                       Loaded(path, 1), Unloaded(path, 1), Unloaded(path, 1)));
}

}  // namespace
}  // namespace qx
