#pragma once
// The base of the module libraries' windows: the clone the window works for, and the result
// pair through which a window opened for choosing hands a card back (-1 and empty: none).

#include <QDialog>
#include <string>

namespace qx {

class TQXForm : public QDialog {
  Q_OBJECT

 public:
  explicit TQXForm(QWidget* owner = nullptr);

  // Called by the visible-items list after each selection change (tag 0); no window needs it
  // yet, so it does nothing.
  virtual void ListSelectionChanged(int tag);

  int CloneId = -1;
  int ResultKind = -1;
  std::string ResultCode;
};

}  // namespace qx
