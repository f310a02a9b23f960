// The report definition card window with its record worker and its row dialogs: what a
// definition looks like in the window, what the window and its dialogs refuse, what is stored,
// and what a copy becomes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modules/LordDll.h"
#include "platform/Cp1251.h"
#include "reportry/Fields.h"
#include "reportry/MCDop.h"
#include "reportry/MCNDFL.h"
#include "reportry/MainCard.h"
#include "reportry/MainRob.h"
#include "reportry/MainUse.h"
#include "schema/CardFiles.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
namespace report = schema::report;

// The confirmation text that both the delete test and the key test expect word for word. Its lines
// are separated by \r in the form the message handler receives, and _cp gives the card's byte
// encoding.
constexpr const char* kDeleteQuestion =
    "\rВы действительно желаете удалить?\r\rЕсли уверены в своих действиях,\rнажмите "
    "\"Удалить\", иначе - \"Отменить\"\r"_cp;

std::string TextOf(const QLineEdit* edit) {
  // Turns the edit's Qt text back into the byte string form of card values, so it can be compared
  // against _cp literals.
  return FromQString(edit->text());
}

// The entries of a card with any of these codes, in order.
Card EntriesOf(const Card& card, const std::vector<std::string>& codes) {
  Card found;
  // Keeps card order and repeats: every entry whose code is in the list is copied. For example,
  // codes {A, B} over a card A, C, B, A give A, B, A.
  for (const Entry& entry : card) {
    if (std::find(codes.begin(), codes.end(), entry.first) != codes.end()) found.push_back(entry);
  }
  return found;
}

// Each test gets a fresh message script, window script, card, window and record worker. Load and
// Store both go through the one card_ and window_.
class ReportCardTest : public ::testing::Test {
 protected:
  // Runs for every test before its body, so windows the test creates itself find an application
  // object.
  ReportCardTest() { EnsureApplication(); }

  void Load(const Card& source) {
    // FillCard puts the source entries into card_ first; CardToWindow then shows record 0 of card_
    // in window_, so checks after Load see the window as the worker filled it.
    FillCard(card_, source);
    rob_.CardToWindow(0, card_, false, &window_);
  }
  // The card the window stores over the card it was loaded from.
  Card Store() {
    // The window is written back into the same card_ it was loaded from, and all of card_ is
    // returned. Fields the window has no box for, such as the extras in the first test, therefore
    // appear in the result only if the worker keeps them.
    rob_.WindowToCard(0, card_, false, &window_);
    return CardOf(card_);
  }
  // The rows of a list, top to bottom.
  static std::vector<std::vector<std::string>> Rows(reportry::TRowList& list) {
    std::vector<std::vector<std::string>> rows;
    TQXColLi& columns = *list.Master.List;
    // Walks display indices 0..Count-1 and maps each one to its row through RowOfIndex. The result
    // follows the on-screen order, which is sorted by code, not the order the rows were loaded in.
    for (int index = 0; index < columns.Count(); ++index) {
      rows.push_back(list.Cells(columns.RowOfIndex(index)));
    }
    return rows;
  }
  // A step for the next event row dialog: fills it and saves.
  void SaveEventRow(const std::vector<std::string>& row) {
    // Queues a handler that runs the next time a TFormMCNDFL is shown, which happens when a list
    // button is clicked later in the test; handlers for one class run in the order they were
    // queued.
    script_.OnShow("TFormMCNDFL", [row](ShownWindow& shown) {
      auto* dialog = dynamic_cast<reportry::TFormMCNDFL*>(shown.window());
      // ASSERT_NE inside the lambda returns only from the lambda: a window of another class skips
      // the fill and the click instead of ending the test.
      ASSERT_NE(dialog, nullptr);
      dialog->SetRow(row);
      // OK runs the dialog's own checks and the list's duplicate check; a refused row brings the
      // dialog back, which is what CancelShowing expects.
      shown.Click("BitBtnOK");
    });
  }
  void SaveExclusionRow(const std::vector<std::string>& row) {
    script_.OnShow("TFormMCDop", [row](ShownWindow& shown) {
      auto* dialog = dynamic_cast<reportry::TFormMCDop*>(shown.window());
      ASSERT_NE(dialog, nullptr);
      dialog->SetRow(row);
      shown.Click("BitBtnOK");
    });
  }
  // A step for a dialog shown again after a refusal: it still holds the refused row.
  void CancelShowing(const char* dialogClass, const std::vector<std::string>& row) {
    // Queued right after ExpectRefusal. The second showing must still hold the refused row, which
    // proves the input survived the refusal, and Cancel then ends the attempt without changing the
    // list.
    script_.OnShow(dialogClass, [row](ShownWindow& shown) {
      // Casts to the shared base TFormEventRow, so one helper serves both the event and the
      // exclusion dialog.
      auto* dialog = dynamic_cast<reportry::TFormEventRow*>(shown.window());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->Row(), row);
      shown.Click("BitBtnCancel");
    });
  }
  void ExpectRefusal(const char* text) {
    // Queues one OK-only warning that has a single return button and is answered with kAnswerOk;
    // the text differs for an added row and an edited one.
    messages_.Expect(kAnswerOk)
        .Kind(MessageKind::Ok)
        .Caption("Внимание!"_cp)
        .Text(text)
        .Buttons({"Вернуться"_cp});
  }

  ScriptedMessages messages_;
  // Declared after messages_, so it is built after the handler object it installs and destroyed
  // before it.
  ScopedMessageHandler install_{messages_};
  WindowScript script_;
  // The one record that Load fills and Store reads back; the algorithm and protection tests refill
  // it per case.
  TQXBase card_;
  reportry::TFormMainCard window_;
  reportry::TMainRob rob_;
};

