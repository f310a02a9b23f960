/*
 * Drives the program's message dialogs and its info window through a window script. Each test
 * registers a step with OnShow for the window's class, then calls an Ask, Message or ShowInfo
 * function that shows the modal window. The step reads geometry or texts and then ends the window
 * by a click, a key or the close box. The fixture installs QtMessageHandler for the test's
 * lifetime, so these calls reach the real dialogs. Capture gathers the label, the shown buttons
 * and the window's size and place. The tests check layout numbers, the answer each way of closing
 * gives, the timer of timed questions and the info window.
 */
#include "ui/TFormQXMsg.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "support/ScriptedMessages.h"
#include "support_ui/WindowScript.h"
#include "ui/QtMessageHandler.h"

namespace qx {
namespace {

// The eight buttons the message form may show, in the order Capture reports them. A button missing
// from this list is neither measured nor checked for being enabled.
const QStringList kButtonNames = {"OKButton",  "CancelButton", "OK2Button",   "Cancel2Button",
                                  "YesButton", "NoButton",     "RetryButton", "AbortButton"};

// The real dialogs as this program's message handler, driven by a window script.
class MessageDialog : public testing::Test {
 protected:
  // Members are built in declaration order, so dialogs_ already exists when install_ is built from
  // it.
  QtMessageHandler dialogs_;
  ScopedMessageHandler install_{dialogs_};
  WindowScript script_;
};

struct Layout {
  QRect label;
  int lineHeight = 0;
  std::vector<QRect> buttons;  // the shown ones, in creation order
  QStringList shownNames;
  QSize client;
  QRect frame;
  QRect screen;
};

// Capture looks up each button in kButtonNames and records the geometry of the visible ones. Each
// button must be enabled exactly when it is visible. client is the window's inner size, frame
// includes the window frame, and screen is used to check centring.
Layout Capture(ShownWindow& w) {
  Layout layout;
  auto* label = qobject_cast<QLabel*>(w.Find("Label1", "QLabel"));
  layout.label = label->geometry();
  layout.lineHeight = QFontMetrics(label->font()).height();
  for (const QString& name : kButtonNames) {
    QWidget* button = w.Find(name, "QPushButton");
    if (button->isVisible()) {
      layout.buttons.push_back(button->geometry());
      layout.shownNames << name;
      EXPECT_TRUE(button->isEnabled()) << name.toStdString();
    } else {
      EXPECT_FALSE(button->isEnabled()) << name.toStdString();
    }
  }
  layout.client = w.window()->size();
  layout.frame = w.window()->frameGeometry();
  layout.screen = w.window()->screen()->geometry();
  return layout;
}

TEST_F(MessageDialog, OneShortLineSitsTheButtonEightPixelsUnderItAndEndsEightBelow) {
  Layout layout;
  script_.OnShow("TFormQXMsg", [&](ShownWindow& w) {
    layout = Capture(w);
    w.Click("OKButton");
  });
  EXPECT_EQ(MessageOk("Внимание!"_cp, "Готово"_cp, "OK"), kAnswerOk);

  // Worked layout: the label is 360 wide at (0,0). The OK button is 120 by 26, centred at x = (360
  // − 120) / 2 = 120, with its top 8 below the label. The client height is the label height + 8 +
  // 26 + 8.
  const int labelHeight = layout.label.height();
  EXPECT_EQ(layout.label, QRect(0, 0, 360, labelHeight));
  EXPECT_GE(labelHeight, layout.lineHeight) << "one line";
  EXPECT_LT(labelHeight, 2 * layout.lineHeight) << "one line";
  ASSERT_EQ(layout.shownNames, QStringList{"OKButton"});
  EXPECT_EQ(layout.buttons[0], QRect((360 - 120) / 2, labelHeight + 8, 120, 26));
  EXPECT_EQ(layout.client, QSize(360, labelHeight + 8 + 26 + 8));
  // Centred on the screen.
  EXPECT_NEAR(layout.frame.center().x(), layout.screen.center().x(), 1);
  EXPECT_NEAR(layout.frame.center().y(), layout.screen.center().y(), 1);
}

TEST_F(MessageDialog, TwoButtonsStandFortyPixelsFromTheEdges) {
  Layout layout;
  QString yesText;
  script_.OnShow("TFormQXMsg", [&](ShownWindow& w) {
    layout = Capture(w);
    yesText = w.Text("YesButton");
    w.Click("NoButton");
  });
  EXPECT_EQ(AskYesNo("Вопрос"_cp, "Удалить?"_cp, "Да"_cp, "Нет"_cp), kAnswerNo);

  ASSERT_EQ(layout.shownNames, (QStringList{"YesButton", "NoButton"}));
  // QRect::bottom() is top + height − 1, hence the + 1 before the 8-pixel gap. The left button
  // stands at x = 40 and the right one at 360 − 40 − 120 = 200.
  const int top = layout.label.bottom() + 1 + 8;
  EXPECT_EQ(layout.buttons[0], QRect(40, top, 120, 26));
  EXPECT_EQ(layout.buttons[1], QRect(360 - 40 - 120, top, 120, 26));
  EXPECT_EQ(layout.client.height(), top + 26 + 8);
  EXPECT_EQ(yesText, "Да");
}

TEST_F(MessageDialog, LongTextWrapsInsideTheWidthAndPushesTheButtonsDown) {
  // Thirty copies of the phrase after a leading \r give a text that must wrap past five lines
  // inside the fixed 360-pixel width.
  std::string text = "\r"_cp;
  for (int i = 0; i < 30; ++i) text += "Файл занят другим пользователем "_cp;
  Layout layout;
  script_.OnShow("TFormQXMsg", [&](ShownWindow& w) {
    layout = Capture(w);
    w.Click("AbortButton");
  });
  EXPECT_EQ(AskRetryAbort("QXDir - Сообщение"_cp, text, "Повтор"_cp, "Отмена"_cp), kAnswerAbort);

  EXPECT_EQ(layout.label.width(), 360);
  EXPECT_GT(layout.label.height(), 5 * layout.lineHeight);
  // The buttons' top follows the label's height, so a taller label pushes them down by the same
  // amount.
  EXPECT_EQ(layout.buttons[0].top(), layout.label.height() + 8);
  EXPECT_EQ(layout.client, QSize(360, layout.label.height() + 8 + 26 + 8));
}

TEST_F(MessageDialog, CarriageReturnsBecomeLineBreaks) {
  QString shown;
  Layout layout;
  script_.OnShow("TFormQXMsg", [&](ShownWindow& w) {
    shown = w.Text("Label1");
    layout = Capture(w);
    w.Key(Qt::Key_Return);
  });
  MessageCancel("Внимание!"_cp, "\rСтрока один\rСтрока два\r"_cp, "Отмена"_cp);
  // Every \r becomes \n, the leading and trailing ones included, so the label holds at least three
  // lines' height.
  EXPECT_EQ(shown, "\nСтрока один\nСтрока два\n");
  EXPECT_GE(layout.label.height(), 3 * layout.lineHeight);
}

// Which button a key or the close box presses, per kind of question.
TEST_F(MessageDialog, KeysAndCloseBoxGiveTheTableAnswers) {
  const auto yesNo = [] { return AskYesNo("c", "t", "Да"_cp, "Нет"_cp); };
  const auto retryAbort = [] { return AskRetryAbort("c", "t", "Повтор"_cp, "Отмена"_cp); };
  const auto timed = [] {
    return AskRetryAbortTimed("c", "t", "Повтор"_cp, "Отмена"_cp, 60000, kAnswerRetry);
  };
  const auto ok = [] { return MessageOk("c", "t", "OK"); };
  const auto cancel = [] { return MessageCancelTextLast("c", "Отмена"_cp, "t"); };
  const auto okCancel = [] { return AskOkCancel("c", "t", "Создать"_cp, "Отмена"_cp); };
  const auto enter = [](ShownWindow& w) { w.Key(Qt::Key_Return); };
  const auto esc = [](ShownWindow& w) { w.Key(Qt::Key_Escape); };
  const auto closeBox = [](ShownWindow& w) { w.Close(); };
  // Each case pairs a question with one way of ending its window and the answer that must come
  // back. Every close-box case here gives kAnswerCancel, whatever the buttons are.
  struct Case {
    const char* name;
    std::function<int()> ask;
    WindowScript::Step act;
    int expected;
  };
  const Case cases[] = {
      {"YesNo Enter", yesNo, enter, kAnswerYes},
      {"YesNo Esc", yesNo, esc, kAnswerNo},
      {"YesNo close box", yesNo, closeBox, kAnswerCancel},
      {"YesNo Enter on the focused No", yesNo,
       [](ShownWindow& w) {
         // Focusing No and then pressing the keypad Enter checks that Enter presses the focused
         // button, not Yes as plain Enter does.
         w.Find("NoButton")->setFocus();
         w.Key(Qt::Key_Enter, Qt::KeypadModifier);
       },
       kAnswerNo},
      {"RetryAbort Enter", retryAbort, enter, kAnswerRetry},
      {"RetryAbort Esc", retryAbort, esc, kAnswerAbort},
      {"RetryAbort close box", retryAbort, closeBox, kAnswerCancel},
      {"Timed Esc", timed, esc, kAnswerAbort},
      {"Timed Отмена first", timed,
       [](ShownWindow& w) {
         // In the timed question the cancel text sits on AbortButton, and clicking it gives
         // kAnswerAbort.
         EXPECT_EQ(w.Text("AbortButton"), "Отмена");
         w.Click("AbortButton");
       },
       kAnswerAbort},
      {"Ok Enter", ok, enter, kAnswerOk},
      {"Ok Esc", ok, esc, kAnswerOk},
      {"Ok close box", ok, closeBox, kAnswerCancel},
      {"Cancel Enter", cancel, enter, kAnswerCancel},
      {"OkCancel Enter", okCancel, enter, kAnswerOk},
      {"OkCancel Esc", okCancel, esc, kAnswerCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets its own step before asking, so every question meets the action of its own
    // case.
    script_.OnShow("TFormQXMsg", c.act);
    EXPECT_EQ(c.ask(), c.expected);
  }
}

TEST_F(MessageDialog, TimedQuestionLeftAloneGivesTheAutomaticResult) {
  // Both an answer the Retry/Abort buttons give and one they do not (kAnswerNo) must come back
  // unchanged once the 50 ms timer fires.
  for (const int automatic : {kAnswerRetry, kAnswerNo}) {
    bool timerRunning = false;
    script_.OnShow("TFormQXMsg", [&](ShownWindow& w) {
      auto* timer = w.window()->findChild<QTimer*>("TimerMsg");
      timerRunning = timer != nullptr && timer->isActive();
      // Only when the dialog's own timer fails: end the test instead of waiting for ever.
      QTimer::singleShot(10000, w.window(), [window = w.window()] {
        ADD_FAILURE() << "the dialog did not answer by itself";
        window->close();
      });
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(AskRetryAbortTimed("QXBase - Сообщение"_cp, "\rФайл занят\r"_cp, "Повтор"_cp,
                                 "Отмена"_cp, 50, automatic),
              automatic);
    // At least 40 ms must pass, so an answer that came at once fails, with 10 ms of slack below
    // the 50 ms timeout.
    EXPECT_GE(clock.elapsed(), 40);
    EXPECT_TRUE(timerRunning);
  }
}

TEST_F(MessageDialog, UntimedQuestionsStartNoTimer) {
  bool timerRunning = true;
  script_.OnShow("TFormQXMsg", [&](ShownWindow& w) {
    // The form has TimerMsg even for untimed questions. timerRunning starts true, so a step that
    // never ran also fails.
    timerRunning = w.window()->findChild<QTimer*>("TimerMsg")->isActive();
    w.Click("RetryButton");
  });
  EXPECT_EQ(AskRetryAbort("c", "t", "r", "a"), kAnswerRetry);
  EXPECT_FALSE(timerRunning);
}

TEST_F(MessageDialog, ShowInfoOpensAtItsFirstLine) {
  std::vector<std::string> lines;
  // A hundred lines are far more than the 480 by 300 window shows, so a scroll position other than
  // 0 would show up.
  for (int line = 1; line <= 100; ++line) lines.push_back("line " + std::to_string(line));
  int scrolled = -1;
  int caretLine = -1;
  script_.OnShow("TFormQXInfo", [&](ShownWindow& w) {
    auto* edit = qobject_cast<QPlainTextEdit*>(w.Find("MemoMain", "QPlainTextEdit"));
    scrolled = edit->verticalScrollBar()->value();
    caretLine = edit->textCursor().blockNumber();
    w.Click("BitBtnCancel");
  });
  ShowInfo("Сообщение"_cp, "Закрыть"_cp, lines);
  EXPECT_EQ(scrolled, 0);
  EXPECT_EQ(caretLine, 0);
}

TEST_F(MessageDialog, ShowInfoListsTheLinesWithOnlyTheCloseButton) {
  QString memo;
  bool readOnly = false;
  bool okShown = true;
  bool okEnabled = true;
  QString closeText;
  QRect cancelAtStart;
  QRect cancelAfterResize;
  QSize size;
  QSize minimum;
  script_.OnShow("TFormQXInfo", [&](ShownWindow& w) {
    auto* edit = qobject_cast<QPlainTextEdit*>(w.Find("MemoMain", "QPlainTextEdit"));
    memo = edit->toPlainText();
    readOnly = edit->isReadOnly();
    okShown = w.Find("BitBtnOK")->isVisible();
    okEnabled = w.Find("BitBtnOK")->isEnabled();
    closeText = w.Text("BitBtnCancel");
    cancelAtStart = w.Geometry("BitBtnCancel");
    size = w.window()->size();
    minimum = w.window()->minimumSize();
    w.window()->resize(600, 400);
    cancelAfterResize = w.Geometry("BitBtnCancel");
    w.Click("BitBtnCancel");
  });
  ShowInfo("Сообщение"_cp, "Закрыть"_cp, {"-K:папка программы"_cp, "-?  эта справка"_cp});

  EXPECT_EQ(memo, "-K:папка программы\n-?  эта справка");
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(okShown);
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(closeText, "Закрыть");
  EXPECT_EQ(size, QSize(480, 300));
  EXPECT_EQ(minimum, QSize(480, 300));
  // In the 480-wide window the close button starts at (348,4). After resizing to 600 it moves
  // right by 600 − 480 = 120, to (468,4).
  EXPECT_EQ(cancelAtStart.topLeft(), QPoint(348, 4));
  EXPECT_EQ(cancelAfterResize.topLeft(), QPoint(348 + 600 - 480, 4)) << "kept at the top-right";
}

// No OnShow step is set, so the script treats the dialog as unexpected, reports a non-fatal
// failure naming its class and closes it. AskYesNo then answers kAnswerCancel, as with the close
// box.
TEST(WindowScript, UnexpectedModalWindowFailsAndIsClosed) {
  QtMessageHandler dialogs;
  ScopedMessageHandler install(dialogs);
  int answer = 0;
  const auto run = [&] {
    WindowScript script;
    answer = AskYesNo("c", "t", "y", "n");
  };
  EXPECT_NONFATAL_FAILURE(run(), "unexpected window qx::TFormQXMsg");
  EXPECT_EQ(answer, kAnswerCancel);
}

}  // namespace
}  // namespace qx
