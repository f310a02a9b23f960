// The mouse and the keyboard on the list windows of the real module libraries, opened through
// the loader: a caption click sorts and draws its sort mark, a section border can be dragged,
// and Esc in the quick-search bar closes the bar, not the window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;
using ::testing::ElementsAre;

// One cell of every shown row, in display order.
std::vector<std::string> ShownCells(const TQXColLi& list, std::size_t cell) {
  std::vector<std::string> cells;
  for (const std::string& row : test::ShownRows(list)) {
    const QStringList parts = ToQString(row).split('\t');
    cells.push_back(static_cast<qsizetype>(cell) < parts.size() ? FromQString(parts[cell]) : "");
  }
  return cells;
}

QRect SectionRect(const TQXHeader& header, int section) {
  return {header.sectionViewportPosition(section), 0, header.sectionSize(section),
          header.viewport()->height()};
}

QImage SectionImage(TQXHeader& header, int section) {
  return header.viewport()->grab(SectionRect(header, section)).toImage();
}

class ListWindowInputTest : public test::RealModulesTest {
 protected:
  ListWindowInputTest() { Install(); }

  // Opens the events catalog or the ledger (with three entries of one date and kind) and runs
  // `step` on its list window, which the test closes afterwards unless the step did.
  void OnCatalog(const std::function<void(ShownWindow&, TQXColLi&)>& step) {
    TDllLexicary& catalogs = Open<TDllLexicary>();
    catalogs.FileNameSet("Sob");
    ASSERT_TRUE(catalogs.Prepare());
    Run(catalogs, step);
  }
  void OnLedger(const std::function<void(ShownWindow&, TQXColLi&)>& step) {
    TDllLedgery& ledger = Open<TDllLedgery>();
    ASSERT_TRUE(ledger.Prepare());
    const auto entry = [](const char* code, const char* name, const char* sum) {
      return Card{{"К"_cp, code},
                  {"КОД"_cp, "0"},
                  {"НАЗ"_cp, name},
                  {"ДДР"_cp, "01.02.2012"},
                  {"СУМ"_cp, sum}};
    };
    AddCards("Balans.QXB",
             {entry("1", "c", "100.00"), entry("2", "a", "5.00"), entry("3", "b", "20.00")});
    Run(ledger, step);
  }

 private:
  void Run(TLordDll& dll, const std::function<void(ShownWindow&, TQXColLi&)>& step) {
    ASSERT_TRUE(dll.Alarm());
    script.OnShow("TFormMain", [&step](ShownWindow& shown) {
      TQXColLi* list = test::ColumnListOf(shown.window());
      ASSERT_NE(list, nullptr);
      step(shown, *list);
      if (shown.window()->isVisible()) shown.Click("BitBtnCancel");
    });
    dll.Execute();
    EXPECT_EQ(script.pending(), 0u) << "no list window";
    dll.Retreat();
  }
};

// A click in the middle of a caption sorts by that column and draws its sort mark.
void ClickCaptionAndExpectSorted(TQXColLi& list, int section) {
  TQXHeader& header = *list.HeaderTop;
  ASSERT_TRUE(header.isEnabled()) << "the caption row is usable once the list is shown";
  const QImage before = SectionImage(header, section);
  ShownWindow::ClickAt(header.viewport(), SectionRect(header, section).center());
  EXPECT_EQ(list.Column(section)->SortState, 1);
  EXPECT_NE(SectionImage(header, section), before) << "the ascending mark is drawn";
}

// A drag of a section's right border widens the section in both header rows.
void DragBorderAndExpectWider(TQXColLi& list, int section) {
  TQXHeader& header = *list.HeaderTop;
  const int width = header.sectionSize(section);
  const QPoint border(header.sectionViewportPosition(section) + width - 1,
                      header.viewport()->height() / 2);
  ShownWindow::Drag(header.viewport(), border, border + QPoint(30, 0));
  EXPECT_EQ(header.sectionSize(section), width + 30);
  EXPECT_EQ(list.HeaderDown->sectionSize(section), width + 30);
}

TEST_F(ListWindowInputTest, CaptionClickSortsTheEventsCatalogAndBordersDrag) {
  OnCatalog([](ShownWindow&, TQXColLi& list) {
    // Sorted by kind as it opens; the name column (1) comes first once sorted too.
    EXPECT_THAT(ShownCells(list, 1),
                ElementsAre("Окрол"_cp, "Отсадка"_cp, "Контрольная случка"_cp, "Случка"_cp));
    ClickCaptionAndExpectSorted(list, 1);
    EXPECT_THAT(ShownCells(list, 1),
                ElementsAre("Контрольная случка"_cp, "Окрол"_cp, "Отсадка"_cp, "Случка"_cp));
    DragBorderAndExpectWider(list, 1);
  });
}

TEST_F(ListWindowInputTest, CaptionClickSortsTheLedgerAndBordersDrag) {
  OnLedger([](ShownWindow&, TQXColLi& list) {
    // One date and kind: the entries keep their order until the amount (column 4) sorts them.
    EXPECT_THAT(ShownCells(list, 4), ElementsAre("100.00", "5.00", "20.00"));
    ClickCaptionAndExpectSorted(list, 4);
    EXPECT_THAT(ShownCells(list, 4), ElementsAre("5.00", "20.00", "100.00"));
    DragBorderAndExpectWider(list, 3);
  });
}

// Esc in the open bar closes the bar and leaves the list; a second Esc closes the window.
void EscClosesTheBarThenTheWindow(ShownWindow& shown, TQXColLi& list, const QString& typed) {
  shown.Type(list.ListBox->objectName(), typed);
  ASSERT_TRUE(list.IsSearchOpen());
  EXPECT_EQ(list.EditSearch->text(), typed);
  shown.Key(Qt::Key_Escape);
  EXPECT_FALSE(list.IsSearchOpen());
  EXPECT_TRUE(shown.window()->isVisible()) << "the list stays open";
  EXPECT_TRUE(list.ListBox->hasFocus());
  shown.Key(Qt::Key_Escape);
  EXPECT_FALSE(shown.window()->isVisible()) << "Esc without the bar closes the list";
}

TEST_F(ListWindowInputTest, EscInTheQuickSearchBarClosesOnlyTheBar) {
  OnCatalog([](ShownWindow& shown, TQXColLi& list) {
    EscClosesTheBarThenTheWindow(shown, list, ToQString("О"_cp));
  });
  OnLedger(
      [](ShownWindow& shown, TQXColLi& list) { EscClosesTheBarThenTheWindow(shown, list, "0"); });
}

}  // namespace
}  // namespace qx
