// The library side of the module contract, driven as the host drives it: clones, the log, the
// Alarm/Retreat brackets with the use object and the sibling libraries, unloading, exports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QIcon>
#include <QWidget>

#include "modules/FrameworkModules.h"
#include "modules/LordDll.h"
#include "modules/ModuleTesting.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "support/ScriptedMessages.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::StartsWith;

class ModuleLibraryTest : public ::testing::Test {
 protected:
  // The host's part before the first bracket.
  void SetUpAsHost(TLordDll& dll, int32_t level) {
    // `ASSERT_TRUE` in a void helper leaves only this helper on failure, so the calling test goes
    // on and its later expectations report the fault.
    ASSERT_TRUE(dll.Load());
    // The host's settings go to the module in one call: the log folder and level, the address of
    // the fixture's icon, and the one temporary folder as both application and data path.
    // SiblingTest later checks that the siblings get a different icon address than this one.
    EngageModule(dll, {.logPath = log.Folder(),
                       .logLevel = level,
                       .icon = &icon,
                       .pathApp = folder.Path(),
                       .pathData = folder.Path()});
  }

  LogCapture log;
  ModuleFolder folder;
  // Each test gets its own log capture, module folder and message script. `install` is declared
  // after `messages`, so it is built from an already constructed script and is destroyed before
  // it.
  ScriptedMessages messages;  // fails on any message of the test program itself
  ScopedMessageHandler install{messages};
  const QIcon icon;
};

// What the test library's list window wrote: the window's line and the siblings' answers.
std::vector<std::string> ListLines(const std::vector<std::string>& lines) {
  // Lines are kept in log order. The four prefixes begin with different letters, so no line can be
  // pushed twice.
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    for (const char* start : {"List(", "Cagery=", "Herdary=", "Lexicary="}) {
      if (line.starts_with(start)) found.push_back(line);
    }
  }
  return found;
}

// A module's log lines without those of the storage engine ("QXB...").
std::vector<std::string> ModuleLines(const LogCapture& log, const std::string& module) {
  // `erase_if` drops only lines starting with "QXB". The loader's "QXDll: ..." lines differ at the
  // third letter and stay, so the sibling load and unload lines take part in the comparisons.
  std::vector<std::string> lines = log.Lines(module + ": ");
  std::erase_if(lines, [](const std::string& line) { return line.starts_with("QXB"); });
  return lines;
}

std::string Loaded(const std::string& path) {
  // The expected load line for a library at `path`. The `_cp` text is compared in the same code
  // page the log is read in.
  return "QXDll: " + path + " загружен (1)"_cp;
}
// Unload, then freeing the wrapper, which unloads once more and names the file alone.
std::vector<std::string> Released(const std::string& folder, const std::string& name) {
  // The order matters because callers append these lines to a sequence checked with
  // `ElementsAreArray`: first the line with folder and name, then the line with the bare file
  // name.
  return {"QXDll: " + folder + name + ".so выгружен (1)"_cp,
          "QXDll: " + name + ".so выгружен (0)"_cp};
}

