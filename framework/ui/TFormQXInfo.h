#pragma once
// The information window: a list of lines in a read-only memo and a close button.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/TQXFormMain.h"

namespace qx {

class TFormQXInfo : public TQXFormMain {
  Q_OBJECT

 public:
  explicit TFormQXInfo(QWidget* owner = nullptr);

  // The memo holds `lines` (Windows-1251) and shows them from the first, the caret on it.
  void SetLines(const std::vector<std::string>& lines);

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
