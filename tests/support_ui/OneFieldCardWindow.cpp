/*
 * Builds a dialog with a line edit named "EditName" and two buttons whose object names the test
 * supplies; OK accepts and Cancel rejects, ending the dialog's exec.
 */
#include "support_ui/OneFieldCardWindow.h"

#include <QPushButton>

namespace qx::test {

OneFieldCardWindow::OneFieldCardWindow(const Names& names) {
  setObjectName(names.window);
  EditName = new QLineEdit(this);
  EditName->setObjectName("EditName");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName(names.ok);
  ok->move(0, 30);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(names.cancel);
  cancel->move(100, 30);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qx::test
