// The list window's three layouts: which controls each has, their texts, hints, shortcuts and
// places.
#include <gtest/gtest.h>

#include <QStringList>

#include "modules/ListWindowFixture.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx::test {
namespace {

// The names of the controls a window has, of those asked about.
QStringList Present(const TFormMain& window, const QStringList& names) {
  // The names are kept in the order given, so a result equal to the input means every control was
  // found, and an empty result means none was.
  QStringList present;
  for (const QString& name : names) {
    if (window.findChild<QObject*>(name) != nullptr) present << name;
  }
  return present;
}

// Written sizes are minimums: a window is that high and at least that wide.
void ExpectAtLeast(QSize size, QSize written) {
  // Width may grow past the written value; height must match it exactly.
  EXPECT_GE(size.width(), written.width());
  EXPECT_EQ(size.height(), written.height());
}

// Controls that every layout has; each *Only list belongs to one layout and must be absent from
// the other two.
const QStringList kCommon = {
    "MainMenu1",     "MenuFileOK",     "MenuFileCancel", "MenuEditAdd",      "MenuEditEdit",
    "MenuEditDel",   "MenuEditUnlock", "ToolBar1",       "ToolButtonOK",     "ToolButtonCancel",
    "ToolButtonAdd", "ToolButtonEdit", "ToolButtonDel",  "ToolButtonUnlock", "PanelEdit",
    "BitBtnAdd",     "BitBtnEdit",     "BitBtnDel",      "BitBtnUnlock",     "PanelMain",
    "ImageNormal",   "Image09",        "Image90",        "ImageEdit",        "ImageBusy",
    "PanelResult",   "BitBtnOK",       "BitBtnCancel",   "StatusBarQX"};
const QStringList kFullOnly = {"MenuEditCopy",    "MenuServ",    "MenuServParam",
                               "ToolButtonParam", "BitBtnParam", "BitBtnCopy",
                               "ImageDel",        "BitBtnRtf",   "Button1"};
const QStringList kLedgerOnly = {"MainMenuService", "MenuServicePrn", "ToolButtonServicePrn"};
const QStringList kCatalogsOnly = {"Memo1"};

TEST_F(ListWindowTest, EachLayoutHasItsControlsAndNoOthers) {
  struct Case {
    TQXListLayout layout;
    QStringList own;
  };
  const Case cases[] = {{TQXListLayout::Full, kFullOnly},
                        {TQXListLayout::Ledger, kLedgerOnly},
                        {TQXListLayout::Catalogs, kCatalogsOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    const auto window = MakeWindow(c.layout);
    EXPECT_EQ(Present(*window, kCommon), kCommon);
    EXPECT_EQ(Present(*window, c.own), c.own);
    // For every other layout, none of its own controls may appear in this window.
    for (const Case& other : cases) {
      if (other.layout != c.layout) {
        EXPECT_EQ(Present(*window, other.own), QStringList());
      }
    }
  }
}

TEST_F(ListWindowTest, FullLayoutTextsHintsShortcutsAndImages) {
  const auto window = MakeWindow(TQXListLayout::Full);
  // Full is exactly 480 high and at least 540 wide; its minimum size must match exactly.
  ExpectAtLeast(window->size(), QSize(540, 480));
  EXPECT_EQ(window->minimumSize(), QSize(480, 360));
  struct Item {
    QAction* item;
    const char* text;
    QKeySequence key;
  };
  // Each action has its text, its shortcut and an icon; an empty key sequence (Unlock, Parameters)
  // means no shortcut at all.
  const Item items[] = {
      {window->MenuFileOK, "Выбрать карточку"_cp, Qt::Key_Return},
      {window->MenuFileCancel, "Закрыть"_cp, Qt::Key_Escape},
      {window->MenuEditAdd, "Добавить карточку"_cp, Qt::Key_Insert},
      {window->MenuEditEdit, "Исправить карточку"_cp, Qt::Key_Space},
      {window->MenuEditDel, "Удалить карточку"_cp, Qt::Key_Delete},
      {window->MenuEditUnlock, "Разблокировать карточку"_cp, {}},
      {window->MenuEditCopy, "Копировать карточку"_cp, Qt::Key_F2},
      {window->MenuServParam, "Параметры"_cp, {}},
  };
  for (const Item& i : items) {
    EXPECT_EQ(i.item->text(), ToQString(i.text));
    EXPECT_EQ(i.item->shortcut(), i.key) << i.item->objectName().toStdString();
    EXPECT_FALSE(i.item->icon().isNull());
  }
  EXPECT_EQ(window->MenuFileCancel->statusTip(), ToQString("Закрыть список"_cp));
  EXPECT_EQ(window->MenuFile->title(), ToQString("Файл"_cp));
  EXPECT_EQ(window->MenuEdit->title(), ToQString("Правка"_cp));
  EXPECT_EQ(window->MenuServ->title(), ToQString("Сервис"_cp));

  struct Button {
    QAbstractButton* button;
    const char* text;
    const char* hint;
  };
  // Button texts use & for the access key; an empty hint means the status tip must be empty
  // (Parameters, Button1).
  const Button buttons[] = {
      {window->ToolButtonOK, "Выбрать карточку"_cp, "Выбрать карточку"_cp},
      {window->ToolButtonCancel, "Закрыть"_cp, "Закрыть список"_cp},
      {window->BitBtnAdd, "Доба&вить"_cp, "Добавить карточку"_cp},
      {window->BitBtnEdit, "Ис&править"_cp, "Исправить карточку"_cp},
      {window->BitBtnDel, "У&далить"_cp, "Удалить карточку"_cp},
      {window->BitBtnUnlock, "Раз&блокировать"_cp, "Разрешить доступ к карточке"_cp},
      {window->BitBtnParam, "Параметры"_cp, ""},
      {window->BitBtnCopy, "Коп&ировать"_cp, "Копировать карточку"_cp},
      {window->BitBtnRtf, "&Печать"_cp, "Просмотр и печать документа"_cp},
      {window->Button1, "Перерасчет"_cp, ""},
      {window->BitBtnOK, "Выбрать"_cp, "Выбрать карточку"_cp},
      {window->BitBtnCancel, "Закрыть"_cp, "Закрыть список"_cp},
  };
  for (const Button& b : buttons) {
    EXPECT_EQ(b.button->text(), ToQString(b.text));
    EXPECT_EQ(b.button->statusTip(), ToQString(b.hint)) << b.button->objectName().toStdString();
  }
  // The print and recalculation buttons start disabled.
  EXPECT_FALSE(window->BitBtnRtf->isEnabled());
  EXPECT_FALSE(window->Button1->isEnabled());
  EXPECT_TRUE(window->BitBtnOK->isDefault());
  EXPECT_EQ(window->ToolButtonCancel->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(window->ImageDel->pixmap().size(), QSize(16, 16));
  EXPECT_EQ(window->Image09->pixmap().size(), QSize(9, 15));
}

TEST_F(ListWindowTest, PanelsAndButtonsStandWhereTheFormPutsThemAndFollowTheWindow) {
  const auto window = MakeWindow(TQXListLayout::Full);
  window->show();
  // At least as wide as written, wider where a caption needs it.
  const int edit = window->PanelEdit->width();
  // Edit-panel buttons sit 4 px in from each side, so their width is edit - 8; e.g. a 128-wide
  // panel gives 120-wide buttons at x 4.
  EXPECT_GE(edit, 128);
  EXPECT_EQ(window->PanelResult->height(), 33);
  EXPECT_EQ(window->BitBtnEdit->geometry(), QRect(4, 32, edit - 8, 25));
  EXPECT_EQ(window->BitBtnCopy->geometry(), QRect(4, 156, edit - 8, 25));
  EXPECT_EQ(window->BitBtnRtf->geometry().topLeft(), QPoint(4, 4));
  EXPECT_GE(window->BitBtnRtf->width(), 85);
  EXPECT_GE(window->Button1->x(), 96);
  EXPECT_GE(window->Button1->width(), 81);
  const int right = window->PanelResult->width();
  // OK and Cancel are anchored to the right edge of the result panel: Cancel starts 132 px in and
  // OK 256 px in, each 120 wide, which leaves a 4 px gap (256 - 120 - 132).
  EXPECT_EQ(window->BitBtnOK->geometry(), QRect(right - 256, 4, 120, 25));
  EXPECT_EQ(window->BitBtnCancel->geometry(), QRect(right - 132, 4, 120, 25));
  EXPECT_GT(window->BitBtnOK->x(), window->Button1->geometry().right());
  // Top to bottom: menu, tool bar, the main and edit panels side by side, result panel, status.
  EXPECT_EQ(window->ToolBar1->y(), window->MainMenu1->geometry().bottom() + 1);
  EXPECT_EQ(window->PanelMain->y(), window->ToolBar1->geometry().bottom() + 1);
  EXPECT_EQ(window->PanelEdit->x(), window->PanelMain->geometry().right() + 1);
  EXPECT_EQ(window->PanelResult->geometry().bottom() + 1, window->StatusBarQX->y());
  EXPECT_EQ(window->StatusBarQX->geometry().bottom() + 1, window->height());

  window->resize(700, 500);
  // At width 700 the result panel spans the window, so Cancel's x is 700 - 132 = 568.
  EXPECT_EQ(window->BitBtnCancel->geometry(), QRect(568, 4, 120, 25));
  EXPECT_EQ(window->BitBtnAdd->width(), edit - 8) << "the edit panel keeps its width";
  // The edit panel keeps its width and stays against the right edge.
  EXPECT_EQ(window->PanelEdit->x() + edit, 700);
}

TEST_F(ListWindowTest, LedgerLayoutReadsYesAndCancelAndPrintsTheList) {
  const auto window = MakeWindow(TQXListLayout::Ledger);
  ExpectAtLeast(window->size(), QSize(600, 480));  // the test screen is not above 800 x 600
  EXPECT_EQ(window->minimumSize(), QSize(600, 400));
  EXPECT_EQ(window->MenuFileOK->text(), ToQString("Да"_cp));
  EXPECT_EQ(window->ToolButtonOK->text(), ToQString("Да"_cp));
  EXPECT_EQ(window->MenuFileCancel->text(), ToQString("Отмена"_cp));
  EXPECT_EQ(window->ToolButtonCancel->statusTip(), ToQString("Отказаться от выбора карточки"_cp));
  EXPECT_EQ(window->MenuServ->title(), ToQString("Сервис"_cp));
  EXPECT_EQ(window->MenuServicePrn->text(), ToQString("Печать списка"_cp));
  EXPECT_EQ(window->ToolButtonServicePrn->text(), ToQString("Печать списка"_cp));
  EXPECT_EQ(window->PanelEdit->statusTip(), ToQString("Кнопки правки карточек"_cp));
  EXPECT_EQ(window->PanelMain->statusTip(), ToQString("Список карточек"_cp));
  EXPECT_EQ(window->PanelResult->statusTip(), ToQString("Кнопки завершения"_cp));
  EXPECT_EQ(window->BitBtnOK->text(), ToQString("Да"_cp));
  const int right = window->PanelResult->width();
  // Ledger places OK and Cancel at the same right-anchored spots as Full.
  EXPECT_EQ(window->BitBtnOK->geometry(), QRect(right - 256, 4, 120, 25));
  EXPECT_EQ(window->BitBtnCancel->text(), ToQString("Отмена"_cp));
  EXPECT_EQ(window->BitBtnCancel->geometry(), QRect(right - 132, 4, 120, 25));
  // Ledger starts with search enabled on column 1, labelled as a search by code.
  EXPECT_EQ(window->View->SearchColumn, 1);
  EXPECT_EQ(window->View->SearchEnabled, 1);
  EXPECT_EQ(window->View->LabelSearch->text(), ToQString("Поиск по коду"_cp));
  EXPECT_EQ(window->View->EditSearch->toolTip(), ToQString("Код, который требуется найти"_cp));
}

TEST_F(ListWindowTest, CatalogsLayoutHasTheMemoAtTheBottomOfTheList) {
  const auto window = MakeWindow(TQXListLayout::Catalogs);
  window->show();
  ExpectAtLeast(window->size(), QSize(640, 420));
  EXPECT_EQ(window->minimumSize(), QSize(480, 360));
  EXPECT_EQ(window->Memo1->height(), 60);
  // The memo's bottom edge meets the bottom of PanelMain's contents, with a height of exactly 60.
  EXPECT_EQ(window->Memo1->geometry().bottom() + 1, window->PanelMain->contentsRect().bottom() + 1);
  EXPECT_EQ(window->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // Catalogs has only two top menus (File and Edit); Service is absent.
  EXPECT_EQ(window->MainMenu1->actions().size(), 2) << "no menu Сервис";
  EXPECT_EQ(window->View->SearchEnabled, 1);
}

TEST_F(ListWindowTest, ToolButtonsShowTheirHintsAsToolTipsAndInTheStatusBar) {
  for (const TQXListLayout layout :
       {TQXListLayout::Full, TQXListLayout::Ledger, TQXListLayout::Catalogs}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const auto window = MakeWindow(layout);
    ShowWith(*window, [](TFormMain& w) {
      ShownWindow shown(&w);
      for (QToolButton* button : w.ToolBar1->findChildren<QToolButton*>()) {
        // Qt's own children of the tool bar, whose names start with "qt_", have no hints and are
        // skipped.
        if (button->objectName().startsWith("qt_")) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->statusTip().isEmpty());
        EXPECT_EQ(button->toolTip(), button->statusTip());
        // Hovering a tool button must put its status tip into the status bar.
        shown.Hover(button->objectName());
        EXPECT_EQ(w.StatusBarQX->currentMessage(), button->statusTip());
      }
    });
  }
}

}  // namespace
}  // namespace qx::test
