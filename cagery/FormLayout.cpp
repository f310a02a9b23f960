/*
 * Helpers that build named Qt controls and fit a form around a layout. The controls get the form
 * as parent, so Qt deletes them along with it.
 */
#include "cagery/FormLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "services/Strings.h"
#include "ui/QtText.h"

namespace cagery {

void FitForm(qx::TQXFormMain& form, QLayout* layout, QSize least, QSize initial) {
  QMargins margins = layout->contentsMargins();
  // The status bar's height goes into the bottom margin, so the layout stops above the bar.
  margins.setBottom(margins.bottom() + form.StatusBarQX->sizeHint().height());
  layout->setContentsMargins(margins);
  form.setLayout(layout);
  // activate() makes minimumSize reflect the contents before the form is sized.
  layout->activate();
  const QSize needed = layout->minimumSize();
  // With a least size of 400x160 and 420x150 needed, the minimum becomes 420x160.
  const QSize minimum = least.expandedTo(needed);
  form.setMinimumSize(minimum);
  form.resize(initial.expandedTo(minimum).expandedTo(layout->sizeHint()));
}

QLabel* NewLabel(const char* text, QWidget* parent) {
  return new QLabel(qx::ToQString(text), parent);
}

QLineEdit* NewEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* NewButton(const char* name, const char* text, QWidget* parent) {
  auto* button = new QPushButton(qx::ToQString(text), parent);
  button->setObjectName(name);
  return button;
}

std::string TrimmedText(const QLineEdit* edit) {
  // Converts to Windows-1251 first, then trims the result.
  return qx::Trim(qx::FromQString(edit->text()));
}

}  // namespace cagery
