// The list window's command update: captions from the card word, what each layout offers in
// each mode, and the shortcuts that come and go with the focus and the quick-search bar.
#include <gtest/gtest.h>

#include "modules/ListWindowFixture.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx::test {
namespace {

// Two cages with codes "1" and "2", which SelectCard and ResultCode pick by; only the first has a
// mark, so the Catalogs memo test sees both a filled and an empty kind.
const std::vector<Card> kCages = {{{kFieldCode, "1"}, {kCageName, "A"}, {kMark, "Первый"_cp}},
                                  {{kFieldCode, "2"}, {kCageName, "B"}}};

// Which of the window's four key commands have their shortcut now.
struct Keys {
  // One flag per key command: Enter is MenuFileOK, Space is MenuEditEdit, Del is MenuEditDel and
  // Esc is MenuFileCancel; the defaulted == lets EXPECT_EQ compare all four at once.
  bool enter, space, del, esc;
  bool operator==(const Keys&) const = default;
};

// A command counts as keyed when its action's shortcut is non-empty; which key it is gets checked
// in the layout tests.
Keys KeysOf(const TFormMain& window) {
  return {!window.MenuFileOK->shortcut().isEmpty(), !window.MenuEditEdit->shortcut().isEmpty(),
          !window.MenuEditDel->shortcut().isEmpty(), !window.MenuFileCancel->shortcut().isEmpty()};
}

// gtest finds this overload by argument-dependent lookup, so a failed comparison of Keys prints
// the four flags by name instead of raw bytes.
void PrintTo(const Keys& keys, std::ostream* out) {
  *out << "{enter " << keys.enter << ", space " << keys.space << ", del " << keys.del << ", esc "
       << keys.esc << "}";
}

TEST_F(ListWindowTest, FullLayoutNamesTheCommandsAfterTheCardWord) {
  WriteCards(kCages);
  // Under the Selected copy rule, copying is offered once a card is selected; ResultCode "1" set
  // before showing selects the first cage, so every card command has a card to act on.
  const auto window = MakeWindow(TQXListLayout::Full, {}, TQXCopyRule::Selected);
  window->ResultKind = 0;
  window->ResultCode = "1";
  ShowWith(*window, [](TFormMain& w) {
    const struct {
      QAction* item;
      QWidget* button;
      const char* text;
    } commands[] = {
        {w.MenuEditAdd, w.BitBtnAdd, "Добавить клетку"_cp},
        {w.MenuEditEdit, w.BitBtnEdit, "Исправить клетку"_cp},
        {w.MenuEditDel, w.ToolButtonDel, "Удалить клетку"_cp},
        {w.MenuEditUnlock, w.BitBtnUnlock, "Разрешить доступ к клетке"_cp},
        {w.MenuEditCopy, w.BitBtnCopy, "Копировать клетку"_cp},
        {w.MenuFileOK, w.ToolButtonOK, "Открыть клетку"_cp},
    };
    // The menu item, the item's status tip and the button's status tip all carry one caption built
    // from the card word; the button's own text is checked separately below.
    for (const auto& c : commands) {
      SCOPED_TRACE(c.item->objectName().toStdString());
      EXPECT_EQ(c.item->text(), ToQString(c.text));
      EXPECT_EQ(c.item->statusTip(), ToQString(c.text));
      EXPECT_EQ(c.button->statusTip(), ToQString(c.text));
      EXPECT_TRUE(c.item->isEnabled());
      EXPECT_TRUE(c.item->isVisible());
      EXPECT_TRUE(c.button->isEnabled());
    }
    // Only the action text takes the built caption; the button keeps its fixed caption, with &
    // marking its access key.
    EXPECT_EQ(w.BitBtnEdit->text(), ToQString("Ис&править"_cp)) << "buttons keep their captions";
    // The parameter controls stay disabled in every form, even with a card selected.
    for (QWidget* param : std::initializer_list<QWidget*>{w.ToolButtonParam, w.BitBtnParam}) {
      EXPECT_FALSE(param->isEnabled());
    }
    EXPECT_FALSE(w.MenuServParam->isEnabled());
    EXPECT_TRUE(w.MenuFileCancel->isEnabled());
  });
}

TEST_F(ListWindowTest, CopyIsOfferedByTheModulesRule) {
  WriteCards(kCages);
  const struct {
    TQXCopyRule rule;
    bool withCard, withoutCard;
  } cases[] = {{TQXCopyRule::Never, false, false},
               {TQXCopyRule::Selected, true, false},
               {TQXCopyRule::Addable, true, true}};
  // withoutCard is the state before any selection and withCard the state after selecting cage "2":
  // Never offers copy in neither, Selected only with a card, Addable in both.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    const auto window = MakeWindow(TQXListLayout::Full, {}, c.rule);
    ShowWith(*window, [&](TFormMain& w) {
      EXPECT_EQ(w.MenuEditCopy->isEnabled(), c.withoutCard);
      // Before a selection, the menu item's visibility follows the same rule as its enabled state.
      EXPECT_EQ(w.MenuEditCopy->isVisible(), c.withoutCard);
      EXPECT_EQ(w.BitBtnCopy->isEnabled(), c.withoutCard);
      w.View->SelectCard(0, "2");
      EXPECT_EQ(w.MenuEditCopy->isEnabled(), c.withCard);
      EXPECT_EQ(w.BitBtnCopy->isEnabled(), c.withCard);
    });
  }
}

