// The five module libraries of the stage tree, loaded through the real loader: the module
// contract's edge cases on the real libraries, and the field dictionaries and reserved entries
// of the card files they create.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "modules/FrameworkModules.h"
#include "modules/LordDll.h"
#include "modules/ModuleTesting.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/CommonFields.h"
#include "schema/RabbitCard.h"
#include "schema/ReportCard.h"
#include "support/CardFiles.h"
#include "support/ExpectedCardFiles.h"
#include "support/ScriptedMessages.h"
#include "support_ui/WindowScript.h"

namespace qx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::string kStageDir = RABBIT_STAGE_DIR;

class StageModulesTest : public ::testing::Test {
 protected:
  // Copies the stage tree's library into the test's folder: an instance of its own, so that
  // its clone list starts empty.
  std::string Add(const std::string& name) {
    std::filesystem::copy_file(kStageDir + name + ".so", folder.Library(name));
    return folder.Library(name);
  }
  // The host's part before the first bracket, with the test's folder for the data.
  void SetUpAsHost(TLordDll& dll, const std::string& data) {
    ASSERT_TRUE(dll.Load());
    EngageModule(dll, {.logPath = log.Folder(), .pathApp = folder.Path(), .pathData = data});
  }
  std::string Data(const std::string& name) {
    std::filesystem::create_directory(folder.Path() + name);
    return folder.Path() + name + "/";
  }

  LogCapture log;
  ModuleFolder folder;
  ScriptedMessages messages;  // fails on any message of the test program itself
  ScopedMessageHandler install{messages};
  WindowScript script;  // fails on any window a library shows, such as its own messages
};

TEST_F(StageModulesTest, EachLibraryExportsExactlyItsRowOfEntryPoints) {
  // The framework-made libraries are checked against the contract's table.
  for (const char* module : {"Herdary", "Cagery", "Lexicary", "Ledgery", "Reportry"}) {
    const std::set<std::string> names = ExportedNames(kStageDir + module + ".so");
    EXPECT_THAT(names, ::testing::Contains("Prepare")) << module;
    EXPECT_EQ(names, ExportedNames(RecordingDir("rows/") + module + ".so")) << module;
  }
}

TEST_F(StageModulesTest, TwoCallersKeepTheirOwnCloneAndCardFile) {
  Add("Lexicary");
  TDllLexicary events(folder.Path());
  TDllLexicary vaccinations(folder.Path());
  SetUpAsHost(events, Data("a"));
  SetUpAsHost(vaccinations, Data("b"));
  EXPECT_EQ(events.CloneId(), 0);
  EXPECT_EQ(vaccinations.CloneId(), 1);
  vaccinations.FileNameSet(schema::kVaccinationsFile.base);
  EXPECT_TRUE(events.Prepare());  // the default catalog: the events
  EXPECT_TRUE(vaccinations.Prepare());

  // Both bound at once, each to its own file.
  ASSERT_TRUE(events.Alarm());
  ASSERT_TRUE(vaccinations.Alarm());
  EXPECT_EQ(events.FindNameOfProf(schema::catalog::kEventMating, "none"), "Случка"_cp);
  EXPECT_EQ(vaccinations.FindNameOfProf(schema::catalog::kEventMating, "none"), "none");
  vaccinations.Retreat();
  events.Retreat();

  // Only the events catalog starts with the reserved events.
  const std::string a = folder.Path() + "a/";
  const std::string b = folder.Path() + "b/";
  const std::string eventsFile = schema::kEventsFile.FileName();
  const std::string vaccinationsFile = schema::kVaccinationsFile.FileName();
  EXPECT_EQ(AllCardsOf(a + eventsFile).size(), 5u);
  EXPECT_EQ(AllCardsOf(b + vaccinationsFile).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(a + vaccinationsFile));
  EXPECT_FALSE(std::filesystem::exists(b + eventsFile));
}

TEST_F(StageModulesTest, FreedTopCloneNumberIsGivenAgain) {
  Add("Cagery");
  std::vector<std::unique_ptr<TDllCagery>> dlls;
  const auto load = [&] {
    dlls.push_back(std::make_unique<TDllCagery>(folder.Path()));
    EXPECT_TRUE(dlls.back()->Load());
    return dlls.back()->CloneId();
  };
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(load(), 1);
  EXPECT_EQ(load(), 2);
  dlls[2].reset();  // the top
  EXPECT_EQ(load(), 2);
  dlls[0].reset();  // below the top
  EXPECT_EQ(load(), 3);
}

TEST_F(StageModulesTest, InnerRetreatKeepsTheFileBoundAndTheSiblingsLoaded) {
  const std::string cagery = Add("Cagery");
  const std::string lexicary = Add("Lexicary");
  Add("Herdary");
  WriteCardFile(folder.Path() + schema::kRabbitFile.FileName(),
                {{{schema::kFieldCode, "1"}, {schema::rabbit::kFieldNickname, "Рыжик"_cp}}});
  TDllHerdary herdary(folder.Path());
  SetUpAsHost(herdary, folder.Path());
  ASSERT_TRUE(herdary.Alarm());
  ASSERT_TRUE(herdary.Alarm());
  herdary.Retreat();
  EXPECT_EQ(herdary.FindNicknameOfK("1", "none"), "Рыжик"_cp);
  EXPECT_TRUE(InMemory(cagery));
  EXPECT_TRUE(InMemory(lexicary));
  herdary.Retreat();
  EXPECT_EQ(herdary.FindNicknameOfK("1", "none"), "none");
  EXPECT_FALSE(InMemory(cagery));
  EXPECT_FALSE(InMemory(lexicary));
}

