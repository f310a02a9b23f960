// The list window shown: what must be ready before it opens, the card it opens on, how it
// closes and what it hands back, and copying a card.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/ListWindowFixture.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx::test {
namespace {

// Three cards keyed by codes 1 to 3. Their names run A to C, so the name column shows whether the
// list is sorted, and only card 2 carries a mark.
const std::vector<Card> kThreeCages = {{{kFieldCode, "1"}, {kCageName, "A"}},
                                       {{kFieldCode, "2"}, {kCageName, "B"}, {kMark, "M"}},
                                       {{kFieldCode, "3"}, {kCageName, "C"}}};

// Asks the view for its selection and keeps only the code. The kind lands in a local that is
// thrown away, so an empty result means no card is selected.
std::string SelectedCode(TFormMain& window) {
  int kind = -1;
  std::string code;
  window.View->SelectedCard(kind, code);
  return code;
}

// The result pair set before showing (kind 0, code "2") picks the card the window opens on. While
// the window is shown, the view's suspend count is 0 so its list keeps refreshing. Closing raises
// the count to 1 and stops the refresh timer.
TEST_F(ListWindowTest, OpensOnTheCardOfTheResultPair) {
  WriteCards(kThreeCages);
  const auto window = MakeWindow(TQXListLayout::Full);
  window->ResultKind = 0;
  window->ResultCode = "2";
  // ShowWith runs the lambda while the window is on screen and returns what the show answered.
  const bool chosen = ShowWith(*window, [](TFormMain& shown) {
    EXPECT_EQ(ColumnTexts(*shown.View, 1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(SelectedCode(shown), "2");
    EXPECT_TRUE(shown.View->ListBox->hasFocus());
    EXPECT_TRUE(shown.MenuEditEdit->isEnabled());
    EXPECT_TRUE(shown.MenuFileOK->isEnabled());
    EXPECT_EQ(shown.View->SuspendCount(), 0) << "the list refreshes itself while shown";
    shown.BitBtnCancel->click();
  });
  // Cancel answers false even though a card was selected, so a selection alone is not a choice.
  EXPECT_FALSE(chosen) << "closed with Cancel while a card was selected";
  EXPECT_EQ(window->View->SuspendCount(), 1) << "closing pauses the refresh";
  EXPECT_FALSE(window->View->RefreshTimer->isActive());
}

// Code "9" matches none of the three cards, so the window opens with no selection and every
// command that needs a card is switched off.
TEST_F(ListWindowTest, UnknownCodeSelectsNothingAndOffersNoCardCommand) {
  WriteCards(kThreeCages);
  // With TQXCopyRule::Selected, copying depends on a selected card, so the copy command is
  // expected to be off here along with edit, delete and unlock.
  const auto window = MakeWindow(TQXListLayout::Full, {}, TQXCopyRule::Selected);
  window->ResultKind = 0;
  window->ResultCode = "9";
  const bool chosen = ShowWith(*window, [](TFormMain& shown) {
    EXPECT_EQ(SelectedCode(shown), "");
    // The menu actions are both disabled and hidden, while the buttons checked below are only
    // disabled.
    for (QAction* item :
         {shown.MenuEditEdit, shown.MenuEditDel, shown.MenuEditUnlock, shown.MenuEditCopy}) {
      EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
      EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown.ToolButtonEdit, shown.BitBtnEdit, shown.ToolButtonDel, shown.BitBtnDel,
             shown.ToolButtonUnlock, shown.BitBtnUnlock, shown.BitBtnCopy, shown.ToolButtonOK}) {
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_FALSE(shown.MenuFileOK->isEnabled());
    EXPECT_TRUE(shown.MenuEditAdd->isEnabled());
    // BitBtnOK stays enabled even though MenuFileOK and ToolButtonOK are off. Clicking it below
    // shows what choosing does with no card.
    EXPECT_TRUE(shown.BitBtnOK->isEnabled()) << "keeps its state";
    // Choosing without a card leaves the window open and hands back none.
    shown.BitBtnOK->click();
    EXPECT_TRUE(shown.isVisible());
    // A failed choice replaces the pair 0/"9" set before showing with -1 and an empty code.
    EXPECT_EQ(shown.ResultKind, -1);
    EXPECT_EQ(shown.ResultCode, "");
  });
  EXPECT_FALSE(chosen);
}

// Four ways of choosing are tried, each on a fresh window. Each one first selects card 3, then
// must end the show with true and leave the pair 0/"3".
TEST_F(ListWindowTest, ChoosingACardClosesWithItsKindAndCode) {
  WriteCards(kThreeCages);
  const struct {
    const char* how;
    std::function<void(TFormMain&)> choose;
  } ways[] = {
      {"BitBtnOK", [](TFormMain& w) { w.BitBtnOK->click(); }},
      {"ToolButtonOK", [](TFormMain& w) { w.ToolButtonOK->click(); }},
      {"Enter in the list", [](TFormMain& w) { ShownWindow(&w).Key(Qt::Key_Return); }},
      {"double click", [](TFormMain& w) { w.View->ListDblClick(); }},
  };
  for (const auto& way : ways) {
    // SCOPED_TRACE labels any failure inside the loop with the way being tried.
    SCOPED_TRACE(way.how);
    const auto window = MakeWindow(TQXListLayout::Full);
    const bool chosen = ShowWith(*window, [&](TFormMain& shown) {
      shown.View->SelectCard(0, "3");
      way.choose(shown);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(window->ResultKind, 0);
    EXPECT_EQ(window->ResultCode, "3");
  }
}

// Runs every close path in both the Full and Ledger layouts. The pair 0/"1" preselects card 1, and
// each path must hide the window at once and answer false.
TEST_F(ListWindowTest, ClosingWithCancelOrEscapeAnswersFalse) {
  WriteCards(kThreeCages);
  const struct {
    const char* how;
    std::function<void(TFormMain&)> close;
  } ways[] = {
      {"BitBtnCancel", [](TFormMain& w) { w.BitBtnCancel->click(); }},
      {"ToolButtonCancel", [](TFormMain& w) { w.ToolButtonCancel->click(); }},
      {"Esc", [](TFormMain& w) { ShownWindow(&w).Key(Qt::Key_Escape); }},
  };
  for (const TQXListLayout layout : {TQXListLayout::Full, TQXListLayout::Ledger}) {
    for (const auto& way : ways) {
      SCOPED_TRACE(way.how);
      const auto window = MakeWindow(layout);
      window->ResultKind = 0;
      window->ResultCode = "1";
      const bool chosen = ShowWith(*window, [&](TFormMain& shown) {
        EXPECT_EQ(SelectedCode(shown), "1");
        way.close(shown);
        EXPECT_FALSE(shown.isVisible());
      });
      EXPECT_FALSE(chosen);
    }
  }
}

// Removes the year folder "2012" from the data folder before showing. An OK/Cancel question
// answered Cancel stops ShowList from showing anything and creates nothing. Answered OK, with text
// naming the folder, the folder is created and the show goes on.
TEST_F(ListWindowTest, MissingYearFolderIsCreatedOnlyWhenTheUserAgrees) {
  WriteCards(kThreeCages);
  std::filesystem::remove(dir.File("2012"));
  const auto window = MakeWindow(TQXListLayout::Full);
  messages.Expect(kAnswerCancel)
      .Kind(MessageKind::OkCancel)
      .Caption("QXDir - Сообщение"_cp)
      .TextContains("не существует."_cp);
  // The three flags choose which of the toolbar, result panel and edit panel are shown, as the
  // test below shows. A refused question returns false before any of them appear.
  EXPECT_FALSE(window->ShowList(true, true, true)) << "not shown";
  EXPECT_FALSE(std::filesystem::exists(dir.File("2012")));

  messages.Expect(kAnswerOk).TextContains("2012");
  // The lambda closes nothing and chooses nothing, so the show answers false. By then the folder
  // must already exist.
  EXPECT_FALSE(ShowWith(*window, [](TFormMain&) {}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("2012")));
  // Creating the year folder does not change the clone's PathData.
  EXPECT_EQ(clone.PathData, dir.Path()) << "the clone's data folder stays";
}

// In the Ledger and Catalogs layouts no question is expected, and the missing year folder stays
// missing.
TEST_F(ListWindowTest, OnlyTheFullLayoutAsksForTheYearFolder) {
  WriteCards(kThreeCages);
  std::filesystem::remove(dir.File("2012"));
  for (const TQXListLayout layout : {TQXListLayout::Ledger, TQXListLayout::Catalogs}) {
    const auto window = MakeWindow(layout);
    EXPECT_FALSE(ShowWith(*window, [](TFormMain&) {}));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("2012")));
}

// Fills the database file with 200 'x' bytes. OnEngage succeeds, so the error message that follows
// must be matched by exactly one OnRelease call.
TEST_F(ListWindowTest, FileThatIsNotADatabaseKeepsTheWindowClosed) {
  WriteFileBytes(use.DbFileName(), std::string(200, 'x'));
  const auto window = MakeWindow(TQXListLayout::Full);
  int released = 0;
  window->OnEngage = [] { return true; };
  window->OnRelease = [&released] { ++released; };
  messages.Expect(kAnswerCancel)
      .Caption("Системная ошибка"_cp)
      .TextContains("Файл не является Базой Данных!"_cp);
  EXPECT_FALSE(window->ShowList(true, true, true));
  EXPECT_EQ(released, 1) << "what was engaged is released";
}

// When OnEngage refuses, nothing is released and the database file is never created. When the same
// window is later engaged once, the release waits until the window has closed, and the missing
// file is created along the way.
TEST_F(ListWindowTest, RefusedEngagementKeepsTheWindowClosedAndTheFileUntouched) {
  const auto window = MakeWindow(TQXListLayout::Full);
  int released = 0;
  window->OnEngage = [] { return false; };
  window->OnRelease = [&released] { ++released; };
  EXPECT_FALSE(window->ShowList(true, true, true));
  EXPECT_EQ(released, 0);
  EXPECT_FALSE(std::filesystem::exists(use.DbFileName())) << "the database is not prepared";

  int engaged = 0;
  // The pre-increment makes the result true on every call, so the lambda only counts calls.
  window->OnEngage = [&engaged] { return ++engaged > 0; };
  EXPECT_FALSE(ShowWith(*window, [&](TFormMain&) { EXPECT_EQ(released, 0); }));
  EXPECT_EQ(engaged, 1);
  EXPECT_EQ(released, 1) << "released after the window closed";
  EXPECT_TRUE(std::filesystem::exists(use.DbFileName())) << "a missing file is created";
}

// With flags (true, true, false) in the Catalogs layout, the toolbar and result panel are shown
// and enabled and the edit panel is neither. PanelMain grows to the window's right edge;
// QRect::right() is inclusive, hence the +1.
TEST_F(ListWindowTest, ShowListShowsAndEnablesTheThreePartsAsAsked) {
  const auto window = MakeWindow(TQXListLayout::Catalogs);
  // script.OnShow runs the handler when the window named "FormMain" appears. ShowList runs the
  // whole show, so the handler must close the window itself.
  script.OnShow("FormMain", [](ShownWindow& shown) {
    TFormMain& w = FormOf(shown);
    EXPECT_TRUE(w.ToolBar1->isVisible() && w.ToolBar1->isEnabled());
    EXPECT_TRUE(w.PanelResult->isVisible() && w.PanelResult->isEnabled());
    EXPECT_FALSE(w.PanelEdit->isVisible() || w.PanelEdit->isEnabled());
    EXPECT_EQ(w.PanelMain->geometry().right() + 1, w.width()) << "the list takes its place";
    shown.Close();
  });
  EXPECT_FALSE(window->ShowList(true, true, false));
}

TEST_F(ListWindowTest, EntryWrappersSetTheModeAndHideTheEditPanelOnlyInTheCatalogs) {
  WriteCards(kThreeCages);
  const struct {
    TQXListLayout layout;
    bool choosing;
    bool editPanel;
  } cases[] = {{TQXListLayout::Full, true, true},
               {TQXListLayout::Ledger, false, true},
               {TQXListLayout::Catalogs, false, false},
               {TQXListLayout::Catalogs, true, false}};
  for (const auto& c : cases) {
    const auto window =
        MakeWindow(c.layout, {.PickOnlyWhenChoosing = c.layout != TQXListLayout::Full});
    window->View->ChoiceMode = !c.choosing;
    script.OnShow("FormMain", [&](ShownWindow& shown) {
      TFormMain& w = FormOf(shown);
      EXPECT_EQ(w.View->ChoiceMode, c.choosing);
      EXPECT_EQ(w.PanelEdit->isVisible(), c.editPanel);
      EXPECT_TRUE(w.ToolBar1->isVisible());
      EXPECT_TRUE(w.PanelResult->isVisible());
      w.View->SelectCard(0, "1");
      w.BitBtnOK->click();  // not offered while keeping the file
      if (w.isVisible()) shown.Close();
    });
    // In every case ExecuteList answers exactly the choosing flag.
    EXPECT_EQ(window->ExecuteList(c.choosing), c.choosing);
  }
}

// F2 copies the selected card 1. The card window opens on the copy (name "A"), which is renamed
// "A2" and accepted. The copy is stored after the other cards under code "0" and without card 1's
// kFieldClaim value. The selection and the result pair both move to "0", and CopySource is cleared
// once the command ends.
TEST_F(ListWindowTest, CopyingACardStoresItUnderANewCodeAndOpensItForEditing) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "A"}, {kFieldClaim, "2"}},
              {{kFieldCode, "2"}, {kCageName, "B"}}});
  const auto window = MakeWindow(TQXListLayout::Full, {}, TQXCopyRule::Selected);
  int made = -1;
  const bool chosen = ShowWith(*window, [&](TFormMain& shown) {
    shown.View->SelectCard(0, "1");
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      EXPECT_EQ(card.Text("EditName"), "A") << "the copy, open for editing";
      static_cast<QLineEdit*>(card.Find("EditName"))->setText("A2");
      card.Click("BitBtnOK");
    });
    ShownWindow(&shown).Key(Qt::Key_F2);
    made = ViewOf(shown).WindowsMade;
    EXPECT_EQ(SelectedCode(shown), "0");
    EXPECT_EQ(shown.ResultKind, 0);
    EXPECT_EQ(shown.ResultCode, "0");
    EXPECT_EQ(shown.View->Worker->CopySource, nullptr) << "only for the command";
  });
  EXPECT_FALSE(chosen);
  // WindowsMade counts the card windows the view created during the copy.
  EXPECT_EQ(made, 2) << "one window for the copy, never shown, one for editing it";
  EXPECT_EQ(ReadCards(),
            (std::vector<Card>{{{kFieldCode, "1"}, {kCageName, "A"}, {kFieldClaim, "2"}},
                               {{kFieldCode, "2"}, {kCageName, "B"}},
                               {{kFieldCode, "0"}, {kCageName, "A2"}}}));
}

