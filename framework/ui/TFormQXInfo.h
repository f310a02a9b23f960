#pragma once
// The information window: a list of lines in a read-only memo and a close button.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/TQXFormMain.h"

namespace qx {

class TFormQXInfo : public TQXFormMain {
  Q_OBJECT

 public:
  explicit TFormQXInfo(QWidget* owner = nullptr);

  QPlainTextEdit* MemoMain;
  QWidget* PanelDown;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

 public slots:
  void reject() override;  // Esc and the close box answer like BitBtnCancel

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace qx
