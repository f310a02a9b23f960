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
#include "support/ScriptedMessages.h"
#include "support_ui/WindowScript.h"

namespace qx {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::string kStageDir = RABBIT_STAGE_DIR;

// Every card of a card file, the field dictionary first.
std::vector<Card> CardsOf(const std::string& path) {
  TQXBase base;
  base.SetFileName(path);
  if (!base.BaseOpen()) return {};
  const CardWalk walk = WalkCards(base);
  base.BaseClose();
  return walk.cards;
}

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
    dll.LogPathSet(log.Folder());
    dll.LogLevelSet(0);
    dll.LogDefine();
    dll.LogEnable();
    dll.PathAppSet(folder.Path());
    dll.PathDataSet(data);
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
  vaccinations.FileNameSet("Vacsina");
  EXPECT_TRUE(events.Prepare());  // the default catalog, "Sob"
  EXPECT_TRUE(vaccinations.Prepare());

  // Both bound at once, each to its own file.
  ASSERT_TRUE(events.Alarm());
  ASSERT_TRUE(vaccinations.Alarm());
  EXPECT_EQ(events.FindNameOfProf("!2", "none"), "Случка"_cp);
  EXPECT_EQ(vaccinations.FindNameOfProf("!2", "none"), "none");
  vaccinations.Retreat();
  events.Retreat();

  // Only the events catalog starts with the reserved events.
  const std::string a = folder.Path() + "a/";
  const std::string b = folder.Path() + "b/";
  EXPECT_EQ(CardsOf(a + "Sob.QXB").size(), 5u);
  EXPECT_EQ(CardsOf(b + "Vacsina.QXB").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(a + "Vacsina.QXB"));
  EXPECT_FALSE(std::filesystem::exists(b + "Sob.QXB"));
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
  WriteCardFile(folder.Path() + "Rabbit.QXB", {{{"К"_cp, "1"}, {"ФМ"_cp, "Рыжик"_cp}}});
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
  reportry.FileNameSet("Otch");
  ASSERT_TRUE(reportry.Prepare());
  ASSERT_TRUE(reportry.Alarm());
  auto* find = entries.Find(entry::kFindValueOfKField);
  ASSERT_NE(find, nullptr);
  for (const auto& [code, answer, value] : std::vector<std::tuple<std::string, int, std::string>>{
           {"", 0, "keep"}, {"!6", 1, "Возраст кроликов"_cp}, {"5", 0, "keep"}}) {
    OutBuffer buffer("keep", entry::kValueCapacity);
    EXPECT_EQ(
        find(reportry.CloneId(), code.c_str(), "ФМ"_cp, buffer.bytes.data(), &buffer.length) != 0,
        answer != 0)
        << code;
    EXPECT_EQ(buffer.Value(), value) << code;
  }
  reportry.Retreat();
}

TEST_F(StageModulesTest, TaxratesListsEachRateOnceFollowedByTheSeparator) {
  ModuleEntries entries(Add("Ledgery"));
  WriteCardFile(folder.Path() + "Balans.QXB", {{{"К"_cp, "1"}, {"НДФЛ"_cp, "13"}},
                                               {{"К"_cp, "2"}},
                                               {{"К"_cp, "3"}, {"НДФЛ"_cp, "13"}},
                                               {{"К"_cp, "4"}, {"НДФЛ"_cp, "30"}}});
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
  const char* fileName;
  bool named;  // whether the caller names the file; otherwise it is the module's default
  std::vector<Card> cards;
};

template <typename Dll>
std::unique_ptr<TLordDll> Make(const std::string& folder) {
  return std::make_unique<Dll>(folder);
}

