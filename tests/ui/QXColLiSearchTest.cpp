// The column list's quick search: the bar, its key filter and the search on sorted and
// unsorted columns.
#include <gtest/gtest.h>

#include <QApplication>

#include "ColLiHelpers.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"
#include "ui/TQXColLi.h"

namespace qx {
namespace {

using test::Fill;
using test::PressKey;
using test::SetColumns;

// Builds a weighted column with stored values that can be sorted, in the given sort state and key
// type.
TQXColLiItem Searchable(int sortState, int keyType = 0,
                        TQXSortMode sortMode = TQXSortMode::ToggleAscending) {
  return {.WidthKind = TQXWidthKind::Weight,
          .WidthValue = 1,
          .SortMode = sortMode,
          .KeyType = keyType,
          .SortState = sortState,
          .ValueMode = TQXValueMode::Stored};
}

class QuickSearch : public testing::Test {
 protected:
  // A group column, then the search column (position 1).
  void Build(TQXColLiItem searchColumn, const std::vector<std::vector<std::string>>& rows) {
    // Position 0 is a group column already in sort state 1, and position 2 is a plain 10-pixel
    // column.
    SetColumns(*list_, {Searchable(1), std::move(searchColumn), {.WidthValue = 10}});
    Fill(*list_, rows);
    list_->SetSearchColumn(1);
    list_->EnableSearch();
    // The window is made active and its events are run, so focus changes and key presses reach the
    // controls.
    window_.window->activateWindow();
    QApplication::processEvents();
  }
  // The search column's text of the selected row ("" with none selected).
  QString SelectedValue() { return ToQString(list_->GetStoredText(1, list_->SelectedRow())); }
  // Setting the edit's text is enough to run the search; no key events are sent.
  void Search(const char* utf8) { list_->EditSearch->setText(QString::fromUtf8(utf8)); }