// Clone numbers come from the top of the used range. Freeing the top number makes it the next one
// handed out. Freeing a lower number does not, as the trace 0,1,2 → free 2 → 2 → free 0 → 3 shows.
TEST_F(ModuleLibraryTest, ClonesAreNumberedFromTheTopAndKeepTheirOwnSettings) {
  folder.AddFramework("Lexicary");
  ModuleEntries entries(folder.Library("Lexicary"));
  auto* fileNameGet = entries.Find(entry::kFileNameGet);
  ASSERT_NE(fileNameGet, nullptr);
  // The buffer is prefilled with "in", so a call that writes nothing is seen as "in" instead of an
  // empty string.
  const auto fileName = [&](int32_t clone) {
    OutBuffer buffer("in", entry::kValueCapacity);
    fileNameGet(clone, buffer.bytes.data(), &buffer.length);
    return buffer.Value();
  };

  auto first = std::make_unique<TDllLexicary>(folder.Path());
  auto second = std::make_unique<TDllLexicary>(folder.Path());
  auto third = std::make_unique<TDllLexicary>(folder.Path());
  // All three wrappers load the same library file, so they share one numbering and get 0, 1 and 2
  // in construction order.
  for (auto* dll : {first.get(), second.get(), third.get()}) ASSERT_TRUE(dll->Load());
  EXPECT_EQ(first->CloneId(), 0);
  EXPECT_EQ(second->CloneId(), 1);
  EXPECT_EQ(third->CloneId(), 2);
  const std::string events = schema::kEventsFile.base;  // the module's default
  // Only clone 0's file name changes. Clone 1 must still report the module's default afterwards.
  first->FileNameSet(schema::kVaccinationsFile.base);
  EXPECT_EQ(fileName(0), schema::kVaccinationsFile.base);
  EXPECT_EQ(fileName(1), events);  // untouched by the other caller

  third.reset();  // frees clone 2, the top
  auto fourth = std::make_unique<TDllLexicary>(folder.Path());
  ASSERT_TRUE(fourth->Load());
  EXPECT_EQ(fourth->CloneId(), 2);
  // Clone 0 is freed while clone 2 is still held by `fourth`. The next clone therefore gets 3, one
  // above the highest in use, and not the freed 0.
  first.reset();  // frees clone 0, below the top
  auto fifth = std::make_unique<TDllLexicary>(folder.Path());
  ASSERT_TRUE(fifth->Load());
  EXPECT_EQ(fifth->CloneId(), 3);

  // A freed number is unknown: its setters change nothing and FileNameGet hands the buffer back.
  entries.Find(entry::kFileNameSet)(0, "Other");
  // Clone 0 is no longer known after `first.reset()`. The "Other" set just before was dropped, and
  // the buffer keeps its prefilled "in".
  EXPECT_EQ(fileName(0), "in");
  EXPECT_EQ(fileName(1), events);
}

TEST_F(ModuleLibraryTest, EachModuleStartsItsClonesOnItsOwnCardFile) {
  // Herdary and Reportry both default to the rabbit card file. Every other module has its own
  // file.
  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"Cagery", schema::kCageFile.base},     {"Herdary", schema::kRabbitFile.base},
      {"Reportry", schema::kRabbitFile.base}, {"Ledgery", schema::kLedgerFile.base},
      {"Lexicary", schema::kEventsFile.base},
  };
  for (const auto& [module, fileName] : defaults) {
    folder.AddFramework(module);
    ModuleEntries entries(folder.Library(module));
    // The value starts at -1, so a `CloneCreate` that writes nothing fails the check for 0.
    int32_t clone = -1;
    entries.Find(entry::kCloneCreate)(&clone);
    EXPECT_EQ(clone, 0) << module;
    OutBuffer buffer("", entry::kValueCapacity);
    entries.Find(entry::kFileNameGet)(clone, buffer.bytes.data(), &buffer.length);
    EXPECT_EQ(buffer.Value(), fileName) << module;
    // Each module is a separate library, so freeing here only tidies up. Every library hands out
    // its own clone 0.
    entries.Find(entry::kCloneFree)(clone);
  }
}

TEST_F(ModuleLibraryTest, UnknownAndFreeClonesGiveNeutralAnswers) {
  folder.AddFramework("Cagery");
  ModuleEntries entries(folder.Library("Cagery"));
  // A single cage card, code "1" named "North", is written before any clone reads the folder.
  WriteCardFile(folder.Path() + schema::kCageFile.FileName(),
                {{{schema::kFieldCode, "1"}, {schema::cage::kFieldCageName, "North"}}});
  int32_t free = -1;
  entries.Find(entry::kCloneCreate)(&free);
  entries.Find(entry::kPathDataSet)(free, folder.Path().c_str());
  // The cases are a created but never alarmed clone, a number never created (5) and a negative
  // number. All three must answer 0 and leave the in/out buffer untouched.
  for (const int32_t clone : {free, 5, -1}) {
    SCOPED_TRACE(clone);
    EXPECT_EQ(entries.Find(entry::kExecute)(clone), 0);
    OutBuffer card("1", entry::kValueCapacity);
    EXPECT_EQ(entries.Find(entry::kExecuteCard)(clone, card.bytes.data(), &card.length), 0);
    EXPECT_EQ(card.Value(), "1");
    OutBuffer name("keep", entry::kValueCapacity);
    EXPECT_EQ(entries.Find(entry::kFindNameOfK)(clone, "1", name.bytes.data(), &name.length), 0);
    EXPECT_EQ(name.Value(), "keep");
    // The length is still 4, the length of "keep". A neutral answer must not shorten the buffer
    // either.
    EXPECT_EQ(name.length, 4);
  }
  EXPECT_EQ(entries.Find(entry::kAlarm)(5), 0);
  // On the unknown clone 5, Alarm answers 0 while Retreat answers nonzero, and Prepare answers 0.
  EXPECT_NE(entries.Find(entry::kRetreat)(5), 0);
  EXPECT_EQ(entries.Find(entry::kPrepare)(5), 0);
  // The free clone can be alarmed and then finds the cage.
  ASSERT_NE(entries.Find(entry::kAlarm)(free), 0);
  OutBuffer name("", entry::kValueCapacity);
  EXPECT_NE(entries.Find(entry::kFindNameOfK)(free, "1", name.bytes.data(), &name.length), 0);
  EXPECT_EQ(name.Value(), "North");
  // Retreat comes before CloneFree, the same order the host uses.
  entries.Find(entry::kRetreat)(free);
  entries.Find(entry::kCloneFree)(free);
}

