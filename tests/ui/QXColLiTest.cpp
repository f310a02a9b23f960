// The column list's rows: sorting by caption clicks, row order, selection and deletion.
#include "ui/TQXColLi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "ColLiHelpers.h"
#include "platform/Cp1251.h"

namespace qx {
namespace {

using test::ClickSection;
using test::ColumnInOrder;
using test::Fill;
using test::RowOrder;
using test::SetColumns;

// Builds one column with weight width 1 and stored values. A sortState of 1 sorts ascending, -1
// sorts descending and 0 leaves the column out of the sort. The keyType picks how values become
// keys: 1 pads numbers with spaces and 3 reads them as integers, as the key list tests show.
TQXColLiItem TextColumn(int sortState = 0, int keyType = 0,
                        TQXSortMode sortMode = TQXSortMode::ToggleAscending) {
  return {.WidthKind = TQXWidthKind::Weight,
          .WidthValue = 1,
          .SortMode = sortMode,
          .KeyType = keyType,
          .SortState = sortState,
          .ValueMode = TQXValueMode::Stored};
}

// window_ is declared before list_, so the host exists when list_ is built from it. The fixture
// never deletes list_; the list is a child widget of the host, as the focused-deletion test
// checks.
class ColLi : public testing::Test {
 protected:
  test::HostWindow window_;
  TQXColLi* list_ = new TQXColLi(window_.host);
};

// On an empty list every index and row is out of range. The clamped select, SelectRow and
// DeleteIndex therefore change nothing, and each lookup answers -1.
TEST_F(ColLi, EmptyListSortsToNothingAndHasNoSelection) {
  SetColumns(*list_, {TextColumn(1)});
  list_->Sort();
  EXPECT_EQ(list_->Count(), 0);
  EXPECT_EQ(list_->SelectedIndex(), -1);
  EXPECT_EQ(list_->SelectedRow(), -1);
  list_->SelectIndexClamped(5);
  list_->SelectRow(0);
  list_->DeleteIndex(0);
  EXPECT_EQ(list_->SelectedIndex(), -1);
  EXPECT_EQ(list_->RowOfIndex(0), -1);
  EXPECT_EQ(list_->RowOfIndexChecked(0), -1);
}

// Ties between equal keys fall back to the row number, in both directions of the sort.
TEST_F(ColLi, RowsWithEqualKeysKeepTheirRowOrder) {
  struct Case {
    const char* name;
    int sortState;
    std::vector<std::string> values;
    std::vector<int> order;
  };
  // With "b", "a", "b", "a" ascending, the "a" rows 1 and 3 come first, then rows 0 and 2.
  // Descending puts the "b" rows 0 and 2 first, yet each pair still keeps rising row numbers. A
  // state of 0 leaves arrival order.
  const Case cases[] = {
      // Past ten rows the row numbers must be padded, or "10" would come before "2".
      {"twelve equal",
       1,
       std::vector<std::string>(12, "Пушок"_cp),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"two pairs ascending", 1, {"b", "a", "b", "a"}, {1, 3, 0, 2}},
      {"two pairs descending", -1, {"b", "a", "b", "a"}, {0, 2, 1, 3}},
      {"not sorted", 0, {"b", "a", "c"}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumns(*list_, {TextColumn(c.sortState)});
    std::vector<std::vector<std::string>> rows;
    for (const std::string& value : c.values) rows.push_back({value});
    Fill(*list_, rows);
    EXPECT_EQ(RowOrder(*list_), c.order);
  }
}

// Sorted by A, then B, then C: rows 4, 2, 3, 1, 0; by A, then C: rows 2, 4, 3, 0, 1.
const std::vector<std::vector<std::string>> kThreeColumns = {
    {"1", "x", "q"}, {"1", "w", "r"}, {"0", "x", "p"}, {"1", "w", "p"}, {"0", "w", "q"}};

// A click on a ToggleAscending caption turns its column on at 1. The order of the clicks never
// changes which column decides first.
TEST_F(ColLi, SortedColumnsTakePriorityLeftToRightWhateverTheClickOrder) {
  struct Case {
    std::vector<int> clicks;
    bool onFooter;  // a click on the footer row acts as one on the caption above it
  };
  const Case cases[] = {{{0, 1, 2}, false}, {{2, 1, 0}, false}, {{1, 2, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.clicks));
    SetColumns(*list_, {TextColumn(), TextColumn(), TextColumn()});
    Fill(*list_, kThreeColumns);
    for (const int section : c.clicks) {
      ClickSection(c.onFooter ? list_->HeaderDown : list_->HeaderTop, section);
    }
    // Within A = 1 and B = "w", rows 3 and 1 are decided by C, where "p" comes before "r".
    EXPECT_EQ(RowOrder(*list_), (std::vector<int>{4, 2, 3, 1, 0}));

    // A second click on a ToggleAscending column turns it back to 0, so B drops out and A then C
    // decide.
    ClickSection(list_->HeaderTop, 1);  // the middle one off
    EXPECT_EQ(list_->Column(0)->SortState, 1);
    EXPECT_EQ(list_->Column(1)->SortState, 0);
    EXPECT_EQ(list_->Column(2)->SortState, 1);
    EXPECT_EQ(RowOrder(*list_), (std::vector<int>{2, 4, 3, 0, 1}));
  }
}

// Each mode steps through states, one per click. Cycle goes 1, -1, 0; Alternate swings between 1
// and -1; a number outside the modes behaves like None.
TEST_F(ColLi, CaptionClicksFollowTheSortMode) {
  struct Case {
    const char* name;
    TQXSortMode sortMode;
    std::vector<int> states;  // after each of three clicks, from 0
  };
  const Case cases[] = {
      {"not sortable", TQXSortMode::None, {0, 0, 0}},
      {"ascending", TQXSortMode::Ascending, {1, 1, 1}},
      {"descending", TQXSortMode::Descending, {-1, -1, -1}},
      {"toggle ascending", TQXSortMode::ToggleAscending, {1, 0, 1}},
      {"toggle descending", TQXSortMode::ToggleDescending, {-1, 0, -1}},
      {"cycle", TQXSortMode::Cycle, {1, -1, 0}},
      {"alternate", TQXSortMode::Alternate, {1, -1, 1}},
      {"a number no mode has", static_cast<TQXSortMode>(7), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumns(*list_, {TextColumn(0, 0, c.sortMode)});
    Fill(*list_, {{"b"}, {"a"}, {"c"}});
    for (const int state : c.states) {
      ClickSection(list_->HeaderTop, 0);
      EXPECT_EQ(list_->Column(0)->SortState, state);
      // State 0 shows the rows in arrival order: "b", "a", "c".
      const std::vector<std::string> expected = state == 1 ? std::vector<std::string>{"a", "b", "c"}
                                                : state == -1
                                                    ? std::vector<std::string>{"c", "b", "a"}
                                                    : std::vector<std::string>{"b", "a", "c"};
      EXPECT_EQ(ColumnInOrder(*list_, 0), expected);
    }
  }
}

// Key type 1 pads each key with leading spaces to the width of the widest value, so "7" becomes "
// 7". Text order then equals numeric order, whatever order the values arrive in.
TEST_F(ColLi, PaddedTextColumnSortsNumbersNumerically) {
  const std::vector<std::vector<std::string>> arrivals = {
      {"7", "10", "100"}, {"100", "7", "10"}, {"10", "100", "7"}};
  for (const std::vector<std::string>& arrival : arrivals) {
    SCOPED_TRACE(testing::PrintToString(arrival));
    SetColumns(*list_, {TextColumn(1, 1)});
    Fill(*list_, {{arrival[0]}, {arrival[1]}, {arrival[2]}});
    EXPECT_EQ(ColumnInOrder(*list_, 0), (std::vector<std::string>{"7", "10", "100"}));
    const TQXKeyList& keys = *list_->Column(0)->Keys;
    ASSERT_EQ(keys.Count(), 3);
    EXPECT_EQ(keys.At(0), "  7");
    EXPECT_EQ(keys.At(1), " 10");
    EXPECT_EQ(keys.At(2), "100");
    ClickSection(list_->HeaderTop, 0);
    ClickSection(list_->HeaderTop, 0);  // mode 2: off, then on again
    EXPECT_EQ(ColumnInOrder(*list_, 0), (std::vector<std::string>{"7", "10", "100"}));
  }
}

// The three columns are ascending text, unsorted, and descending integers; the unsorted one adds
// nothing to the row key.
TEST_F(ColLi, RowKeyJoinsPaddedRanksOfTheSortedColumns) {
  SetColumns(*list_, {TextColumn(1), TextColumn(0), TextColumn(-1, 3)});
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 12; ++i) rows.push_back({i % 3 == 0 ? "x" : "y", "z", std::to_string(i)});
  Fill(*list_, rows);
  // Column 0: two keys, one digit; column 2: twelve keys, two digits, descending.
  EXPECT_EQ(list_->RowKey(0), "011");
  // Row 0: "x" has rank 0, giving "0", and value 0 has rank 0 of 12, which descending becomes 11,
  // hence "011". Row 11: "y" gives "1", and value 11 becomes 12 - 1 - 11 = 0, written "00", hence
  // "100".
  EXPECT_EQ(list_->RowKey(11), "100");
  // Row 4: "y" gives "1", and value 4 becomes 11 - 4 = 7, padded to "07".
  EXPECT_EQ(list_->RowKey(4), "107");
  // The "x" rows 0, 3, 6 and 9 come first; within each group the rows follow falling values of
  // column 2.
  EXPECT_EQ(RowOrder(*list_), (std::vector<int>{9, 6, 3, 0, 11, 10, 8, 7, 5, 4, 2, 1}));
}

// The sort orders rows by their row keys as text, then by row number: over many rows of
// ascending, descending and number columns with repeated values, every neighbour pair in the
// display keeps that order.
TEST_F(ColLi, SortedRowsFollowTheirRowKeysAsText) {
  SetColumns(*list_, {TextColumn(1), TextColumn(-1, 1), TextColumn(0), TextColumn(1, 1)});
  std::vector<std::vector<std::string>> rows;
  // A fixed seed makes the pseudo-random rows the same on every run. next(limit) returns the
  // decimal text of a number below limit, taken from the high bits of the seed.
  unsigned seed = 7;
  const auto next = [&seed](unsigned limit) {
    seed = seed * 1103515245u + 12345u;
    return std::to_string((seed >> 16) % limit);
  };
  // The small limits make values repeat, so many rows tie on some columns and only later columns
  // or the row number separate them.
  for (int i = 0; i < 250; ++i) rows.push_back({"k" + next(13), next(150), next(5), next(40)});
  Fill(*list_, rows);
  // Appends the row number padded to three digits, enough for rows up to 249; row 7, for example,
  // adds "007".
  const auto entryOf = [this](int row) {
    std::string padded = std::to_string(row);
    return list_->RowKey(row) + std::string(3 - padded.size(), '0') + padded;
  };
  ASSERT_EQ(list_->Count(), 250);
  std::vector<int> order = RowOrder(*list_);
  for (std::size_t index = 1; index < order.size(); ++index) {
    // Strictly less holds because each row number occurs once, so no two entries are equal.
    EXPECT_LT(entryOf(order[index - 1]), entryOf(order[index])) << "at index " << index;
  }
  // Sorting the display order and matching it to 0..249 proves that each row is shown exactly
  // once.
  std::sort(order.begin(), order.end());
  for (int row = 0; row < 250; ++row) ASSERT_EQ(order[static_cast<std::size_t>(row)], row);
}

// "Alice" and "alice" share a rank, as do "bob" and "Bob". Each tie falls back to row number: 1
// before 3, then 0 before 2.
TEST_F(ColLi, KeysDifferingOnlyInCaseShareARank) {
  SetColumns(*list_, {TextColumn(1), TextColumn(0)});
  Fill(*list_, {{"bob", "0"}, {"Alice", "1"}, {"Bob", "2"}, {"alice", "3"}});
  EXPECT_EQ(RowOrder(*list_), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(list_->RowKey(0), list_->RowKey(2));
}

// The first two columns repeat their values across the 30 rows, so each sort moves row 17 to a
// different place.
TEST_F(ColLi, SelectedCardStaysSelectedAfterEverySort) {
  SetColumns(*list_, {TextColumn(), TextColumn(), TextColumn(0, 1)});
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < 30; ++i) {
    rows.push_back({std::string(1, static_cast<char>('a' + i % 4)), std::to_string(i % 7),
                    std::to_string(30 - i)});
  }
  Fill(*list_, rows);
  list_->SelectRow(17);
  ASSERT_EQ(list_->SelectedRow(), 17);
  std::vector<int> indexes;
  int raised = 0;
  // The handler checks that every selection event raised by a sort names row 17.
  list_->OnSelectRow = [&](TQXColLi*, int row) {
    EXPECT_EQ(row, 17);
    ++raised;
  };
  // Each column is clicked twice. The first three clicks turn the sorts on and the last three turn
  // them off again, ending in arrival order.
  for (const int section : {2, 0, 1, 2, 0, 1}) {
    raised = 0;
    ClickSection(list_->HeaderTop, section);
    EXPECT_EQ(list_->SelectedRow(), 17) << "after a click on " << section;
    EXPECT_GT(raised, 0);
    indexes.push_back(list_->SelectedIndex());
  }
  // A sort with nothing changed must also keep the selection.
  list_->Sort();
  EXPECT_EQ(list_->SelectedRow(), 17);
  // More than one distinct display index among the six clicks shows that the card moved while its
  // row stayed selected.
  std::sort(indexes.begin(), indexes.end());
  EXPECT_GT(std::unique(indexes.begin(), indexes.end()) - indexes.begin(), 1)
      << "the sorts should have moved the card";
}

TEST_F(ColLi, DeletingARowSelectsItsSuccessorAndRenumbersTheRest) {
  struct Case {
    const char* name;
    std::vector<std::string> values;  // sorted ascending: display order = value order
    int deleteIndex;
    std::vector<std::string> left;
    int selectedIndex;
  };
  // Deleting inside the list keeps the selected index, so the next entry takes it. Deleting the
  // last entry selects the new last one. An index out of range deletes nothing and leaves index 0
  // selected.
  const Case cases[] = {
      {"last of three", {"b", "a", "c"}, 2, {"a", "b"}, 1},
      {"middle of three", {"b", "a", "c"}, 1, {"a", "c"}, 1},
      {"first of three", {"b", "a", "c"}, 0, {"b", "c"}, 0},
      {"the only one", {"a"}, 0, {}, -1},
      {"past the end", {"a", "b"}, 2, {"a", "b"}, 0},
      {"none", {"a", "b"}, -1, {"a", "b"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumns(*list_, {TextColumn(1)});
    std::vector<std::vector<std::string>> rows;
    for (const std::string& value : c.values) rows.push_back({value});
    Fill(*list_, rows);
    // The selection starts at index 0, so each case shows whether DeleteIndex moves it and where.
    list_->SelectIndex(0);
    int raised = 0;
    list_->OnSelectIndex = [&](TQXColLi*, int) { ++raised; };
    list_->DeleteIndex(c.deleteIndex);
    // Cleared before the next case, because the handler holds a reference to this iteration's
    // local counter.
    list_->OnSelectIndex = nullptr;
    EXPECT_EQ(ColumnInOrder(*list_, 0), c.left);
    EXPECT_EQ(list_->SelectedIndex(), c.selectedIndex);
    // Row numbers stay the positions of the values.
    std::vector<int> rowsLeft = RowOrder(*list_);
    std::sort(rowsLeft.begin(), rowsLeft.end());
    // For example, deleting "b", which is row 0, from "b", "a", "c" turns rows 1 and 2 into rows 0
    // and 1.
    for (std::size_t i = 0; i < rowsLeft.size(); ++i) EXPECT_EQ(rowsLeft[i], static_cast<int>(i));
    const bool deleted = c.deleteIndex >= 0 && c.deleteIndex < static_cast<int>(c.values.size());
    // The selection event is raised only when a row was really removed.
    EXPECT_EQ(raised > 0, deleted);
  }
}

TEST_F(ColLi, SelectRowFindsTheEntryOfARowSortedOrNot) {
  SetColumns(*list_, {TextColumn(0)});
  // AddCellValue gives column 0 the value for the next row, and AppendRow then adds that row.
  list_->BeginUpdate();
  for (int i = 0; i < 12; ++i) {
    list_->AddCellValue(0, std::to_string(i));
    list_->AppendRow();
  }
  list_->EndUpdate();
  list_->SelectRow(10);  // entries still unpadded: "\\10" stands before "\\2"
  EXPECT_EQ(list_->SelectedRow(), 10);
  list_->Sort();
  list_->SelectRow(3);
  EXPECT_EQ(list_->SelectedRow(), 3);
  list_->SelectRow(40);  // no such row: the selection stays
  EXPECT_EQ(list_->SelectedRow(), 3);
  int raised = 0;
  // OnSelect receives the list box as its sender.
  list_->OnSelect = [&](QObject* sender) {
    EXPECT_EQ(sender, list_->ListBox);
    ++raised;
  };
  // Row -1 clears the selection and raises OnSelect exactly once.
  list_->SelectRow(-1);
  EXPECT_EQ(list_->SelectedIndex(), -1);
  EXPECT_EQ(raised, 1);
}

// Ascending "a", "b", "c" keeps each display index equal to its row, so two Down presses from
// index 0 select rows 1 and 2.
TEST_F(ColLi, KeyboardMovesInTheListRaiseTheSelectionChange) {
  SetColumns(*list_, {TextColumn(1)});
  Fill(*list_, {{"a"}, {"b"}, {"c"}});
  list_->SelectIndex(0);
  std::vector<int> rows;
  list_->OnSelectRow = [&](TQXColLi*, int row) { rows.push_back(row); };
  test::PressKey(list_->ListBox, Qt::Key_Down);
  test::PressKey(list_->ListBox, Qt::Key_Down);
  EXPECT_EQ(rows, (std::vector<int>{1, 2}));
  // A typed letter neither moves the list nor starts a search (none is enabled).
  test::PressKey(list_->ListBox, Qt::Key_A, "a");
  EXPECT_EQ(list_->SelectedRow(), 2);
  EXPECT_TRUE(list_->PanelSearch->isHidden());
}

// The test owns its list so it can delete it while the list box holds focus and a selection.
TEST(ColLiLife, ListDeletedWhileFocusedRaisesNoEvents) {
  test::HostWindow window;
  auto* list = new TQXColLi(window.host);
  SetColumns(*list, {TextColumn(1)});
  Fill(*list, {{"a"}, {"b"}});
  // The window is activated and events are processed first, because hasFocus is true only for the
  // focus widget of the active window. The assert makes that a precondition.
  window.window->activateWindow();
  QApplication::processEvents();
  list->ListBox->setFocus();
  list->SelectIndex(0);
  ASSERT_TRUE(list->ListBox->hasFocus());
  int events = 0;
  list->OnExitIndex = [&](TQXColLi*, int) { ++events; };
  list->OnSelect = [&](QObject*) { ++events; };
  // Neither the exit event nor the selection event may fire during deletion. Afterwards the host
  // has no child widget left.
  delete list;
  EXPECT_EQ(events, 0);
  EXPECT_EQ(window.host->findChild<QWidget*>(), nullptr);
}

// Records which default operations of the selection chain ran.
class RecordingList : public TQXColLi {
 public:
  using TQXColLi::TQXColLi;
  // Records the call, then runs the default so the chain continues.
  void SelectionChanged() override {
    calls.push_back("SelectionChanged");
    TQXColLi::SelectionChanged();
  }
  void IndexSelected(int index) override {
    calls.push_back("IndexSelected " + std::to_string(index));
    TQXColLi::IndexSelected(index);
  }
  // Records the call without running the default, so the chain ends here.
  void RowSelected(int row) override { calls.push_back("RowSelected " + std::to_string(row)); }
  std::vector<std::string> calls;
};

// The default chain runs SelectionChanged, IndexSelected and RowSelected in turn. An assigned
// event replaces its role's default and stops the chain there, so OnSelect leaves out all three
// and OnSelectIndex leaves out RowSelected.
TEST(ColLiEvents, AnAssignedEventReplacesTheDefaultOfItsRole) {
  struct Case {
    const char* name;
    // assign receives the list's own record, so the event lambdas write into it.
    std::function<void(RecordingList&, std::vector<std::string>&)> assign;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"none",
       [](RecordingList&, std::vector<std::string>&) {},
       {"SelectionChanged", "IndexSelected 1", "RowSelected 0"}},
      {"OnSelect",
       [](RecordingList& list, std::vector<std::string>& calls) {
         list.OnSelect = [&calls](QObject*) { calls.push_back("OnSelect"); };
       },
       {"OnSelect"}},
      {"OnSelectIndex",
       [](RecordingList& list, std::vector<std::string>& calls) {
         list.OnSelectIndex = [&calls](TQXColLi*, int i) {
           calls.push_back("OnSelectIndex " + std::to_string(i));
         };
       },
       {"SelectionChanged", "OnSelectIndex 1"}},
      {"OnSelectRow",
       [](RecordingList& list, std::vector<std::string>& calls) {
         list.OnSelectRow = [&calls](TQXColLi*, int r) {
           calls.push_back("OnSelectRow " + std::to_string(r));
         };
       },
       {"SelectionChanged", "IndexSelected 1", "OnSelectRow 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HostWindow window;
    auto* list = new RecordingList(window.host);
    SetColumns(*list, {TextColumn(1)});
    // "a" from row 1 sorts first, so index 1 holds row 0; this gives "IndexSelected 1" and
    // "RowSelected 0".
    Fill(*list, {{"b"}, {"a"}});
    // Calls made while filling are dropped, so only the chain of SelectIndex is compared.
    list->calls.clear();
    c.assign(*list, list->calls);
    list->SelectIndex(1);
    EXPECT_EQ(list->calls, c.calls);
  }
}

// Column 1 is given only a width, so it holds no values.
TEST_F(ColLi, ValuesOfUnknownColumnsAndRowsAreIgnored) {
  SetColumns(*list_, {TextColumn(1), {.WidthValue = 10}});
  list_->AddCellValue(1, "spacer");  // a column without values
  // Column 5 does not exist and row 3 lies past the only row, so both writes are ignored.
  list_->AddCellValue(5, "nowhere");
  list_->AddCellValue(0, "a");
  list_->AppendRow();
  list_->SetCellValue(0, 3, "past the rows");
  list_->SetCellValue(0, 0, "b");
  // GetStoredText takes column then row, and answers "" for any column or row it cannot find.
  EXPECT_EQ(list_->GetStoredText(0, 0), "b");
  EXPECT_EQ(list_->GetStoredText(0, 1), "");
  EXPECT_EQ(list_->GetStoredText(1, 0), "");
  EXPECT_EQ(list_->GetStoredText(5, 0), "");
  EXPECT_EQ(list_->Column(0)->Values->size(), 1u);
  EXPECT_FALSE(list_->Column(1)->Values.has_value());
  // SetCellValue adds the new key; the old one stays among the keys.
  ASSERT_EQ(list_->Column(0)->Keys->Count(), 2);
  EXPECT_EQ(list_->Column(0)->Keys->At(1), "b");
}

// Column 0 is computed with an image and column 3 has no values. Each entry joins columns 0 to 2
// with tabs, so the empty first cell leaves a leading tab and column 3 adds nothing.
TEST_F(ColLi, TheListModelShowsTheCellTextsOfEachEntry) {
  SetColumns(*list_, {{.WidthValue = 16, .ValueMode = TQXValueMode::Computed, .CellImage = 2},
                      TextColumn(1),
                      TextColumn(0),
                      {.WidthValue = 10}});
  Fill(*list_, {{"", "Пушок"_cp, "12"}, {"", "Граф"_cp, "3"}});
  const QAbstractItemModel* model = list_->ListBox->model();
  ASSERT_EQ(model->rowCount(), 2);
  // Sorted on column 1, "Граф" stands before "Пушок".
  EXPECT_EQ(model->index(0, 0).data().toString(), "\tГраф\t3");
  EXPECT_EQ(model->index(1, 0).data().toString(), "\tПушок\t12");
}

// A long sort shows the sort panel when at most two BeginUpdate calls are open, but not inside
// three.
TEST_F(ColLi, LongSortShowsPacedProgressOnlyWhenNotNestedDeeply) {
  struct Case {
    int outerUpdates;
    bool panelShown;
  };
  const Case cases[] = {{0, true}, {2, true}, {3, false}};
  constexpr int kRows = 150'000;
  std::vector<std::vector<std::string>> rows;
  // 7919 shares no factor with 150000, so the values are a permutation of 0 to 149999 and arrive
  // out of order.
  for (int i = 0; i < kRows; ++i) rows.push_back({std::to_string(i * 7919 % kRows)});
  SetColumns(*list_, {TextColumn(1, 1)});
  Fill(*list_, rows);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outerUpdates);
    for (int i = 0; i < c.outerUpdates; ++i) list_->BeginUpdate();
    bool seen = false;
    bool shown = false;
    int gaugeValue = 0;
    // Runs inside the sort, at its first round of event processing.
    QTimer::singleShot(0, [&] {
      seen = true;
      shown = list_->PanelSort->isVisible();
      gaugeValue = list_->GaugeSort->value();
    });
    int gaugeChanges = 0;
    // Counts every gauge step, to check that the updates are paced.
    const QMetaObject::Connection counting =
        QObject::connect(list_->GaugeSort, &QProgressBar::valueChanged, [&] { ++gaugeChanges; });
    QElapsedTimer clock;
    clock.start();
    list_->Sort();
    const qint64 elapsed = clock.elapsed();
    // Disconnected before the locals that the lambda captures go out of scope.
    QObject::disconnect(counting);
    // If the sort never processes events, the zero-delay timer never fires and seen stays false.
    ASSERT_TRUE(seen) << "the sort processed no events in " << elapsed << " ms";
    EXPECT_EQ(shown, c.panelShown);
    EXPECT_GT(gaugeValue, 0);
    EXPECT_LE(gaugeChanges, elapsed / 30 + 8) << "paced: about one update per 30 ms";
    // The gauge range is 3 * (150000 - 1) = 449997, and the gauge ends full.
    EXPECT_EQ(list_->GaugeSort->maximum(), 3 * (kRows - 1));
    EXPECT_EQ(list_->GaugeSort->value(), list_->GaugeSort->maximum());
    EXPECT_TRUE(list_->PanelSort->isHidden());
    EXPECT_FALSE(list_->PanelSort->isEnabled());
    // Closes the nested updates, so the next case starts with none open.
    for (int i = 0; i < c.outerUpdates; ++i) list_->EndUpdate();
  }
}

}  // namespace
}  // namespace qx
