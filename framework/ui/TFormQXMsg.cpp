/*
 * Builds the message dialog once, with all eight buttons hidden and disabled. Arrange then fills
 * in the text, shows and places the pair that the kind needs, and fixes the window size from the
 * label's wrapped height. Each button calls done() with its answer. Enter and Esc are routed by
 * the Role flags in roles_ rather than by Qt's auto-default, and an optional single-shot timer can
 * give an answer by itself.
 */
#include "ui/TFormQXMsg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace qx {
namespace {

constexpr int kClientWidth = 360;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 26;
constexpr int kGap = 8;  // between the text and the buttons, and under the buttons

}  // namespace

TFormQXMsg::TFormQXMsg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(this)),
      TimerMsg(new QTimer(this)) {
  setObjectName("FormQXMsg");
  QFont dialogFont = font();
  // A fixed pixel size keeps the label's wrapped height, and with it the window height,
  // independent of the screen's DPI.
  dialogFont.setPixelSize(13);
  setFont(dialogFont);

  Label1->setObjectName("Label1");
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);

  // The last two flags are the roles: whether Enter presses the button when no other shown button
  // has focus, and whether Esc presses it. ShownButton scans them in this order.
  OKButton = AddButton("OKButton", kAnswerOk, true, true);
  CancelButton = AddButton("CancelButton", kAnswerCancel, true, true);
  OK2Button = AddButton("OK2Button", kAnswerOk, true, false);
  Cancel2Button = AddButton("Cancel2Button", kAnswerCancel, false, true);
  YesButton = AddButton("YesButton", kAnswerYes, true, false);
  NoButton = AddButton("NoButton", kAnswerNo, false, true);
  RetryButton = AddButton("RetryButton", kAnswerRetry, true, false);
  AbortButton = AddButton("AbortButton", kAnswerAbort, false, true);

  TimerMsg->setObjectName("TimerMsg");
  TimerMsg->setSingleShot(true);
  connect(TimerMsg, &QTimer::timeout, this, &TFormQXMsg::TimerMsgTimer);
}

QPushButton* TFormQXMsg::AddButton(const char* name, int result, bool isDefault, bool isCancel) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  button->resize(kButtonWidth, kButtonHeight);
  button->setAutoDefault(false);  // Enter is dispatched by keyPressEvent alone
  button->hide();
  button->setEnabled(false);
  // Capturing result by value gives each button its own answer; done() then ends exec() with it.
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  roles_.push_back({button, isDefault, isCancel});
  return button;
}

void TFormQXMsg::Arrange(MessageKind kind, const QString& caption, const QString& text,
                         const QStringList& buttonTexts) {
  setWindowTitle(caption);
  QString lines = text;
  // Turns "\r\n" first and then any lone "\r" into "\n", so each break counts once. For example,
  // "a\r\nb\rc" becomes three lines.
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  Label1->setText(lines);
  // heightForWidth gives the wrapped text's height at the fixed client width, and that height
  // pushes the buttons and the window bottom down.
  Label1->setGeometry(0, 0, kClientWidth, Label1->heightForWidth(kClientWidth));

  std::vector<QPushButton*> buttons;
  switch (kind) {
    case MessageKind::Ok:
      buttons = {OKButton};
      break;
    case MessageKind::Cancel:
      buttons = {CancelButton};
      break;
    case MessageKind::OkCancel:
      buttons = {OK2Button, Cancel2Button};
      break;
    case MessageKind::YesNo:
      buttons = {YesButton, NoButton};
      break;
    case MessageKind::RetryAbort:
    case MessageKind::RetryAbortTimed:
      buttons = {RetryButton, AbortButton};
      break;
  }
  // Buttons start kGap below the label's bottom edge; the label begins at 0.
  const int top = Label1->y() + Label1->height() + kGap;
  if (buttons.size() == 1) {
    buttons[0]->move((kClientWidth - kButtonWidth) / 2, top);
  } else {
    // The two buttons split the spare width into three equal gaps: (360 - 240) / 3 = 40, so the
    // buttons sit at x 40 and x 200. A single button is centred at x 120.
    const int margin = (kClientWidth - 2 * kButtonWidth) / 3;
    buttons[0]->move(margin, top);
    buttons[1]->move(kClientWidth - margin - kButtonWidth, top);
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // QStringList::value gives an empty string when too few texts were passed, so a missing text
    // leaves the button blank instead of failing.
    buttons[i]->setText(buttonTexts.value(static_cast<qsizetype>(i)));
    buttons[i]->setEnabled(true);
    buttons[i]->show();
  }
  // The height covers the label, the gap, the buttons and the gap below them.
  setFixedSize(kClientWidth, top + kButtonHeight + kGap);
  buttons[0]->setFocus();
}

void TFormQXMsg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred by the window's outer size, which the platform knows only once it is shown.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize outer = frameGeometry().size();
  move(screen.x() + (screen.width() - outer.width()) / 2,
       screen.y() + (screen.height() - outer.height()) / 2);
}

void TFormQXMsg::StartTimer(int intervalMs, int automaticResult) {
  // Stores the answer before starting the timer, so the timeout slot reads the value meant for
  // this run.
  AutomaticResult = automaticResult;
  TimerMsg->start(intervalMs);
}

void TFormQXMsg::TimerMsgTimer() {
  // Stopping first keeps a later re-entry from firing twice; done() then ends exec() with the
  // stored answer.
  TimerMsg->stop();
  done(AutomaticResult);
}

// Returns the first button, in AddButton order, whose given Role flag is set and which is shown
// now, or null when none matches.
QPushButton* TFormQXMsg::ShownButton(bool Role::*flag) const {
  for (const Role& role : roles_) {
    if (role.*flag && !role.button->isHidden()) return role.button;
  }
  return nullptr;
}

void TFormQXMsg::keyPressEvent(QKeyEvent* event) {
  // Keypad is ignored among the modifiers, so the keypad's Enter counts as a plain Enter. Any
  // other modifier passes the key on to QDialog.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == 0;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // Enter presses the focused button, else the default one.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    // A shown button of this dialog that has focus wins. In YesNo, with focus moved to No, Enter
    // presses No even though only Yes carries the default role.
    QPushButton* target = focused != nullptr && !focused->isHidden() && focused->parent() == this
                              ? focused
                              : ShownButton(&Role::isDefault);
    if (target != nullptr) target->click();
    return;
  }
  if (plain && event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormQXMsg::reject() {
  // Esc and the base's reject both go through the cancel-role button when one is shown, so they
  // give that button's answer; otherwise the answer is kAnswerCancel.
  if (QPushButton* cancel = ShownButton(&Role::isCancel)) {
    cancel->click();
  } else {
    done(kAnswerCancel);
  }
}

void TFormQXMsg::closeEvent(QCloseEvent* event) {
  // Only a visible dialog answers Cancel here, so a close that arrives once it is hidden leaves
  // the answer already given.
  if (isVisible()) done(kAnswerCancel);
  event->accept();
}

}  // namespace qx
