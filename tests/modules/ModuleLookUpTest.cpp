// The list window's choosers, the look-ups and Prepare of the library side of the module
// contract, on small card files, called as a caller of the contract calls them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "modules/FrameworkModules.h"
#include "modules/LordDll.h"
#include "modules/ModuleTesting.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/CommonFields.h"
#include "schema/LedgerCard.h"
#include "schema/RabbitCard.h"
#include "storage/QXBUseIt.h"
#include "support/ScriptedMessages.h"

namespace qx {
namespace {

using schema::kFieldCode;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace catalog = schema::catalog;
namespace ledger = schema::ledger;
namespace rabbit = schema::rabbit;

// What an in/out call answered and left in its buffer.
struct Answer {
  // The boolean the entry point returned, and the buffer's text after the call.
  bool answer;
  std::string value;
  bool operator==(const Answer&) const = default;
};
// Used by gtest to print an `Answer` in failure messages. The value is converted from CP1251 so
// Cyrillic text is readable.
void PrintTo(const Answer& a, std::ostream* out) {
  *out << (a.answer ? "true " : "false ") << '"' << Cp1251ToUtf8(a.value) << '"';
}

// One clone of a framework-made library, with its log in the given folder and alarmed on a data
// folder for its lifetime, called directly.
class DirectClone {
 public:
  // The steps run in the host's order: log folder, define, enable, then a clone given a data
  // folder and alarmed. `EXPECT_NE` is used because an `ASSERT` cannot stop a constructor.
  DirectClone(const std::string& library, const std::string& logFolder,
              const std::string& dataFolder)
      : entries_(library) {
    entries_.Find(entry::kLogPathSet)(logFolder.c_str());
    entries_.Find(entry::kLogDefine)();
    entries_.Find(entry::kLogEnable)();
    entries_.Find(entry::kCloneCreate)(&clone_);
    entries_.Find(entry::kPathDataSet)(clone_, dataFolder.c_str());
    EXPECT_NE(entries_.Find(entry::kAlarm)(clone_), 0);
  }
  // This mirrors the constructor in reverse. Retreat comes before `CloneFree`, and the log is
  // disabled last.
  ~DirectClone() {
    entries_.Find(entry::kRetreat)(clone_);
    entries_.Find(entry::kCloneFree)(clone_);
    entries_.Find(entry::kLogDisable)();
  }

  int32_t Clone() const { return clone_; }
  const ModuleEntries& Entries() const { return entries_; }

  // Calls a chooser entry point on this clone with the buffer prefilled with `in`.
  Answer Choose(const entry::EntryPoint<entry::CloneInOutText>& chooser, const std::string& in,
                int32_t capacity = entry::kValueCapacity) const {
    return Exchange(in, capacity, [&](char* buffer, int32_t* length) {
      return entries_.Find(chooser)(clone_, buffer, length);
    });
  }
  // Passes `text` as the key and `in` as the buffer's starting value.
  Answer LookUp(const entry::EntryPoint<entry::CloneTextInOutText>& lookUp, const std::string& text,
                const std::string& in, int32_t capacity = entry::kValueCapacity) const {
    return Exchange(in, capacity, [&](char* buffer, int32_t* length) {
      return entries_.Find(lookUp)(clone_, text.c_str(), buffer, length);
    });
  }
  // Reads `field` of the card whose code is `code` through `FindValueOfKField`.
  Answer FieldOf(const std::string& code, const std::string& field, const std::string& in,
                 int32_t capacity = entry::kValueCapacity) const {
    return Exchange(in, capacity, [&](char* buffer, int32_t* length) {
      return entries_.Find(entry::kFindValueOfKField)(clone_, code.c_str(), field.c_str(), buffer,
                                                      length);
    });
  }

 private:
  template <typename Call>
  static Answer Exchange(const std::string& in, int32_t capacity, Call call) {
    OutBuffer buffer(in, capacity);
    const bool answer = call(buffer.bytes.data(), &buffer.length) != 0;
    EXPECT_GE(buffer.length, 0);
    EXPECT_LE(buffer.length, capacity);
    EXPECT_EQ(buffer.bytes[static_cast<std::size_t>(buffer.length)], '\0');
    return {answer, buffer.Value()};
  }

