// The list view shared by the modules: its columns, rows, row marks and permissions, and the
// result pair its commands leave.
#include "modules/TQXMainView.h"

#include <gtest/gtest.h>

#include "modules/ListWindowFixture.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx::test {
namespace {

// Reads the bottom header's text for the given column through that column's BottomSection index.
std::string Footer(TQXMainView& view, int column) {
  return view.HeaderDown->SectionText(view.Column(column)->BottomSection);
}

// With CountRows, column 0 is a 16-pixel mark column whose value is computed and whose footer
// counts rows. Column 1 has SortState 1, column 2 has SortState 0, and a captionless spacer ends
// the list. Column(4) is null and the top header has exactly four sections.
TEST_F(ListWindowTest, ColumnsStartWithTheMarkAndEndWithASpacer) {
  const auto window = MakeWindow(TQXListLayout::Full, {.CountRows = true});
  TQXMainView& view = *window->View;
  const TQXColLiItem* mark = view.Column(0);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->WidthKind, TQXWidthKind::Pixels);
  EXPECT_EQ(mark->WidthValue, 16);
  EXPECT_EQ(mark->SortMode, TQXSortMode::None);
  EXPECT_EQ(mark->ValueMode, TQXValueMode::Computed);
  EXPECT_EQ(mark->CellImage, 2);
  EXPECT_EQ(mark->FooterMode, TQXFooterMode::Count);
  const TQXColLiItem* number = view.Column(1);
  EXPECT_EQ(number->Caption, "Номер"_cp);
  EXPECT_EQ(number->CaptionAlign, TQXCellAlign::Centre);
  EXPECT_EQ(number->WidthKind, TQXWidthKind::Weight);
  EXPECT_EQ(number->WidthValue, 50);
  EXPECT_EQ(number->SortMode, TQXSortMode::ToggleAscending);
  EXPECT_EQ(number->SortState, 1);
  EXPECT_EQ(number->ValueMode, TQXValueMode::Stored);
  const TQXColLiItem* kind = view.Column(2);
  EXPECT_EQ(kind->WidthKind, TQXWidthKind::Chars);
  EXPECT_EQ(kind->WidthValue, 10);
  EXPECT_EQ(kind->SortMode, TQXSortMode::ToggleAscending);
  EXPECT_EQ(kind->SortState, 0);
  const TQXColLiItem* spacer = view.Column(3);
  EXPECT_EQ(spacer->WidthValue, 10);
  EXPECT_EQ(spacer->ValueMode, TQXValueMode::None);
  EXPECT_EQ(spacer->SortMode, TQXSortMode::None);
  EXPECT_EQ(spacer->Caption, "");
  EXPECT_EQ(view.Column(4), nullptr);
  EXPECT_EQ(view.HeaderTop->SectionCount(), 4);
  EXPECT_FALSE(view.HeaderDown->isHidden());
}

// With FooterRow off, the bottom header is both hidden and disabled, and the mark column loses its
// count footer.
TEST_F(ListWindowTest, WithoutAFooterRowTheBottomHeaderIsHiddenAndDisabled) {
  const auto window = MakeWindow(TQXListLayout::Ledger, {.FooterRow = false});
  EXPECT_TRUE(window->View->HeaderDown->isHidden());
  EXPECT_FALSE(window->View->HeaderDown->isEnabled());
  EXPECT_EQ(window->View->Column(0)->FooterMode, TQXFooterMode::None);
}

