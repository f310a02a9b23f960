#pragma once
// The wrappers of the system's module libraries: TLordDll with the settings and windows every
// module has, and one class per module with the entry points only that module has. Each is
// made with the folder of the module libraries (ending with '/') and fills its four candidate
// paths and its "Необходим модуль" message from it.

#include <optional>
#include <string>

#include "modules/QXDll.h"

namespace qx {

class TLordDll : public TQXDllFrm {
 public:
  void PathAppSet(const std::string& folder);
  void PathDataSet(const std::string& folder);
  void PathSystemSet(const std::string& folder);
  void PathARusSet(const std::string& folder);
  void PathSysDllSet(const std::string& folder);
  void FileNameSet(const std::string& name);
  void YearSet(int32_t year);
  void MonthSet(int32_t month);
  void PrnAppSet(const std::string& program);
  void PrnPathSet(const std::string& folder);
  // Shows the module's list window; true when it was closed by confirming a card.
  bool Execute();
  // Lets the user choose a card starting from `code`; on true `code` holds the chosen one.
  bool ExecuteCard(std::string& code);
  // Makes sure the module's card file exists with its reserved entries.
  bool Prepare();

 protected:
  TLordDll(const std::string& folder, const std::string& baseName);
};

// What a caller hands a module library's clone before its first Alarm. The log, the program
// folder and the data folder are always handed over; the rest only when set.
struct TModuleSettings {
  std::string logPath{};
  int32_t logLevel = 0;
  const QIcon* icon = nullptr;
  std::string pathApp{};
  std::string pathData{};
  std::optional<std::string> pathSystem{};
  std::optional<std::string> pathARus{};
  std::optional<std::string> pathSysDll{};
  std::optional<int32_t> year{};
  std::optional<int32_t> month{};
  std::optional<std::string> prnApp{};
  std::optional<std::string> prnPath{};
};

// Engages a loaded library with the settings, in the order every caller keeps: the log
// (folder, level, LogDefine, LogEnable), the icon, the folders, year and month, the printing
// program and folder. The one step of the host, of a module setting up its siblings, of the
// start-up preparation of card files and of the tests that stand in for them.
void EngageModule(TLordDll& dll, const TModuleSettings& settings);

class TDllHerdary : public TLordDll {
 public:
  explicit TDllHerdary(const std::string& folder);
  // The sex filter of the rabbit list; empty shows every rabbit.
  void SamecSet(const std::string& sex);
  // The nickname ("ФМ") of the rabbit with that code, or the default when there is none.
  std::string FindNicknameOfK(const std::string& code, const std::string& fallback);
};

class TDllCagery : public TLordDll {
 public:
  explicit TDllCagery(const std::string& folder);
  // The name of the cage with that code, or the default when there is none.
  std::string FindNameOfK(const std::string& code, const std::string& fallback);
};

class TDllLexicary : public TLordDll {
 public:
  explicit TDllLexicary(const std::string& folder);
  // As ExecuteCard, but carrying the catalog entry's "К" value.
  bool ExecuteProf(std::string& value);
  // The name ("НАЗ") and kind ("ПРМ") of the entry with that "К" value, or the default.
  std::string FindNameOfProf(const std::string& value, const std::string& fallback);
  std::string FindPrizOfProf(const std::string& value, const std::string& fallback);
};

class TDllReportry : public TLordDll {
 public:
  explicit TDllReportry(const std::string& folder);
};

class TDllLedgery : public TLordDll {
 public:
  explicit TDllLedgery(const std::string& folder);
};

}  // namespace qx
