// Master lists: the list with its three buttons, the default columns and the commands.
#include "ui/TQXMaster.h"

#include <gtest/gtest.h>

#include <memory>

#include "ColLiHelpers.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx {
namespace {

// master_ is declared after window_, so it is destroyed first; the life test checks the other
// order too.
class Master : public testing::Test {
 protected:
  // Each command handler records its name and checks that the sender is this master.
  void RecordCommands() {
    master_->OnAdd = [this](TQXMaster* sender) { Record("add", sender); };
    master_->OnEdit = [this](TQXMaster* sender) { Record("edit", sender); };
    master_->OnDelete = [this](TQXMaster* sender) { Record("delete", sender); };
  }
  void Record(const char* command, TQXMaster* sender) {
    EXPECT_EQ(sender, master_.get());
    commands_.push_back(command);
  }

  test::HostWindow window_{{400, 200}};
  std::unique_ptr<TQXMaster> master_ = std::make_unique<TQXMaster>(window_.host);
  std::vector<std::string> commands_;
};

// In the 400 by 200 window, the button panel keeps 108 pixels at the right and the main panel
// takes the remaining 292. The buttons are 100 by 25, at 28-pixel steps.
TEST_F(Master, PlacesItsNamedPanelsAndButtons) {
  QWidget* window = window_.window.get();
  const auto geometry = [window](const char* suffix) {
    // Each object name carries its parents' names as a prefix, so every control is found by
    // "PanelMain" plus its own name.
    QWidget* control = window->findChild<QWidget*>(QString("PanelMain") + suffix);
    EXPECT_NE(control, nullptr) << suffix;
    return control != nullptr ? control->geometry() : QRect();
  };
  EXPECT_EQ(geometry("QXMasterPanelMain"), QRect(0, 0, 292, 200));
  EXPECT_EQ(geometry("QXMasterPanelButton"), QRect(292, 0, 108, 200));
  EXPECT_EQ(geometry("QXMasterBitBtnAdd"), QRect(4, 4, 100, 25));
  EXPECT_EQ(geometry("QXMasterBitBtnEdit"), QRect(4, 32, 100, 25));
  EXPECT_EQ(geometry("QXMasterBitBtnDel"), QRect(4, 60, 100, 25));
  EXPECT_EQ(master_->BitBtnAdd->text(), "Добавить");
  EXPECT_EQ(master_->BitBtnEdit->toolTip(), "Исправить");
  EXPECT_EQ(master_->BitBtnDel->text(), "Удалить");
  EXPECT_NE(window->findChild<QWidget*>("PanelMainQXMasterPanelMainQXColLiListBox"), nullptr);
  // On resize, the button panel moves to stay at the right edge with the full height, while the
  // buttons keep their place.
  window->resize(600, 300);
  EXPECT_EQ(geometry("QXMasterPanelButton"), QRect(492, 0, 108, 300));
  EXPECT_EQ(geometry("QXMasterBitBtnDel"), QRect(4, 60, 100, 25));
  // The list first in tab order, then the buttons.
  std::vector<QWidget*> order;
  // Walks the focus chain once round from the list box and keeps only the three buttons, in the
  // order met.
  for (QWidget* w = master_->List->ListBox->nextInFocusChain(); w != master_->List->ListBox;
       w = w->nextInFocusChain()) {
    if (w == master_->BitBtnAdd || w == master_->BitBtnEdit || w == master_->BitBtnDel) {
      order.push_back(w);
    }
  }
  EXPECT_EQ(order,
            (std::vector<QWidget*>{master_->BitBtnAdd, master_->BitBtnEdit, master_->BitBtnDel}));
}

// With no events set, the master shows three columns: an image column, a sorted, centred text
// column, and a column without values.
TEST_F(Master, WithoutEventsShowsOneSortedTextColumnAndItsButtonsDoNothing) {
  TQXMasterColLi& list = *master_->List;
  std::vector<int> widths;
  // The walk starts at Columns->Next, so the item that Columns points at is not among the three.
  for (TQXColLiItem* column = list.Columns->Next.get(); column != nullptr;
       column = column->Next.get()) {
    widths.push_back(list.HeaderTop->sectionSize(column->TopSection));
  }
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_EQ(widths[0], 20);
  EXPECT_EQ(widths[2], 14);
  EXPECT_EQ(list.Column(0)->CellImage, 2);
  EXPECT_EQ(list.Column(0)->ValueMode, TQXValueMode::Computed);
  EXPECT_EQ(list.Column(1)->SortState, 1);
  EXPECT_EQ(list.Column(1)->SortMode, TQXSortMode::ToggleAscending);
  EXPECT_EQ(list.Column(1)->CaptionAlign, TQXCellAlign::Centre);
  EXPECT_EQ(list.Column(1)->Caption, "");
  EXPECT_FALSE(list.Column(2)->Values.has_value());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.HeaderDown->isHidden());