TEST_F(ModuleLibraryTest, LogEnableRaisesTheCountOnlyWithAFolderAndDisableNeverGoesBelowZero) {
  folder.AddFramework("Lexicary");
  ModuleEntries entries(folder.Library("Lexicary"));
  entries.Find(entry::kLogPathSet)(log.Folder().c_str());
  entries.Find(entry::kLogLevelSet)(0);
  // Level 0 is set before `LogDefine`, and both enables come after it. Each enable writes a line
  // of 20 dots carrying the count it reached, here 1 and then 2.
  entries.Find(entry::kLogDefine)();
  entries.Find(entry::kLogEnable)();
  entries.Find(entry::kLogEnable)();
  // With the folder cleared, the third enable still writes its line but does not raise the count,
  // which stays at 2.
  entries.Find(entry::kLogPathSet)("");
  entries.Find(entry::kLogEnable)();  // written, but the count stays
  // The expected lines show each disable that finds a positive count writing a tilde line with
  // that count, 2 and then 1. The third finds 0 and writes nothing, and the count does not go
  // below zero.
  for (int i = 0; i < 3; ++i) entries.Find(entry::kLogDisable)();
  // This enable has neither a folder nor an open log, so the log gets no line and the count stays
  // 0.
  entries.Find(entry::kLogEnable)();  // no folder and the log is off: nothing
  const std::string dots(20, '.');
  const std::string tildes(20, '~');
  const std::string version = ") Версия=\"20151123\""_cp;
  EXPECT_THAT(log.Lines("Lexicary: "),
              ElementsAre(dots + " (1" + version, dots + " (2" + version, dots + " (2" + version,
                          tildes + " (2)", tildes + " (1)"));
}

// Herdary between the recording cages and catalogs libraries, whose journals show what they got.
class SiblingTest : public ModuleLibraryTest {
 protected:
  // Herdary is the real framework library. Cagery and Lexicary are recording libraries whose
  // journals list every entry point they received. They are held for the fixture so the journals
  // can be read after Herdary uses them.
  void SetUp() override {
    folder.AddFramework("Herdary");
    folder.AddRecording("Cagery");
    folder.AddRecording("Lexicary");
    cagery = std::make_unique<HeldModule>(folder.Library("Cagery"));
    lexicary = std::make_unique<HeldModule>(folder.Library("Lexicary"));
  }

  std::unique_ptr<HeldModule> cagery;
  std::unique_ptr<HeldModule> lexicary;
};

