/*
 * Builds the information window on the TQXFormMain base: a read-only memo that neither wraps nor
 * hides its scroll bars, above a bottom panel holding OK and Cancel. SetLines converts each
 * Windows-1251 line and joins them with newlines. resizeEvent lets the base place the status bar
 * first, then stacks the panel on top of it and gives the memo everything above.
 */
#include "ui/TFormQXInfo.h"

#include <QGuiApplication>
#include <QScreen>

#include "services/QXMsg.h"
#include "ui/QtText.h"

namespace qx {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;
constexpr int kPanelHeight = 33;
constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 25;
constexpr int kCancelLeft = 348;                       // at the design width
constexpr int kCancelRightGap = kWidth - kCancelLeft;  // kept when the window is resized

}  // namespace

TFormQXInfo::TFormQXInfo(QWidget* owner)
    : TQXFormMain(owner),
      MemoMain(new QPlainTextEdit(this)),
      PanelDown(new QWidget(this)),
      BitBtnOK(new QPushButton(PanelDown)),
      BitBtnCancel(new QPushButton(PanelDown)) {
  setObjectName("FormQXInfo");
  MemoMain->setObjectName("MemoMain");
  MemoMain->setReadOnly(true);
  MemoMain->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PanelDown->setObjectName("PanelDown");
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setGeometry(4, 4, kButtonWidth, kButtonHeight);
  BitBtnOK->setDefault(true);
  // OK answers kAnswerOk through done(); Cancel, Esc and the close box all go through reject(),
  // which answers kAnswerCancel.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(kAnswerOk); });
  BitBtnCancel->setObjectName("BitBtnCancel");
  // Cancel starts at its design position; resizeEvent later keeps its distance from the right edge
  // instead.
  BitBtnCancel->setGeometry(kCancelLeft, 4, kButtonWidth, kButtonHeight);
  connect(BitBtnCancel, &QPushButton::clicked, this, &TFormQXInfo::reject);

  setMinimumSize(kWidth, kHeight);
  resize(kWidth, kHeight);
  // Centres on the primary screen by the design size alone, because the frame is not known before
  // the window is shown.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  move(screen.x() + (screen.width() - kWidth) / 2, screen.y() + (screen.height() - kHeight) / 2);
}

void TFormQXInfo::SetLines(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << ToQString(line);
  MemoMain->setPlainText(texts.join('\n'));
  // Moving the caret to the start and making it visible scrolls the memo back to the first line,
  // even after a longer text had been scrolled.
  MemoMain->moveCursor(QTextCursor::Start);
  MemoMain->ensureCursorVisible();
}

void TFormQXInfo::reject() {
  done(kAnswerCancel);
}

void TFormQXInfo::resizeEvent(QResizeEvent* event) {
  TQXFormMain::resizeEvent(event);  // places the status bar at the bottom
  // Depends on the base placing the status bar first. If the status bar sits at y 270, the panel
  // covers 237 to 270 and the memo gets height 237.
  const int panelTop = StatusBarQX->y() - kPanelHeight;
  PanelDown->setGeometry(0, panelTop, width(), kPanelHeight);
  // At width 600, Cancel moves to x = 600 - 132 = 468, the same right gap it has at the design
  // width.
  BitBtnCancel->move(width() - kCancelRightGap, 4);
  MemoMain->setGeometry(0, 0, width(), panelTop);
}

}  // namespace qx