TEST_F(ReportCardTest, DefinitionIsStoredAsItWasLoadedWithTrimmedBoxesAndCells) {
  // The name, vaccination days and second event days are loaded with spaces around them, and the
  // event codes arrive out of order (!2 before !0).
  Load({{report::kFieldCode, "12"},
        {report::kFieldReportName, " Отсадка через 45 дней "_cp},
        {report::kFieldBirthDays, "30,60,90"},
        {report::kFieldVaccinationDays, " 14 "},
        {report::kFieldDaysOfYear, "01.03,01.09"},
        {report::kFieldEventCode, "!2"},
        {report::kFieldEventCode, "!0"},
        {report::kFieldEventName, "Случка"_cp},
        {report::kFieldEventName, "Окрол"_cp},
        {report::kFieldEventDays, "10"},
        {report::kFieldEventDays, " 45 "},
        {report::kFieldExclusionCode, "!1"},
        {report::kFieldExclusionName, "Отсадка"_cp},
        {schema::kFieldDataDate, "01.02.2015"},
        {schema::kFieldData, "вес"_cp},
        {schema::kFieldExtra1, "a"},
        {schema::kFieldExtra2, "b"},
        {schema::kFieldExtra3, "c"},
        {schema::kFieldExtra4, "d"}});
  EXPECT_EQ(TextOf(window_.EditKod), "12");
  EXPECT_EQ(TextOf(window_.EditBirthDays), "30,60,90");
  // Boxes show trimmed values, so " 14 " appears as "14", while list cells keep their spaces, as
  // the " 45 " cell below shows.
  EXPECT_EQ(TextOf(window_.EditVaccinationDays), "14");
  // The events list shows its rows sorted by code; a code that ran out gives an empty cell.
  EXPECT_EQ(Rows(*window_.ListEvents), (std::vector<std::vector<std::string>>{
                                           {"!0", "Окрол"_cp, " 45 "}, {"!2", "Случка"_cp, "10"}}));
  // The data group has a date and a name but no value entry, so its third cell is empty; on
  // storing, that cell becomes the " " placeholder.
  EXPECT_EQ(Rows(*window_.ListData),
            (std::vector<std::vector<std::string>>{{"01.02.2015", "вес"_cp, ""}}));

  // Every group is written row by row from the top of its list, one occurrence per code, so
  // the rows stay aligned; an empty cell becomes the placeholder " ".
  EXPECT_THAT(Store(), ElementsAreArray(Card{{report::kFieldCode, "12"},
                                             {report::kFieldReportName, "Отсадка через 45 дней"_cp},
                                             {report::kFieldBirthDays, "30,60,90"},
                                             {report::kFieldVaccinationDays, "14"},
                                             {report::kFieldDaysOfYear, "01.03,01.09"},
                                             {report::kFieldAlgorithm, report::kNo},
                                             {report::kFieldProtected, report::kNo},
                                             {report::kFieldEventCode, "!0"},
                                             {report::kFieldEventName, "Окрол"_cp},
                                             {report::kFieldEventDays, "45"},
                                             {report::kFieldEventCode, "!2"},
                                             {report::kFieldEventName, "Случка"_cp},
                                             {report::kFieldEventDays, "10"},
                                             {report::kFieldExclusionCode, "!1"},
                                             {report::kFieldExclusionName, "Отсадка"_cp},
                                             {schema::kFieldDataDate, "01.02.2015"},
                                             {schema::kFieldData, "вес"_cp},
                                             {schema::kFieldDataValue, " "},
                                             {schema::kFieldExtra1, "a"},
                                             {schema::kFieldExtra2, "b"},
                                             {schema::kFieldExtra3, "c"},
                                             {schema::kFieldExtra4, "d"}}));
}

