#pragma once
// The windows of this module are laid out by Qt's layouts, so that every caption fits with the
// system's font: the sizes the windows were drawn with are their least sizes, and a window
// grows beyond them where its contents need more.

#include <QLayout>
#include <QSize>
#include <QString>
#include <string>

#include "ui/TQXFormMain.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cagery {

// Puts `layout` on the form, above its status bar, and sizes the form: at least `least` and
// what the layout needs, starting at `initial` or larger.
void FitForm(qx::TQXFormMain& form, QLayout* layout, QSize least, QSize initial);

// Controls named as the windows' fields (the object name is the control's name).
QLabel* NewLabel(const char* text, QWidget* parent);
QLineEdit* NewEdit(const char* name, QWidget* parent);
QPushButton* NewButton(const char* name, const char* text, QWidget* parent);

// The text of an edit as Windows-1251, trimmed.
std::string TrimmedText(const QLineEdit* edit);

}  // namespace cagery