// Moving the focus to a button takes the keys of the card commands away from the list and
// gives them back when the list has the focus again; Esc stays, and so does Del outside the
// full layout.
TEST_F(ListWindowTest, ShortcutsFollowTheFocusOfTheList) {
  WriteCards(kCages);
  const struct {
    TQXListLayout layout;
    Keys unfocused;
  } cases[] = {
      {TQXListLayout::Full, {false, false, false, true}},
      {TQXListLayout::Ledger, {false, false, true, true}},
      {TQXListLayout::Catalogs, {false, false, true, true}},
  };
  // With the list focused, all four keys are bound in every layout.
  const Keys focused{true, true, true, true};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    const auto window = MakeWindow(c.layout);
    window->ResultKind = 0;
    window->ResultCode = "1";
    // Keeping the file, where every layout offers both choosing and editing.
    window->View->ChoiceMode = false;
    ShowWith(*window, [&](TFormMain& w) {
      EXPECT_EQ(KeysOf(w), focused);
      w.BitBtnCancel->setFocus();
      EXPECT_EQ(KeysOf(w), c.unfocused);
      // Giving the focus back to the list box restores every key, so losing them is not permanent.
      w.View->ListBox->setFocus();
      EXPECT_EQ(KeysOf(w), focused);
    });
  }
}

TEST_F(ListWindowTest, OpenSearchBarTakesEveryKeyOfTheFullLayout) {
  WriteCards(kCages);
  const auto window = MakeWindow(TQXListLayout::Full);
  window->ResultKind = 0;
  window->ResultCode = "1";
  // The bar can only open after a search column is set and search is enabled; until then it is
  // closed and all four keys stay bound.
  window->View->SetSearchColumn(1);
  window->View->EnableSearch();
  ShowWith(*window, [](TFormMain& w) {
    EXPECT_EQ(KeysOf(w), (Keys{true, true, true, true}));
    w.View->OpenSearch("B");
    ASSERT_TRUE(w.View->IsSearchOpen());
    // While the bar is open, every shortcut is released, Esc included, so the keys go to the
    // search edit and not to the window's commands.
    EXPECT_EQ(KeysOf(w), (Keys{false, false, false, false}));
    // Esc reaches the search edit, which closes the bar; the window stays.
    ShownWindow(&w).Key(Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.View->IsSearchOpen());
    // Once the bar is closed, all four keys are bound again.
    EXPECT_EQ(KeysOf(w), (Keys{true, true, true, true}));
  });
}

TEST_F(ListWindowTest, SpaceOnTheListEditsTheCardAndOnAButtonPressesTheButton) {
  WriteCards(kCages);
  const auto window = MakeWindow(TQXListLayout::Full);
  window->ResultKind = 0;
  window->ResultCode = "2";
  ShowWith(*window, [&](TFormMain& w) {
    // This handler runs when the next card window shows: it checks that the card is cage "2" (name
    // "B"), then cancels.
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      EXPECT_EQ(card.Text("EditName"), "B");
      card.Click("BitBtnCancel");
    });
    // Space on the focused list fires MenuEditEdit's shortcut and opens the selected card;
    // cancelling the card leaves ResultCode at "2".
    ShownWindow(&w).Key(Qt::Key_Space);
    EXPECT_EQ(w.ResultCode, "2");
    script.OnShow("FormMainCard", [](ShownWindow& card) {
      EXPECT_EQ(card.Text("EditName"), "") << "a new card";
      card.Click("BitBtnCancel");
    });
    // With the Add button focused, Space presses that button instead of editing, so the card
    // window opens empty.
    w.BitBtnAdd->setFocus();
    ShownWindow(&w).Key(Qt::Key_Space);
  });
  // Each Space press made one card window (edit, then add), so two in total.
  EXPECT_EQ(ViewOf(*window).WindowsMade, 2);
}