TEST_F(SiblingTest, OutermostBracketBindsTheCardFileAndLoadsTheSiblingsQuietly) {
  TDllHerdary dll(folder.Path());
  SetUpAsHost(dll, 20);
  // These settings are made before the first Alarm. The journals below show the siblings receiving
  // them only inside that outermost Alarm.
  dll.PathSystemSet("/system/");
  dll.PathARusSet("/arus/");
  dll.PathSysDllSet("/sysdll/");
  dll.YearSet(2014);
  dll.MonthSet(3);
  dll.PrnAppSet("/bin/print");
  dll.PrnPathSet("/print/");
  EXPECT_TRUE(dll.Alarm());
  // The second Alarm only raises AlarmCount to 2: no new use object and no sibling load.
  EXPECT_TRUE(dll.Alarm());
  EXPECT_TRUE(dll.Retreat());
  // Leaving the inner bracket must keep the siblings' clones. Only the Retreat that brings
  // AlarmCount to 0 frees them.
  EXPECT_THAT(cagery->Journal(), Not(::testing::Contains("CloneFree(0)")));
  EXPECT_TRUE(dll.Retreat());
  dll.LogDisable();

  const std::string& p = folder.Path();
  const std::string c = folder.Library("Cagery");
  const std::string l = folder.Library("Lexicary");
  // The outermost Alarm makes the use object first, then loads Cagery and Lexicary. Each load
  // writes two lines, the plain path and then the load line.
  std::vector<std::string> expected = {
      std::string(20, '.') + " (1) Версия=\"20151123\""_cp,
      "Alarm(0)...",
      "Use(0) made",
      "QXDll: " + c,
      Loaded(c),
      "QXDll: " + l,
      Loaded(l),
      "Alarm(0): AlarmCount=1",
      "Alarm(0)=True",
      "Alarm(0)...",
      "Alarm(0): AlarmCount=2",
      "Alarm(0)=True",
      "Retreat(0)...",
      "Retreat(0): AlarmCount=1",
      "Retreat(0)=True",
      "Retreat(0)...",
      "Use(0) freed " + p + schema::kRabbitFile.FileName(),
  };
  // At the last Retreat, the use object is freed on the rabbit file first. Then Cagery and
  // Lexicary are unloaded in the order they were loaded, and only then is the count 0 logged.
  for (const char* name : {"Cagery", "Lexicary"}) {
    for (const std::string& line : Released(p, name)) expected.push_back(line);
  }
  for (const std::string line : {"Retreat(0): AlarmCount=0", "Retreat(0)=True"}) {
    expected.push_back(line);
  }
  // The single `LogDisable` closes the log with count 1.
  expected.push_back(std::string(20, '~') + " (1)");
  EXPECT_THAT(ModuleLines(log, "Herdary"), ElementsAreArray(expected));
  for (HeldModule* sibling : {cagery.get(), lexicary.get()}) {
    // Each sibling gets the host's log level (20) and its own copy of the icon. Every path, year
    // and print setting goes to clone 0 in a fixed order. The sibling's log and clone are released
    // at the end.
    EXPECT_THAT(
        sibling->Journal(),
        ElementsAre(
            "CloneCreate=0", "LogPathSet(" + log.Folder() + ")", "LogLevelSet(20)", "LogDefine",
            "LogEnable",
            // the module's own copy of the icon, not the host's
            AllOf(StartsWith("AppIconDefine("), Not("AppIconDefine(" + AddressText(&icon) + ")")),
            "PathAppSet(0," + p + ")", "PathSystemSet(0,/system/)", "PathARusSet(0,/arus/)",
            "PathSysDllSet(0,/sysdll/)", "PathDataSet(0," + p + ")", "YearSet(0,2014)",
            "MonthSet(0,3)", "PrnAppSet(0,/bin/print)", "PrnPathSet(0,/print/)", "LogDisable",
            "CloneFree(0)"));
  }
}