  ModuleEntries entries_;
  int32_t clone_ = -1;
};

class ModuleLookUpTest : public ::testing::Test {
 protected:
  // The module's library beside its card file holding the cards.
  void Place(const std::string& name, const schema::TCardFile& file,
             const std::vector<Card>& cards) {
    folder.AddFramework(name);
    WriteCardFile(folder.Path() + file.FileName(), cards);
  }
  // Place, and a clone alarmed on the module's default card file.
  std::unique_ptr<DirectClone> Module(const std::string& name, const schema::TCardFile& file,
                                      const std::vector<Card>& cards) {
    // No `FileNameSet` is sent, so the clone reads the module's default card file, the one `Place`
    // wrote.
    Place(name, file, cards);
    return std::make_unique<DirectClone>(folder.Library(name), log.Folder(), folder.Path());
  }

  // The lines a module's list window wrote.
  std::vector<std::string> ListLines(const std::string& module) const {
    std::vector<std::string> found;
    // Only the "List(" lines count. Lines for other modules are excluded by the `module + ": "`
    // prefix.
    for (const std::string& line : log.Lines(module + ": ")) {
      if (line.starts_with("List(")) found.push_back(line);
    }
    return found;
  }

  LogCapture log;
  ModuleFolder folder;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
};

TEST_F(ModuleLookUpTest, FindValueOfKFieldReadsAFieldOfTheCardWithThatCode) {
  // Card 3 has a sex field but no nickname, so the field lookup finds the card without the field.
  const auto herdary = Module("Herdary", schema::kRabbitFile,
                              {{{kFieldCode, "1"}, {rabbit::kFieldNickname, "Пушок"_cp}},
                               {{kFieldCode, "3"}, {rabbit::kFieldSex, "2"}}});
  struct Case {
    std::string code;
    std::string in;
    int32_t capacity;
    Answer expected;
  };
  // Capacity 3 keeps three letters, since CP1251 stores each Cyrillic letter in one byte. A card
  // lacking the field answers true but keeps "keep". An unknown or empty code answers false.
  const std::vector<Case> cases = {
      {"1", "", entry::kValueCapacity, {true, "Пушок"_cp}},
      {"1", "", 3, {true, "Пуш"_cp}},                        // cut to the capacity
      {"3", "keep", entry::kValueCapacity, {true, "keep"}},  // the card lacks the field
      {"9", "keep", entry::kValueCapacity, {false, "keep"}},
      {"", "keep", entry::kValueCapacity, {false, "keep"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(herdary->FieldOf(c.code, rabbit::kFieldNickname, c.in, c.capacity), c.expected)
        << c.code;
  }
  // As the cages module asks for a rabbit's nickname.
  TDllHerdary dll(folder.Path());
  // The wrapper is used here the way the cages module uses it to ask for a nickname.
  ASSERT_TRUE(dll.Load());
  dll.PathDataSet(folder.Path());
  // Before Alarm, the wrapper hands back the fallback it was given.
  EXPECT_EQ(dll.FindNicknameOfK("1", "none"), "none");  // not alarmed yet
  ASSERT_TRUE(dll.Alarm());
  EXPECT_EQ(dll.FindNicknameOfK("1", "none"), "Пушок"_cp);
  EXPECT_EQ(dll.FindNicknameOfK("9", "none"), "none");
  dll.Retreat();
}

TEST_F(ModuleLookUpTest, ChoosersStartOnTheCardGivenAndHandBackTheOneConfirmed) {
  // The test library's list window cancels when started on no card and confirms card "2".
  struct Case {
    std::string module;
    schema::TCardFile file;
    std::vector<Card> cards;
    entry::EntryPoint<entry::CloneInOutText> chooser;
    std::string caption;
    std::string found;    // a value that finds card "1"
    std::string chosen;   // the value card "2" hands back
    std::string missing;  // a value that finds no card
  };
  // Cagery chooses by card code with `ExecuteCard`. Ledgery chooses by kind with `ExecuteNU`, so
  // "A1" starts on card 1 and "B2" comes back. Lexicary uses `ExecuteProf` with an empty caption.
  const std::vector<Case> cases = {
      {"Cagery",
       schema::kCageFile,
       {{{kFieldCode, "1"}}, {{kFieldCode, "2"}}},
       entry::kExecuteCard,
       "Карточки"_cp,
       "1",
       "2",
       ""},
      {"Ledgery",
       schema::kLedgerFile,
       {{{kFieldCode, "1"}, {ledger::kFieldKind, "A1"}},
        {{kFieldCode, "2"}, {ledger::kFieldKind, "B2"}}},
       entry::kExecuteNU,
       "Карточки (Версия 2015.11.23)"_cp,
       "A1",
       "B2",
       "ZZ"},
      {"Lexicary",
       schema::kEventsFile,
       {{{kFieldCode, "1"}}, {{kFieldCode, "2"}}},
       entry::kExecuteProf,
       "",
       "1",
       "2",
       "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const auto module = Module(c.module, c.file, c.cards);
    // The window starts on card 1 and confirms card 2, so the answer is true with card 2's value.
    EXPECT_EQ(module->Choose(c.chooser, c.found), (Answer{true, c.chosen}));
    // A value that finds no card starts the window on no card. It cancels, the answer is false,
    // and the buffer is left as it was.
    EXPECT_EQ(module->Choose(c.chooser, c.missing), (Answer{false, c.missing}));
    // The first window started on card "1", the second on no card. Both show the module's caption.
    EXPECT_THAT(ListLines(c.module),
                ElementsAre("List(Choose,1," + c.caption + ")", "List(Choose,," + c.caption + ")"));
  }
}

TEST_F(ModuleLookUpTest, ExecuteBrowsesTheListWithTheModulesCaption) {
  const auto ledgery = Module("Ledgery", schema::kLedgerFile, {});
  // Execute answers nonzero even for an empty ledger file, after browsing it.
  EXPECT_NE(ledgery->Entries().Find(entry::kExecute)(ledgery->Clone()), 0);
  EXPECT_THAT(ListLines("Ledgery"), ElementsAre("List(Browse,,Карточки (Версия 2015.11.23))"_cp));
}

TEST_F(ModuleLookUpTest, CatalogEntriesAreFoundByTheirCode) {
  Place("Lexicary", schema::kVaccinationsFile,
        {{{kFieldCode, "1"}, {catalog::kFieldName, "Окрол"_cp}, {catalog::kFieldKind, "2"}}});
  TDllLexicary dll(folder.Path());
  ASSERT_TRUE(dll.Load());
  dll.PathDataSet(folder.Path());
  // The catalog file is chosen before Alarm, so the clone opens the vaccinations file and not its
  // events default.
  dll.FileNameSet(schema::kVaccinationsFile.base);
  ASSERT_TRUE(dll.Alarm());
  EXPECT_EQ(dll.FindNameOfProf("1", ""), "Окрол"_cp);
  EXPECT_EQ(dll.FindPrizOfProf("1", ""), "2");
  EXPECT_EQ(dll.FindNameOfProf("9", "none"), "none");
  EXPECT_EQ(dll.FindPrizOfProf("", "none"), "none");
  dll.Retreat();
}

class LedgeryTest : public ModuleLookUpTest {
 protected:
  void SetUp() override {
    const auto& dataset = schema::kDatasetFields;  // four amounts and the tax rate
    // Card 1 has all five dataset values. Card 2 has only the first two amounts. Cards 3 and 4
    // carry only a tax rate, 13 and 30, and 13 also appears on card 1.
    ledgery = Module("Ledgery", schema::kLedgerFile,
                     {{{kFieldCode, "1"},
                       {ledger::kFieldKind, "A1"},
                       {ledger::kFieldName, "Seed"},
                       {dataset[0], "1"},
                       {dataset[1], "2"},
                       {dataset[2], "3"},
                       {dataset[3], "4"},
                       {schema::kFieldTax, "13"}},
                      {{kFieldCode, "2"},
                       {ledger::kFieldKind, "B2"},
                       {ledger::kFieldName, "Feed"},
                       {dataset[0], "5"},
                       {dataset[1], "6"}},
                      {{kFieldCode, "3"}, {schema::kFieldTax, "13"}},
                      {{kFieldCode, "4"}, {schema::kFieldTax, "30"}}});
  }

  std::unique_ptr<DirectClone> ledgery;
};

TEST_F(LedgeryTest, LookUpsByCardCodeAndByKOD) {
  struct Case {
    entry::EntryPoint<entry::CloneTextInOutText> lookUp;
    std::string text;
    Answer expected;
  };
  // `FindNUOf` maps a code to a kind and `FindNameOf` maps a code to a name. `FindKOfNU` and
  // `FindNameOfNU` map a kind back to a code or a name. Failed lookups answer false and keep
  // "keep".
  const std::vector<Case> cases = {
      {entry::kFindNUOf, "2", {true, "B2"}},       {entry::kFindNameOf, "1", {true, "Seed"}},
      {entry::kFindKOfNU, "B2", {true, "2"}},      {entry::kFindNameOfNU, "B2", {true, "Feed"}},
      {entry::kFindNUOf, "9", {false, "keep"}},    {entry::kFindKOfNU, "ZZ", {false, "keep"}},
      {entry::kFindNameOfNU, "", {false, "keep"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ledgery->LookUp(c.lookUp, c.text, "keep"), c.expected)
        << c.lookUp.name << "(" << c.text << ")";
  }
}

TEST_F(LedgeryTest, Dataset1IsHandedOutOnlyWhenAllFiveFieldsAreThere) {
  auto* dataset = ledgery->Entries().Find(entry::kFindDataset1OfNU);
  ASSERT_NE(dataset, nullptr);
  // The entry point takes the kind and then five buffer/length pairs, in the same order the
  // expected values are listed.
  const auto call = [&](const std::string& nu, std::vector<OutBuffer>& buffers) {
    return dataset(ledgery->Clone(), nu.c_str(), buffers[0].bytes.data(), &buffers[0].length,
                   buffers[1].bytes.data(), &buffers[1].length, buffers[2].bytes.data(),
                   &buffers[2].length, buffers[3].bytes.data(), &buffers[3].length,
                   buffers[4].bytes.data(), &buffers[4].length);
  };
  const auto values = [](const std::vector<OutBuffer>& buffers) {
    std::vector<std::string> texts;
    for (const OutBuffer& buffer : buffers) texts.push_back(buffer.Value());
    return texts;
  };
  std::vector<OutBuffer> buffers(5, OutBuffer("x", entry::kValueCapacity));
  EXPECT_EQ(call("A1", buffers), 1);
  EXPECT_THAT(values(buffers), ElementsAre("1", "2", "3", "4", "13"));
  // "B2" lacks the third and fourth amounts and the tax, and "ZZ" matches no card. Both answer 0
  // and touch no buffer.
  for (const std::string nu : {"B2", "ZZ"}) {
    std::vector<OutBuffer> untouched(5, OutBuffer("x", entry::kValueCapacity));
    EXPECT_EQ(call(nu, untouched), 0) << nu;
    for (const OutBuffer& buffer : untouched) {
      // An untouched buffer keeps the length it was given, the capacity, and its "x" with the
      // terminator.
      EXPECT_EQ(buffer.length, entry::kValueCapacity);
      EXPECT_EQ(buffer.bytes.substr(0, 2), std::string("x\0", 2));
    }
  }
  std::vector<std::string> lines;
  for (const std::string& line : log.Lines("Ledgery: ")) {
    if (line.starts_with("FindDataset1OfNU")) lines.push_back(line);
  }
  // The False line still lists what was read for "B2". The fields it lacks are empty.
  EXPECT_THAT(lines, ElementsAre("FindDataset1OfNU:=True: sNU=A1 sK=1  sPro=1 sRed=2 sJoin=3 "
                                 "sSum=4 sTax=13",
                                 "FindDataset1OfNU:=False: sNU=B2 sK=2  sPro=5 sRed=6 sJoin= "
                                 "sSum= sTax="));
}

TEST_F(LedgeryTest, TaxratesListsEachRateOnceInOrderOfFirstAppearance) {
  auto* taxrates = ledgery->Entries().Find(entry::kTaxrates);
  ASSERT_NE(taxrates, nullptr);
  for (const auto& [capacity, expected] : std::vector<std::pair<int32_t, std::string>>{
           {entry::kValueCapacity, "13;30;"}, {4, "13;3"}}) {
    OutBuffer buffer("old", capacity);
    EXPECT_NE(taxrates(ledgery->Clone(), ";", buffer.bytes.data(), &buffer.length), 0);
    EXPECT_EQ(buffer.Value(), expected);
  }
}

TEST_F(ModuleLookUpTest, PrepareCreatesTheClonesCardFileWithItsReservedCards) {
  folder.AddFramework("Lexicary");
  // The card file is opened directly, without the module. The lambda returns the item count
  // together with the name field of the mating event card.
  const auto reserved = [&](const schema::TCardFile& file) {
    TQXBUseIt use;
    use.SetFileName(folder.Path() + file.FileName());
    std::string name;
    use.FindFieldOfCard(0, catalog::kEventMating, name, catalog::kFieldName);
    return std::to_string(use.ItemCount(0)) + " " + name;
  };
  TDllLexicary dll(folder.Path());
  ASSERT_TRUE(dll.Load());
  EngageModule(dll, {.logPath = log.Folder(),
                     .logLevel = 10,
                     .pathApp = folder.Path(),
                     .pathData = folder.Path()});
  // This clone is not alarmed, so Prepare makes a use object of its own and frees it within the
  // call. The log shows "made" and "freed" before "Prepare(0)=True".
  EXPECT_TRUE(dll.Prepare());  // a free clone: a use object of its own for the call
  EXPECT_EQ(reserved(schema::kEventsFile), "2 Reserved 2");
  // Preparing again over an existing file leaves the same count and name.
  EXPECT_TRUE(dll.Prepare());  // an existing file is left as it is
  EXPECT_EQ(reserved(schema::kEventsFile), "2 Reserved 2");
  dll.FileNameSet(schema::kVaccinationsFile.base);
  ASSERT_TRUE(dll.Alarm());
  // Here Prepare uses the alarmed clone's use object, so its "freed" line appears only at Retreat,
  // after "Prepare(0)=True".
  EXPECT_TRUE(dll.Prepare());  // the alarmed clone's own use object
  EXPECT_EQ(reserved(schema::kVaccinationsFile), "2 Reserved 2");
  dll.Retreat();
  dll.LogDisable();

  std::vector<std::string> lines;
  for (const std::string& line : log.Lines("Lexicary: ")) {
    if (line.starts_with("Use(") || line.starts_with("Prepare(")) lines.push_back(line);
  }
  const std::string events = folder.Path() + schema::kEventsFile.FileName();
  const std::string vaccinations = folder.Path() + schema::kVaccinationsFile.FileName();
  EXPECT_THAT(lines, ElementsAre("Use(0) made", "Use(0) freed " + events, "Prepare(0)=True",
                                 "Use(0) made", "Use(0) freed " + events, "Prepare(0)=True",
                                 "Use(0) made", "Prepare(0)=True", "Use(0) freed " + vaccinations));
}

TEST_F(ModuleLookUpTest, UnknownClonePreparesNothing) {
  folder.AddFramework("Reportry");
  ModuleEntries entries(folder.Library("Reportry"));
  // No clone was ever created in this library, so clone 0 is unknown and Prepare answers 0.
  EXPECT_EQ(entries.Find(entry::kPrepare)(0), 0);
}

TEST_F(ModuleLookUpTest, BuffersAreCutToTheirCapacityWithTheLengthSet) {
  folder.AddFramework("Ledgery");
  ModuleEntries entries(folder.Library("Ledgery"));
  std::string version(12, 'x');  // the version has no length: exactly 8 characters are written
  entries.Find(entry::kVersionYYYYMMDD)(version.data());
  EXPECT_EQ(version, "20151123xxxx");
  int32_t clone = -1;
  entries.Find(entry::kCloneCreate)(&clone);
  const std::string file = schema::kLedgerFile.base;  // six characters
  // At capacity 6 the six characters fit exactly. At 3 they are cut, and at 0 nothing is written.
  // Each time the length is set to the count written.
  for (const auto& [capacity, expected] : std::vector<std::pair<int32_t, std::string>>{
           {1023, file}, {6, file}, {3, file.substr(0, 3)}, {0, ""}}) {
    OutBuffer buffer("previous value", capacity);
    entries.Find(entry::kFileNameGet)(clone, buffer.bytes.data(), &buffer.length);
    EXPECT_EQ(buffer.length, static_cast<int32_t>(expected.size())) << capacity;
    // Comparing `c_str()` stops at the first NUL, so this also checks that a terminator follows
    // the written bytes.
    EXPECT_EQ(buffer.bytes.c_str(), expected) << capacity;
  }
  entries.Find(entry::kCloneFree)(clone);
  TDllLedgery dll(folder.Path());
  ASSERT_TRUE(dll.Load());
  // The wrapper reads the same eight characters that the raw entry point wrote.
  EXPECT_EQ(dll.VersionYYYYMMDD(), "20151123");
}

}  // namespace
}  // namespace qx
