/*
 * Tests the main form: a window closed without a choice leaves CloneId and ResultKind at -1 and an
 * empty ResultCode, the status bar follows resizing, the font comes from the first installed of
 * three families, and hover hints reach only the active window's status bar. WindowScript drives
 * each modal exec() loop: its OnShow callback runs inside the loop once the named window appears,
 * and the callback closes that window so exec() returns.
 */
#include "ui/TQXFormMain.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QPushButton>

#include "support_ui/WindowScript.h"

namespace qx {
namespace {

// The text the form's status bar shows at the moment.
QString BarText(const TQXFormMain& form) {
  return form.StatusBarQX->currentMessage();
}

TEST(TQXForm, WindowClosedWithoutAChoiceHandsBackNothing) {
  EnsureApplication();
  WindowScript script;
  script.OnShow("TQXFormMain", [](ShownWindow& w) { w.Close(); });
  TQXFormMain form;
  form.exec();
  EXPECT_EQ(form.CloneId, -1);
  EXPECT_EQ(form.ResultKind, -1);
  EXPECT_EQ(form.ResultCode, "");
}

TEST(TQXFormMain, StatusBarStaysAtTheBottomAcrossTheWidth) {
  EnsureApplication();
  TQXFormMain form;
  form.resize(400, 250);
  form.show();
  for (const QSize size : {QSize(400, 250), QSize(520, 330)}) {
    form.resize(size);
    const QRect bar = form.StatusBarQX->geometry();
    // QRect::bottom() is the last pixel row, height minus one, so adding 1 must give the window
    // height.
    EXPECT_EQ(bar.bottom() + 1, size.height());
    EXPECT_EQ(bar.width(), size.width());
    EXPECT_EQ(bar.left(), 0);
  }
  EXPECT_EQ(form.StatusBarQX->objectName(), "StatusBarQX");
  EXPECT_EQ(BarText(form), "");
  EXPECT_NE(form.findChild<QObject*>("ApplicationEventsQX"), nullptr);
}

TEST(TQXFormMain, TakesTheFirstInstalledSystemFontOrKeepsTheDefault) {
  const QFont defaultFont = EnsureApplication().font();
  TQXFormMain form;
  const QStringList installed = QFontDatabase::families();
  // The families are tried in this order and the test stops at the first installed one, which must
  // be the form's font at 8 points and bold.
  for (const QString family : {"Microsoft Sans Serif", "MS Sans Serif", "Arial"}) {
    if (installed.contains(family, Qt::CaseInsensitive)) {
      EXPECT_EQ(form.font().family(), family);
      EXPECT_EQ(form.font().pointSize(), 8);
      EXPECT_TRUE(form.font().bold());
      return;
    }
  }
  EXPECT_EQ(form.font(), defaultFont);
}

// A list window with a card window modal above it: only the card window follows the mouse.
TEST(TQXFormMain, HintGoesToTheStatusBarOfTheActiveWindowOnly) {
  EnsureApplication();
  TQXFormMain list;
  list.setObjectName("FormList");
  auto* add = new QPushButton("Add", &list);
  add->setObjectName("BitBtnAdd");
  add->setStatusTip("Добавить карточку");
  list.show();

  TQXFormMain card;
  card.setObjectName("FormCard");
  card.resize(300, 200);
  auto* save = new QPushButton("Save", &card);
  save->setObjectName("BitBtnSave");
  save->setGeometry(10, 10, 100, 30);
  // Only a tool tip is set here, yet the card's bar shows it on hover, so a tool tip also serves
  // as a hint; the plain button has neither and clears the bar.
  save->setToolTip("Сохранить карточку");
  auto* plain = new QPushButton("Plain", &card);
  plain->setObjectName("BitBtnPlain");
  plain->setGeometry(10, 60, 100, 30);

  QString cardOverSave, listOverSave, cardOverPlain, cardOverBlockedList, listOverBlockedList;
  bool cardActive = false;
  WindowScript script;
  script.OnShow("FormCard", [&](ShownWindow& w) {
    cardActive = card.IsActiveWindow();
    w.Hover("BitBtnSave");
    cardOverSave = BarText(card);
    listOverSave = BarText(list);
    w.Hover("BitBtnPlain");
    cardOverPlain = BarText(card);
    w.Hover("BitBtnSave");
    // The list is blocked by the modal card window: its bar stays empty and the card's bar keeps
    // the hint it last showed.
    ShownWindow(&list).Hover("BitBtnAdd");  // blocked by the modal card window
    cardOverBlockedList = BarText(card);
    listOverBlockedList = BarText(list);
    w.Close();
  });
  card.exec();

  EXPECT_TRUE(cardActive);
  EXPECT_EQ(cardOverSave, "Сохранить карточку");
  EXPECT_EQ(listOverSave, "");
  EXPECT_EQ(cardOverPlain, "");
  EXPECT_EQ(cardOverBlockedList, "Сохранить карточку");
  EXPECT_EQ(listOverBlockedList, "");
}

TEST(TQXFormMain, AChooserClosedUnderTheMouseLeavesNoHintBehind) {
  EnsureApplication();
  TQXFormMain card;
  card.setObjectName("FormCard");
  card.resize(300, 200);
  TQXFormMain chooser(&card);
  chooser.setObjectName("FormChooser");
  chooser.resize(300, 200);
  auto* choose = new QPushButton("Choose", &chooser);
  choose->setObjectName("BitBtnOK");
  choose->setGeometry(10, 10, 100, 30);
  choose->setStatusTip("Закрыть список");

  QString chooserOverChoose, cardAfterChooser;
  WindowScript script;
  script.OnShow("FormCard", [&](ShownWindow& w) {
    script.OnShow("FormChooser", [&](ShownWindow& c) {
      c.Hover("BitBtnOK");
      chooserOverChoose = BarText(chooser);
      // The chooser closes with the mouse still over its button; after the pending events run, the
      // card window's bar must not take over that hint.
      c.Close();  // as the button's click closes it: the mouse stays where it was
    });
    chooser.exec();
    QCoreApplication::processEvents();
    cardAfterChooser = BarText(card);
    w.Close();
  });
  card.exec();

  EXPECT_EQ(chooserOverChoose, "Закрыть список");
  EXPECT_NE(cardAfterChooser, "Закрыть список");
}

}  // namespace
}  // namespace qx