// "И" is the edited picture even when "З" is set too; "З" alone is busy.
TEST_F(ListWindowTest, RowsAreKeyedByCodeAndMarkedByTheirUseCounters) {
  // RowKeys follow card order, with codes padded to two characters ("1" becomes "01"). ColumnTexts
  // follows the display order sorted by name, where A is card 4. GetCellImage takes its row index
  // in RowKeys order: no counter gives the default 2, busy only gives 4, and edited gives 3 even
  // when busy too.
  WriteCards(
      {{{kFieldCode, "1"}, {kCageName, "D"}},
       {{kFieldCode, "2"}, {kCageName, "C"}, {kFieldBusy, "1"}},
       {{kFieldCode, "3"}, {kCageName, "B"}, {kFieldEdit, "1"}},
       {{kFieldCode, "4"}, {kCageName, "A"}, {kFieldEdit, "1"}, {kFieldBusy, "2"}, {kMark, "7"}}});
  const auto window = MakeWindow(TQXListLayout::Full);
  TQXMainView& view = *window->View;
  view.Reload(false, false, false, false);
  EXPECT_EQ(view.RowKeys, (std::vector<std::string>{"01", "02", "03", "04"}));
  EXPECT_EQ(ColumnTexts(view, 1), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(ColumnTexts(view, 2), (std::vector<std::string>{"7", "", "", ""}));
  EXPECT_EQ(ColumnTexts(view, 0),
            (std::vector<std::string>{kFieldEdit, kFieldEdit, kFieldBusy, ""}));
  const int expectedImages[] = {2, 4, 3, 3};  // by row (card 1 to 4)
  for (int row = 0; row < 4; ++row) {
    int image = view.Column(0)->CellImage;
    // The image passed in is the column default. Only column 0 changes it; for column 1 the 9
    // comes back untouched.
    view.GetCellImage(0, row, image);
    EXPECT_EQ(image, expectedImages[row]) << row;
    std::string text = "x";
    // The mark column's text cell comes back empty even though ColumnTexts shows the counter name
    // for it.
    view.GetCellText(0, row, text);
    EXPECT_EQ(text, "");
    int other = 9;
    view.GetCellImage(1, row, other);
    EXPECT_EQ(other, 9);
  }
}

// With SexFilter "2", the card stored as "2 " is listed too, while the card with no sex field and
// the "1" card are left out. Count and the footer both give 2.
TEST_F(ListWindowTest, ACardTheViewDoesNotListGetsNoRowKeyOrCount) {
  WriteCards({{{kFieldCode, "1"}, {kSex, "1"}},
              {{kFieldCode, "2"}, {kSex, "2 "}},
              {{kFieldCode, "3"}},
              {{kFieldCode, "4"}, {kSex, "2"}}});
  const auto window = MakeWindow(TQXListLayout::Full, {.CountRows = true});
  auto& view = ViewOf(*window);
  view.SexFilter = "2";
  view.Reload(false, false, false, false);
  EXPECT_EQ(view.RowKeys, (std::vector<std::string>{"02", "04"}));
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(Footer(view, 0), "2");
}

// With PickOnlyWhenChoosing, CanPick follows ChoiceMode. Without it, picking stays allowed even
// with ChoiceMode off. Adding, editing and unlocking are allowed for both views.
TEST_F(ListWindowTest, ChoosingOnlyWhileChoosingWhereTheModuleSaysSo) {
  const auto keeping = MakeWindow(TQXListLayout::Catalogs, {.PickOnlyWhenChoosing = true});
  keeping->View->ChoiceMode = false;
  EXPECT_FALSE(keeping->View->CanPick(0));
  keeping->View->ChoiceMode = true;
  EXPECT_TRUE(keeping->View->CanPick(0));
  const auto always = MakeWindow(TQXListLayout::Full);
  EXPECT_TRUE(always->View->ChoiceMode) << "a new view is for choosing";
  always->View->ChoiceMode = false;
  EXPECT_TRUE(always->View->CanPick(0));
  for (TQXMainView* view : {keeping->View, always->View}) {
    EXPECT_TRUE(view->CanAdd(0));
    EXPECT_TRUE(view->CanEdit(0));
    EXPECT_TRUE(view->CanUnlock(0));
  }
}

// With ProtectSystemCards, only the code beginning with "!" loses CanDelete, while "3!" with the
// "!" at its end stays deletable. Without protection, every code can be deleted.
TEST_F(ListWindowTest, CardsTheSystemSuppliesAreNotDeletedWhereTheModuleProtectsThem) {
  WriteCards({{{kFieldCode, "!1"}, {kCageName, "a"}},
              {{kFieldCode, "12"}, {kCageName, "b"}},
              {{kFieldCode, "3!"}, {kCageName, "c"}}});
  const auto guarded = MakeWindow(TQXListLayout::Full, {.ProtectSystemCards = true});
  const auto open = MakeWindow(TQXListLayout::Full);
  const struct {
    std::string code;
    bool guardedDeletes;
  } cases[] = {{"!1", false}, {"12", true}, {"3!", true}};
  for (const auto& window : {guarded.get(), open.get()})
    window->View->Reload(false, false, false, false);
  for (const auto& c : cases) {
    guarded->View->SelectCard(0, c.code);
    open->View->SelectCard(0, c.code);
    EXPECT_EQ(guarded->View->CanDelete(0), c.guardedDeletes) << c.code;
    EXPECT_TRUE(open->View->CanDelete(0)) << c.code;
  }
}

// MakeCardWindow creates an unparented "FormMainCard" carrying the view's CloneId, and
// FreeCardWindow sets the caller's pointer back to null.
TEST_F(ListWindowTest, CardWindowIsTheModulesAndWorksForTheViewsClone) {
  const auto window = MakeWindow(TQXListLayout::Full);
  window->View->CloneId = 7;
  TQXForm* card = nullptr;
  window->View->MakeCardWindow(0, card);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->objectName(), "FormMainCard");
  EXPECT_EQ(card->CloneId, 7);
  EXPECT_EQ(card->parentWidget(), nullptr);
  window->View->FreeCardWindow(0, card);
  EXPECT_EQ(card, nullptr);
}

