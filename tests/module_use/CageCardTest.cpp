// The cage card window with its record worker, on card files in a temporary data folder: the
// rabbits of a cage and their litter, what the card stores, litter registration, the bulk
// update of marked rabbits with its checks, and the rabbit list's row dialog.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "cagery/Fields.h"
#include "cagery/MainCard.h"
#include "cagery/MainRob.h"
#include "cagery/RabbitWrites.h"
#include "e2e/CageFiles.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/WrappingFileSystem.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::cagetest;
using cagery::TRow;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The caption the bulk update shares among several fill-in messages; holding it once keeps the
// ExpectMessage calls of different tests in agreement on the exact text.
constexpr const char* kFillCaption = "Ошибка в заполнении !"_cp;

// Converts back from QString so the value compares directly with the _cp literals the tests use
// for expected text.
std::string TextOf(const QLineEdit* edit) {
  return FromQString(edit->text());
}

// Sets the text of a line edit in a shown window (QLineEdit is Qt's one class).
void SetText(ShownWindow& shown, const char* name, const std::string& text) {
  // qobject_cast gives null when Find returns nothing or a widget that is not a line edit, so a
  // wrong name sets nothing; the dialog then keeps its own value and the test fails on the result
  // rather than crashing here.
  if (auto* edit = qobject_cast<QLineEdit*>(shown.Find(name, "QLineEdit"))) {
    edit->setText(ToQString(text));
  }
}

// Counts how often each file is opened while it is the current file system.
class OpenCounter : public WrappingFileSystem {
 public:
  // Counts first and then delegates, so the file opens exactly as it would unwrapped. The key is
  // the full path, which is why the tests look it up as Data() plus the file name.
  Handle OpenReadWrite(const std::string& path) override {
    ++opens[path];
    return WrappingFileSystem::OpenReadWrite(path);
  }
  // A path that was never opened reads as 0 through operator[], so tests can check any file
  // without seeding the map.
  std::map<std::string, int> opens;
};

// Members are built in declaration order: dir must precede window, whose constructor takes
// dir.Path(), and messages must precede install, which holds a reference to it. rob is one worker
// for the whole test, so its Litter state carries from one load to the next.
class CageCardTest : public ::testing::Test {
 protected:
  std::string Data() const { return dir.Path(); }
  // Loads a cage card into the window as the edit job does.
  void Load(const Card& cage) {
    // Clone 0 and a false copy flag mark this as an ordinary edit; the copy test passes true
    // instead.
    TQXBase card;
    FillCard(card, cage);
    rob.CardToWindow(0, card, false, &window);
  }
  // What the window stores over the card it was loaded from.
  Card Store(const Card& cage) {
    // The card is rebuilt from the same entries Load used, so the result shows what the window
    // replaces and what it leaves in place.
    TQXBase card;
    FillCard(card, cage);
    rob.WindowToCard(0, card, false, &window);
    return CardOf(card);
  }
  // Each row holds the code, the name and the mark cell, in that order, as the expectations below
  // spell out.
  std::vector<TRow> RabbitRows() { return window.Rabbits->Rows(); }
  // Reads the rabbit file from disk, so it shows what was actually written and not what the window
  // holds.
  std::vector<Card> Rabbits() const { return CardsOf(Data(), schema::kRabbitFile); }
  // Marks the listed rabbit in the list's mark column, as its row dialog does.
  void Mark(const std::string& code) {
    // Works on a copy and writes it back whole. Every row with that code gets the mark, and a code
    // that is not listed leaves the rows unchanged.
    std::vector<TRow> rows = RabbitRows();
    for (TRow& row : rows) {
      if (row[0] == code) row[2] = cagery::kMark;
    }
    window.Rabbits->SetRows(rows);
  }

  // Before the first widget.
  QApplication& application = EnsureApplication();
  TempDir dir;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
  cagery::TFormMainCard window{dir.Path(), nullptr};
  cagery::TMainRob rob;
};

// --- The rabbits of a cage and their litter ---

struct LitterCase {
  // Labels the SCOPED_TRACE; the rabbits are written to a fresh rabbit file in the order given.
  const char* name;
  std::vector<Card> rabbits;
  // Whether the litter is offered, which the test checks both through Litter.Offered() and through
  // the visibility of GroupBoxAddR.
  bool offered;
  // The expected birth date and father code, empty when no litter is offered; the father code is
  // checked in every case, the birth date only when a litter is offered.
  const char* birthDate;
  const char* father;
};

