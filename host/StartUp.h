#pragma once
// The program's start-up: the title window, the command line, the folder tree, the start of the
// log, the one rename of a legacy card file and the files with reserved entries, before the main
// window shows. Everything it needs from the process comes in as arguments (the command line,
// the executable's path, the current folder), so tests run it against folders of their own.
// Folders are Windows-1251 text with '/' as separator, absolute and ending with '/'.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "RabbitPaths.h"

namespace rabbit {

class TFormTitul;

// Derives the folders in their fixed order, creating every missing one without asking. A base
// that cannot be entered asks to retry; the first folder that cannot be entered or created ends
// the resolution with false (the later folders are left as they were).
bool ResolveFolders(const CommandLine& commandLine, const std::string& executablePath,
                    const std::string& currentFolder, RabbitPaths& paths);

// The command-line help, one string per line.
const std::vector<std::string>& HelpLines();

class StartUp {
 public:
  // `arguments` without the program's own name; `currentFolder` ends with '/'.
  StartUp(std::vector<std::string> arguments, std::string executablePath,
          std::string currentFolder);
  ~StartUp();
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  // Shows the title window and waits until its wait ends; then shows the help for "/?", or
  // resolves the folders into Paths(), starts the log, renames a legacy rabbit file, has the
  // files with reserved entries created when missing (PrepareReservedFiles) and calls
  // `fillMainWindow`; finally starts the title window's close timer. Answers !Closing().
  bool Run(const std::function<void()>& fillMainWindow);

  // Set while the start-up runs and kept when it failed or showed the help: the program then
  // ends without showing its main window.
  bool Closing() const { return closing_; }
  // The title window once Run has shown it; it stays until this object goes.
  TFormTitul* Titul() const { return titul_.get(); }

  // For the main window's destruction: the log's closing line, then the log is disabled.
  static void EndLog();

 private:
  std::vector<std::string> arguments_;
  std::string executablePath_;
  std::string currentFolder_;
  bool closing_ = false;
  std::unique_ptr<TFormTitul> titul_;
};

}  // namespace rabbit