  // Sorted on column 1, "Вакцинация" comes before "Окрол".
  test::Fill(list, {{"", "Окрол"_cp}, {"", "Вакцинация"_cp}});
  // With no commands assigned, the buttons and the Insert key all leave the list as it is.
  for (QPushButton* button : {master_->BitBtnAdd, master_->BitBtnEdit, master_->BitBtnDel}) {
    button->click();
  }
  test::PressKey(list.ListBox, Qt::Key_Insert);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ListBox->model()->index(0, 0).data().toString(), "\tВакцинация");
}

TEST_F(Master, ButtonsAndMappedKeysRunTheCommands) {
  RecordCommands();
  // The answer picks the command: 1 runs add, 2 edit and 3 delete.
  master_->OnListKeyDown = [](TQXMaster*, int& key, Qt::KeyboardModifiers) {
    return key == Qt::Key_Insert ? 1 : key == Qt::Key_Space ? 2 : key == Qt::Key_Delete ? 3 : 0;
  };
  struct Case {
    int key;
    std::vector<std::string> commands;
  };
  const Case cases[] = {{Qt::Key_Insert, {"add"}},
                        {Qt::Key_Space, {"edit"}},
                        {Qt::Key_Delete, {"delete"}},
                        {Qt::Key_A, {}}};
  for (const Case& c : cases) {
    commands_.clear();
    test::PressKey(master_->List->ListBox, c.key);
    EXPECT_EQ(commands_, c.commands) << c.key;
  }
  commands_.clear();
  // The buttons run the same commands, in the order they are clicked.
  master_->BitBtnEdit->click();
  master_->BitBtnDel->click();
  master_->BitBtnAdd->click();
  EXPECT_EQ(commands_, (std::vector<std::string>{"edit", "delete", "add"}));
}

TEST_F(Master, KeysAnsweredWithNoCommandChangeNothing) {
  RecordCommands();
  // Answers outside 1 to 3 run no command, yet the handler is asked once per key.
  for (const int answer : {0, 4, -1, 99}) {
    SCOPED_TRACE(answer);
    int asked = 0;
    master_->OnListKeyDown = [&](TQXMaster* master, int&, Qt::KeyboardModifiers) {
      EXPECT_EQ(master, master_.get());
      ++asked;
      return answer;
    };
    commands_.clear();
    test::PressKey(master_->List->ListBox, Qt::Key_Insert);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(commands_.empty());
  }
}

// A Count footer still computes its total, "2" for two rows, while the footer row stays hidden and
// disabled.
TEST_F(Master, FooterRowStaysHiddenWhenAColumnAsksForATotal) {
  master_->OnDefineColumns = [](TQXMaster*, TQXMasterColLi* list) {
    test::SetColumns(*list, {{.WidthKind = TQXWidthKind::Weight,
                              .WidthValue = 1,
                              .FooterMode = TQXFooterMode::Count,
                              .ValueMode = TQXValueMode::Stored}});
  };
  // DefineMasterColumns calls OnDefineColumns, which replaces the default columns.
  master_->DefineMasterColumns();
  test::Fill(*master_->List, {{"1"}, {"2"}});
  EXPECT_EQ(master_->List->HeaderDown->SectionText(0), "2");
  EXPECT_TRUE(master_->List->HeaderDown->isHidden());
  EXPECT_FALSE(master_->List->HeaderDown->isEnabled());
  EXPECT_TRUE(master_->List->HeaderTop->isEnabled());
}

// The handler receives the stored value first and may change it. Only the computed column 0 asks,
// once per row.
TEST_F(Master, OwnerGivesTheTextsOfCellsThatAskForThem) {
  std::vector<int> columnsAsked;
  master_->OnGetCellText = [&](TQXMaster*, TQXMasterColLi* list, std::string& text, int row,
                               int column) {
    EXPECT_EQ(text, list->GetStoredText(column, row)) << "the stored value comes first";
    columnsAsked.push_back(column);
    text += "#" + std::to_string(row);
  };
  test::Fill(*master_->List, {{"x", "b"}, {"y", "a"}});
  // Row 1, holding "a", is shown first; "#1" was added by the handler.
  EXPECT_EQ(master_->List->ListBox->model()->index(0, 0).data().toString(), "y#1\ta");
  EXPECT_EQ(master_->List->ListBox->model()->index(1, 0).data().toString(), "x#0\tb");
  EXPECT_EQ(columnsAsked, (std::vector<int>{0, 0})) << "value mode 1 shows the stored value";
}

// Deleting the master first removes every widget it put on the host. Deleting the window first
// still lets the master be deleted afterwards.
TEST(MasterLife, GoesWithItsHostPanelOrBeforeIt) {
  for (const bool masterFirst : {true, false}) {
    test::HostWindow window;
    auto master = std::make_unique<TQXMaster>(window.host);
    if (masterFirst) {
      master.reset();
      EXPECT_EQ(window.host->findChild<QWidget*>(), nullptr);
    } else {
      window.window.reset();
      master.reset();  // its controls are gone already
    }
  }
}

}  // namespace
}  // namespace qx