TEST_F(CageCardTest, LitterIsOfferedOnlyForADoeAloneWhoseLatestBirthFollowsHerMating) {
  // The shared events: a mating with male 31 on 01.03.2015 and a birth on 31.03.2015, so a birth
  // follows its mating.
  const Event mating = Mating("01.03.2015", "31", "11&12");
  const Event birth = Birth("31.03.2015");
  const std::vector<LitterCase> cases = {
      {"mating then birth", {Rabbit("7", "Маша"_cp, "5", "2", "1&2", {mating, birth})},
       true, "31.03.2015", "31"},
      {"events in any row order", {Rabbit("7", "Маша"_cp, "5", "2", "", {birth, mating})},
       true, "31.03.2015", "31"},
      {"end of litter after the birth",
       {Rabbit("7", "Маша"_cp, "5", "2", "", {mating, birth, LitterClosed("15.04.2015")})},
       false, "", ""},
      {"end of litter before the birth",
       {Rabbit("7", "Маша"_cp, "5", "2", "", {LitterClosed("15.02.2015"), mating, birth})},
       true, "31.03.2015", "31"},
      {"a second mating after the birth",
       {Rabbit("7", "Маша"_cp, "5", "2", "", {mating, birth, Mating("05.04.2015", "32", "")})},
       false, "", ""},
      {"birth on the mating's day", {Rabbit("7", "Маша"_cp, "5", "2", "", {Mating("31.03.2015", "31", ""), birth})},
       true, "31.03.2015", "31"},
      {"two matings on one day: the first row's male",
       {Rabbit("7", "Маша"_cp, "5", "2", "",
               {Mating("01.03.2015", "31", ""), Mating("01.03.2015", "32", ""), birth})},
       true, "31.03.2015", "31"},
      {"a mating date that is no date counts as the earliest",
       {Rabbit("7", "Маша"_cp, "5", "2", "", {Mating("32.13.2015", "33", ""), mating, birth})},
       true, "31.03.2015", "31"},
      {"no mating", {Rabbit("7", "Маша"_cp, "5", "2", "", {birth})}, false, "", ""},
      {"no birth", {Rabbit("7", "Маша"_cp, "5", "2", "", {mating})}, false, "", ""},
      {"a buck", {Rabbit("7", "Гром"_cp, "5", "1", "", {mating, birth})}, false, "", ""},
      {"the doe and a kit",
       {Rabbit("7", "Маша"_cp, "5", "2", "", {mating, birth}), Rabbit("8", "Кроха"_cp, "5", "0")},
       false, "", ""},
      {"a buck first, then the doe",
       {Rabbit("8", "Гром"_cp, "5", "1"), Rabbit("7", "Маша"_cp, "5", "2", "", {mating, birth})},
       false, "", ""},
      {"the doe and a rabbit of another cage",
       {Rabbit("7", "Маша"_cp, "5", "2", "1&2", {mating, birth}), Rabbit("8", "Гром"_cp, "6", "1")},
       true, "31.03.2015", "31"},
  };
  // Each case gets its own folder and window so no rabbit file leaks between cases. rob is reused,
  // so the cases that expect an empty father code also show that each load resets Litter.
  for (const LitterCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    AddCards(folder.Path(), schema::kRabbitFile, c.rabbits);
    cagery::TFormMainCard card(folder.Path(), nullptr);
    TQXBase cageCard;
    FillCard(cageCard, Cage("5", "A-1"));
    rob.CardToWindow(0, cageCard, false, &card);
    // The worker's decision and the window's group box must agree.
    EXPECT_EQ(rob.Litter.Offered(), c.offered);
    EXPECT_EQ(!card.GroupBoxAddR->isHidden(), c.offered);
    EXPECT_EQ(rob.Litter.fatherCode, c.father);
    if (c.offered) {
      EXPECT_EQ(rob.Litter.birthDate, c.birthDate);
      // Only when a litter is offered are the mother's name and the birth date filled into the
      // window.
      EXPECT_EQ(TextOf(card.EditNameM), "Маша"_cp);
      EXPECT_EQ(TextOf(card.EditDR), c.birthDate);
    }
  }
}

// The doe's nickname is stored with spaces and her pedigree holds parentheses, so this checks
// trimming and that pedigrees are taken whole.
TEST_F(CageCardTest, TheOfferedLitterKeepsBothParentsCodesAndPedigreeCodes) {
  AddCards(Data(), schema::kRabbitFile,
           {Rabbit("7", " Маша "_cp, "5", "2", "1(3&4)&2",
                   {Mating("01.03.2015", "31", "11&12"), Birth("31.03.2015")})});
  Load(Cage("5", "A-1"));
  EXPECT_EQ(rob.Litter.motherCode, "7");
  EXPECT_EQ(rob.Litter.motherName, "Маша"_cp);
  EXPECT_EQ(rob.Litter.motherPedigree, "1(3&4)&2");
  EXPECT_EQ(rob.Litter.fatherCode, "31");
  EXPECT_EQ(rob.Litter.fatherPedigree, "11&12");
  // The window keeps its own copy of the litter, so it can read the father's pedigree without
  // going back to the worker.
  EXPECT_EQ(window.Litter.fatherPedigree, "11&12");
  // The cage code comes from the loaded card.
  EXPECT_EQ(window.CageCode, "5");
}

