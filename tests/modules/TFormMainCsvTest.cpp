// Every list window saves what its list shows as a CSV file, at the place the save dialog
// answers (a chooser stands in for the dialog here).
#include <gtest/gtest.h>

#include "modules/ListWindowFixture.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"
#include "ui/SaveFileChooser.h"

namespace qx::test {
namespace {

// Prefix that every expected CSV file starts with, ahead of the caption row.
constexpr const char* kBom = "\xEF\xBB\xBF";
const TQXListLayout kLayouts[] = {TQXListLayout::Full, TQXListLayout::Ledger,
                                  TQXListLayout::Catalogs};

// Answers the save dialog with a fixed path (empty: cancelled) and remembers what it was asked.
struct Chooser {
  std::string answer;
  std::vector<std::string> suggested;
  // Members are initialised in declaration order, so answer and suggested already exist when
  // install captures this; each call checks the caption and the filter, records the offered path
  // and returns answer.
  ScopedSaveFileChooser install{
      [this](const std::string& caption, const std::string& offered, const std::string& kind) {
        EXPECT_EQ(caption, "Сохранить как CSV"_cp);
        EXPECT_EQ(kind, "CSV (*.csv)");
        suggested.push_back(offered);
        return answer;
      }};
};

// In every layout, the CSV item sits in the File menu after OK and before Cancel.
TEST_F(ListWindowTest, TheFileMenuOffersTheCsvBetweenChoosingAndClosing) {
  for (const TQXListLayout layout : kLayouts) {
    SCOPED_TRACE(static_cast<int>(layout));
    const auto window = MakeWindow(layout);
    ASSERT_NE(window->MenuFileCsv, nullptr);
    EXPECT_EQ(window->MenuFileCsv->objectName(), "MenuFileCsv");
    EXPECT_EQ(window->MenuFileCsv->text(), ToQString("Сохранить как CSV..."_cp));
    const QList<QAction*> items = window->MenuFile->actions();
    const auto at = items.indexOf(window->MenuFileCsv);
    EXPECT_GT(at, items.indexOf(window->MenuFileOK));
    EXPECT_LT(at, items.indexOf(window->MenuFileCancel));
  }
}

TEST_F(ListWindowTest, EachLayoutSavesItsCaptionsAndRowsInDisplayOrder) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "Б-7"_cp}, {kMark, "Доход"_cp}},
              {{kFieldCode, "2"}, {kCageName, "А;2"_cp}, {kMark, "{\"x\"}"}},
              {{kFieldCode, "3"}, {kCageName, "В"_cp}}});
  // Captions and fields are joined by ';' and each line ends in CRLF; a field that contains ';' or
  // '"' is quoted, with inner quotes doubled ({"x"} becomes "{""x""}"); a missing mark leaves an
  // empty field; rows follow the list's sort by name, not the codes 1, 2, 3.
  const std::string expected = std::string(kBom) +
                               "Номер;Признак\r\n"
                               "\"А;2\";\"{\"\"x\"\"}\"\r\n"
                               "Б-7;Доход\r\n"
                               "В;\r\n";
  for (const TQXListLayout layout : kLayouts) {
    SCOPED_TRACE(static_cast<int>(layout));
    Chooser chooser;
    chooser.answer = dir.File("список.csv"_cp);
    const auto window = MakeWindow(layout);
    // The suggested path is the window title plus ".csv" in dir; the dialog is asked exactly once.
    window->setWindowTitle(ToQString("Клетки"_cp));
    ShowWith(*window, [](TFormMain& w) { w.MenuFileCsv->trigger(); });
    EXPECT_EQ(chooser.suggested, std::vector<std::string>{dir.File("Клетки.csv"_cp)});
    EXPECT_EQ(FileBytes(chooser.answer), expected);
  }
}

TEST_F(ListWindowTest, TheCsvFollowsTheSortTheUserChoseAndTheRowsTheListShows) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "a"}, {kSex, "1"}},
              {{kFieldCode, "2"}, {kCageName, "c"}, {kSex, "1"}},
              {{kFieldCode, "3"}, {kCageName, "b"}, {kSex, "2"}},
              {{kFieldCode, "4"}, {kCageName, "b"}, {kSex, "1"}}});
  Chooser chooser;
  chooser.answer = dir.File("a.csv");
  const auto window = MakeWindow(TQXListLayout::Full);
  // SexFilter "1" hides card 3, which leaves a, c and b (card 4).
  ViewOf(*window).SexFilter = "1";
  ShowWith(*window, [](TFormMain& w) {
    // A click on the sorted caption takes its sort away: the file's order comes back.
    TQXHeader* header = w.View->HeaderTop;
    // Clicking the centre of column 1's top section removes the sort on names, so the CSV follows
    // the file order of codes 1, 2 and 4: a, c, b.
    const int section = w.View->Column(1)->TopSection;
    ShownWindow::ClickAt(header->viewport(), {header->sectionViewportPosition(section) +
                                                  header->sectionSize(section) / 2,
                                              header->height() / 2});
    w.MenuFileCsv->trigger();
  });
  EXPECT_EQ(FileBytes(chooser.answer), std::string(kBom) + "Номер;Признак\r\na;\r\nc;\r\nb;\r\n");
}

TEST_F(ListWindowTest, AnEmptyListSavesItsCaptionsOnly) {
  WriteCards({});
  Chooser chooser;
  chooser.answer = dir.File("empty.csv");
  const auto window = MakeWindow(TQXListLayout::Catalogs);
  ShowWith(*window, [](TFormMain& w) { w.MenuFileCsv->trigger(); });
  // With no cards, the file holds only the prefix and the caption row.
  EXPECT_EQ(FileBytes(chooser.answer), std::string(kBom) + "Номер;Признак\r\n");
}

TEST_F(ListWindowTest, ACancelledDialogWritesNothingAndAnUnwritableFileIsReported) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "a"}}});
  Chooser chooser;
  const auto window = MakeWindow(TQXListLayout::Full);
  // Reload fills the list without showing the window, so the menu handler can be called directly.
  window->View->Reload(false, false, false, false);
  // An empty answer means cancelled: the dialog is asked once, but no file is written and no
  // message appears.
  window->MenuFileCsvClick();
  EXPECT_EQ(chooser.suggested.size(), 1u);
  EXPECT_TRUE(messages.requests().empty());

  // A path inside a folder that does not exist makes creating the file fail; the error box with a
  // single Cancel button is expected, and pending 0 confirms it was shown.
  chooser.answer = dir.File("no folder/a.csv");
  messages.Expect(kAnswerCancel)
      .Kind(MessageKind::Cancel)
      .Caption("Внимание!"_cp)
      .TextContains("\rОшибка создания файла:\r"_cp)
      .Buttons({"Отмена"_cp});
  window->MenuFileCsvClick();
  EXPECT_EQ(messages.pending(), 0u);
}

}  // namespace
}  // namespace qx::test
