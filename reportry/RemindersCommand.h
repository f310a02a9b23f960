#pragma once
// The command of the report definitions list that adds the standard breeding reminders.

#include "modules/TFormMain.h"
#include "storage/QXBUseIt.h"

namespace reportry {

// Adds "Стандартные напоминания" to the window's "Правка" menu: it adds the standard reminder
// definitions the file lacks (the list shows them at its next refresh) and says how many.
void AddRemindersCommand(qx::TFormMain& form, qx::TQXBUseIt& use);

}  // namespace reportry