TEST_F(ReportCardTest, EmptyBoxesRemoveTheirFieldsAndAnEmptyEventListEveryEventEntry) {
  // The two events form a full row each; after the clearing and deletions below, neither the
  // events nor the vaccination days may remain in the stored card.
  Load({{report::kFieldCode, "12"},
        {report::kFieldReportName, "Отсадка"_cp},
        {report::kFieldVaccinationDays, "14"},
        {report::kFieldEventCode, "!0"},
        {report::kFieldEventName, "Окрол"_cp},
        {report::kFieldEventDays, "45"},
        {report::kFieldEventCode, "!2"},
        {report::kFieldEventName, "Случка"_cp},
        {report::kFieldEventDays, "10"}});
  // A cleared box removes its field on storing rather than leaving an empty value.
  window_.EditVaccinationDays->clear();
  reportry::TRowList& events = *window_.ListEvents;

  // Without a selected row nothing is asked; "Отменить" keeps the row; "Удалить" removes it.
  events.Master.List->SelectRow(-1);
  events.Master.BitBtnDel->click();
  // Queues one YesNo question with the given answer; every delete click below consumes one.
  const auto question = [&](int answer) {
    messages_.Expect(answer)
        .Kind(MessageKind::YesNo)
        .Caption("Внимание!"_cp)
        .Text(kDeleteQuestion)
        .Buttons({"Удалить"_cp, "Отменить"_cp});
  };
  events.Master.List->SelectRow(0);
  question(kAnswerNo);
  // The answer is "Отменить", so both rows remain.
  events.Master.BitBtnDel->click();
  EXPECT_EQ(Rows(events).size(), 2u);
  // Each pass selects the top display row, answers "Удалить" and expects one row fewer: 1 after
  // the first pass, then 0.
  for (const std::size_t left : {1u, 0u}) {
    events.Master.List->SelectIndex(0);
    question(kAnswerYes);
    events.Master.BitBtnDel->click();
    EXPECT_EQ(Rows(events).size(), left);
  }

  // With the list empty, no event code, name or days entry is written at all; the name box is
  // untouched and keeps its value.
  const Card stored = Store();
  EXPECT_THAT(EntriesOf(stored, {report::kFieldEventCode, report::kFieldEventName,
                                 report::kFieldEventDays, report::kFieldVaccinationDays}),
              IsEmpty());
  EXPECT_EQ(card_.GetField(report::kFieldReportName), "Отсадка"_cp);
}

