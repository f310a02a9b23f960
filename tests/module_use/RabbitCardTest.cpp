// The rabbit card window with its record worker: what a rabbit card looks like in the window,
// what the window stores (pedigree code, sex, the four row groups kept aligned), what it
// refuses before saving, the row lists and their dialogs, and the use-counter batches.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "herdary/CounterBatch.h"
#include "herdary/Fields.h"
#include "herdary/MCDop.h"
#include "herdary/MCNDFL.h"
#include "herdary/MCNac.h"
#include "herdary/MCOnd.h"
#include "herdary/MainCard.h"
#include "herdary/MainRob.h"
#include "herdary/MainUse.h"
#include "modules/HeadVar.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "services/Strings.h"
#include "storage/QXBCnt.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::schema;
using namespace qx::schema::rabbit;
using qx::schema::catalog::kEventMating;
using qx::schema::catalog::kKindNone;
using qx::schema::catalog::kKindNumber;
using qx::schema::catalog::kKindRabbit;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using herdary::TRow;

std::string TextOf(const QLineEdit* edit) {
  return FromQString(edit->text());
}

// Converts through ToQString so CP1251 text reaches the box correctly.
void SetText(QLineEdit* edit, const std::string& text) {
  edit->setText(ToQString(text));
}

// Every value of a field, in order.
std::vector<std::string> ValuesOf(const Card& card, const std::string& code) {
  std::vector<std::string> values;
  // A field can repeat, since each row group writes its fields once per row.
  for (const auto& [entryCode, value] : card) {
    if (entryCode == code) values.push_back(value);
  }
  return values;
}

// A missing field and an empty one both give "", so tests that must tell them apart use ValuesOf
// with IsEmpty.
std::string ValueOf(const Card& card, const std::string& code) {
  const std::vector<std::string> values = ValuesOf(card, code);
  return values.empty() ? std::string() : values.front();
}

// The application exists before the windows of a fixture are made.
class WithApplication : public ::testing::Test {
 protected:
  WithApplication() { EnsureApplication(); }
};

// messages_ and install_ come before window_ and rob_, so the scripted message handler is in place
// before the window and worker are built.
class RabbitCardTest : public WithApplication {
 protected:

  // Loads the card into the window.
  void Load(const Card& source) {
    // A fresh card each call, so the only state carried between calls is the window's own.
    TQXBase card;
    FillCard(card, source);
    rob_.CardToWindow(0, card, false, &window_);
  }
  // What the window stores over the card `over` (a new card holds only its new code).
  Card Store(const Card& over) {
    TQXBase card;
    FillCard(card, over);
    rob_.WindowToCard(0, card, false, &window_);
    return CardOf(card);
  }
  // The card a new card becomes: loaded empty as the add job does, filled by `fill`, stored
  // under the code "9".
  Card Add(const std::function<void(herdary::TFormMainCard&)>& fill) {
    Load({});
    fill(window_);
    // The code "9" is the stored card's code entry, as the trimming test checks.
    return Store({{kFieldCode, "9"}});
  }

  ScriptedMessages messages_;
  ScopedMessageHandler install_{messages_};
  herdary::TFormMainCard window_;
  herdary::TMainRob rob_;
};

// --- Pedigree code ---

struct PedigreeCase {
  // A case name for failure output, the four parent boxes, and the pedigree code expected.
  const char* name;
  std::string fatherName, fatherPart, motherName, motherPart;
  std::string pedigree;
};

// Both parts chosen join as father part, "&", mother part; with no parts the trimmed names are
// joined instead ("Гром&Буся"); a part and a typed name mix.
TEST_F(RabbitCardTest, NewRabbitsPedigreeCodeJoinsFatherPartAndMotherPart) {
  const std::vector<PedigreeCase> cases = {
      {"both chosen", "Гром"_cp, "1(a&b)", "Буся"_cp, "2(c&d)", "1(a&b)&2(c&d)"},
      {"both typed", " Гром "_cp, "", "Буся"_cp, "", "Гром&Буся"_cp},
      {"father chosen, mother typed", "Гром"_cp, "1()", "Буся"_cp, "", "1()&Буся"_cp},
  };
  for (const PedigreeCase& c : cases) {
    const Card stored = Add([&](herdary::TFormMainCard& w) {
      SetText(w.EditFather, c.fatherName);
      SetText(w.EditDNK, c.fatherPart);
      SetText(w.EditMothe, c.motherName);
      SetText(w.EditDNK2, c.motherPart);
    });
    EXPECT_EQ(ValueOf(stored, kFieldPedigree), c.pedigree) << c.name;
    // The father's name is stored trimmed: " Гром " becomes "Гром".
    EXPECT_EQ(ValueOf(stored, kFieldFatherName), qx::Trim(c.fatherName)) << c.name;
    EXPECT_EQ(ValueOf(stored, kFieldMotherName), c.motherName) << c.name;
  }
}

