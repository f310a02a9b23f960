#pragma once
// The system's message dialog: a caption, a text that sizes the window, one or two buttons
// with the caller's texts, and optionally a timer that answers by itself. Placed by pixel
// arithmetic on a client 360 wide; exec() returns the answer (MessageAnswer values).

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "services/QXMsg.h"

namespace qx {

class TFormQXMsg : public QDialog {
  Q_OBJECT

 public:
  TFormQXMsg();

  // Lays the dialog out for one question: caption, text ("\r" breaks lines) and the kind's
  // one or two buttons with `buttonTexts`; focuses the first button.
  void Arrange(MessageKind kind, const QString& caption, const QString& text,
               const QStringList& buttonTexts);
  // Closes the dialog with `automaticResult` after `intervalMs` unless a button comes first.
  void StartTimer(int intervalMs, int automaticResult);

  QLabel* Label1;
  QPushButton* OKButton;
  QPushButton* CancelButton;
  QPushButton* OK2Button;
  QPushButton* Cancel2Button;
  QPushButton* YesButton;
  QPushButton* NoButton;
  QPushButton* RetryButton;
  QPushButton* AbortButton;
  QTimer* TimerMsg;
  int AutomaticResult = 0;

 public slots:
  void reject() override;  // Esc presses the shown "cancel" button

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // the close box answers 2
  void showEvent(QShowEvent* event) override;    // centres the window on the screen

 private:
  struct Role {
    QPushButton* button;
    bool isDefault;  // Enter presses it (unless another shown button has the focus)
    bool isCancel;   // Esc presses it
  };

  QPushButton* AddButton(const char* name, int result, bool isDefault, bool isCancel);
  QPushButton* ShownButton(bool Role::*flag) const;
  void TimerMsgTimer();

  std::vector<Role> roles_;
};

}  // namespace qx