struct AlgorithmCase {
  // Shown through SCOPED_TRACE, so a failure names the case.
  const char* name;
  Card algorithm;  // the "АЛГ" entry, if any
  bool built_in;
  // The algorithm flag the worker is expected to write back.
  const char* stored;
};

TEST_F(ReportCardTest, BuiltInAlgorithmShowsOnlyItsPageAndIsStoredAgain) {
  // Only the exact "T" case counts as built in; a missing entry and " F " both store kNo.
  const AlgorithmCase cases[] = {
      {"missing", {}, false, report::kNo},
      {"F", {{report::kFieldAlgorithm, " F "}}, false, report::kNo},
      {"T", {{report::kFieldAlgorithm, "T"}}, true, report::kYes},
  };
  for (const AlgorithmCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, so page visibility set by an earlier case cannot carry over.
    reportry::TFormMainCard window;
    Card source = {{report::kFieldCode, "!6"},
                   {report::kFieldReportName, "Возраст кроликов"_cp},
                   {report::kFieldAlgorithmText, "  по возрасту\nкроликов  "_cp}};
    source.insert(source.end(), c.algorithm.begin(), c.algorithm.end());
    FillCard(card_, source);
    rob_.CardToWindow(0, card_, false, &window);

    // A built-in algorithm hides the main tab and PageControl2, shows the special tab and the
    // algorithm memo; otherwise it is the reverse. Either way the algorithm text is trimmed at
    // both ends when shown, and its inner newline stays.
    const int mainTab = window.PageControl1->indexOf(window.TabSheetMain);
    EXPECT_EQ(window.CheckBoxAlg->isChecked(), c.built_in);
    EXPECT_EQ(window.PageControl1->isTabVisible(mainTab), !c.built_in);
    EXPECT_EQ(window.PageControl1->currentWidget(),
              c.built_in ? window.TabSheetSpecial : window.TabSheetMain);
    EXPECT_EQ(window.PageControl2->isHidden(), c.built_in);
    EXPECT_EQ(window.MemoAlg->isHidden(), !c.built_in);
    EXPECT_EQ(FromQString(window.MemoAlg->toPlainText()), "по возрасту\nкроликов"_cp);
    // The check box is never the user's to change.
    EXPECT_FALSE(window.CheckBoxAlg->isEnabled());

    // The stored flag follows the check box, and the text is stored as the memo shows it, so the
    // trimmed form from loading is what gets written.
    rob_.WindowToCard(0, card_, false, &window);
    EXPECT_EQ(card_.GetField(report::kFieldAlgorithm), c.stored);
    EXPECT_EQ(card_.GetField(report::kFieldAlgorithmText), "по возрасту\nкроликов"_cp);
  }
}

TEST_F(ReportCardTest, AlgorithmTextIsStoredAsTyped) {
  // Unlike loading, storing does not trim: text typed into the memo keeps its leading and trailing
  // spaces.
  Load({{report::kFieldCode, "!6"}, {report::kFieldAlgorithm, "T"}});
  window_.MemoAlg->setPlainText(ToQString("  строка 1\nстрока 2  "_cp));
  Store();
  EXPECT_EQ(card_.GetField(report::kFieldAlgorithmText), "  строка 1\nстрока 2  "_cp);
}