// TQXCopyRule::Addable offers copying even with no selection. Clicking copy then creates no window
// and leaves the file unchanged.
TEST_F(ListWindowTest, CopyWithoutASelectedCardDoesNothing) {
  WriteCards(kThreeCages);
  const auto window = MakeWindow(TQXListLayout::Full, {}, TQXCopyRule::Addable);
  EXPECT_FALSE(ShowWith(*window, [&](TFormMain& shown) {
    EXPECT_TRUE(shown.MenuEditCopy->isEnabled()) << "offered while cards can be added";
    shown.BitBtnCopy->click();
    EXPECT_EQ(ViewOf(shown).WindowsMade, 0);
  }));
  EXPECT_EQ(ReadCards(), kThreeCages);
}

// When CopySource is set, PrepareCard replaces the target's content with the source's kCageName
// and kMark. It drops the code, kFieldClaim, kFieldEdit, kFieldBusy and the period end. A valid
// period end 31.12.2012 makes the period start the next day, 01.01.2013. An impossible date
// (31.02.2012) or an empty end leaves no period start at all.
TEST(TQXMainRob, CopyStartsFromTheSourceWithoutKeyCountersAndPeriodEnd) {
  EnsureApplication();
  const struct {
    std::string end;
    Card expected;
  } cases[] = {
      {"31.12.2012", {{kCageName, "A"}, {schema::kFieldPeriodStart, "01.01.2013"}, {kMark, "x"}}},
      {"31.02.2012", {{kCageName, "A"}, {kMark, "x"}}},
      {"", {{kCageName, "A"}, {kMark, "x"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    TQXBFields source;
    FillCard(source, {{kFieldCode, "5"},
                      {kCageName, "A"},
                      {kFieldClaim, "1"},
                      {schema::kFieldPeriodStart, "01.01.2012"},
                      {kFieldEdit, "1"},
                      {kMark, "x"},
                      {kFieldBusy, "3"},
                      {schema::kFieldPeriodEnd, c.end}});
    // Sets the period end on the source explicitly, so the empty case really has an empty field
    // rather than leaving it to FillCard.
    if (c.end.empty()) source.SetField(schema::kFieldPeriodEnd, "");
    CageRob worker;
    CageUse use;
    worker.UseItem = &use;
    worker.CopySource = &source;
    TQXBase card;
    FillCard(card, {{kCageName, "old"}});
    worker.PrepareCard(0, card, true, nullptr);
    EXPECT_EQ(CardOf(card), c.expected);
    // With a copy source set, AcceptWithoutWindow answers 1 for each of the three period ends.
    EXPECT_EQ(worker.AcceptWithoutWindow(0, nullptr, true), 1);
  }
  CageRob worker;
  CageUse use;
  worker.UseItem = &use;
  TQXBase card;
  FillCard(card, {{kCageName, "old"}});
  // Passing false without a copy source clears the target, so "old" does not survive either.
  worker.PrepareCard(0, card, false, nullptr);
  EXPECT_EQ(CardOf(card), Card{}) << "a new card starts empty";
}

}  // namespace
}  // namespace qx::test