// Rabbit 3 lives in cage 6 and is left out. Rabbits 9 and 4 stay in file order, not in code order.
TEST_F(CageCardTest, TheListShowsTheCagesRabbitsInFileOrderUnmarked) {
  AddCards(Data(), schema::kRabbitFile,
           {Rabbit("9", "Ас"_cp, "5", "1"), Rabbit("3", "Гром"_cp, "6", "1"),
            Rabbit("4", " Бусинка "_cp, "5", "2")});
  // The code and name carry spaces here, so the checks below show that both are trimmed on
  // display.
  Load({{cage::kFieldCode, " 5 "}, {cage::kFieldCageName, " A-1 "}});
  EXPECT_EQ(TextOf(window.EditNom), "A-1");
  EXPECT_EQ(TextOf(window.EditKod), "5");
  // The code of a loaded cage cannot be edited.
  EXPECT_FALSE(window.EditKod->isEnabled());
  EXPECT_THAT(RabbitRows(), ElementsAre(TRow{"9", "Ас"_cp, ""}, TRow{"4", "Бусинка"_cp, ""}));
}

// The second half builds a window over an empty folder, so the rabbit file does not exist at all;
// the list stays empty and no litter is offered.
TEST_F(CageCardTest, ANewCageOrAMissingRabbitFileListsNoRabbits) {
  // A card without a code is not scanned: rabbits without a cage are not its rabbits.
  AddCards(Data(), schema::kRabbitFile, {{{rabbit::kFieldCode, "1"}, {rabbit::kFieldSex, "2"}}});
  Load({{cage::kFieldCageName, "A-1"}});
  EXPECT_THAT(RabbitRows(), IsEmpty());

  TempDir empty;
  cagery::TFormMainCard card(empty.Path(), nullptr);
  TQXBase cageCard;
  FillCard(cageCard, Cage("5", "A-1"));
  rob.CardToWindow(0, cageCard, false, &card);
  EXPECT_THAT(card.Rabbits->Rows(), IsEmpty());
  EXPECT_TRUE(card.GroupBoxAddR->isHidden());
}

// --- What the card stores ---

TEST_F(CageCardTest, StoringRewritesTheRabbitCodesFromTheListAndKeepsTheExtraGroups) {
  // Rabbit 1 is still in cage 5, while rabbit 2 now lives in cage 6.
  AddCards(Data(), schema::kRabbitFile, {Rabbit("1", "Ас"_cp, "5", "1"), Rabbit("2", "Гром"_cp, "6", "1")});
  // The card was saved when rabbit 2 still lived in the cage; it has moved since.
  const Card cageCard = {{cage::kFieldCode, "5"},          {cage::kFieldCageName, "A-1"},
                         {cage::kFieldRabbit, "1"},        {cage::kFieldRabbit, "2"},
                         {cage::kExtraRow[0], "a"},              {cage::kExtraRow[1], "b"},
                         {cage::kExtraRow[2], "c"},              {cage::kExtraRow[3], "d"},
                         {cage::kExtraRow[0], "e"},              {cage::kExtraRow[1], " "},
                         {cage::kFormerNameRow[0], "Иванов"_cp}};
  Load(cageCard);
  // Extra rows are read as groups of four codes; the second row's " " cell is shown empty and its
  // missing cells are padded.
  EXPECT_THAT(window.Extras->Rows(), ElementsAre(TRow{"a", "b", "c", "d"}, TRow{"e", "", "", ""}));
  EXPECT_THAT(window.FormerNames->Rows(), ElementsAre(TRow{"Иванов"_cp, "", "", "", ""}));
  // The name is typed with spaces so that the stored value shows the trim.
  window.EditNom->setText(" A-2 ");
  const Card stored = Store(cageCard);
  EXPECT_EQ(ValueOf(stored, cage::kFieldCageName), "A-2");
  // The rabbit codes come from the list rebuilt at load, not from the card, so rabbit 2 is
  // dropped.
  EXPECT_THAT(ValuesOf(stored, cage::kFieldRabbit), ElementsAre("1"));
  // Every code of a group once per row, empty cells as one blank.
  EXPECT_THAT(ValuesOf(stored, cage::kExtraRow[1]), ElementsAre("b", " "));
  EXPECT_THAT(ValuesOf(stored, cage::kExtraRow[3]), ElementsAre("d", " "));
  EXPECT_THAT(ValuesOf(stored, cage::kFormerNameRow[4]), ElementsAre(" "));
  // A group with no rows stores nothing at all, not even a blank.
  EXPECT_THAT(ValuesOf(stored, cage::kDocumentRow[0]), IsEmpty());
}

// The source has a code, an edit counter, a rabbit and a document row, so each of these can be
// checked as cleared or kept in the copy.
TEST_F(CageCardTest, ACopyKeepsTheNameAndExtraGroupsButListsNoRabbits) {
  AddCards(Data(), schema::kRabbitFile, {Rabbit("1", "Ас"_cp, "5", "1")});
  TQXBase source;
  FillCard(source, {{cage::kFieldCode, "5"},
                    {qx::kFieldEdit, "1"},
                    {cage::kFieldCageName, "A-1"},
                    {cage::kFieldRabbit, "1"},
                    {cage::kDocumentRow[0], "паспорт"_cp}});
  rob.CopySource = &source;
  TQXBase copy;
  rob.PrepareCard(0, copy, true, &window);
  rob.CardToWindow(0, copy, true, &window);
  rob.WindowToCard(0, copy, true, &window);
  // rob outlives this local card, so the pointer is cleared before source goes out of scope.
  rob.CopySource = nullptr;
  const Card stored = CardOf(copy);
  EXPECT_EQ(ValueOf(stored, cage::kFieldCode), "");
  EXPECT_EQ(ValueOf(stored, qx::kFieldEdit), "");
  EXPECT_EQ(ValueOf(stored, cage::kFieldCageName), "A-1");
  EXPECT_THAT(ValuesOf(stored, cage::kFieldRabbit), IsEmpty());
  EXPECT_THAT(ValuesOf(stored, cage::kDocumentRow[0]), ElementsAre("паспорт"_cp));
}

