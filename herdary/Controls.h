#pragma once
// Making the controls of the rabbit card window and its dialogs (each named by its control
// name, texts in Windows-1251), and the texts of their boxes.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

namespace herdary {

QLabel* NewLabel(QWidget* parent, const char* name, const char* text);
QLineEdit* NewEdit(QWidget* parent, const char* name);
// A button that Enter in the window does not press.
QPushButton* NewButton(QWidget* parent, const char* name, const char* text);

// A box's text as it stands (Windows-1251), and the text put into a box.
std::string BoxText(const QLineEdit* box);
void SetBoxText(QLineEdit* box, const std::string& text);
void SetBoxText(QLabel* label, const std::string& text);

}  // namespace herdary