// A card that has a pedigree shows only the code box, moved to the group's left edge (5) and
// widened to 372, and titles the group "Код ДНК".
TEST_F(RabbitCardTest, LoadedCardWithPedigreeShowsOnlyItAndStoresItUnchanged) {
  const Card rabbit = {{kFieldCode, "7"},        {kFieldNickname, "Ушастик"_cp},
                       {kFieldBirthDate, "01.02.2012"}, {kFieldCage, "5"},
                       {kFieldSex, kSexFemale},  {kFieldPedigree, "1(a&b)&2(c&d)"},
                       {kFieldFatherName, "Гром"_cp}, {kFieldMotherName, "Буся"_cp}};
  Load(rabbit);
  EXPECT_EQ(FromQString(window_.GroupBox2->title()), "Код ДНК"_cp);
  for (QWidget* hidden : std::initializer_list<QWidget*>{window_.ButtonF, window_.EditFather,
                                                        window_.ButtonM, window_.EditMothe,
                                                        window_.EditDNK2}) {
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  }
  EXPECT_EQ(window_.EditDNK->geometry().left(), 5);
  EXPECT_EQ(window_.EditDNK->width(), 372);
  EXPECT_EQ(TextOf(window_.EditDNK), "1(a&b)&2(c&d)");
  EXPECT_EQ(TextOf(window_.EditKod), "7");
  EXPECT_TRUE(window_.RadioButtonW->isChecked());

  // Stored again: every field as it was, the parents' names kept although not shown.
  EXPECT_THAT(Store(rabbit), ElementsAreArray(rabbit));
}

// A pedigree of only "&" counts as none: the group is titled "Родители" and the parents' boxes and
// buttons show.
TEST_F(RabbitCardTest, CardWithoutPedigreeShowsTheParentsNamesAndButtons) {
  Load({{kFieldCode, "7"}, {kFieldPedigree, "&"}, {kFieldFatherName, "Гром"_cp}});
  EXPECT_EQ(FromQString(window_.GroupBox2->title()), "Родители"_cp);
  for (QWidget* shown : std::initializer_list<QWidget*>{window_.ButtonF, window_.EditFather,
                                                       window_.ButtonM, window_.EditMothe,
                                                       window_.EditDNK2}) {
    EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
  }
  EXPECT_EQ(TextOf(window_.EditFather), "Гром"_cp);
  EXPECT_EQ(TextOf(window_.EditMothe), "");
  // A card that has a code keeps its pedigree code as it was.
  const Card stored = Store({{kFieldCode, "7"}});
  EXPECT_EQ(ValueOf(stored, kFieldPedigree), "&");
  EXPECT_EQ(ValueOf(stored, kFieldFatherName), "Гром"_cp);
}

// --- Sex ---

TEST_F(RabbitCardTest, SexLoadsIntoTheTwoButtonsAndIsAlwaysStored) {
  // One sex case: the value on the card, which buttons it checks, and what is stored again.
  struct SexCase {
    std::optional<std::string> stored;  // none: the card has no "ПОЛ"
    bool male, female;
    std::string storedAgain;
  };
  // "0", a missing field and an unknown "3" all check neither button and are stored as unknown, so
  // the sex field is written even for a card that had none.
  const std::vector<SexCase> cases = {{kSexUnknown, false, false, kSexUnknown},
                                      {std::nullopt, false, false, kSexUnknown},
                                      {kSexMale, true, false, kSexMale},
                                      {kSexFemale, false, true, kSexFemale},
                                      {"3", false, false, kSexUnknown}};
  for (const SexCase& c : cases) {
    Card card = {{kFieldCode, "7"}};
    if (c.stored) card.push_back({kFieldSex, *c.stored});
    Load(card);
    const std::string name = c.stored.value_or("none");
    EXPECT_EQ(window_.RadioButtonM->isChecked(), c.male) << name;
    EXPECT_EQ(window_.RadioButtonW->isChecked(), c.female) << name;
    EXPECT_EQ(ValueOf(Store({{kFieldCode, "7"}}), kFieldSex), c.storedAgain) << name;
  }
}

