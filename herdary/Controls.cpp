/*
 * Creates the labels, edits and buttons of the card windows on the given parent, each with its
 * object name, and converts texts with ToQString and FromQString in both directions.
 */
#include "herdary/Controls.h"

#include "ui/QtText.h"

namespace herdary {

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(qx::ToQString(text), parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(qx::ToQString(text), parent);
  button->setObjectName(name);
  // Without auto-default, a focused button does not become the default one that Enter presses.
  button->setAutoDefault(false);
  return button;
}

std::string BoxText(const QLineEdit* box) {
  return qx::FromQString(box->text());
}

void SetBoxText(QLineEdit* box, const std::string& text) {
  box->setText(qx::ToQString(text));
}

void SetBoxText(QLabel* label, const std::string& text) {
  label->setText(qx::ToQString(text));
}

}  // namespace herdary
