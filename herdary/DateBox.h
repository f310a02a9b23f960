#pragma once
// A date typed as DD.MM.YYYY into a text box, with a picker beside it: a date chosen in the
// picker is written into the box. Opening the picker never changes the box by itself.

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QRect>

namespace herdary {

struct TDateBox {
  QLineEdit* Edit;
  QDateEdit* Picker;
};

// The box (`editName`, typing filtered by the date filter when `filtered`) and the picker
// (`pickerName`), both on `parent`; the picker starts at PickerStartDate.
TDateBox MakeDateBox(QWidget* parent, const char* editName, const QRect& edit,
                     const char* pickerName, const QRect& picker, bool filtered);

// Today, or 01.01.2011 when today cannot be read.
QDate PickerStartDate();

}  // namespace herdary