// Checking the female button unchecks the male one; Button2Click clears both, and Sex() then
// answers unknown.
TEST_F(RabbitCardTest, QuestionMarksUncheckBothSexesAndTheSexesExcludeEachOther) {
  window_.RadioButtonM->setChecked(true);
  window_.RadioButtonW->setChecked(true);
  EXPECT_FALSE(window_.RadioButtonM->isChecked());
  window_.Button2Click();
  EXPECT_FALSE(window_.RadioButtonM->isChecked());
  EXPECT_FALSE(window_.RadioButtonW->isChecked());
  EXPECT_EQ(window_.Sex(), kSexUnknown);
}

// --- Row groups ---

TEST_F(RabbitCardTest, EventRowWithAnEmptyValueKeepsTheRowsAligned) {
  // Three event rows of six fields each: date, name, code, kind, value and pedigree; the second
  // row's value and pedigree and the third row's pedigree are a single blank.
  Load({{kFieldCode, "7"},
        {kFieldEventDate, "01.03.2012"}, {kFieldEventName, "Случка"_cp},
        {kFieldEventCode, kEventMating}, {kFieldEventKind, kKindRabbit},
        {kFieldEventValue, "3"}, {kFieldEventPedigree, "a&b"},
        {kFieldEventDate, "02.03.2012"}, {kFieldEventName, "Осмотр"_cp},
        {kFieldEventCode, "4"}, {kFieldEventKind, kKindNone},
        {kFieldEventValue, " "}, {kFieldEventPedigree, " "},
        {kFieldEventDate, "03.04.2012"}, {kFieldEventName, "Окрол"_cp},
        {kFieldEventCode, "5"}, {kFieldEventKind, kKindNumber},
        {kFieldEventValue, "6"}, {kFieldEventPedigree, " "}});
  const Card stored = Store({{kFieldCode, "7"}});
  // Each group keeps three entries in row order, blanks included, so the n-th entry of every group
  // still belongs to the n-th row.
  EXPECT_THAT(ValuesOf(stored, kFieldEventValue), ElementsAre("3", " ", "6"));
  EXPECT_THAT(ValuesOf(stored, kFieldEventPedigree), ElementsAre("a&b", " ", " "));
  EXPECT_THAT(ValuesOf(stored, kFieldEventDate),
              ElementsAre("01.03.2012", "02.03.2012", "03.04.2012"));
}

TEST_F(RabbitCardTest, EveryGroupIsWrittenOncePerRowInListOrderAndRunOutCodesGiveBlanks) {
  // Two vaccinations whose second name is missing, listed by date; one data row; one extra
  // row with only its first two texts.
  Load({{kFieldCode, "7"},
        {kFieldVaccinationDate, "05.05.2012"}, {kFieldVaccinationName, "ВГБК"_cp},
        {kFieldVaccinationDate, "01.05.2012"},
        {kFieldDataDate, "01.06.2012"}, {kFieldData, "Вес"_cp}, {kFieldDataValue, "4,5"},
        {kFieldExtra1, "x"}, {kFieldExtra2, "y"}});
  // The name pairs with the first date on the card, "05.05.2012"; sorting by date puts the row
  // without a name first, shown as "".
  EXPECT_THAT(window_.ListVaccinations->Rows(),
              ElementsAre(TRow{"01.05.2012", ""}, TRow{"05.05.2012", "ВГБК"_cp}));
  const Card stored = Store({{kFieldCode, "7"}});
  EXPECT_THAT(ValuesOf(stored, kFieldVaccinationDate), ElementsAre("01.05.2012", "05.05.2012"));
  // The missing name is written back as one blank so the dates and names stay paired.
  EXPECT_THAT(ValuesOf(stored, kFieldVaccinationName), ElementsAre(" ", "ВГБК"_cp));
  EXPECT_THAT(ValuesOf(stored, kFieldData), ElementsAre("Вес"_cp));
  // Extra3 and Extra4, absent from the loaded card, are written as one blank each.
  EXPECT_THAT(ValuesOf(stored, kFieldExtra3), ElementsAre(" "));
  EXPECT_THAT(ValuesOf(stored, kFieldExtra4), ElementsAre(" "));
  // A card without rows stores none, and an emptied list removes its group.
  window_.ListVaccinations->SetRows({});
  // Stored over the previous stored card, which held vaccination dates: storing removes the old
  // group entries rather than only adding.
  EXPECT_THAT(ValuesOf(Store(stored), kFieldVaccinationDate), IsEmpty());
}

