/*
 * Runs the program's start-up and builds its folder tree. Folder options are applied in table
 * order, each starting from a default base. The derived folders then follow, each built on a
 * folder resolved before it. StartUp::Run sequences the title wait, the command line,
 * ResolveFolders into the shared Paths(), the log, the rename, the reserved files and the main
 * window's filling. closing_ is what tells the caller whether the main window should appear.
 */
#include "StartUp.h"

#include <QCoreApplication>
#include <utility>

#include "PrepareFiles.h"
#include "TFormTitul.h"
#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "schema/CardFiles.h"
#include "services/QXDir.h"
#include "services/QXLog.h"
#include "services/QXMsg.h"

namespace rabbit {
namespace {

using namespace qx::literals;
using Folder = std::string RabbitPaths::*;

// The same version text appears on the title window and in the log's opening lines.
constexpr const char* kVersion = "2015.11.23";

// A folder option's special form "*X\path" takes the folder named by X as its base.
struct BaseChoice {
  char symbol;
  Folder base;
};

// A folder set by an option: it starts as its default base and is then adjusted by the value.
struct FolderOption {
  const char* name;
  Folder folder;
  Folder defaultBase;
  // In the table below, symbol '*' is what "**\path" yields, so that form picks the current
  // folder.
  BaseChoice choices[3];  // a zero symbol ends the list
};

// In this order, since each may build on the ones before it.
const FolderOption kFolderOptions[] = {
    {"K", &RabbitPaths::PathQXBase, &RabbitPaths::PathQXBase, {{'*', &RabbitPaths::PathWork}}},
    {"B",
     &RabbitPaths::PathBase,
     &RabbitPaths::PathQXBase,
     {{'*', &RabbitPaths::PathWork}, {'K', &RabbitPaths::PathQXBase}}},
    {"S",
     &RabbitPaths::PathService,
     &RabbitPaths::PathQXBase,
     {{'*', &RabbitPaths::PathWork}, {'B', &RabbitPaths::PathBase}}},
    {"E",
     &RabbitPaths::PathExt,
     &RabbitPaths::PathBase,
     {{'*', &RabbitPaths::PathWork},
      {'K', &RabbitPaths::PathQXBase},
      {'S', &RabbitPaths::PathService}}},
};

// A folder derived from an earlier one, with the path checked below it (none: a plain copy).
struct DerivedFolder {
  Folder folder;
  Folder base;
  const char* path;
};

// Each base appears earlier in the list, or among the option folders, so it is already resolved
// when its entry is reached. PathBaseSet is the one entry with no path, so it is copied without
// being checked.
const DerivedFolder kDerivedFolders[] = {
    {&RabbitPaths::PathApp, &RabbitPaths::PathQXBase, "Rabbit"},
    {&RabbitPaths::PathData, &RabbitPaths::PathBase, "Rabbit/Data"},
    {&RabbitPaths::PathLocal, &RabbitPaths::PathExt, "Rabbit"},
    {&RabbitPaths::PathBaseSet, &RabbitPaths::PathData, nullptr},
    {&RabbitPaths::PathMachSet, &RabbitPaths::PathLocal, "Data"},
    {&RabbitPaths::PathSystem, &RabbitPaths::PathService, "System"},
    {&RabbitPaths::PathARus, &RabbitPaths::PathSystem, "ARus"},
    {&RabbitPaths::PathSysDll, &RabbitPaths::PathQXBase, "SysDll"},
    {&RabbitPaths::Path1st, &RabbitPaths::PathService, "Rabbit/1st"},
    {&RabbitPaths::PathLog, &RabbitPaths::PathLocal, "Log"},
    {&RabbitPaths::PathRtf, &RabbitPaths::PathLocal, "Rtf"},
};

// Enters `folder`, then `path` below it, creating what is missing without asking; on success
// `folder` becomes the absolute result.
bool Check(std::string& folder, const std::string& path) {
  return qx::EnsureFolder(folder, path, /*allowCreate=*/true, /*quiet=*/true);
}

bool AdjustFolder(RabbitPaths& paths, const FolderOption& option, const std::string& value) {
  // The folder is reset to its default base on every call, so a value never builds on an earlier
  // run's result.
  paths.*option.folder = paths.*option.defaultBase;
  // Without a value, the default base is kept without entering or checking it again.
  if (value.empty()) return true;
  const FolderValue parsed = FolderValue::Parse(value);
  if (parsed.special) {
    for (const BaseChoice& choice : option.choices) {
      // Entries with a zero symbol are the unused slots of the three-entry array. A match replaces
      // the base before the path below is entered.
      if (choice.symbol != 0 && choice.symbol == parsed.symbol) {
        paths.*option.folder = paths.*choice.base;
      }
    }
  }
  // For a plain value the path is the whole text, so "/B:Db" enters "Db" below PathQXBase. An
  // absolute path replaces the base.
  return Check(paths.*option.folder, parsed.path);
}

std::string FolderOf(const std::string& file) {
  // Keeps everything up to and including the last '/'. With no '/', npos + 1 wraps to 0 and the
  // result is empty.
  return file.substr(0, file.rfind('/') + 1);
}

void StartLog(const RabbitPaths& paths) {
  // The log folder must already be resolved here, which is why the log starts only after
  // ResolveFolders succeeds.
  qx::LogSetup(paths.PathLog, "Rabbit: ", 0, paths.LogLevel);
  qx::LogOn();
  // A line of 30 dashes marks the start of this run in the log. EndLog closes the run with 30 '='.
  qx::LogWrite(0, std::string(30, '-'));
  qx::LogWrite(0, "Версия: "_cp + std::string(kVersion));
}

// The rabbit card file once had another name; such a file takes the right name unless a
// file of that name is already there.
void RenameLegacyRabbitFile(const std::string& pathData) {
  const std::string oldName = qx::schema::kLegacyRabbitFile.FileName();
  const std::string newName = qx::schema::kRabbitFile.FileName();
  qx::FileSystem& files = qx::CurrentFileSystem();
  // Nothing happens when the new name is already taken or there is no old file, so a rename
  // happens at most once per data folder.
  if (files.Exists(pathData + newName) || !files.Exists(pathData + oldName)) return;
  const bool renamed = files.Rename(pathData + oldName, pathData + newName);
  // The outcome is logged whether the rename succeeded or not. A failed rename is marked in the
  // logged line.
  qx::LogWrite(0, "\"" + pathData + "\": \"" + oldName + "\" => \"" + newName + "\"" +
                      (renamed ? "" : " НЕ"_cp) + " переименован"_cp);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each '\n' ends a line. The text after the last one becomes the final line, so "a\n" gives
  // {"a", ""} and text without '\n' gives one line.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

bool ResolveFolders(const CommandLine& commandLine, const std::string& executablePath,
                    const std::string& currentFolder, RabbitPaths& paths) {
  paths.PathWork = currentFolder;
  // The executable's folder, which Check then turns into its parent through "..".
  paths.PathQXBase = FolderOf(executablePath);
  if (!Check(paths.PathQXBase, "..")) return false;
  for (const FolderOption& option : kFolderOptions) {
    // An absent option gives an empty value, which keeps the default base.
    if (!AdjustFolder(paths, option, commandLine.Value(option.name))) return false;
  }
  // The derived folders are built only after all four option folders are final.
  for (const DerivedFolder& derived : kDerivedFolders) {
    paths.*derived.folder = paths.*derived.base;
    if (derived.path != nullptr && !Check(paths.*derived.folder, derived.path)) return false;
  }
  // The log level is taken only once every folder has resolved.
  paths.LogLevel = commandLine.LogLevel();
  return true;
}

const std::vector<std::string>& HelpLines() {
  // Raw text: every backslash is one backslash.
  static const std::vector<std::string> lines = SplitLines(R"help(ДОПУСТИМЫЕ ПАРАМЕТРЫ:

"/?" - данная подсказка

"/K:<Имя папки QXBase>"
   В этой папке расположены все программы, обновляемые
     с использованием программы "Служба обновлений"
   Нет параметра:
     принимается "<Папка приложения>"+"..\"
   Обычный параметр ("<>"):
     принимается "<Папка приложения>"+"..\" и корректируется на "<>"
   Параметр специального режима ("*<Символ>\<>"):
     "**\<>" - принимается "<Рабочая папка>"
     иные варианты - принимается "<Папка приложения>"+"..\"
     затем (для всех вариантов) корректируется на "<>"

"/В:<Имя папки Баз Данных>"
   В этой папке расположены данные всех программ QXBase.
   Нет параметра:
     принимается "<Папка QXBase>"
   Обычный параметр ("<>"):
     принимается "<Папка QXBase>" и корректируется на "<>"
   Параметр специального режима ("*<Символ>\<>"):
     "**\<>" - принимается "<Рабочая папка>"
     "*K\<>" - принимается "<Папка QXBase>"
     иные варианты - принимается "<Папка QXBase>"
     затем (для всех вариантов) корректируется на "<>"

"/S:<Имя Служебной папки>"
   В Служебной папке располагаются папки служебных справочников
     (System), справочник адресов России (System\ARus),
     папка стартовой БД (Rabbit\1st)
   Нет параметра:
     принимается "<Папка QXBase>"
   Обычный параметр ("<>"):
     принимается "<Папка QXBase>" и корректируется на "<>"
   Параметр специального режима ("*<Символ>\<>"):
     "**\<>" - принимается "<Рабочая папка>"
     "*K\<>" - принимается "<Папка QXBase>"
     "*B\<>" - принимается "<Папка Баз Данных>"
     "*S\<>" - принимается "<Папка QXBase>"
     иные варианты - принимается "<Папка QXBase>"
     затем (для всех вариантов) корректируется на "<>"

"/E:<Имя папки Расширения>"
   Папка Расширения - локальная папка на компьютере, в которой
     располагаются папки программ QXBase для хранения
     локальной информации (протоколов, документов для печати)
   Нет параметра:
     принимается "<Папка Баз Данных>"
   Обычный параметр ("<>"):
     принимается "<Папка Баз Данных>" и корректируется на "<>"
   Параметр специального режима ("*<Символ>\<>"):
     "**\<>" - принимается "<Рабочая папка>"
     "*K\<>" - принимается "<Папка QXBase>"
     "*B\<>" - принимается "<Папка Баз Данных>"
     "*S\<>" - принимается "<Папка Служебная>"
     "*E\<>" - принимается "<Папка Баз Данных>"
     иные варианты - принимается "<Папка Баз Данных>"
     затем (для всех вариантов) корректируется на "<>"

"/2L:<Уровень протоколирования>"

ПРОЧИЕ ПАРАМЕТРЫ, ОПРЕДЕЛЯЕМЫЕ АВТОМАТИЧЕСКИ:

"<Имя папки Программы>"
   В этой папке расположены ядро и модули данной программы.
   Принимается "<Папка QXBase>"+"Rabbit\"

"<Имя папки Data>"
   Папка Data содержит рабочую информацию программы.
   Принимается "<Папка Баз Даных>"+"Rabbit\Data\"

"<Имя локальной папки>"
   В локальной папке располагаются папки протоколов (Log)
     и документов для печати (Rtf)
   Принимается "<Папка Расширения>"+"Rabbit\"

"<Имя папки настроек Базы Данных>";
   Принимается "<Папка Data>"

"<Имя папки настроек машины>"
   Принимается "<Папка Локальная>"+"Data\")help"_cp);
  return lines;
}

StartUp::StartUp(std::vector<std::string> arguments, std::string executablePath,
                 std::string currentFolder)
    : arguments_(std::move(arguments)),
      executablePath_(std::move(executablePath)),
      currentFolder_(std::move(currentFolder)) {}

// Defined here, where TFormTitul is a complete type, as the unique_ptr's destructor requires.
StartUp::~StartUp() = default;

bool StartUp::Run(const std::function<void()>& fillMainWindow) {
  // Set first, so the help path and a failed resolution both leave Run answering false.
  closing_ = true;
  titul_ = std::make_unique<TFormTitul>(" Версия "_cp + std::string(kVersion) + " ");
  titul_->show();
  titul_->TimerWait->start();
  // The window stays responsive: a click or a key ends the wait early.
  while (titul_->TimerWait->isActive()) {
    // WaitForMoreEvents blocks until some event arrives. The timer's own timeout is such an event,
    // so the loop sees it end without spinning.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  // The command line is read only after the title wait has ended.
  const CommandLine commandLine(arguments_);
  if (commandLine.HelpRequested()) {
    // Nothing else is done, so the options around "/?" have no effect.
    qx::ShowInfo("Сообщение"_cp, "Закрыть"_cp, HelpLines());
  } else if (ResolveFolders(commandLine, executablePath_, currentFolder_, Paths())) {
    closing_ = false;
    StartLog(Paths());
    RenameLegacyRabbitFile(Paths().PathData);
    PrepareReservedFiles(Paths());
    if (fillMainWindow) fillMainWindow();
  }
  // The close timer starts on every path, including help and failure.
  titul_->TimerClose->start();
  return !closing_;
}

void StartUp::EndLog() {
  qx::LogWrite(0, std::string(30, '='));
  qx::LogOff();
}

}  // namespace rabbit