// With card "1" present, DoAdd gives the new card code "0" and appends it to the file. The result
// pair and the selection both move to it.
TEST_F(ListWindowTest, AddingLeavesKindZeroAndTheNewCodeInTheResultPair) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "A"}}});
  const auto window = MakeWindow(TQXListLayout::Full);
  window->View->Reload(false, false, false, false);
  script.OnShow("FormMainCard", [](ShownWindow& card) {
    static_cast<QLineEdit*>(card.Find("EditName"))->setText("B");
    card.Click("BitBtnOK");
  });
  window->View->DoAdd();
  EXPECT_EQ(window->ResultKind, 0);
  EXPECT_EQ(window->ResultCode, "0") << "the first free code";
  EXPECT_EQ(ReadCards(), (std::vector<Card>{{{kFieldCode, "1"}, {kCageName, "A"}},
                                            {{kFieldCode, "0"}, {kCageName, "B"}}}));
  int kind = -1;
  std::string code;
  window->View->SelectedCard(kind, code);
  EXPECT_EQ(code, "0") << "the new card is selected";

  script.OnShow("FormMainCard", [](ShownWindow& card) { card.Click("BitBtnCancel"); });
  // A cancelled add still sets kind 0 but empties the code.
  window->View->DoAdd();
  EXPECT_EQ(window->ResultKind, 0);
  EXPECT_EQ(window->ResultCode, "") << "nothing added";
}

// Each command leaves kind 0 and the code of the card it acted on. Edit saves the new name, unlock
// on the edited card 2 asks two questions in turn, and delete confirmed with Yes removes card 3.
TEST_F(ListWindowTest, EditDeleteAndUnlockLeaveTheCardTheyActedOn) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "A"}},
              {{kFieldCode, "2"}, {kCageName, "B"}, {kFieldEdit, "1"}},
              {{kFieldCode, "3"}, {kCageName, "C"}}});
  const auto window = MakeWindow(TQXListLayout::Full);
  TQXMainView& view = *window->View;
  view.Reload(false, false, false, false);

  view.SelectCard(0, "1");
  script.OnShow("FormMainCard", [](ShownWindow& card) {
    EXPECT_EQ(card.Text("EditName"), "A");
    static_cast<QLineEdit*>(card.Find("EditName"))->setText("Z");
    card.Click("BitBtnOK");
  });
  view.DoEdit();
  EXPECT_EQ(window->ResultKind, 0);
  EXPECT_EQ(window->ResultCode, "1");

  view.SelectCard(0, "2");
  // Expectations are queued in order: first the warning that the card is in use, then the question
  // whether to allow.
  messages.Expect(kAnswerOk)
      .Caption("Внимание!"_cp)
      .TextContains("исправляется или используется"_cp);
  messages.Expect(kAnswerOk).Caption("Внимание!"_cp).TextContains("Разрешить"_cp);
  view.DoUnlock();
  EXPECT_EQ(window->ResultCode, "2");

  view.SelectCard(0, "3");
  messages.Expect(kAnswerYes).Caption("Внимание"_cp).TextContains("Производить удаление"_cp);
  view.DoDelete();
  EXPECT_EQ(window->ResultKind, 0);
  EXPECT_EQ(window->ResultCode, "3");
  EXPECT_EQ(ReadCards(), (std::vector<Card>{{{kFieldCode, "1"}, {kCageName, "Z"}},
                                            {{kFieldCode, "2"}, {kCageName, "B"}}}));
}

}  // namespace
}  // namespace qx::test
