// The program Rabbit: the main window, the start-up that prepares its folders and fills it, and
// the event loop until the main window closes.

#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "StartUp.h"
#include "TForm1.h"
#include "TFormOtch.h"
#include "platform/Folders.h"
#include "ui/QtMessageHandler.h"
#include "ui/QtRussian.h"
#include "ui/QtText.h"

namespace {

// The command line without the program's name and without the options Qt took for itself.
std::vector<std::string> Arguments() {
  const QStringList all = QCoreApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(qx::FromQString(all[i]));
  return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  qx::UseRussian(application);
  qx::InstallQtMessageHandler();

  rabbit::TForm1 form;
  QObject::connect(&form, &QObject::destroyed, &rabbit::StartUp::EndLog);
  // The report window is made once, hidden, and reused for every report.
  rabbit::TFormOtch otch(&form);
  form.OpenReport = [&otch](const std::string& line, const QDate& date) { otch.Open(line, date); };
  rabbit::StartUp startUp(Arguments(), qx::FromQString(QCoreApplication::applicationFilePath()),
                          qx::CurrentFolder());
  if (!startUp.Run([&form] {
        form.RefillReportList();
        form.RecomputeBalance();
      })) {
    return 0;
  }
  form.show();
  return application.exec();
}
