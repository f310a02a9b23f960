#pragma once
// How the host runs a module for one of its main window's buttons: load the library (the
// "Необходим модуль" message when no candidate loads), hand it the log settings, the icon and
// the folders, let it show its list window between Alarm and Retreat, and release everything
// in order, also when an error escapes the module.

#include <QIcon>
#include <cstdint>
#include <string>

namespace qx {

enum class ModuleAction {
  Rabbits,              // Herdary, every rabbit (no sex filter)
  Cages,                // Cagery
  ReportDefinitions,    // Reportry on "Otch"; the host then refills its report list
  EventsCatalog,        // Lexicary on "Sob"
  VaccinationsCatalog,  // Lexicary on "Vacsina"
  ExpensesAndIncome,    // Ledgery; the host then recomputes the balance
};

// What the host hands to every module it runs.
struct ModuleHostSettings {
  std::string pathApp;   // the folder of the program and its module libraries
  std::string pathData;  // the card files
  std::string pathLog;   // the log files
  std::string pathPrn;   // where printed documents are written
  int32_t logLevel = 0;
  QIcon icon;  // the application's icon; the module copies it
};

// Runs the action's module. False only when an error escaped the module: the releases have
// still run (Retreat after a successful Alarm, LogDisable, Unload, the wrapper freed) and the
// host skips the action's follow-up. A module that cannot be loaded counts as run.
bool RunModuleAction(ModuleAction action, const ModuleHostSettings& settings);

}  // namespace qx
