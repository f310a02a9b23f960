#pragma once
// The title window shown while the program starts: a borderless, centred picture with the
// product name and the version. Start-up starts its wait timer and waits until it stops (after
// 2000 ms, or at once on a click or a key), and later starts its close timer, which closes the
// window 1000 ms on.

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <string>

#include "ui/TQXPanel.h"

namespace rabbit {

class TFormTitul : public QWidget {
  Q_OBJECT

 public:
  // `versionText` (Windows-1251) is the version label's text.
  explicit TFormTitul(const std::string& versionText);

  // Stops the wait: the wait timer's first tick, and a click on the picture or a label.
  void TimerWaitTimer();
  // Closes the window: the close timer's first tick.
  void TimerCloseTimer();
  // Any key pressed while the window has the focus stops the wait too.
  void FormKeyDown();

  qx::TQXPanel* Panel1;
  QWidget* Image1;  // the title picture, drawn by the program and stretched to its size
  QLabel* LabelName;
  QLabel* LabelVersion;
  QTimer* TimerWait;   // 2000 ms, started by start-up
  QTimer* TimerClose;  // 1000 ms, started by start-up

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace rabbit
