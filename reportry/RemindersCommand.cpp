/*
 * Adds one menu command to the list window that runs AddStandardReminders and reports how many
 * reports it added.
 */
#include "reportry/RemindersCommand.h"

#include <string>

#include "platform/Cp1251.h"
#include "reportry/StandardReminders.h"
#include "services/QXMsg.h"
#include "ui/QtText.h"

namespace reportry {

using namespace qx::literals;

void AddRemindersCommand(qx::TFormMain& form, qx::TQXBUseIt& use) {
  form.MenuEdit->addSeparator();
  QAction* item = form.MenuEdit->addAction(qx::ToQString("Стандартные напоминания"_cp));
  item->setObjectName("MenuEditReminders");
  // form is the connection's context, so the handler goes away with the window. use is captured by
  // reference and must outlive the window.
  QObject::connect(item, &QAction::triggered, &form, [&use] {
    const int added = AddStandardReminders(use);
    // A file that could not be used has had the storage engine's message.
    if (added < 0) return;
    // For example, 3 added gives "Добавлено отчетов-напоминаний: 3", while 0 says every standard
    // reminder is already there.
    qx::MessageOk("Стандартные напоминания"_cp,
                  added == 0
                      ? "\rВсе стандартные напоминания уже есть в списке\r"_cp
                      : "\rДобавлено отчетов-напоминаний: "_cp + std::to_string(added) + "\r",
                  "Закрыть"_cp);
  });
}

}  // namespace reportry