TEST_F(StageModulesTest, NewCardFilesHoldTheirDictionaryAndReservedEntries) {
  const Card framework = {{"К"_cp, "Код"_cp},
                          {"В"_cp, "Востребованность"_cp},
                          {"И"_cp, "Исправление"_cp},
                          {"З"_cp, "Занятость"_cp}};
  const auto dictionary = [&](const Card& own) {
    Card card = framework;
    card.insert(card.end(), own.begin(), own.end());
    return card;
  };
  const auto event = [](const char* code, const char* name, const char* kind) {
    return Card{{"К"_cp, code}, {"НАЗ"_cp, name}, {"ПРМ"_cp, kind}, {"СПОТЧ"_cp, "T"}};
  };
  const auto report = [](const char* code, const char* name) {
    return Card{{"К"_cp, code}, {"ФМ"_cp, name}, {"АЛГ"_cp, "T"}, {"СПОТЧ"_cp, "T"}};
  };
  const std::vector<NewFile> files = {
      {"Herdary",
       Make<TDllHerdary>,
       "Rabbit",
       false,
       {dictionary({{"ДНК"_cp, "Код"_cp},
                    {"ДРЖ"_cp, "Дата рождения"_cp},
                    {"МРЖ"_cp, "Место р-ния"_cp},
                    {"ФМ"_cp, " "},
                    {"ИЯ"_cp, " "},
                    {"ОЧ"_cp, " "},
                    {"ДТ"_cp, "Дата события"_cp},
                    {"СБТ"_cp, "Событие"_cp},
                    {"ДТПР"_cp, "Дата прививки"_cp},
                    {"ПРВ"_cp, "Тип прививки"_cp},
                    {"ФАМ"_cp, " "},
                    {"ИМЯ"_cp, " "},
                    {"ОТЧ"_cp, " "},
                    {"ФНЧ"_cp, "Дата"_cp},
                    {"ФКН"_cp, "Конец"_cp}})}},
      {"Cagery",
       Make<TDllCagery>,
       "Klet",
       false,
       {dictionary({{"НМР"_cp, "Номер или название клетки"_cp}, {"КОД"_cp, "код кролика"_cp}})}},
      {"Lexicary",
       Make<TDllLexicary>,
       "Sob",
       false,
       {dictionary({{"НАЗ"_cp, "Наименование"_cp}, {"ПРМ"_cp, "Для поля значение"_cp}}),
        event("!0", "Окрол"_cp, "0"), event("!1", "Отсадка"_cp, "0"), event("!2", "Случка"_cp, "2"),
        event("!9", "Контрольная случка"_cp, "0")}},
      {"Lexicary",
       Make<TDllLexicary>,
       "Vacsina",
       true,
       {dictionary({{"НАЗ"_cp, "Наименование"_cp}, {"ПРМ"_cp, "Для поля значение"_cp}})}},
      {"Ledgery",
       Make<TDllLedgery>,
       "Balans",
       false,
       {dictionary({{"КОД"_cp, "Код р/д"_cp},
                    {"НАЗ"_cp, "Наименование"_cp},
                    {"СУМ"_cp, "Сумма"_cp},
                    {"ЦЕН"_cp, "Цена"_cp},
                    {"КОЛ"_cp, "Кол-во"_cp},
                    {"ДДР"_cp, "Дата"_cp}})}},
      {"Reportry",
       Make<TDllReportry>,
       "Otch",
       true,
       {dictionary({{"ФМ"_cp, " "},
                    {"КОД"_cp, "Дата события"_cp},
                    {"СБТ"_cp, "Событие"_cp},
                    {"КЛД"_cp, "Событие"_cp}}),
        report("!6", "Возраст кроликов"_cp), report("!7", "Контрольная случка"_cp),
        report("!8", "Пары для случки"_cp)}},
  };
  for (const NewFile& file : files) {
    SCOPED_TRACE(file.fileName);
    if (!std::filesystem::exists(folder.Library(file.module))) Add(file.module);
    const std::unique_ptr<TLordDll> dll = file.make(folder.Path());
    SetUpAsHost(*dll, folder.Path());
    if (file.named) dll->FileNameSet(file.fileName);
    ASSERT_TRUE(dll->Prepare());
    const std::vector<Card> cards = CardsOf(folder.Path() + file.fileName + ".QXB");
    EXPECT_THAT(cards, ElementsAreArray(file.cards)) << Describe(cards);
    dll->LogDisable();
  }
}

}  // namespace
}  // namespace qx