  test::HostWindow window_;
  TQXColLi* list_ = new TQXColLi(window_.host);
};

// "гаврик" and "Граф" begin with the same letter in different case, and "Пушок" and "Пуговка"
// share "Пу".
const std::vector<std::vector<std::string>> kNames = {{"a", "Граф"_cp},
                                                      {"b", "гаврик"_cp},
                                                      {"a", "Пушок"_cp},
                                                      {"b", "Пуговка"_cp},
                                                      {"a", "Зорька"_cp}};

TEST_F(QuickSearch, SortedColumnSelectsTheFirstEntryWithTheFirstMatchingKeysRank) {
  struct Case {
    int sortState;
    const char* text;
    const char* found;  // empty: nothing selected
  };
  // Matching ignores case and picks the first match in rank. "Г" finds "гаврик", which sorts
  // before "Граф", and "Пу" finds "Пуговка" before "Пушок". The descending state (-1) expects the
  // same matches. An empty or unmatched text leaves nothing selected, even though row 0 was
  // selected first.
  const Case cases[] = {
      {1, "Пу", "Пуговка"}, {1, "пуш", "Пушок"}, {1, "Г", "гаврик"},    {1, "Гр", "Граф"},
      {1, "Я", ""},         {1, "", ""},         {-1, "Пу", "Пуговка"}, {-1, "з", "Зорька"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.sortState));
    Build(Searchable(c.sortState), kNames);
    list_->SelectIndex(0);
    Search(c.text);
    EXPECT_EQ(SelectedValue(), c.found);
  }
}

TEST_F(QuickSearch, KeysOfEveryTypeMatchAsTyped) {
  struct Case {
    int keyType;
    std::vector<std::string> values;
    const char* text;
    const char* found;
  };
  // Where two values match, the lower-ranked one is expected: "1" finds "10" rather than "100",
  // and with key type 2 "15" finds "15.01.2019" rather than "15.03.2019". A text that matches no
  // value, such as "15.03.2018", selects nothing.
  const Case cases[] = {
      {1, {"7", "100", "10"}, "1", "10"},
      {1, {"7", "100", "10"}, "7", "7"},
      {1, {"ab", "Abc"}, "ABC", "Abc"},
      {2, {"15.03.2019", "02.11.2018", "15.01.2019"}, "15", "15.01.2019"},
      {2, {"15.03.2019", "02.11.2018", "15.01.2019"}, "15.03", "15.03.2019"},
      {2, {"15.03.2019", "02.11.2018", "15.01.2019"}, "0", "02.11.2018"},
      {2, {"15.03.2019", "02.11.2018", "15.01.2019"}, "15.03.2018", ""},
      {3, {"12", "-3", "120"}, "12", "12"},
      {3, {"12", "-3", "120"}, "-", "-3"},
      {4, {"2.5", "12.25"}, "2.", "2.5"},
      {5, {"10", "3.5"}, "3.5", "3.5"},
      {0, {" x", "xy"}, "x", "xy"},  // not trimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyType) + " " + c.text);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& value : c.values) rows.push_back({"a", value});
    // No row is selected beforehand in these cases.
    Build(Searchable(1, c.keyType), rows);
    Search(c.text);
    EXPECT_EQ(SelectedValue(), c.found);
  }
}

TEST_F(QuickSearch, UnsortedColumnSelectsTheFirstRowByNumber) {
  struct Case {
    const char* text;
    const char* found;
  };
  // Rows are searched in their numbering. "п" finds "Пушок" in row 2 before "Пуговка" in row 3,
  // and "г" finds "Граф" in row 0 before "гаврик" in row 1.
  const Case cases[] = {{"п", "Пушок"}, {"Пуг", "Пуговка"}, {"г", "Граф"}, {"ы", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Build(Searchable(0), kNames);
    list_->SelectIndex(0);
    Search(c.text);
    EXPECT_EQ(SelectedValue(), c.found);
  }
}

TEST_F(QuickSearch, ColumnThatCannotBeSortedFindsNothing) {
  // This column is built without a sort mode, so even an exact name leaves the selection empty.
  Build({.WidthKind = TQXWidthKind::Weight, .WidthValue = 1, .ValueMode = TQXValueMode::Stored},
        kNames);
  list_->SelectIndex(0);
  Search("Граф");
  EXPECT_EQ(list_->SelectedIndex(), -1);
}

TEST_F(QuickSearch, KeyInTheListOpensTheBarAndEnterClosesIt) {
  Build(Searchable(1), kNames);
  int selections = 0;
  std::vector<std::string> events;
  list_->OnSelectIndex = [&](TQXColLi*, int) { ++selections; };
  list_->OnSearchClose = [&](TQXColLi*) { events.push_back("close"); };
  list_->ListBox->setFocus();
  // A printable key in the list opens the bar with that key as its text and the cursor after it.
  // Focus moves to the edit and the search runs at once.
  PressKey(list_->ListBox, Qt::Key_unknown, "п");
  EXPECT_TRUE(list_->IsSearchOpen());
  EXPECT_TRUE(list_->PanelSearch->isVisible());
  EXPECT_TRUE(list_->PanelSearch->isEnabled());
  EXPECT_EQ(list_->EditSearch->text(), "п");
  EXPECT_EQ(list_->EditSearch->cursorPosition(), 1);
  EXPECT_TRUE(list_->EditSearch->hasFocus());
  EXPECT_EQ(SelectedValue(), "Пуговка");
  PressKey(list_->EditSearch, Qt::Key_unknown, "у");
  PressKey(list_->EditSearch, Qt::Key_unknown, "ш");
  EXPECT_EQ(SelectedValue(), "Пушок");
  // Backspace removes the last letter, leaving "пу", whose first match is "Пуговка" again.
  PressKey(list_->EditSearch, Qt::Key_Backspace);
  EXPECT_EQ(list_->EditSearch->text(), "пу");

  selections = 0;
  // Return closes the bar and gives focus back to the list. It raises OnSearchClose once and
  // OnSelectIndex at least once.
  PressKey(list_->EditSearch, Qt::Key_Return, "\r");
  EXPECT_FALSE(list_->IsSearchOpen());
  EXPECT_EQ(list_->SearchOpen, 0);
  EXPECT_TRUE(list_->PanelSearch->isHidden());
  EXPECT_FALSE(list_->PanelSearch->isEnabled());
  EXPECT_TRUE(list_->ListBox->hasFocus());
  EXPECT_EQ(events, std::vector<std::string>{"close"});
  EXPECT_GT(selections, 0);
  EXPECT_EQ(SelectedValue(), "Пуговка");

  // Closing once more changes nothing, and the next key opens the bar again.
  list_->CloseSearch();
  EXPECT_EQ(list_->SearchOpen, 0);
  PressKey(list_->ListBox, Qt::Key_unknown, "з");
  EXPECT_TRUE(list_->PanelSearch->isVisible());
  list_->ListBox->setFocus();  // leaving the edit closes the bar
  EXPECT_TRUE(list_->PanelSearch->isHidden());
  // Only two closes are recorded: one from Return and one from the focus change. CloseSearch on a
  // closed bar raised none.
  EXPECT_EQ(events, (std::vector<std::string>{"close", "close"}));
}

TEST_F(QuickSearch, TypedKeysAreFilteredByTheColumnsKeyType) {
  struct Case {
    int keyType;
    const char* keys;  // typed in the list, then in the bar
    const char* text;  // the bar's text afterwards ("" when it did not open)
  };
  const Case cases[] = {
      {0, "ab-,", "ab-,"},  {3, "a-5-x9", "-59"},  // "a" opens nothing; "-" only at the start
      {3, "12", "12"},      {4, "1,5.2", "1.52"},  // "," becomes "."; a second point is refused
      {5, "3.456", "3.45"},                        // two decimals at most
      {5, "x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyType) + " " + c.keys);
    Build(Searchable(1, c.keyType), {{"a", "1"}});
    list_->ListBox->setFocus();
    for (const char* key = c.keys; *key != '\0'; ++key) {
      // The first key goes to the list, which opens the bar; later keys go to the edit once the
      // bar is open.
      QWidget* target =
          list_->IsSearchOpen() ? static_cast<QWidget*>(list_->EditSearch) : list_->ListBox;
      PressKey(target, Qt::Key_unknown, QString(QChar(*key)));
    }
    EXPECT_EQ(list_->EditSearch->text(), c.text);
    // The bar is open exactly when some key was accepted.
    EXPECT_EQ(list_->IsSearchOpen(), *c.text != '\0');
    // The bar is closed and its text cleared, so the next case starts from an empty edit.
    list_->CloseSearch();
    list_->EditSearch->clear();
  }
}

TEST_F(QuickSearch, SearchFilterSwallowsControlKeysAndBackspaceWhileClosed) {
  Build(Searchable(1), kNames);
  struct Case {
    char key;
    bool open;
    char result;
  };
  // Codes 8, 13 and 27 are the ASCII Backspace, carriage return and Escape. With the bar closed,
  // Backspace and control code 1 are swallowed while 'x' passes. With the bar open, Backspace
  // passes, while carriage return and Escape are swallowed and close the bar.
  const Case cases[] = {{8, false, 0}, {8, true, 8},  {13, true, 0},
                        {27, true, 0}, {1, false, 0}, {'x', false, 'x'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // OpenSearch with "q" puts the bar in the open state before the key is filtered.
    if (c.open) list_->OpenSearch("q");
    char key = c.key;
    list_->FilterSearchKey(key);
    EXPECT_EQ(key, c.result);
    if (c.key == 13 || c.key == 27) {
      EXPECT_FALSE(list_->IsSearchOpen());
    }
    list_->CloseSearch();
  }
}

TEST_F(QuickSearch, AssignedEventsReplaceTheSearchDefaults) {
  Build(Searchable(1), kNames);
  std::vector<std::string> events;
  list_->OnSearchKey = [&](TQXColLi*, char& key) {
    events.push_back(std::string("key ") + key);
    // Setting the key to 0 refuses it, so "z" opens nothing.
    if (key == 'z') key = 0;
  };
  list_->OnSearchChange = [&](TQXColLi*) { events.push_back("change"); };
  list_->OnSearchEnter = [&](TQXColLi*) { events.push_back("enter"); };
  list_->ListBox->setFocus();
  list_->SelectIndex(0);
  PressKey(list_->ListBox, Qt::Key_unknown, "z");  // refused by the event
  EXPECT_FALSE(list_->IsSearchOpen());
  PressKey(list_->ListBox, Qt::Key_Return, "\r");  // the window's key: no search
  PressKey(list_->ListBox, Qt::Key_unknown, "п");
  EXPECT_TRUE(list_->IsSearchOpen());
  EXPECT_EQ(list_->SelectedIndex(), 0) << "OnSearchChange replaced the search";
  // The Return pressed in the list with the bar closed is not passed to OnSearchKey. The accepted
  // key is recorded as the single char OnSearchKey received.
  EXPECT_EQ(events, (std::vector<std::string>{"key z", "key \xEF", "change", "enter"}));
}

TEST_F(QuickSearch, BarPlacesTheEditBesideTheLabelOrKeepsItAtLeast120Wide) {
  for (const int width : {600, 200}) {
    SCOPED_TRACE(width);
    window_.window->resize(width, 300);
    Build(Searchable(1), kNames);
    list_->OpenSearch("");
    const int bar = list_->PanelSearch->width();
    EXPECT_EQ(bar, width);
    const int labelWidth = list_->LabelSearch->sizeHint().width();
    // The edit goes beside the label, 16 past the label's preferred width, when that leaves it at
    // least 120 pixels ending 8 short of the bar's end. Otherwise it keeps 120 pixels at bar - 128
    // and the label is narrowed to bar - 144. At 200, for example, the edit would stand at 72 and
    // end on column 191.
    if (bar - 8 - (labelWidth + 16) >= 120) {
      EXPECT_EQ(list_->EditSearch->x(), labelWidth + 16);
      EXPECT_EQ(list_->EditSearch->width(), bar - 8 - (labelWidth + 16));
    } else {
      EXPECT_EQ(list_->EditSearch->x(), bar - 128);
      EXPECT_EQ(list_->EditSearch->width(), 120);
      EXPECT_EQ(list_->LabelSearch->width(), bar - 144);
    }
    // The edit stays anchored to the bar's right edge.
    window_.window->resize(width + 50, 300);
    // QRect's right is inclusive, so an edit ending 8 pixels short of the bar's right edge has
    // right() at width - 9.
    EXPECT_EQ(list_->EditSearch->geometry().right(), list_->PanelSearch->width() - 9);
    list_->CloseSearch();
  }
}

TEST_F(QuickSearch, NoSearchWithoutAColumnOrWhileDisabled) {
  Build(Searchable(1), kNames);
  list_->SetSearchColumn(7);
  // Column 7 is not among the three columns, so the search column is reset to -1 and search is
  // turned off, even though Build had enabled it.
  EXPECT_EQ(list_->SearchColumn, -1);
  EXPECT_EQ(list_->SearchEnabled, 0);
  list_->DisableSearch();
  EXPECT_EQ(list_->SearchEnabled, 0);
  // Enabling search without a column still lets no key open the bar.
  list_->EnableSearch();
  PressKey(list_->ListBox, Qt::Key_unknown, "п");
  EXPECT_FALSE(list_->IsSearchOpen()) << "no column";
  list_->SetSearchColumn(1);
  list_->DisableSearch();
  PressKey(list_->ListBox, Qt::Key_unknown, "п");
  EXPECT_FALSE(list_->IsSearchOpen()) << "disabled";
  // The first text becomes the bar's tooltip, the second the label's text and the third the edit's
  // tooltip.
  list_->SetSearchTexts("Быстрый поиск"_cp, "Поиск по коду"_cp, "Код, который требуется найти"_cp);
  EXPECT_EQ(list_->LabelSearch->text(), "Поиск по коду");
  EXPECT_EQ(list_->PanelSearch->toolTip(), "Быстрый поиск");
  EXPECT_EQ(list_->EditSearch->toolTip(), "Код, который требуется найти");
}

}  // namespace
}  // namespace qx