TEST_F(ListWindowTest, CatalogsKeepingTheFileNeverChooseAndChoosingNeverEdit) {
  WriteCards(kCages);
  const struct {
    bool choosing;
    bool choose, edit;
  } cases[] = {{false, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choosing);
    // With PickOnlyWhenChoosing, Catalogs splits the modes: keeping the file (ChoiceMode false)
    // disables choosing, and choosing disables adding and editing.
    const auto window = MakeWindow(TQXListLayout::Catalogs, {.PickOnlyWhenChoosing = true});
    window->View->ChoiceMode = c.choosing;
    ShowWith(*window, [&](TFormMain& w) {
      for (const char* code : {"", "1", "2"}) {
        w.View->SelectCard(0, code);
        // An empty code selects no card; controls that act on a card need both their mode and a
        // card, Add needs only the mode, and Cancel is always enabled.
        const bool card = *code != 0;
        EXPECT_EQ(w.MenuFileOK->isEnabled(), c.choose && card) << code;
        EXPECT_EQ(w.BitBtnOK->isEnabled(), c.choose && card) << code;
        EXPECT_EQ(w.ToolButtonOK->isEnabled(), c.choose && card) << code;
        EXPECT_EQ(w.MenuEditAdd->isEnabled(), c.edit);
        for (QWidget* control :
             std::initializer_list<QWidget*>{w.BitBtnEdit, w.ToolButtonDel, w.BitBtnUnlock}) {
          EXPECT_EQ(control->isEnabled(), c.edit && card) << code;
        }
        EXPECT_TRUE(w.BitBtnCancel->isEnabled());
      }
    });
  }
}

TEST_F(ListWindowTest, CatalogsMemoShowsTheKindOfTheSelectedEntry) {
  WriteCards(kCages);
  const auto window = MakeWindow(TQXListLayout::Catalogs);
  window->ResultKind = 0;
  window->ResultCode = "1";
  ShowWith(*window, [](TFormMain& w) {
    // The memo shows the mark field of the selected cage; here cage "1" is selected through
    // ResultCode.
    EXPECT_EQ(w.Memo1->toPlainText(), ToQString("Первый"_cp));
    w.View->SelectCard(0, "2");
    EXPECT_EQ(w.Memo1->toPlainText(), "") << "an entry without the field";
    w.View->SelectCard(0, "1");
    w.BitBtnCancel->setFocus();
    EXPECT_EQ(w.Memo1->toPlainText(), ToQString("Первый"_cp)) << "leaving the list keeps it";
    // Row -1 clears the selection, and that empties the memo.
    w.View->SelectRow(-1);
    EXPECT_EQ(w.Memo1->toPlainText(), "");
  });
}

TEST_F(ListWindowTest, LedgerChoosingStillEditsAndKeepingNeverChooses) {
  WriteCards(kCages);
  for (const bool choosing : {false, true}) {
    SCOPED_TRACE(choosing);
    // In Ledger, PickOnlyWhenChoosing only decides OK, which is enabled just in choice mode;
    // unlike Catalogs, editing and printing stay enabled in both modes.
    const auto window = MakeWindow(TQXListLayout::Ledger, {.PickOnlyWhenChoosing = true});
    window->View->ChoiceMode = choosing;
    window->ResultKind = 0;
    window->ResultCode = "2";
    ShowWith(*window, [&](TFormMain& w) {
      EXPECT_EQ(w.MenuFileOK->isEnabled(), choosing);
      EXPECT_EQ(w.BitBtnOK->isEnabled(), choosing);
      for (QWidget* control : std::initializer_list<QWidget*>{
               w.BitBtnAdd, w.BitBtnEdit, w.BitBtnDel, w.BitBtnUnlock, w.ToolButtonServicePrn}) {
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
      }
      EXPECT_TRUE(w.MenuServicePrn->isEnabled());
      // Ledger keeps its fixed card caption instead of building one from a card word.
      EXPECT_EQ(w.MenuEditEdit->text(), ToQString("Исправить карточку"_cp)) << "captions stay";
    });
  }
}

}  // namespace
}  // namespace qx::test