TEST_F(SiblingTest, CallsToSiblingsAreBracketedAndTheCatalogFileIsChosenFirst) {
  struct Case {
    std::string pathData;  // "refuse" makes the recording siblings refuse Alarm
    std::vector<std::string> cagery;
    std::vector<std::string> lexicary;
    std::vector<std::string> answers;
  };
  const std::string p = folder.Path();
  // With a real data path, each sibling call is wrapped in its own Alarm/Retreat. Lexicary gets
  // its catalog file name before its Alarm. When the siblings refuse Alarm, nothing else is called
  // on them and no Retreat follows, and Cagery's answer shows as "-".
  const std::vector<Case> cases = {
      {p,
       {"Alarm(0)", "FindNameOfK(0,1,in=none/1023)", "Retreat(0)"},
       {"FileNameSet(0,Vacsina)", "Alarm(0)", "ExecuteProf(0,in=cancel/1023)", "Retreat(0)"},
       {"Cagery=FindNameOfK:1", "Lexicary=False"}},
      {"refuse",
       {"Alarm(0)"},
       {"FileNameSet(0,Vacsina)", "Alarm(0)"},
       {"Cagery=-", "Lexicary=False"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathData);
    // Journal sizes are taken before the host's Alarm and again after it. Only the calls made by
    // Execute are compared, and the Alarm part is checked just to have grown.
    const std::size_t cageryBefore = cagery->Journal().size();
    const std::size_t lexicaryBefore = lexicary->Journal().size();
    TDllHerdary dll(folder.Path());
    SetUpAsHost(dll, 0);
    dll.PathDataSet(c.pathData);
    // A data path of "refuse" still lets Herdary itself alarm. Only the recording siblings refuse.
    ASSERT_TRUE(dll.Alarm());
    const std::size_t cageryAlarmed = cagery->Journal().size();
    const std::size_t lexicaryAlarmed = lexicary->Journal().size();
    EXPECT_TRUE(dll.Execute());
    // Returns the journal entries from index `from` to the end, i.e. the calls made since that
    // point.
    const auto calls = [](const std::vector<std::string>& journal, std::size_t from) {
      return std::vector<std::string>(journal.begin() + static_cast<std::ptrdiff_t>(from),
                                      journal.end());
    };
    EXPECT_THAT(calls(cagery->Journal(), cageryAlarmed), ElementsAreArray(c.cagery));
    EXPECT_THAT(calls(lexicary->Journal(), lexicaryAlarmed), ElementsAreArray(c.lexicary));
    // The host's Alarm already reaches each sibling before Execute, as setup calls, so the sizes
    // must grow across it.
    EXPECT_GT(cageryAlarmed, cageryBefore);
    EXPECT_GT(lexicaryAlarmed, lexicaryBefore);
    dll.Retreat();
    dll.LogDisable();
  }
  // The log is shared by both cases. Each case adds the list window's Browse line followed by that
  // case's sibling answers.
  std::vector<std::string> answers;
  for (const Case& c : cases) {
    answers.push_back("List(Browse,,Карточки)"_cp);
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
  }
  EXPECT_THAT(ListLines(ModuleLines(log, "Herdary")), ElementsAreArray(answers));
}

TEST_F(ModuleLibraryTest, MissingSiblingIsReportedOnlyWhenAWindowCallsIt) {
  folder.AddFramework("Herdary");
  // A Qt application must exist before the message window can be shown.
  EnsureApplication();
  WindowScript script;  // fails on any window it does not expect
  TDllHerdary dll(folder.Path());
  SetUpAsHost(dll, 20);
  // The missing Cagery is only logged during Alarm. `WindowScript` would fail the test if a window
  // appeared here.
  ASSERT_TRUE(dll.Alarm());  // no window here
  EXPECT_THAT(ModuleLines(log, "Herdary"), ::testing::Contains("QXDll: Cagery.so НЕ загружен"_cp));

  std::vector<QString> texts;
  // Two handlers are queued, one for each missing sibling, because Execute reports Cagery and
  // Lexicary in turn. Each handler records the label and cancels.
  for (int i = 0; i < 2; ++i) {
    script.OnShow("TFormQXMsg", [&](ShownWindow& w) {
      EXPECT_EQ(w.window()->windowTitle(), QString("Сообщение"));
      EXPECT_EQ(w.Text("CancelButton"), QString("Отмена"));
      texts.push_back(w.Text("Label1"));
      w.Click("CancelButton");
    });
  }
  // Execute still answers true after both messages were cancelled. `pending() == 0` shows that
  // both queued windows appeared.
  EXPECT_TRUE(dll.Execute());
  EXPECT_EQ(script.pending(), 0u);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], ToQString("\nВыполнение невозможно!\nНеобходим модуль \"Cagery.so\".\n\n"
                                "Обратитесь к обслуживающему персоналу.\n"_cp));
  EXPECT_TRUE(texts[1].contains("Необходим модуль \"Lexicary.so\""));
  dll.Retreat();
  dll.LogDisable();

  // The answers match the refusal case: Cagery is absent ("-") and Lexicary answers False.
  EXPECT_THAT(ListLines(ModuleLines(log, "Herdary")),
              ElementsAre("List(Browse,,Карточки)"_cp, "Cagery=-", "Lexicary=False"));
}