TEST_F(RabbitCardTest, StoreTrimsTheBoxesAndRemovesEmptyOnes) {
  // The boxes are trimmed, and the empty cage code box leaves no cage field at all.
  const Card stored = Add([](herdary::TFormMainCard& w) {
    SetText(w.EditF, "  Пушок  "_cp);
    SetText(w.EditDR, " 01.02.2012 ");
    SetText(w.EditKodKlet, "");
    SetText(w.EditFather, "Гром"_cp);
    SetText(w.EditMothe, "Буся"_cp);
  });
  EXPECT_EQ(ValueOf(stored, kFieldNickname), "Пушок"_cp);
  EXPECT_EQ(ValueOf(stored, kFieldBirthDate), "01.02.2012");
  EXPECT_THAT(ValuesOf(stored, kFieldCage), IsEmpty());
  EXPECT_EQ(ValueOf(stored, kFieldCode), "9");
}

// --- Saving ---

TEST_F(RabbitCardTest, EveryMissingFieldIsNamedInOrderAndTheWindowStaysOpen) {
  // An empty card misses all five required fields; all five messages are queued before the click,
  // because the OK names every missing field in this order.
  Load({});
  for (const char* text : {"\rПоле ОТЕЦ должно быть заполнено !"_cp,
                           "\rПоле МАТЬ должно быть заполнено !"_cp,
                           "\rПоле КЛИЧКА должно быть заполнено !"_cp,
                           "\rПоле ДАТА РОЖДЕНИЯ должно быть заполнено !"_cp,
                           "\rПоле КЛЕТКА должно быть заполнено !"_cp}) {
    messages_.Expect(kAnswerOk)
        .Kind(MessageKind::Ok)
        .Caption("Внимание!"_cp)
        .Text(text)
        .Buttons({"OK"});
  }
  window_.BitBtnOKClick();
  EXPECT_NE(window_.result(), QDialog::Accepted);
}

// With parents, nickname and birth date filled, only the cage message remains.
TEST_F(RabbitCardTest, CageMissingAloneIsTheOnlyMessageAndAFullCardCloses) {
  Load({});
  SetText(window_.EditFather, "Гром"_cp);
  SetText(window_.EditMothe, "Буся"_cp);
  SetText(window_.EditF, "Пушок"_cp);
  SetText(window_.EditDR, "01.02.2012");
  messages_.Expect(kAnswerOk).Text("\rПоле КЛЕТКА должно быть заполнено !"_cp);
  window_.BitBtnOKClick();
  EXPECT_NE(window_.result(), QDialog::Accepted);

  // Filling the cage name box is enough, although the cage code box stays empty.
  SetText(window_.EditNmKlet, "A-12");
  window_.BitBtnOKClick();
  EXPECT_EQ(window_.result(), QDialog::Accepted);
}

// The pedigree "1()&2()" stands in for the parents' names, so only the cage is still needed.
TEST_F(RabbitCardTest, CardWithPedigreeNeedsNoParentsNames) {
  Load({{kFieldCode, "7"}, {kFieldNickname, "Ушастик"_cp}, {kFieldBirthDate, "01.02.2012"},
        {kFieldPedigree, "1()&2()"}});
  SetText(window_.EditNmKlet, "A-12");
  window_.BitBtnOKClick();
  EXPECT_EQ(window_.result(), QDialog::Accepted);
}

// --- Row lists ---