// --- Litter registration ---

class LitterTest : public CageCardTest {
 protected:
  // A doe alone in cage 5 with a litter born on 31.03.2015 by male 31, and `others` before her.
  void LoadLitter(const std::vector<Card>& others) {
    // The others come first in the file and live in cage 9, so the doe is still alone in cage 5.
    std::vector<Card> rabbits = others;
    rabbits.push_back(Rabbit("7", "Маша"_cp, "5", "2", "1&2",
                             {Mating("01.03.2015", "31", "11&12"), Birth("31.03.2015")}));
    AddCards(Data(), schema::kRabbitFile, rabbits);
    Load(Cage("5", "A-1"));
    ASSERT_TRUE(rob.Litter.Offered());
    window.EditNameF->setText(ToQString("Гром"_cp));  // the rabbits module names the father
  }
};

// Of the codes, 20157 and 20153 are 2015 codes with running numbers 7 and 3, while 2014 and 99 are
// not. The largest is 7, so the three kits take 8, 9 and 10: codes 20158, 20159 and 201510.
TEST_F(LitterTest, KitsTakeTheRunningNumbersAfterTheLargestOfTheYear) {
  LoadLitter({Rabbit("20157", "a", "9", "1"), Rabbit("20153", "b", "9", "1"),
              Rabbit("2014", "c", "9", "1"), Rabbit("99", "d", "9", "1")});
  QTest::keyClicks(window.EditKol, "3");
  {
    // The codes are found and all kits written in one open period of the rabbit file.
    OpenCounter counter;
    // The counter exists only inside this block, so it counts only the opens made by the click.
    window.BitBtnAddClick();
    EXPECT_EQ(counter.opens[Data() + schema::kRabbitFile.FileName()], 1);
  }
  EXPECT_EQ(window.result(), QDialog::Accepted);
  const std::vector<Card> rabbits = Rabbits();
  // Four other rabbits, the doe and three kits; the kits are the last three cards.
  ASSERT_EQ(rabbits.size(), 8u);
  const std::vector<Card> kits(rabbits.end() - 3, rabbits.end());
  const char* codes[] = {"20158", "20159", "201510"};
  const char* names[] = {"Маша8Гром"_cp, "Маша9Гром"_cp, "Маша10Гром"_cp};
  for (int kit = 0; kit < 3; ++kit) {
    // Each name is the mother's name, the running number and the father's name. The pedigree is
    // the mother's code with her pedigree, then & and the father's code with his pedigree.
    EXPECT_THAT(kits[kit], ElementsAre(Entry{rabbit::kFieldCode, codes[kit]},
                                       Entry{rabbit::kFieldNickname, names[kit]},
                                       Entry{rabbit::kFieldBirthDate, "31.03.2015"},
                                       Entry{rabbit::kFieldCage, "5"},
                                       Entry{rabbit::kFieldPedigree, "7(1&2)&31(11&12)"},
                                       Entry{rabbit::kFieldSex, rabbit::kSexUnknown}));
  }
}

// The file is not empty but holds no 2015 code, so numbering starts at 1, not at 0.
TEST_F(LitterTest, WithoutACodeOfTheYearTheFirstKitIsOne) {
  LoadLitter({Rabbit("2014", "c", "9", "1")});
  window.EditKol->setText("1");
  window.BitBtnAddClick();
  EXPECT_EQ(ValueOf(Rabbits().back(), rabbit::kFieldCode), "20151");
}

// 20157 is a 2015 code and does not count for 2016, so the kit gets running number 1 under the
// typed year.
TEST_F(LitterTest, TheYearComesFromTheBirthDateAsTyped) {
  LoadLitter({Rabbit("20157", "a", "9", "1")});
  window.EditDR->setText("01.04.2016");
  window.EditKol->setText("1");
  window.BitBtnAddClick();
  EXPECT_EQ(ValueOf(Rabbits().back(), rabbit::kFieldCode), "20161");
  EXPECT_EQ(ValueOf(Rabbits().back(), rabbit::kFieldBirthDate), "01.04.2016");
}

