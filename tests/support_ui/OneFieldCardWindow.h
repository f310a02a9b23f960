#pragma once
// The card window of the tests of card jobs and list windows: one edit "EditName" for the one
// field the test's job moves, a button that accepts and one that rejects. Each test names the
// window and its buttons as the windows it stands for are named.

#include <QLineEdit>

#include "ui/TQXForm.h"

namespace qx::test {

class OneFieldCardWindow : public TQXForm {
 public:
  struct Names {
    const char* window;
    const char* ok;
    const char* cancel;
  };
  explicit OneFieldCardWindow(const Names& names);

  QLineEdit* EditName;
};

}  // namespace qx::test