class RabbitRowListTest : public RabbitCardTest {
 protected:
  // The next row dialog of that class gets `fill`, then is closed with "Сохранить".
  void Save(const QString& form, std::function<void(ShownWindow&)> fill) {
    // Registered before the list action that opens the dialog; handlers are used in the order they
    // were registered.
    script_.OnShow(form, [fill](ShownWindow& shown) {
      fill(shown);
      shown.Click("BitBtnOK");
    });
  }
  void Cancel(const QString& form) {
    script_.OnShow(form, [](ShownWindow& shown) { shown.Click("BitBtnCancel"); });
  }
  static void Set(ShownWindow& shown, const char* box, const std::string& text) {
    // A box that is not found or is not a QLineEdit is silently left alone.
    if (auto* edit = qobject_cast<QLineEdit*>(shown.Find(box, "QLineEdit"))) {
      SetText(edit, text);
    }
  }
  // A data row typed into the data dialog.
  void SaveData(const std::string& date, const std::string& data, const std::string& value) {
    // The data dialog's three boxes: date, data and value.
    Save("TFormMCNac", [=](ShownWindow& shown) {
      Set(shown, "EditDate", date);
      Set(shown, "EditDan", data);
      Set(shown, "EditZn", value);
    });
  }
  void ExpectRefused(const char* text) {
    // A refusal has the single button "Вернуться" and is answered OK.
    messages_.Expect(kAnswerOk)
        .Kind(MessageKind::Ok)
        .Caption("Внимание!"_cp)
        .Text(text)
        .Buttons({"Вернуться"_cp});
  }

  WindowScript script_;
};

// Adding refuses with kAlreadyThere; editing refuses with kAlreadyRecorded.
constexpr const char* kAlreadyThere = "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp;
constexpr const char* kAlreadyRecorded =
    "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp;

TEST_F(RabbitRowListTest, RepeatedDataIsRefusedWhenAddingAndTheDialogReopensWithTheInput) {
  herdary::TRowList& list = *window_.ListData;
  SaveData("01.06.2012", "Вес"_cp, "4");
  list.Add();
  EXPECT_THAT(list.Rows(), ElementsAre(TRow{"01.06.2012", "Вес"_cp, "4"}));

  // The same data again: refused, and the dialog comes back holding what was typed.
  SaveData("02.06.2012", " Вес "_cp, "5");
  ExpectRefused(kAlreadyThere);
  // This handler serves the reopened dialog, after the SaveData handler served the first one.
  script_.OnShow("TFormMCNac", [](ShownWindow& shown) {
    EXPECT_EQ(FromQString(shown.Text("EditZn")), "5");
    shown.Click("BitBtnCancel");
  });
  list.Add();
  EXPECT_EQ(list.Rows().size(), 1u);
}

TEST_F(RabbitRowListTest, EditingADataRowKeepsItsOwnDataButNotAnothersAndSelectsIt) {
  herdary::TRowList& list = *window_.ListData;
  list.SetRows({{"01.06.2012", "Вес"_cp, "4"}, {"02.06.2012", "Рост"_cp, "30"}});
  list.Master.List->SelectRow(0);
  // Unchanged data with a new value: accepted.
  SaveData("01.06.2012", "Вес"_cp, "4,2");
  list.Edit();
  EXPECT_THAT(list.Rows(), ElementsAre(TRow{"01.06.2012", "Вес"_cp, "4,2"},
                                       TRow{"02.06.2012", "Рост"_cp, "30"}));
  EXPECT_EQ(list.Master.List->SelectedRow(), 0);

  // The other row's data: refused with the editing message until cancelled.
  SaveData("01.06.2012", "Рост"_cp, "4,2");
  ExpectRefused(kAlreadyRecorded);
  Cancel("TFormMCNac");
  list.Edit();
  EXPECT_EQ(list.Rows()[0][1], "Вес"_cp);
}

// A second vaccination of the same type on a later date is accepted and selected as row 1; the
// same type on the first row's date is refused.
TEST_F(RabbitRowListTest, VaccinationsOfOneTypeAreRefusedOnlyOnTheSameDate) {
  herdary::TRowList& list = *window_.ListVaccinations;
  list.SetRows({{"01.05.2012", "ВГБК"_cp}});
  Save("TFormMCDop", [](ShownWindow& shown) {
    Set(shown, "EditDate", "01.06.2012");
    Set(shown, "EditTypD", "ВГБК"_cp);
  });
  list.Add();
  EXPECT_EQ(list.Rows().size(), 2u);
  EXPECT_EQ(list.Master.List->SelectedRow(), 1);

  Save("TFormMCDop", [](ShownWindow& shown) {
    Set(shown, "EditDate", "01.05.2012");
    Set(shown, "EditTypD", "ВГБК"_cp);
  });
  ExpectRefused(kAlreadyThere);
  Cancel("TFormMCDop");
  list.Add();
  EXPECT_EQ(list.Rows().size(), 2u);
}

