#include "ui/TQXForm.h"

namespace qx {

TQXForm::TQXForm(QWidget* owner) : QDialog(owner) {}

void TQXForm::ListSelectionChanged(int /*tag*/) {}

}  // namespace qx
