// The column list's controls, column widths, header sections, updates and footer totals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include "ColLiHelpers.h"
#include "platform/Cp1251.h"
#include "ui/QXStandardImages.h"
#include "ui/QtText.h"
#include "ui/TQXColLi.h"

namespace qx {
namespace {

using test::Fill;
using test::SetColumns;

// Builds one list on the host panel of a test window. Widths are read from the top header, whose
// section sizes are the column widths.
class ColLiLayout : public testing::Test {
 protected:
  int SectionWidth(int section) const { return list_->HeaderTop->sectionSize(section); }
  int TextWidth(const char* text) const {
    // Text is converted with ToQString and measured in the list box's font, the font the width
    // rules below use for cell texts.
    return QFontMetrics(list_->ListBox->font()).horizontalAdvance(ToQString(text));
  }
  // The inner width of the scroll box, which is the width the columns share.
  int Client() const { return list_->ScrollBox->contentsRect().width(); }

  test::HostWindow window_;
  // Declared after window_, so window_.host exists when the list is made.
  TQXColLi* list_ = new TQXColLi(window_.host);
};

TEST_F(ColLiLayout, BuildsNamedControlsOnTheHostPanel) {
  const char* names[] = {"QXColLiScrollBox",  "QXColLiPanelMain",   "QXColLiHeaderTop",
                         "QXColLiHeaderDown", "QXColLiPanelSort",   "QXColLiGaugeSort",
                         "QXColLiListBox",    "QXColLiPanelSearch", "QXColLiLabelSearch",
                         "QXColLiEditSearch"};
  // Every control is found under the window by its name, "PanelMain" followed by the suffix.
  for (const char* suffix : names) {
    EXPECT_NE(window_.window->findChild<QWidget*>(QString("PanelMain") + suffix), nullptr)
        << suffix;
  }
  const QRect host = window_.host->rect();
  EXPECT_EQ(list_->ScrollBox->geometry(), host);
  // Both headers are 21 pixels high: the top one sits at the panel's top and the bottom one ends
  // on its last row. The list box fills the rows between, from 21 to height - 22.
  EXPECT_EQ(list_->HeaderTop->geometry(), QRect(0, 0, list_->PanelMain->width(), 21));
  EXPECT_EQ(list_->HeaderDown->geometry().bottom(), list_->PanelMain->height() - 1);
  EXPECT_EQ(list_->HeaderDown->height(), 21);
  EXPECT_EQ(list_->ListBox->geometry().top(), 21);
  EXPECT_EQ(list_->ListBox->geometry().bottom(), list_->PanelMain->height() - 22);
  EXPECT_TRUE(list_->PanelSort->isHidden());
  EXPECT_TRUE(list_->PanelSearch->isHidden());
  EXPECT_FALSE(list_->PanelSearch->isEnabled());
  EXPECT_EQ(list_->LabelSearch->text(), "Быстрый поиск");
  // The edit starts at 100 and ends 8 pixels short of the search panel's right edge.
  EXPECT_EQ(list_->EditSearch->geometry().left(), 100);
  EXPECT_EQ(list_->EditSearch->width(), list_->PanelSearch->width() - 108);
  EXPECT_FALSE(list_->HeaderTop->font().bold());
}

TEST_F(ColLiLayout, SharesTheFreeWidthByWeightAfterTheFixedColumns) {
  // A width kind left at its default counts WidthValue as pixels, so 16 gives a 20-pixel section.
  SetColumns(*list_,
             {{.WidthValue = 16},
              {.WidthKind = TQXWidthKind::Weight, .WidthValue = 1},
              {.WidthKind = TQXWidthKind::Weight, .WidthValue = 3},
              {.WidthKind = TQXWidthKind::Chars, .WidthValue = 6, .WidthChar = '0'},
              {.WidthKind = TQXWidthKind::Text, .WidthText = "Клетка"_cp},
              {.WidthKind = TQXWidthKind::Weight, .WidthValue = 0}});  // weight 0 counts as 1
  const int sixZeros = TextWidth("000000");
  const int caption = TextWidth("Клетка"_cp);
  // Every column adds 4 pixels of padding: 20 for the fixed column, 4 for each of the three
  // weighted ones, and the measured widths plus 4 for the other two. A further 4 is kept out of
  // the free width, the same 4 by which the main panel exceeds the sum of its sections.
  const int fixed = 20 + 4 + 4 + (sixZeros + 4) + (caption + 4) + 4;
  const int free = Client() - fixed - 4;
  ASSERT_GT(free, 0);
  EXPECT_EQ(SectionWidth(0), 20);
  // Weights 1, 3 and 0 (read as 1) total 5. With a free width of 500 the weighted sections would
  // be 104, 304 and 104. Each product is taken before dividing.
  EXPECT_EQ(SectionWidth(1), free / 5 + 4);
  EXPECT_EQ(SectionWidth(2), 3 * free / 5 + 4);
  EXPECT_EQ(SectionWidth(3), sixZeros + 4);
  EXPECT_EQ(SectionWidth(4), caption + 4);
  EXPECT_EQ(SectionWidth(5), free / 5 + 4);
  for (int section = 0; section < 6; ++section) {
    // The bottom header's sections keep the same sizes as the top one's.
    EXPECT_EQ(list_->HeaderDown->sectionSize(section), SectionWidth(section));
  }
  int sum = 0;
  for (int section = 0; section < 6; ++section) sum += SectionWidth(section);
  EXPECT_EQ(list_->PanelMain->width(), sum + 4);
}

TEST_F(ColLiLayout, DigitColumnIsWideEnoughForItsCaptionAndSortMark) {
  list_->Images.Hang(StandardImages());
  // The width of standard image 0, the mark a sortable caption must leave room for.
  const int mark = list_->Images.Find(0)->Bitmap.width();
  const QFontMetrics header(list_->HeaderTop->font());
  struct Case {
    const char* name;
    int digits;
    TQXSortMode sortMode;
    const char* caption;
    int width;  // the section's width
  };
  const char* longCaption = "Код отчета"_cp;
  // A caption needs 6 pixels beside its text, measured in the header's font rather than the
  // list's.
  const int captionRoom = 6 + header.horizontalAdvance(ToQString(longCaption));
  // Twelve zeros are wider than "К" with its room, so the digits set the width. Three zeros lose
  // to the long caption, which then adds the mark only when the column can be sorted.
  const Case cases[] = {
      {"digits wider than the caption", 12, TQXSortMode::ToggleAscending, "К"_cp,
       TextWidth("000000000000") + 4},
      {"a long caption beside its sort mark", 3, TQXSortMode::ToggleAscending, longCaption,
       captionRoom + mark},
      {"a long caption that is never sorted", 3, TQXSortMode::None, longCaption, captionRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a mark of some width, the last two cases would expect the same section width.
    ASSERT_GT(mark, 0);
    SetColumns(*list_, {{.WidthKind = TQXWidthKind::Chars,
                         .WidthValue = c.digits,
                         .WidthChar = '0',
                         .SortMode = c.sortMode,
                         .Caption = c.caption},
                        {.WidthKind = TQXWidthKind::Weight, .WidthValue = 1}});
    EXPECT_EQ(SectionWidth(0), c.width);
  }
}

TEST_F(ColLiLayout, WeightedColumnNeverNarrowerThanItsTextTakesItsMinimumFirst) {
  const char* wide = "Контрольная случка и окрол";
  SetColumns(*list_,
             {{.WidthKind = TQXWidthKind::WeightAtLeastText, .WidthValue = 1, .WidthText = wide},
              {.WidthKind = TQXWidthKind::Weight, .WidthValue = 9},
              {.WidthKind = TQXWidthKind::WeightAtLeastText, .WidthValue = 10, .WidthText = "x"}});
  const int text = TextWidth(wide);
  // The three columns' padding (12) and the further 4 are kept out of the free width, which is
  // shared over a total weight of 20.
  const int free = Client() - 12 - 4;
  ASSERT_LT(free / 20, text) << "the window must be narrow enough for the case";
  // The first column gets its text's width; the others share what is left by 9 : 10.
  EXPECT_EQ(list_->Column(0)->MinWidth, text + 4);
  // "x" is narrower than its share, so no minimum is kept for it.
  EXPECT_EQ(list_->Column(2)->MinWidth, 0);
  // What is left after the first column's minimum is split over weights 9 and 10, which total 19.
  const int rest = Client() - 12 - text - 4;
  EXPECT_EQ(SectionWidth(0), text + 4);
  EXPECT_EQ(SectionWidth(1), 9 * rest / 19 + 4);
  EXPECT_EQ(SectionWidth(2), 10 * rest / 19 + 4);
  // Wide enough, and the minimum is gone.
  window_.window->resize(8000, 300);
  EXPECT_EQ(list_->Column(0)->MinWidth, 0);
  // At 8000 pixels the first column's share, (Client - 16) / 20, exceeds its text, so it returns
  // to a plain weight-1 share.
  EXPECT_EQ(SectionWidth(0), (Client() - 16) / 20 + 4);
}

TEST_F(ColLiLayout, HostResizeLaysTheColumnsOutAgain) {
  SetColumns(*list_, {{.WidthKind = TQXWidthKind::Weight, .WidthValue = 1}});
  for (const int width : {300, 640, 200}) {
    window_.window->resize(width, 200);
    // At 300 the section is 296 and the main panel 300, which is 4 more than its only section.
    EXPECT_EQ(SectionWidth(0), width - 4 - 4 + 4) << width;
    EXPECT_EQ(list_->PanelMain->width(), width);
  }
}

TEST_F(ColLiLayout, SectionDraggedNarrowerThanFourStaysFourAndTheOtherRowFollows) {
  SetColumns(*list_, {{.WidthValue = 100}, {.WidthValue = 60}, {.WidthValue = 80}});
  struct Case {
    TQXHeader* dragged;
    int section;
    int dx;
    int width;
  };
  // The cases run in order on the same list, starting from sections of 104, 64 and 84. Both 64 -
  // 165 and 104 - 103 fall below 4 and are held at 4, while section 2 grows to 134 and then
  // shrinks to 114.
  const Case cases[] = {{list_->HeaderTop, 1, -165, 4},
                        {list_->HeaderDown, 2, 50, 134},
                        {list_->HeaderDown, 0, -103, 4},
                        {list_->HeaderTop, 2, -20, 114}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // Dragging either header sets the section in both, and the main panel follows at the sum plus
    // 4.
    test::DragSectionEdge(c.dragged, c.section, c.dx);
    EXPECT_EQ(list_->HeaderTop->sectionSize(c.section), c.width);
    EXPECT_EQ(list_->HeaderDown->sectionSize(c.section), c.width);
    int sum = 0;
    for (int section = 0; section < 3; ++section) sum += SectionWidth(section);
    EXPECT_EQ(list_->PanelMain->width(), sum + 4);
  }
}

TEST_F(ColLiLayout, UpdatesLockHeadersAndPaintingUntilTheOutermostEnd) {
  SetColumns(*list_, {{.WidthKind = TQXWidthKind::Weight,
                       .WidthValue = 1,
                       .SortMode = TQXSortMode::ToggleAscending,
                       .ValueMode = TQXValueMode::Stored}});
  Fill(*list_, {{"b"}, {"a"}});
  list_->HeaderDown->setEnabled(false);  // as a list without totals keeps it
  // Nested calls only count: the paint and header locks are taken once, on the outermost call.
  list_->BeginUpdate();
  list_->BeginUpdate();
  EXPECT_EQ(list_->UpdateDepth, 2);
  EXPECT_EQ(list_->PaintLock, 1);
  EXPECT_EQ(list_->HeaderLock, 1);
  // While locked, the top header and the list's painting are disabled, so a caption click cannot
  // change the sort.
  EXPECT_FALSE(list_->HeaderTop->isEnabled());
  EXPECT_FALSE(list_->ListBox->updatesEnabled());
  test::ClickSection(list_->HeaderTop, 0);
  EXPECT_EQ(list_->Column(0)->SortState, 0) << "caption clicks are ignored while locked";
  // The depth falls only to 1, and the headers stay locked until it reaches 0.
  list_->EndUpdate();
  EXPECT_FALSE(list_->HeaderTop->isEnabled());
  list_->EndUpdate();
  list_->EndUpdate();  // one too many changes nothing
  EXPECT_EQ(list_->UpdateDepth, 0);
  EXPECT_EQ(list_->PaintLock, 0);
  EXPECT_EQ(list_->HeaderLock, 0);
  EXPECT_TRUE(list_->HeaderTop->isEnabled());
  // The bottom header was disabled before the lock, and it is not enabled when the lock ends.
  EXPECT_FALSE(list_->HeaderDown->isEnabled());
  EXPECT_TRUE(list_->ListBox->updatesEnabled());
  test::ClickSection(list_->HeaderTop, 0);
  // With the lock gone, one click sets the column's sort state to 1.
  EXPECT_EQ(list_->Column(0)->SortState, 1);
}

TEST_F(ColLiLayout, HeaderLockGivesBackWhatItTookWhileItsWindowIsDisabled) {
  // A list window disables itself around a reload, then updates its list inside.
  SetColumns(*list_, {{.WidthKind = TQXWidthKind::Weight,
                       .WidthValue = 1,
                       .SortMode = TQXSortMode::ToggleAscending,
                       .ValueMode = TQXValueMode::Stored}});
  Fill(*list_, {{"b"}, {"a"}});
  list_->HeaderDown->setEnabled(false);
  // While the window is disabled, Qt reports every header as not enabled. The lock must still end
  // with the top header usable, as the click below shows.
  window_.window->setEnabled(false);
  list_->BeginUpdate();
  list_->EndUpdate();
  window_.window->setEnabled(true);
  EXPECT_TRUE(list_->HeaderTop->isEnabled());
  EXPECT_FALSE(list_->HeaderDown->isEnabled()) << "disabled by itself: stays so";
  test::ClickSection(list_->HeaderTop, 0);
  EXPECT_EQ(list_->Column(0)->SortState, 1);
  // One click sorts ascending, so "a" comes before "b".
  EXPECT_EQ(test::ColumnInOrder(*list_, 0), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ColLiLayout, RowsAddedInsideAnUpdateJoinTheSortedEntriesKeepingTheSelection) {
  SetColumns(
      *list_,
      {{.WidthKind = TQXWidthKind::Weight, .WidthValue = 1, .ValueMode = TQXValueMode::Stored}});
  Fill(*list_, {{"a"}, {"b"}, {"c"}});
  // Row 2 ("c") stays selected both while eight rows are added under the lock and after the lock
  // ends.
  list_->SelectIndex(2);
  list_->BeginUpdate();
  // Each value is set in column 0 before AppendRow adds its row; the eight rows take numbers 3 to
  // 10.
  for (const char* value : {"d", "e", "f", "g", "h", "i", "j", "k"}) {
    list_->AddCellValue(0, value);
    list_->AppendRow();
  }
  EXPECT_EQ(list_->SelectedRow(), 2);
  list_->EndUpdate();
  EXPECT_EQ(list_->Count(), 11);
  EXPECT_EQ(list_->SelectedRow(), 2);
  // Unpadded numbers in string order until the next sort.
  EXPECT_EQ(test::RowOrder(*list_), (std::vector<int>{0, 1, 10, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ColLiLayout, NoticeClearsTheSelectionAndLastsUntilTheNextRepaint) {
  SetColumns(
      *list_,
      {{.WidthKind = TQXWidthKind::Weight, .WidthValue = 1, .ValueMode = TQXValueMode::Stored}});
  Fill(*list_, {{"a"}, {"b"}});
  list_->SelectIndex(1);
  int raised = 0;
  list_->OnSelect = [&](QObject*) { ++raised; };
  // The notice covers the list's viewport and clears the selection to -1 without raising OnSelect.
  list_->ShowNotice("Ожидайте..."_cp);
  auto* notice = window_.window->findChild<QLabel*>("PanelMainQXColLiLabelNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), "Ожидайте...");
  EXPECT_EQ(notice->geometry(), list_->ListBox->viewport()->rect());
  EXPECT_EQ(list_->SelectedIndex(), -1);
  EXPECT_EQ(raised, 0);
  list_->BeginUpdate();
  // An update leaves the notice in place; it goes only when EndUpdate ends the update.
  EXPECT_TRUE(notice->isVisible());
  list_->EndUpdate();
  EXPECT_FALSE(notice->isVisible());
}

TEST_F(ColLiLayout, FooterTotalsAddUpAsValuesArriveAndWhenRecalculated) {
  struct Case {
    const char* name;
    TQXFooterMode footerMode;
    const char* total;
  };
  const Case cases[] = {{"row count", TQXFooterMode::Count, "4"},
                        {"integer sum", TQXFooterMode::IntegerSum, "2"},
                        {"decimal sum", TQXFooterMode::DecimalSum, "2.25"},
                        {"money sum", TQXFooterMode::MoneySum, "2.25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColumns(*list_, {{.WidthKind = TQXWidthKind::Weight,
                         .WidthValue = 1,
                         .FooterMode = c.footerMode,
                         .ValueMode = TQXValueMode::Stored}});
    // Four rows are filled, one of them not a number. The count is 4, the decimal and money sums
    // are 1 + 2.5 - 1.25 = 2.25, and the integer sum is 2.
    Fill(*list_, {{"1"}, {"2.5"}, {"x"}, {"-1.25"}});
    EXPECT_EQ(list_->HeaderDown->SectionText(0), c.total);
    // The shown total is overwritten so that RecalcFooters must compute it again from the stored
    // values.
    list_->HeaderDown->SetSectionText(0, "garbage");
    list_->RecalcFooters();
    EXPECT_EQ(list_->HeaderDown->SectionText(0), c.total);
    // Clearing the rows also empties the footer text.
    list_->Clear();
    EXPECT_EQ(list_->HeaderDown->SectionText(0), "");
  }
}

TEST_F(ColLiLayout, RemovingColumnsEmptiesHeadersAndList) {
  SetColumns(*list_, {{.WidthValue = 10, .ValueMode = TQXValueMode::Stored}, {.WidthValue = 10}});
  Fill(*list_, {{"a"}, {"b"}});
  list_->RemoveColumns();
  // No columns are left behind the head of the chain, and both headers and the rows are emptied
  // with them.
  EXPECT_EQ(list_->Columns->Next, nullptr);
  EXPECT_EQ(list_->HeaderTop->count(), 0);
  EXPECT_EQ(list_->HeaderDown->count(), 0);
  EXPECT_EQ(list_->Count(), 0);
}

// Dark pixels (text) in a rectangle of a grabbed picture.
int DarkPixels(const QImage& image, const QRect& area) {
  // Counts pixels whose gray level is below 96, the dark strokes of text on a light background.
  int dark = 0;
  // The bounds are inclusive, since a QRect's bottom and right are its last row and column.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 96) ++dark;
    }
  }
  return dark;
}

TEST_F(ColLiLayout, LongCaptionsAndCellsAreDrawnInsideTheirColumns) {
  const char* wide = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"_cp;
  // 40 pixels hold a shortened text; 2 do not even hold the "..." and clip it (the caption's
  // box inside the section's border has no room at all then).
  for (const int width : {40, 2}) {
    SCOPED_TRACE(width);
    SetColumns(*list_, {{.WidthValue = width, .Caption = wide, .ValueMode = TQXValueMode::Stored},
                        {.WidthValue = 100}});
    Fill(*list_, {{wide}});
    // Pending layout and paint events run before the header and viewport are grabbed.
    QApplication::processEvents();
    const QImage header = list_->HeaderTop->grab().toImage();
    const QImage rows = list_->ListBox->viewport()->grab().toImage();
    // Where the second section starts in the grabbed header, which is the edge between the two
    // columns.
    const int second = list_->HeaderTop->sectionViewportPosition(1);
    if (width == 40) {
      // At width 40 the caption leaves dark pixels between the section's borders; at 2 this area
      // is not checked.
      EXPECT_GT(DarkPixels(header, QRect(3, 4, second - 6, 13)), 0) << "drawn";
    }
    // Only column 0 is given a caption and a value, so any dark pixel from 4 pixels past the
    // second section's left edge would have spilled over.
    EXPECT_EQ(DarkPixels(header, QRect(second + 4, 4, 90, 13)), 0) << "inside its section";
    EXPECT_GT(DarkPixels(rows, QRect(2, 2, second - 2, 16)), 0) << "drawn";
    EXPECT_EQ(DarkPixels(rows, QRect(second + 4, 2, 90, 16)), 0) << "inside its column";
  }
}

TEST(ColLiColumns, AddColumnMakesListsByModeAndRenumbersTheChainBehind) {
  // Each AddColumn puts its column in front of the chain it is given and renumbers that chain from
  // the new index, so the outer index 3 gives 3, 4 and 5.
  auto chain =
      TQXColLi::AddColumn(3,
                          {.WidthKind = TQXWidthKind::Chars,
                           .WidthText = "dropped",
                           .SortMode = TQXSortMode::ToggleAscending},
                          TQXColLi::AddColumn(0,
                                              {.WidthKind = TQXWidthKind::WeightAtLeastText,
                                               .WidthText = "kept",
                                               .ValueMode = TQXValueMode::Stored},
                                              TQXColLi::AddColumn(0, {}, nullptr)));
  EXPECT_EQ(chain->Index, 3);
  EXPECT_EQ(chain->Next->Index, 4);
  EXPECT_EQ(chain->Next->Next->Index, 5);
  // A Chars column drops its WidthText, while a WeightAtLeastText column keeps it.
  EXPECT_EQ(chain->WidthText, "");
  // A sort mode gives the column a Keys list; a stored value mode gives it a Values list instead.
  EXPECT_TRUE(chain->Keys.has_value());
  EXPECT_FALSE(chain->Values.has_value());
  EXPECT_EQ(chain->Next->WidthText, "kept");
  EXPECT_FALSE(chain->Next->Keys.has_value());
  EXPECT_TRUE(chain->Next->Values.has_value());
}

}  // namespace
}  // namespace qx
