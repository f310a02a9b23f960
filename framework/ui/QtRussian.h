#pragma once
// The program speaks Russian throughout: the default locale is Russian, Qt's own texts (standard
// buttons, context menus) come from Qt's Russian translation when it is installed, and every
// calendar of the process (the main window's, the date pickers' pop-ups, also those of the
// module libraries) writes its month and weekday names with a capital, as Russian calendars do
// ("Декабрь", "Пн"; the locale gives them in lower case).

#include <QString>

class QApplication;
class QCalendarWidget;

namespace qx {

// Call once, after the application is made and before any window is.
void UseRussian(QApplication& application);

// A calendar's name as the calendar shows it: its first letter in upper case.
QString CalendarName(const QString& name);

// Makes one calendar write its names with a capital (UseRussian does it for every calendar as
// it is first shown).
void CapitalizeCalendar(QCalendarWidget& calendar);

}  // namespace qx