TEST_F(SiblingTest, UnloadingTheLibraryFreesAClonesStillAlarmed) {
  // The held siblings are released first, so only Herdary's own loads can keep them in memory.
  cagery.reset();
  lexicary.reset();
  const std::string herdary = folder.Library("Herdary");
  {
    SharedLibrary library;
    ASSERT_TRUE(library.Load(herdary));
    int32_t clone = -1;
    // The host's setup is made by hand through exported names. No `PathDataSet` is sent, and no
    // Retreat follows the Alarm.
    library.Find<entry::ClonePointer>("CloneCreate")(&clone);
    library.Find<entry::Text>("LogPathSet")(log.Folder().c_str());
    library.Find<entry::Integer>("LogLevelSet")(20);
    library.Find<entry::NoArguments>("LogDefine")();
    library.Find<entry::NoArguments>("LogEnable")();
    library.Find<entry::CloneText>("PathAppSet")(clone, folder.Path().c_str());
    // The successful Alarm loads both siblings, as the `InMemory` checks confirm.
    ASSERT_NE(library.Find<entry::CloneTruth>("Alarm")(clone), 0);
    EXPECT_TRUE(InMemory(folder.Library("Cagery")));
    EXPECT_TRUE(InMemory(folder.Library("Lexicary")));
  }
  // Closing `library` at the end of the scope unloads Herdary. Its clone, still alarmed, is freed,
  // and the siblings are unloaded with it.
  EXPECT_FALSE(InMemory(herdary));
  EXPECT_FALSE(InMemory(folder.Library("Cagery")));
  EXPECT_FALSE(InMemory(folder.Library("Lexicary")));
  // With no data path ever set, the freed line names the rabbit file alone.
  std::vector<std::string> expected = {"Use(0) freed " + schema::kRabbitFile.FileName()};
  for (const char* name : {"Cagery", "Lexicary"}) {
    for (const std::string& line : Released(folder.Path(), name)) expected.push_back(line);
  }
  const std::vector<std::string> lines = ModuleLines(log, "Herdary");
  // Only the tail is compared, since the log before it holds the whole Alarm sequence.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_THAT(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                       lines.end()),
              ElementsAreArray(expected));
}

TEST_F(ModuleLibraryTest, EachLibraryExportsExactlyItsRowOfEntryPoints) {
  // Every module exports these names. The groups below are added per module, and each module has
  // its own extra names.
  const std::set<std::string> common = {
      "VersionYYYYMMDD", "AppIconDefine", "LogPathSet",  "LogLevelSet", "LogDefine",
      "LogEnable",       "LogDisable",    "CloneCreate", "CloneFree",   "Alarm",
      "Retreat",         "PathAppSet",    "PathDataSet", "FileNameSet", "FileNameGet",
      "FileExtSet",      "YearSet",       "MonthSet",    "Execute",     "Prepare"};
  const std::set<std::string> printing = {"PathSystemSet", "PathARusSet", "PathSysDllSet",
                                          "PrnAppSet",     "PrnPathSet",  "ExecuteCard"};
  const std::set<std::string> fields = {"UchHSet", "NeAuZSet", "SchlSet", "DirekSet",
                                        "FindValueOfKField"};
  // `row` builds the union of the chosen groups and the module's own names in a `std::set`, so
  // duplicates collapse and iteration is sorted.
  const auto row = [&](std::initializer_list<const std::set<std::string>*> groups,
                       std::initializer_list<const char*> own) {
    std::set<std::string> names(own.begin(), own.end());
    for (const auto* group : groups) names.insert(group->begin(), group->end());
    return names;
  };
  // Only Lexicary lacks the printing group, and Ledgery and Lexicary lack the field setters.
  const std::vector<std::pair<std::string, std::set<std::string>>> rows = {
      {"Cagery", row({&common, &printing, &fields}, {"FindNameOfK"})},
      {"Herdary", row({&common, &printing, &fields}, {"SamecSet"})},
      {"Reportry", row({&common, &printing, &fields}, {})},
      {"Ledgery", row({&common, &printing}, {"ExecuteNU", "FindNUOf", "FindNameOf", "FindKOfNU",
                                             "FindNameOfNU", "FindDataset1OfNU", "Taxrates"})},
      {"Lexicary",
       row({&common}, {"PrefixSet", "ExecuteProf", "FindNameOfProf", "FindPrizOfProf"})},
  };
  for (const auto& [module, names] : rows) {
    // The exports must equal the set exactly, element by element in the set's order. An extra or
    // missing export fails.
    EXPECT_THAT(ExportedNames(RecordingDir("rows/") + module + ".so"), ElementsAreArray(names))
        << module;
  }
}

}  // namespace
}  // namespace qx