// Both an empty and a zero count raise the same message, and the file keeps only the doe.
TEST_F(LitterTest, EmptyOrZeroCountIsRefusedAndNothingIsWritten) {
  LoadLitter({});
  for (const char* count : {"", "0"}) {
    SCOPED_TRACE(count);
    window.EditKol->setText(count);
    messages.Expect(kAnswerOk)
        .Kind(MessageKind::Ok)
        .Caption("Ошибка!"_cp)
        .Text("Не указанно кол-во"_cp)
        .Buttons({"Продолжить"_cp});
    window.BitBtnAddClick();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(Rabbits().size(), 1u);
  }
}

TEST_F(LitterTest, TheCountTakesDigitsOnly) {
  LoadLitter({});
  // The letters and the minus sign are dropped as they are typed, leaving only the digits.
  QTest::keyClicks(window.EditKol, "1x-2");
  EXPECT_EQ(TextOf(window.EditKol), "12");
}

TEST(RunningNumberTest, AnEmptyFileStartsAtZero) {
  // Worked cases: no codes gives 0. Codes without the year give 1. For "1201512", the text after
  // the first "2015" is 12, so the result is 13.
  EXPECT_EQ(cagery::FirstRunningNumber({}, "2015"), 0);
  EXPECT_EQ(cagery::FirstRunningNumber({"17"}, "2015"), 1);
  // The number after the year's first occurrence, however the code begins.
  EXPECT_EQ(cagery::FirstRunningNumber({"1201512"}, "2015"), 13);

  TempDir folder;
  // The file exists but holds no cards, which is the case that starts at zero, unlike the missing
  // file of the next test.
  AddCards(folder.Path(), schema::kRabbitFile, {});
  cagery::TLitterRequest litter;
  litter.count = 2;
  litter.birthDate = "31.03.2015";
  const cagery::TLitterResult result =
      cagery::RegisterLitter(folder.File(schema::kRabbitFile.FileName()), litter);
  EXPECT_TRUE(result.opened);
  // Two kits from zero: 20150 and 20151.
  EXPECT_THAT(result.codes, ElementsAre("20150", "20151"));
}

// Both the litter registration and the bulk update report a file they could not open, and the
// check on its bytes shows that neither created it.
TEST(RunningNumberTest, AMissingRabbitFileIsNotCreated) {
  TempDir folder;
  const std::string path = folder.File(schema::kRabbitFile.FileName());
  cagery::TLitterRequest litter;
  litter.count = 2;
  EXPECT_FALSE(cagery::RegisterLitter(path, litter).opened);
  EXPECT_FALSE(cagery::UpdateRabbits(path, {"1"}, {}).opened);
  EXPECT_TRUE(FileBytes(path).empty());
}

// --- The bulk update ---

class BulkUpdateTest : public CageCardTest {
 protected:
  // Cage B-2 exists with code 6, so the move target can be found by name. before_ records the
  // rabbit file as set up, for the nothing-written checks.
  void SetUp() override {
    AddCards(Data(), schema::kCageFile, {Cage("5", "A-1"), Cage("6", "B-2")});
    AddCards(Data(), schema::kRabbitFile,
             {Rabbit("1", "Ас"_cp, "5", "0"), Rabbit("2", "Бусинка"_cp, "5", "0"),
              Rabbit("3", "Гром"_cp, "5", "0")});
    Load(Cage("5", "A-1"));
    before_ = Rabbits();
  }
  // One message per marked rabbit, in marking order. The tests queue these after any fault
  // messages, matching the order in which the click shows them.
  void ExpectCodeMessages(std::initializer_list<const char*> codes) {
    for (const char* code : codes) {
      messages.Expect(kAnswerOk).Kind(MessageKind::Ok).Caption("Код кролика"_cp).Text(code).Buttons(
          {"ok"});
    }
  }
  void ExpectMessage(const char* caption, const char* text) {
    messages.Expect(kAnswerOk).Kind(MessageKind::Ok).Caption(caption).Text(text).Buttons({"ok"});
  }
  // A refused update leaves the dialog unaccepted and the file byte-for-byte as it was.
  void ExpectNothingWritten() {
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(Rabbits(), before_);
  }

  std::vector<Card> before_;
};