TEST_F(StageModulesTest, EmptyCardCodeAnswersFalseAndHandsTheBufferBack) {
  ModuleEntries entries(Add("Reportry"));
  TDllReportry reportry(folder.Path());
  SetUpAsHost(reportry, folder.Path());
  reportry.FileNameSet(schema::kReportFile.base);
  ASSERT_TRUE(reportry.Prepare());
  ASSERT_TRUE(reportry.Alarm());
  auto* find = entries.Find(entry::kFindValueOfKField);
  ASSERT_NE(find, nullptr);
  for (const auto& [code, answer, value] : std::vector<std::tuple<std::string, int, std::string>>{
           {"", 0, "keep"},
           {schema::report::kReportAge, 1, "Возраст кроликов"_cp},
           {"5", 0, "keep"}}) {
    OutBuffer buffer("keep", entry::kValueCapacity);
    EXPECT_EQ(find(reportry.CloneId(), code.c_str(), schema::report::kFieldReportName,
                   buffer.bytes.data(), &buffer.length) != 0,
              answer != 0)
        << code;
    EXPECT_EQ(buffer.Value(), value) << code;
  }
  reportry.Retreat();
}

TEST_F(StageModulesTest, TaxratesListsEachRateOnceFollowedByTheSeparator) {
  ModuleEntries entries(Add("Ledgery"));
  using schema::kFieldCode;
  using schema::kFieldTax;
  WriteCardFile(folder.Path() + schema::kLedgerFile.FileName(),
                {{{kFieldCode, "1"}, {kFieldTax, "13"}},
                 {{kFieldCode, "2"}},
                 {{kFieldCode, "3"}, {kFieldTax, "13"}},
                 {{kFieldCode, "4"}, {kFieldTax, "30"}}});
  TDllLedgery ledgery(folder.Path());
  SetUpAsHost(ledgery, folder.Path());
  ASSERT_TRUE(ledgery.Alarm());
  OutBuffer buffer("", entry::kValueCapacity);
  EXPECT_NE(
      entries.Find(entry::kTaxrates)(ledgery.CloneId(), ";", buffer.bytes.data(), &buffer.length),
      0);
  EXPECT_EQ(buffer.Value(), "13;30;");
  ledgery.Retreat();
}

TEST_F(StageModulesTest, LogEnableWithoutAFolderRaisesNothing) {
  ModuleEntries entries(Add("Lexicary"));
  entries.Find(entry::kLogLevelSet)(0);
  entries.Find(entry::kLogDefine)();
  entries.Find(entry::kLogEnable)();  // no folder, log off: nothing anywhere
  entries.Find(entry::kLogPathSet)(log.Folder().c_str());
  entries.Find(entry::kLogDefine)();
  entries.Find(entry::kLogEnable)();
  entries.Find(entry::kLogPathSet)("");
  entries.Find(entry::kLogEnable)();  // written, as the log is on, but not counted
  entries.Find(entry::kLogDisable)();
  entries.Find(entry::kLogDisable)();  // the log is off by now
  const std::string line = std::string(20, '.') + " (1) Версия=\"20151123\""_cp;
  EXPECT_THAT(log.Lines("Lexicary: "), ElementsAre(line, line, std::string(20, '~') + " (1)"));
}

// A card file a module creates: its field dictionary, then the cards it starts with.
struct NewFile {
  const char* module;
  std::function<std::unique_ptr<TLordDll>(const std::string&)> make;
  schema::TCardFile file;
  bool named;  // whether the caller names the file; otherwise it is the module's default
  std::vector<Card> cards;
};

template <typename Dll>
std::unique_ptr<TLordDll> Make(const std::string& folder) {
  return std::make_unique<Dll>(folder);
}

// The dictionary record followed by the reserved cards.
std::vector<Card> NewFileCards(const expected::Dictionary& dictionary,
                               const std::vector<Card>& reserved = {}) {
  std::vector<Card> cards = {expected::DictionaryCard(dictionary)};
  cards.insert(cards.end(), reserved.begin(), reserved.end());
  return cards;
}

TEST_F(StageModulesTest, NewCardFilesHoldTheirDictionaryAndReservedEntries) {
  const std::vector<NewFile> files = {
      {"Herdary", Make<TDllHerdary>, schema::kRabbitFile, false,
       NewFileCards(expected::RabbitDictionary())},
      {"Cagery", Make<TDllCagery>, schema::kCageFile, false,
       NewFileCards(expected::CageDictionary())},
      {"Lexicary", Make<TDllLexicary>, schema::kEventsFile, false,
       NewFileCards(expected::CatalogDictionary(), expected::ReservedEvents())},
      {"Lexicary", Make<TDllLexicary>, schema::kVaccinationsFile, true,
       NewFileCards(expected::CatalogDictionary())},
      {"Ledgery", Make<TDllLedgery>, schema::kLedgerFile, false,
       NewFileCards(expected::LedgerDictionary())},
      {"Reportry", Make<TDllReportry>, schema::kReportFile, true,
       NewFileCards(expected::ReportDictionary(), expected::BuiltInReports())},
  };
  for (const NewFile& file : files) {
    SCOPED_TRACE(file.file.base);
    if (!std::filesystem::exists(folder.Library(file.module))) Add(file.module);
    const std::unique_ptr<TLordDll> dll = file.make(folder.Path());
    SetUpAsHost(*dll, folder.Path());
    if (file.named) dll->FileNameSet(file.file.base);
    ASSERT_TRUE(dll->Prepare());
    const std::vector<Card> cards = AllCardsOf(folder.Path() + file.file.FileName());
    EXPECT_THAT(cards, ElementsAreArray(file.cards)) << Describe(cards);
    dll->LogDisable();
  }
}

}  // namespace
}  // namespace qx