TEST_F(ReportCardTest, ProtectedDefinitionKeepsItsNameAndStaysProtected) {
  // " T " with spaces counts as protected: the name and memo are disabled, and the protection box
  // is checked but hidden.
  Load({{report::kFieldCode, "!7"},
        {report::kFieldReportName, "Контрольная случка"_cp},
        {report::kFieldProtected, " T "}});
  EXPECT_FALSE(window_.EditName->isEnabled());
  EXPECT_FALSE(window_.MemoAlg->isEnabled());
  EXPECT_TRUE(window_.CheckBoxNO->isChecked());
  EXPECT_TRUE(window_.CheckBoxNO->isHidden());
  Store();
  EXPECT_EQ(card_.GetField(report::kFieldProtected), report::kYes);

  // A second window loaded from a card without a protection entry leaves the name editable and
  // stores kNo.
  reportry::TFormMainCard ordinary;
  FillCard(card_, {{report::kFieldCode, "3"}, {report::kFieldReportName, "Отсадка"_cp}});
  rob_.CardToWindow(0, card_, false, &ordinary);
  EXPECT_TRUE(ordinary.EditName->isEnabled());
  rob_.WindowToCard(0, card_, false, &ordinary);
  EXPECT_EQ(card_.GetField(report::kFieldProtected), report::kNo);
}

// The built-in definitions of a new file, through the card jobs: one edited and saved keeps its
// algorithm and protection; its copy repeats it under a new code, not protected.
TEST_F(ReportCardTest, BuiltInDefinitionEditedStaysAndItsCopyIsNotProtected) {
  // A new report file in a temporary directory; PrepareDatabase must succeed before the card jobs
  // can find built-in definitions.
  TempDir dir;
  reportry::TMainUse use;
  use.SetFileName(dir.File(schema::kReportFile.FileName()));
  ASSERT_TRUE(use.PrepareDatabase(true, true, false));
  // Gives the worker the file it reads and writes cards through during EditJob and AddCopy.
  rob_.UseItem = &use;
  const std::string builtIn = report::kReportControlMating;

  // Stands in for the shown card window: it checks that this is an edit, that the name is locked
  // and that the special tab is current.
  rob_.OnShowCard = [](int, TQXForm* window, bool adding) {
    EXPECT_FALSE(adding);
    auto* card = dynamic_cast<reportry::TFormMainCard*>(window);
    EXPECT_FALSE(card->EditName->isEnabled());
    EXPECT_EQ(card->PageControl1->currentWidget(), card->TabSheetSpecial);
    return 1;
  };
  std::string code = builtIn;
  int errors = 0;
  // The built-in definition is edited and saved; reading it back must still show both the
  // algorithm and the protection flag as kYes.
  ASSERT_TRUE(rob_.EditJob(0, code, false, &window_, errors));
  TQXBase original;
  ASSERT_TRUE(use.FindCard(0, builtIn, original));
  EXPECT_EQ(original.GetField(report::kFieldAlgorithm), report::kYes);
  EXPECT_EQ(original.GetField(report::kFieldProtected), report::kYes);

  // CopySource points at the original only for the length of AddCopy and is reset right after.
  rob_.CopySource = &original;
  reportry::TFormMainCard copyWindow;
  // Cleared so that AddCopy gives the copy its own code, which must differ from the original's.
  code.clear();
  ASSERT_TRUE(rob_.AddCopy(0, code, &copyWindow, errors));
  rob_.CopySource = nullptr;
  EXPECT_NE(code, builtIn);
  TQXBase copy;
  ASSERT_TRUE(use.FindCard(0, code, copy));
  // The copy keeps the algorithm and the name but loses protection, so its name box is editable
  // again.
  EXPECT_EQ(copy.GetField(report::kFieldProtected), report::kNo);
  EXPECT_EQ(copy.GetField(report::kFieldAlgorithm), report::kYes);
  EXPECT_EQ(copy.GetField(report::kFieldReportName), "Контрольная случка"_cp);
  EXPECT_TRUE(copyWindow.EditName->isEnabled());
}