// Each group is checked as disabled before its own box is ticked, so this also shows that ticking
// one action leaves the later groups disabled.
TEST_F(BulkUpdateTest, ControlsOfAnActionAreEnabledOnlyWhileItIsChecked) {
  const std::vector<std::pair<QCheckBox*, std::vector<QWidget*>>> groups = {
      {window.CheckBoxPriv,
       {window.LabelPr, window.ComboBoxVakc, window.Label4, window.EditDataPriv,
        window.DateTimePickerPr}},
      {window.CheckBoxKlet, {window.LabelKl, window.ComboBoxKlet}},
      {window.CheckBoxSex, {window.RadioButtonM, window.RadioButtonW}}};
  for (const auto& [check, controls] : groups) {
    for (QWidget* control : controls) EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    check->setChecked(true);
    for (QWidget* control : controls) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
}

// Rabbit 2 is not marked. The date and vaccine carry spaces, and the target cage is given by name
// (B-2), which is stored as its code 6.
TEST_F(BulkUpdateTest, AVaccinationIsOneMoreRowOfEachMarkedRabbitAndTheOthersStayAsTheyWere) {
  Mark("1");
  Mark("3");
  window.CheckBoxPriv->setChecked(true);
  window.EditDataPriv->setText(" 10.04.2015 ");
  window.ComboBoxVakc->setEditText(ToQString(" Миксоматоз "_cp));
  window.CheckBoxKlet->setChecked(true);
  window.ComboBoxKlet->setEditText("B-2");
  window.CheckBoxSex->setChecked(true);
  window.RadioButtonW->setChecked(true);
  ExpectCodeMessages({"1", "3"});
  {
    // One look into the cage file for the target cage, one open period for every rabbit.
    OpenCounter counter;
    window.BitBtn1Click();
    EXPECT_EQ(counter.opens[Data() + schema::kRabbitFile.FileName()], 1);
    EXPECT_EQ(counter.opens[Data() + schema::kCageFile.FileName()], 1);
  }
  EXPECT_EQ(window.result(), QDialog::Accepted);

  const std::vector<Card> rabbits = Rabbits();
  EXPECT_EQ(rabbits[1], before_[1]);
  for (const Card& rabbitCard : {rabbits[0], rabbits[2]}) {
    EXPECT_EQ(ValueOf(rabbitCard, rabbit::kFieldCage), "6");
    EXPECT_EQ(ValueOf(rabbitCard, rabbit::kFieldSex), rabbit::kSexFemale);
    EXPECT_THAT(ValuesOf(rabbitCard, rabbit::kFieldVaccinationDate), ElementsAre("10.04.2015"));
    EXPECT_THAT(ValuesOf(rabbitCard, rabbit::kFieldVaccinationName), ElementsAre("Миксоматоз"_cp));
  }
}

// Running the update twice on the same marked rabbit appends a second vaccination row after the
// first and does not overwrite it.
TEST_F(BulkUpdateTest, ASecondVaccinationFollowsTheFirstInTheRabbitsRows) {
  Mark("2");
  window.CheckBoxPriv->setChecked(true);
  window.ComboBoxVakc->setEditText("A");
  for (const char* date : {"10.04.2015", "20.04.2015"}) {
    window.EditDataPriv->setText(date);
    ExpectCodeMessages({"2"});
    window.BitBtn1Click();
  }
  const Card updated = Rabbits()[1];
  EXPECT_THAT(ValuesOf(updated, rabbit::kFieldVaccinationDate), ElementsAre("10.04.2015", "20.04.2015"));
  EXPECT_THAT(ValuesOf(updated, rabbit::kFieldVaccinationName), ElementsAre("A", "A"));
}

// The dates are refused for being empty, for naming a day that does not exist, for lacking
// two-digit parts and for using slashes; the valid sex change is still not written, and the code
// messages still appear.
TEST_F(BulkUpdateTest, AnInvalidVaccinationDateWritesNothingEvenWithAValidSex) {
  Mark("1");
  window.CheckBoxPriv->setChecked(true);
  window.ComboBoxVakc->setEditText("A");
  window.CheckBoxSex->setChecked(true);
  window.RadioButtonM->setChecked(true);
  for (const char* date : {"", "31.02.2015", "1.4.2015", "01/04/2015"}) {
    SCOPED_TRACE(date);
    window.EditDataPriv->setText(date);
    ExpectMessage("Ошибка в заполнении даты!"_cp, "Не указана дата или неверная дата!"_cp);
    ExpectCodeMessages({"1"});
    window.BitBtn1Click();
    ExpectNothingWritten();
  }
}

// With every action ticked and nothing filled in, the four faults come in the order date, vaccine
// type, cage and sex.
TEST_F(BulkUpdateTest, EveryFaultIsToldInOrderAndNothingIsWritten) {
  Mark("2");
  Mark("3");
  window.CheckBoxPriv->setChecked(true);
  window.CheckBoxKlet->setChecked(true);
  window.CheckBoxSex->setChecked(true);
  ExpectMessage("Ошибка в заполнении даты!"_cp, "Не указана дата или неверная дата!"_cp);
  ExpectMessage(kFillCaption, "Не указан ТИП ПРИВИВКИ!"_cp);
  ExpectMessage(kFillCaption, "Не указана КЛЕТКА куда пересадили !"_cp);
  ExpectMessage(kFillCaption, "Не указан ПОЛ Кролика !"_cp);
  ExpectCodeMessages({"2", "3"});
  window.BitBtn1Click();
  ExpectNothingWritten();
}

// With no action and no mark both refusals appear; once an action is chosen, only the
// missing-rabbits message remains.
TEST_F(BulkUpdateTest, NoActionOrNoMarkedRabbitIsRefused) {
  ExpectMessage("Ошибка !"_cp, "Не указаны действия которые хотите произвести !"_cp);
  ExpectMessage("Ошибка !"_cp, "Не указаны Кролики !"_cp);
  window.BitBtn1Click();
  ExpectNothingWritten();

  window.CheckBoxSex->setChecked(true);
  window.RadioButtonM->setChecked(true);
  ExpectMessage("Ошибка !"_cp, "Не указаны Кролики !"_cp);
  window.BitBtn1Click();
  ExpectNothingWritten();
}

// No cage in the file is named C-3.
TEST_F(BulkUpdateTest, ACageNameThatNamesNoCageIsRefused) {
  Mark("1");
  window.CheckBoxKlet->setChecked(true);
  window.ComboBoxKlet->setEditText("C-3");
  ExpectMessage(kFillCaption, "Клетка с таким номером не найдена !"_cp);
  ExpectCodeMessages({"1"});
  window.BitBtn1Click();
  ExpectNothingWritten();
}

// The lock is raised directly in the file: find rabbit 2 from the system records on, raise its
// edit counter and store the card. before_ is taken again afterwards because the lock itself
// changed the card.
TEST_F(BulkUpdateTest, ARabbitBeingEditedElsewhereIsLeftAndCounted) {
  // Rabbit 2's card is open in another program's card window: its edit lock is raised.
  TQXBase base;
  base.SetFileName(Data() + schema::kRabbitFile.FileName());
  ASSERT_TRUE(base.BaseOpen());
  ASSERT_TRUE(base.GoRecord(schema::kSystemRecords) && base.FindRecordByField(rabbit::kFieldCode, "2"));
  ASSERT_TRUE(base.BeginEdit());
  base.ChangeCounter(qx::kFieldEdit, 1);
  ASSERT_TRUE(base.StoreCard());
  base.BaseClose();
  before_ = Rabbits();

  Mark("1");
  Mark("2");
  window.CheckBoxSex->setChecked(true);
  window.RadioButtonM->setChecked(true);
  ExpectCodeMessages({"1", "2"});
  // The summary counts one rabbit left unchanged, yet the update is still accepted and rabbit 1 is
  // written.
  messages.Expect(kAnswerOk)
      .Kind(MessageKind::Ok)
      .Caption("Внимание!"_cp)
      .TextContains("без изменений: 1\r"_cp)
      .Buttons({"OK"});
  window.BitBtn1Click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  const std::vector<Card> rabbits = Rabbits();
  EXPECT_EQ(ValueOf(rabbits[0], rabbit::kFieldSex), rabbit::kSexMale);
  EXPECT_EQ(rabbits[1], before_[1]);
}

TEST_F(BulkUpdateTest, TheVaccinationPickerWritesItsDateIntoTheBox) {
  // The picker writes its date into the box as dd.MM.yyyy.
  window.DateTimePickerPr->setDate(QDate(2015, 4, 10));
  EXPECT_EQ(TextOf(window.EditDataPriv), "10.04.2015");
  window.EditDataPriv->clear();
  // The box is disabled while its action is unticked, so it is enabled here to accept typing.
  window.EditDataPriv->setEnabled(true);
  // The letter and the comma are dropped while digits and dots are kept, giving 10.04.2.
  QTest::keyClicks(window.EditDataPriv, "1a0,04.2");
  EXPECT_EQ(TextOf(window.EditDataPriv), "10.04.2");
}

// --- The rabbit list ---

class RabbitRowTest : public CageCardTest {
 protected:
  void SetUp() override {
    AddCards(Data(), schema::kRabbitFile, {Rabbit("1", "Ас"_cp, "5", "0"), Rabbit("2", "Гром"_cp, "5", "0")});
    Load(Cage("5", "A-1"));
  }
  // The dialog is filled with a code and confirmed.
  void Enter(const std::string& code, const std::string& name, bool mark) {
    // The handler runs after Enter returns, so it captures the arguments by value. Fields that are
    // not found are skipped, not treated as failures.
    script.OnShow("FormMCNDFL", [=](ShownWindow& shown) {
      SetText(shown, "EditKod", code);
      SetText(shown, "EditName", name);
      if (auto* check = qobject_cast<QAbstractButton*>(shown.Find("CheckBox1", "QAbstractButton"))) {
        check->setChecked(mark);
      }
      shown.Click("BitBtnOK");
    });
  }
  void ExpectDuplicate(const char* text) {
    messages.Expect(kAnswerOk)
        .Kind(MessageKind::Ok)
        .Caption("Внимание!"_cp)
        .Text(text)
        .Buttons({"Вернуться"_cp});
  }

  WindowScript script;
};

// The handlers are used in the order they were registered; pending() being 0 shows the dialog
// opened twice. " 2 " is refused as the listed code 2, the dialog comes back with the untrimmed
// input, and the new row gets mark "v".
TEST_F(RabbitRowTest, AddingAppendsTheRowWithItsMarkAndRefusesACodeAlreadyListed) {
  Enter(" 2 ", "x", true);
  ExpectDuplicate("\rТакой код вычета уже есть!\r\rДублировать нет смысла.\r"_cp);
  // The dialog comes back with the input still in it; then it is changed and confirmed.
  script.OnShow("FormMCNDFL", [](ShownWindow& shown) {
    EXPECT_EQ(shown.Text("EditKod"), " 2 ");
    SetText(shown, "EditKod", "3");
    shown.Click("BitBtnOK");
  });
  window.Rabbits->Add();
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_THAT(RabbitRows(), ElementsAre(TRow{"1", "Ас"_cp, ""}, TRow{"2", "Гром"_cp, ""}, TRow{"3", "x", "v"}));
}

// Row 0 holds code 1. Changing it to 2 clashes with the other row, while keeping 1 is allowed and
// sets the mark. Editing shows a different duplicate text from adding.
TEST_F(RabbitRowTest, EditingToAnotherRowsCodeIsRefusedButKeepingItsOwnIsNot) {
  window.Rabbits->Master->List->SelectIndex(0);
  Enter("2", "Ас"_cp, false);
  ExpectDuplicate("\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp);
  script.OnShow("FormMCNDFL", [](ShownWindow& shown) {
    SetText(shown, "EditKod", "1");
    if (auto* check = qobject_cast<QAbstractButton*>(shown.Find("CheckBox1", "QAbstractButton"))) {
      check->setChecked(true);
    }
    shown.Click("BitBtnOK");
  });
  window.Rabbits->Edit();
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_THAT(RabbitRows(), ElementsAre(TRow{"1", "Ас"_cp, "v"}, TRow{"2", "Гром"_cp, ""}));

  // The edit dialog starts from the row, with its mark checked.
  script.OnShow("FormMCNDFL", [](ShownWindow& shown) {
    EXPECT_EQ(shown.Text("EditKod"), "1");
    auto* check = qobject_cast<QAbstractButton*>(shown.Find("CheckBox1", "QAbstractButton"));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    shown.Click("BitBtnCancel");
  });
  window.Rabbits->Edit();
  EXPECT_EQ(script.pending(), 0u);
}

// A code of blanks counts as empty: the dialog stays open after OK, and Cancel then leaves the
// list at two rows.
TEST_F(RabbitRowTest, AnEmptyCodeIsRefusedInTheDialog) {
  messages.Expect(kAnswerOk)
      .Kind(MessageKind::Ok)
      .Caption("Ошибка заполнения карточки"_cp)
      .Text("Не все поля заполнены !"_cp)
      .Buttons({"OK"});
  script.OnShow("FormMCNDFL", [](ShownWindow& shown) {
    SetText(shown, "EditKod", "  ");
    shown.Click("BitBtnOK");
    EXPECT_TRUE(shown.window()->isVisible());
    shown.Click("BitBtnCancel");
  });
  window.Rabbits->Add();
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_EQ(RabbitRows().size(), 2u);
}

// Answering Cancel keeps both rows; answering OK removes the selected first row.
TEST_F(RabbitRowTest, DeletingAsksFirst) {
  window.Rabbits->Master->List->SelectIndex(0);
  const std::string question =
      "\rВы действительно желаете удалить?\r\rЕсли уверены в своих действиях,\rнажмите "
      "\"Удалить\", иначе - \"Отменить\"\r"_cp;
  messages.Expect(kAnswerCancel).Caption("Внимание!"_cp).Text(question).Buttons({"Удалить"_cp, "Отменить"_cp});
  window.Rabbits->Delete();
  EXPECT_EQ(RabbitRows().size(), 2u);
  messages.Expect(kAnswerOk).Text(question);
  window.Rabbits->Delete();
  EXPECT_THAT(RabbitRows(), ElementsAre(TRow{"2", "Гром"_cp, ""}));
}

// The extra rows are edited in seven boxes with no labels; each box is given its own name, so the
// row shows which box fed each cell.
TEST_F(RabbitRowTest, AnExtraRowIsEditedInUnlabelledBoxes) {
  script.OnShow("FormMCBoxes", [](ShownWindow& shown) {
    EXPECT_TRUE(shown.window()->findChildren<QLabel*>().isEmpty());
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"}) {
      SetText(shown, name, name);
    }
    shown.Click("BitBtnOK");
  });
  window.Documents->Add();
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_THAT(window.Documents->Rows(),
              ElementsAre(TRow{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"}));
}

// --- The window ---

TEST_F(CageCardTest, WindowIsAtLeastItsDrawnSizeAndEveryCaptionFits) {
  // The litter group is hidden unless a litter is offered, so it is shown here to have its
  // captions measured too.
  window.GroupBoxAddR->show();
  window.show();
  EXPECT_GE(window.minimumWidth(), 600);
  EXPECT_GE(window.minimumHeight(), 400);
  EXPECT_GE(window.width(), 600);
  EXPECT_GE(window.height(), 570);
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible()) continue;
    // The '&' signs are removed because they mark shortcuts and are not drawn. Line edits are
    // skipped because their text is content, not a caption.
    const QString text = control->property("text").toString().remove('&');
    if (text.trimmed().isEmpty() || qobject_cast<QLineEdit*>(control) != nullptr) continue;
    EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(text))
        << control->objectName().toStdString();
  }
  // Opening shows the first page with the number box focused and the picker at today.
  EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheet1);
  EXPECT_TRUE(window.EditDataPriv->text().isEmpty());
  // The window is hidden before the fixture destroys it.
  window.hide();
}

}  // namespace
}  // namespace qx