TEST_F(RabbitRowListTest, DeleteAsksAndRemovesOnlyOnDeleteAndNothingWithoutASelection) {
  herdary::TRowList& list = *window_.ListExtra;
  list.SetRows({{"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
  // With no row selected, Delete asks nothing and removes nothing.
  list.Delete();  // nothing selected: no question
  list.Master.List->SelectRow(0);
  const auto question = [&](int answer) {
    messages_.Expect(answer)
        .Kind(MessageKind::OkCancel)
        .Caption("Внимание!"_cp)
        .Text("\rВы действительно желаете удалить?\r\rЕсли уверены в своих действиях,\rнажмите "
              "\"Удалить\", иначе - \"Отменить\"\r"_cp)
        .Buttons({"Удалить"_cp, "Отменить"_cp});
  };
  // Cancel keeps both rows; OK then removes the selected first row.
  question(kAnswerCancel);
  list.Delete();
  EXPECT_EQ(list.Rows().size(), 2u);
  question(kAnswerOk);
  list.Delete();
  EXPECT_THAT(list.Rows(), ElementsAre(TRow{"e", "f", "g", "h"}));
}

TEST_F(RabbitRowListTest, ListKeysAddEditAndDelete) {
  herdary::TRowList& list = *window_.ListExtra;
  list.SetRows({{"a", "b", "c", "d"}});
  list.Master.List->SelectRow(0);
  // Insert opens the add dialog, Space the edit dialog and Delete the question; both dialogs are
  // cancelled and the question answered Cancel.
  Cancel("TFormMCOnd");
  int key = Qt::Key_Insert;
  list.Master.List->ListKeyDown(key, Qt::NoModifier);
  Cancel("TFormMCOnd");
  key = Qt::Key_Space;
  list.Master.List->ListKeyDown(key, Qt::NoModifier);
  messages_.Expect(kAnswerCancel).Kind(MessageKind::OkCancel);
  key = Qt::Key_Delete;
  list.Master.List->ListKeyDown(key, Qt::NoModifier);
  // No handler is left unused, so both dialogs were shown.
  EXPECT_EQ(script_.pending(), 0u);
  EXPECT_EQ(list.Rows().size(), 1u);
}

TEST_F(RabbitRowListTest, ExtraRowKeepsItsThirdAndFourthBoxesSwapped) {
  herdary::TRowList& list = *window_.ListExtra;
  Save("TFormMCOnd", [](ShownWindow& shown) {
    // Every box starts with one blank.
    EXPECT_EQ(shown.Text("Edit3"), " ");
    Set(shown, "Edit1", "one");
    Set(shown, "Edit2", "two");
    Set(shown, "Edit3", "three");
    Set(shown, "Edit4", "four");
  });
  list.Add();
  // The row holds Edit4's text before Edit3's.
  EXPECT_THAT(list.Rows(), ElementsAre(TRow{"one", "two", "four", "three"}));
  list.Master.List->SelectRow(0);
  script_.OnShow("TFormMCOnd", [](ShownWindow& shown) {
    // The edit dialog swaps them back, so saving it unchanged gives the same row.
    EXPECT_EQ(shown.Text("Edit3"), "three");
    EXPECT_EQ(shown.Text("Edit4"), "four");
    shown.Click("BitBtnOK");
  });
  list.Edit();
  EXPECT_THAT(list.Rows(), ElementsAre(TRow{"one", "two", "four", "three"}));
}

// --- The event dialog ---

class EventDialogTest : public RabbitCardTest {
 protected:
  // dialog_ is built with &clone_ before this body sets clone_.Use, so the male is looked up
  // later, when a row is set.
  EventDialogTest() {
    clone_.Use = std::make_unique<herdary::TMainUse>();
    clone_.Use->SetFileName(dir_.File(schema::kRabbitFile.FileName()));
    EXPECT_TRUE(clone_.Use->PrepareDatabase(true, true, true));
    TQXBase base;
    base.SetFileName(clone_.Use->DbFileName());
    EXPECT_TRUE(base.BaseOpen());
    // Rabbit 3, the male the mating rows refer to, with his current pedigree "a&b".
    EXPECT_TRUE(AddTo(base, {{kFieldCode, "3"},
                             {kFieldNickname, "Гром"_cp},
                             {kFieldSex, kSexMale},
                             {kFieldPedigree, "a&b"}}));
    base.BaseClose();
  }

  TempDir dir_;
  THeadVarItem clone_{0, schema::kRabbitFile.base, 2012};
  herdary::TFormMCNDFL dialog_{&clone_};
};

TEST_F(EventDialogTest, LayoutFollowsTheValueKind) {
  struct LayoutCase {
    std::string kind;
    bool value, label, male;
  };
  // No kind or an empty kind hides all three; a number shows the value box and its label; a rabbit
  // shows the value box and the male button.
  for (const LayoutCase& c : std::vector<LayoutCase>{{kKindNone, false, false, false},
                                                     {"", false, false, false},
                                                     {kKindNumber, true, true, false},
                                                     {kKindRabbit, true, false, true}}) {
    dialog_.Kind = c.kind;
    dialog_.ApplyLayout();
    EXPECT_EQ(!dialog_.EditZnach->isHidden(), c.value) << c.kind;
    EXPECT_EQ(!dialog_.LabelZnach->isHidden(), c.label) << c.kind;
    EXPECT_EQ(!dialog_.ButtonSamec->isHidden(), c.male) << c.kind;
  }
}

TEST_F(EventDialogTest, MatingShowsTheMalesNameAndCurrentPedigreeAndReadsBackHisCode) {
  // The row's recorded pedigree "old&code" is replaced by the male's current one, and GetRow
  // returns his code, not his name.
  dialog_.SetRow({"01.03.2012", "Случка"_cp, kEventMating, kKindRabbit, "3", "old&code"});
  EXPECT_EQ(TextOf(dialog_.EditZnach), "Гром"_cp);
  EXPECT_EQ(FromQString(dialog_.LabelDNK->text()), "a&b");
  EXPECT_TRUE(dialog_.EditZnach->isEnabled());
  EXPECT_TRUE(dialog_.ButtonSamec->isEnabled());
  EXPECT_THAT(dialog_.GetRow(),
              ElementsAre("01.03.2012", "Случка"_cp, kEventMating, kKindRabbit, "3", "a&b"));
}

TEST_F(EventDialogTest, DeletedMaleIsShownByHisRecordedCodeAndPedigreeAndCannotBeChanged) {
  // Code 77 is not in the file, so the row's own code and pedigree are shown and the male cannot
  // be changed.
  dialog_.SetRow({"01.03.2012", "Случка"_cp, kEventMating, kKindRabbit, "77", "x&y"});
  EXPECT_EQ(TextOf(dialog_.EditZnach), "77");
  EXPECT_EQ(FromQString(dialog_.LabelDNK->text()), "x&y");
  EXPECT_FALSE(dialog_.EditZnach->isEnabled());
  EXPECT_FALSE(dialog_.ButtonSamec->isEnabled());
  EXPECT_THAT(dialog_.GetRow(),
              ElementsAre("01.03.2012", "Случка"_cp, kEventMating, kKindRabbit, "77", "x&y"));
}

TEST_F(EventDialogTest, NumericValueIsReadBackWithoutPedigree) {
  // A numeric value returns whatever the box holds, with an empty pedigree.
  dialog_.SetRow({"03.04.2012", "Окрол"_cp, "5", kKindNumber, "6", ""});
  EXPECT_EQ(TextOf(dialog_.EditZnach), "6");
  SetText(dialog_.EditZnach, "7");
  EXPECT_THAT(dialog_.GetRow(), ElementsAre("03.04.2012", "Окрол"_cp, "5", kKindNumber, "7", ""));
}

TEST_F(EventDialogTest, EmptyEventNameIsRefused) {
  // Only the empty event name is refused; once it is filled, OK accepts.
  messages_.Expect(kAnswerOk)
      .Kind(MessageKind::Ok)
      .Caption("Ошибка заполнения карточки"_cp)
      .Text("Не все поля заполнены !"_cp)
      .Buttons({"OK"});
  dialog_.BitBtnOK->click();
  EXPECT_NE(dialog_.result(), QDialog::Accepted);
  SetText(dialog_.EditSob, "Осмотр"_cp);
  dialog_.BitBtnOK->click();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
}

// --- Dates ---

TEST_F(RabbitCardTest, DateBoxesTakeOnlyDateKeysAndAPickedDate) {
  // Picking a date writes it into the box as day.month.year, "04.03.2012".
  herdary::TFormMCDop dialog(nullptr);
  // The picker starts at today without writing it into the box.
  EXPECT_EQ(TextOf(dialog.EditDate), "");
  dialog.DateTimePicker1->setDate(QDate(2012, 3, 4));
  EXPECT_EQ(TextOf(dialog.EditDate), "04.03.2012");
  for (QLineEdit* box : {dialog.EditDate, window_.EditDR}) {
    box->clear();
    box->setFocus();
    // For both boxes "x" is dropped and the comma becomes a point, so the keys give "12.0".
    for (const char* key : {"1", "x", "2", ",", "0"}) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
      QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(TextOf(box), "12.0") << box->objectName().toStdString();
  }
}

// --- The record worker's batches ---

class RabbitBatchTest : public ::testing::Test {
 protected:
  RabbitBatchTest() {
    // The base and the use item work on one file, which holds rabbit 3 with no claim counter.
    base_.SetFileName(dir_.File(schema::kRabbitFile.FileName()));
    use_.SetFileName(base_.FileName());
    EXPECT_TRUE(use_.PrepareDatabase(true, true, true));
    EXPECT_TRUE(base_.BaseOpen());
    EXPECT_TRUE(AddTo(base_, {{kFieldCode, "3"}, {kFieldNickname, "Гром"_cp}}));
    base_.BaseClose();
  }
  // The claim counter "В" of rabbit 3.
  std::string Claims() {
    std::string claims;
    // The cache is cleared so the counter is read again from the file; a card without it gives "".
    use_.CacheClearAll();
    use_.FindFieldOfCardOr(0, "3", claims, "", kFieldClaim);
    return claims;
  }
  // Queues one change to rabbit 3's counters; once applied, his claim counter reads "1".
  void QueueClaim(TQXBCnt& batch) { batch.AddChange(base_.FileName(), kFieldCode, "3", 1, 0); }

  TempDir dir_;
  TQXBase base_;
  herdary::TMainUse use_;
};

TEST_F(RabbitBatchTest, WindowsBatchIsAppliedOnOkAndDroppedOtherwise) {
  // RunInCounterBatch returns the function's answer; 2 drops the batch and the claim stays "", 1
  // applies it.
  EXPECT_EQ(herdary::RunInCounterBatch([&](TQXBCnt& batch) {
              QueueClaim(batch);
              return 2;
            }),
            2);
  EXPECT_EQ(Claims(), "");
  EXPECT_EQ(herdary::RunInCounterBatch([&](TQXBCnt& batch) {
              QueueClaim(batch);
              return 1;
            }),
            1);
  EXPECT_EQ(Claims(), "1");
}

TEST_F(RabbitBatchTest, AfterDeleteAppliesTheDeleteJobsBatch) {
  herdary::TMainRob rob;
  TQXBCnt counters;
  QueueClaim(counters);
  TQXBase card;
  // AfterDelete applies the changes the delete job queued and leaves its batch empty.
  rob.AfterDelete(0, card, &counters);
  EXPECT_EQ(Claims(), "1");
  EXPECT_TRUE(counters.Changes().empty());
}

TEST(RabbitCopyTest, CopyIsAcceptedWithoutAWindowAndLosesKeyAndCounters) {
  herdary::TMainRob rob;
  // A copy is accepted without showing a window, answering 1.
  EXPECT_EQ(rob.AcceptWithoutWindow(0, nullptr, true), 1);
  TQXBFields source;
  FillCard(source, {{kFieldCode, "3"}, {kFieldClaim, "1"}, {kFieldEdit, "1"}, {kFieldBusy, "1"},
                    {kFieldNickname, "Гром"_cp}, {kFieldSex, kSexMale}});
  rob.CopySource = &source;
  TQXBase card;
  // The copy keeps only nickname and sex; the code and the claim, edit and busy counters are
  // dropped.
  rob.PrepareCard(0, card, true, nullptr);
  EXPECT_THAT(CardOf(card), ElementsAre(Entry{kFieldNickname, "Гром"_cp}, Entry{kFieldSex, "1"}));
}

}  // namespace
}  // namespace qx