TEST_F(ReportCardTest, SameEventNameTwiceIsRefusedAndTheDialogComesBackWithTheInput) {
  // A single event row, !0 with 45 days, to test name duplicates against.
  Load({{report::kFieldEventCode, "!0"},
        {report::kFieldEventName, "Окрол"_cp},
        {report::kFieldEventDays, "45"}});
  reportry::TRowList& events = *window_.ListEvents;

  // The same name with other days is refused; the dialog comes back as the user left it.
  const std::vector<std::string> again = {"!0", "Окрол"_cp, "60"};
  // Queued in order: fill and save, the refusal, then the second showing, which is cancelled.
  // pending() at 0 shows both window handlers ran.
  SaveEventRow(again);
  ExpectRefusal("\rТакое событие уже есть!\r\rДублировать нет смысла.\r"_cp);
  CancelShowing("TFormMCNDFL", again);
  events.Master.BitBtnAdd->click();
  EXPECT_EQ(script_.pending(), 0u);
  EXPECT_EQ(Rows(events).size(), 1u);

  // The same event under another name is a row of its own, and is selected.
  SaveEventRow({"!0", "Окрол повторный"_cp, "60"});
  events.Master.BitBtnAdd->click();
  ASSERT_EQ(Rows(events).size(), 2u);
  EXPECT_EQ(events.Cells(events.SelectedRow())[1], "Окрол повторный"_cp);

  // Editing a row without changing its name is accepted; taking another row's name is not.
  SaveEventRow({"!0", "Окрол повторный"_cp, "90"});
  events.Master.BitBtnEdit->click();
  EXPECT_EQ(events.Cells(events.SelectedRow()), (std::vector<std::string>{
                                                    "!0", "Окрол повторный"_cp, "90"}));
  // Renaming it to the first row's name is refused with the edit message, and both rows stay as
  // they were.
  const std::vector<std::string> taken = {"!0", "Окрол"_cp, "90"};
  SaveEventRow(taken);
  ExpectRefusal("\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp);
  CancelShowing("TFormMCNDFL", taken);
  events.Master.BitBtnEdit->click();
  EXPECT_EQ(Rows(events), (std::vector<std::vector<std::string>>{
                              {"!0", "Окрол"_cp, "45"}, {"!0", "Окрол повторный"_cp, "90"}}));
}

TEST_F(ReportCardTest, ExcludingEventAlreadyInTheListIsRefusedByItsCode) {
  // Exclusions are compared by code: the same code under another name is refused.
  Load({{report::kFieldExclusionCode, "!1"}, {report::kFieldExclusionName, "Отсадка"_cp}});
  reportry::TRowList& exclusions = *window_.ListExclusions;

  const std::vector<std::string> again = {"!1", "Другое имя"_cp};
  SaveExclusionRow(again);
  ExpectRefusal("\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp);
  CancelShowing("TFormMCDop", again);
  exclusions.Master.BitBtnAdd->click();

  // A new code is accepted; it becomes the selected row that the edits below work on.
  SaveExclusionRow({"!9", "Контрольная случка"_cp});
  exclusions.Master.BitBtnAdd->click();
  ASSERT_EQ(Rows(exclusions).size(), 2u);

  // The selected row is the new one: edited to itself it passes, to the other code it does not.
  SaveExclusionRow({"!9", "Контрольная"_cp});
  exclusions.Master.BitBtnEdit->click();
  const std::vector<std::string> taken = {"!1", "Контрольная"_cp};
  SaveExclusionRow(taken);
  ExpectRefusal("\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp);
  CancelShowing("TFormMCDop", taken);
  exclusions.Master.BitBtnEdit->click();
  EXPECT_EQ(Rows(exclusions), (std::vector<std::vector<std::string>>{
                                  {"!1", "Отсадка"_cp}, {"!9", "Контрольная"_cp}}));
  EXPECT_EQ(script_.pending(), 0u);
}

TEST_F(ReportCardTest, ListKeysRunTheRowCommands) {
  Load({{report::kFieldExclusionCode, "!1"}, {report::kFieldExclusionName, "Отсадка"_cp}});
  reportry::TRowList& exclusions = *window_.ListExclusions;
  // Space, Insert and Delete are sent straight to the list box; the two dialog handlers and the
  // one answer are queued in the order of those keys.
  exclusions.Master.List->SelectRow(0);
  // Space edits the selected row, Insert adds one, Delete asks before it deletes.
  script_.OnShow("TFormMCDop", [](ShownWindow& shown) {
    auto* dialog = dynamic_cast<reportry::TFormMCDop*>(shown.window());
    EXPECT_EQ(dialog->Row(), (std::vector<std::string>{"!1", "Отсадка"_cp}));
    shown.Click("BitBtnCancel");
  });
  // Insert opens it with empty cells.
  script_.OnShow("TFormMCDop", [](ShownWindow& shown) {
    auto* dialog = dynamic_cast<reportry::TFormMCDop*>(shown.window());
    EXPECT_EQ(dialog->Row(), (std::vector<std::string>{"", ""}));
    shown.Click("BitBtnCancel");
  });
  // Delete asks first; the answer is "Отменить", so the single row remains.
  messages_.Expect(kAnswerNo).Kind(MessageKind::YesNo).Text(kDeleteQuestion);
  for (const int key : {Qt::Key_Space, Qt::Key_Insert, Qt::Key_Delete}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(exclusions.Master.List->ListBox, &press);
  }
  EXPECT_EQ(script_.pending(), 0u);
  EXPECT_EQ(Rows(exclusions).size(), 1u);
}

TEST_F(ReportCardTest, EventRowNeedsANameAndAnExcludingEventNeedsNothing) {
  reportry::TFormMCNDFL eventRow;
  // A name of only spaces counts as empty, so OK is refused with the fill-in error and the dialog
  // is not accepted.
  eventRow.SetRow({"!0", "  ", "45"});
  messages_.Expect(kAnswerOk)
      .Kind(MessageKind::Ok)
      .Caption("Ошибка заполнения карточки"_cp)
      .Text("Не все поля заполнены !"_cp)
      .Buttons({"OK"});
  eventRow.BitBtnOKClick();
  EXPECT_NE(eventRow.result(), QDialog::Accepted);
  // With a name, the same dialog is accepted.
  eventRow.EditSob->setText(ToQString("Окрол"_cp));
  eventRow.BitBtnOKClick();
  EXPECT_EQ(eventRow.result(), QDialog::Accepted);

  reportry::TFormMCDop exclusion;
  // The exclusion dialog is accepted with nothing filled in; in both dialogs the code box is
  // read-only.
  exclusion.BitBtnOKClick();
  EXPECT_EQ(exclusion.result(), QDialog::Accepted);
  EXPECT_TRUE(eventRow.EditKod->isReadOnly());
  EXPECT_TRUE(exclusion.EditKod->isReadOnly());
}

TEST_F(ReportCardTest, MissingCatalogsModuleNamesItselfAndTheRowStays) {
  // An empty directory, so the catalog loads no library.
  TempDir dir;  // holds no library
  TDllLexicary catalog(dir.Path());
  // LoadQuiet does not ask the user anything; the test's only message is the one queued below.
  catalog.LoadQuiet();
  for (const bool exclusion : {false, true}) {
    SCOPED_TRACE(exclusion);
    std::unique_ptr<reportry::TFormEventRow> dialog;
    if (exclusion) {
      dialog = std::make_unique<reportry::TFormMCDop>(nullptr, &catalog);
    } else {
      dialog = std::make_unique<reportry::TFormMCNDFL>(nullptr, &catalog);
    }
    dialog->EditKod->setText("!0");
    dialog->EditSob->setText(ToQString("Окрол"_cp));
    // The event button reports the catalog's own message, with a Cancel-only button, instead of
    // opening the catalog.
    messages_.Expect(kAnswerCancel)
        .Kind(MessageKind::Cancel)
        .Caption("Сообщение"_cp)
        .Buttons({"Отмена"_cp})
        .Text(catalog.MsgText());
    dialog->ButtonEvent->click();
    // The row typed before the click is left as it was.
    EXPECT_EQ(TextOf(dialog->EditKod), "!0");
    EXPECT_EQ(TextOf(dialog->EditSob), "Окрол"_cp);
  }
  // The message names the library file that was not found.
  EXPECT_NE(catalog.MsgText().find("Lexicary.so"), std::string::npos);
}

TEST_F(ReportCardTest, OpeningFocusesTheNameUnlessItIsProtected) {
  // The name box gets focus on opening unless the card is protected.
  for (const bool protect : {false, true}) {
    SCOPED_TRACE(protect);
    reportry::TFormMainCard window;
    window.SetProtected(protect);
    QWidget* focused = nullptr;
    script_.OnShow("TFormMainCard", [&focused](ShownWindow& shown) {
      focused = shown.window()->focusWidget();
      shown.Close();
    });
    // The handler reads the focused widget while the dialog is showing and closes it, so exec
    // returns.
    window.exec();
    EXPECT_EQ(focused == window.EditName, !protect);
  }
  reportry::TFormMCNDFL eventRow;
  QWidget* focused = nullptr;
  script_.OnShow("TFormMCNDFL", [&focused](ShownWindow& shown) {
    focused = shown.window()->focusWidget();
    shown.Close();
  });
  eventRow.exec();
  // The event row dialog opens with focus on its event button, whose object name is Button1.
  EXPECT_EQ(focused, eventRow.ButtonEvent);
  EXPECT_EQ(eventRow.ButtonEvent->objectName(), "Button1");
}

// Window sizes are minimums: every caption and explanation is fully visible in our font.
TEST_F(ReportCardTest, WindowsFitTheirTexts) {
  // The window has to be shown so that its sizes and the children's positions are laid out.
  window_.show();
  EXPECT_GE(window_.width(), 709);
  EXPECT_GE(window_.height(), 570);
  // On each page, every visible child must lie fully inside the page, and every label must be at
  // least as wide as its size hint.
  for (QWidget* page : {window_.TabSheetMain, window_.TabSheetSpecial}) {
    window_.PageControl1->setCurrentWidget(page);
    for (const QWidget* child : page->findChildren<QWidget*>()) {
      if (!child->isVisibleTo(page)) continue;
      const QRect inPage(child->mapTo(page, QPoint(0, 0)), child->size());
      EXPECT_TRUE(page->rect().contains(inPage)) << FromQString(child->property("text").toString());
      if (const auto* label = qobject_cast<const QLabel*>(child)) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << FromQString(label->text());
      }
    }
  }
  // Every column of the four lists shows its whole caption, also when sorted by it.
  for (reportry::TRowList* list : {window_.ListEvents.get(), window_.ListExclusions.get(),
                                   window_.ListData.get(), window_.ListExtra.get()}) {
    // Columns is a head node and the real columns start at its Next; columns without a caption are
    // skipped.
    TQXColLi& columns = *list->Master.List;
    const QFontMetrics font(columns.HeaderTop->font());
    for (const TQXColLiItem* column = columns.Columns->Next.get(); column != nullptr;
         column = column->Next.get()) {
      if (column->Caption.empty()) continue;
      // Inside the cell's 3-pixel margins, beside the sort mark.
      const int sortMark = columns.Images.Find(column->AscImage)->Bitmap.width();
      // Each header section must be at least the caption's width plus 6 (3 pixels of margin on
      // each side) plus the sort mark. For example, a 50-pixel caption with a 9-pixel mark needs
      // 65 pixels.
      EXPECT_GE(columns.HeaderTop->sectionSize(column->TopSection),
                font.horizontalAdvance(ToQString(column->Caption)) + 6 + sortMark)
          << ToQString(column->Caption).toStdString();
    }
  }
  // Hidden again so the window does not stay open after the test.
  window_.hide();
}

}  // namespace
}  // namespace qx
