/*
 * Builds a text box with a date picker beside it. The picker starts quietly on today and writes
 * each date it reports, changed or clicked, into the box as DD.MM.YYYY.
 */
#include "herdary/DateBox.h"

#include <QCalendarWidget>
#include <QSignalBlocker>

#include "services/DateFunctions.h"
#include "ui/QXKeyFilters.h"
#include "ui/QtText.h"

namespace herdary {
namespace {

constexpr const char* kDateFormat = "dd.MM.yyyy";

}  // namespace

QDate PickerStartDate() {
  // Today comes as text and is read back with the same format; an unreadable answer gives an
  // invalid date and the fixed fallback.
  const QDate today = QDate::fromString(qx::ToQString(qx::TodayDmy("")), kDateFormat);
  return today.isValid() ? today : QDate(2011, 1, 1);
}

TDateBox MakeDateBox(QWidget* parent, const char* editName, const QRect& edit,
                     const char* pickerName, const QRect& picker, bool filtered) {
  TDateBox box{new QLineEdit(parent), new QDateEdit(parent)};
  box.Edit->setObjectName(editName);
  box.Edit->setGeometry(edit);
  if (filtered) {
    qx::InstallKeyFilter(box.Edit,
                         static_cast<void (*)(QWidget*, char&)>(&qx::KeyFilterDate));
  }
  box.Picker->setObjectName(pickerName);
  box.Picker->setGeometry(picker);
  box.Picker->setDisplayFormat(kDateFormat);
  box.Picker->setCalendarPopup(true);
  {
    // Blocked so that setting the start date does not fire dateChanged and overwrite the box.
    const QSignalBlocker quiet(box.Picker);
    box.Picker->setDate(PickerStartDate());
  }
  QLineEdit* text = box.Edit;
  const auto write = [text](QDate date) { text->setText(date.toString(kDateFormat)); };
  QObject::connect(box.Picker, &QDateEdit::dateChanged, text, write);
  // A click on the date the picker already shows changes nothing, yet chooses it.
  QObject::connect(box.Picker->calendarWidget(), &QCalendarWidget::clicked, text, write);
  return box;
}

}  // namespace herdary
