/*
 * Pairs each host action with its wrapper and the one setting that module needs before Alarm. It
 * then runs load, engage, Alarm, Execute, Retreat, LogDisable and Unload, each isolated, so the
 * result tells only whether some step threw.
 */
#include "modules/ModuleRun.h"

#include <functional>
#include <memory>

#include "modules/LordDll.h"
#include "schema/CardFiles.h"

namespace qx {
namespace {

// The action's wrapper and its module-specific setting.
struct ActionModule {
  std::unique_ptr<TLordDll> dll;
  std::function<void()> setting;
};

// The lambda captures the raw pointer, not the unique_ptr, so it stays usable after the wrapper
// moves into the returned struct, which owns it for as long as the setting can run.
ActionModule FileModule(std::unique_ptr<TLordDll> dll, std::string fileName) {
  TLordDll* raw = dll.get();
  return {std::move(dll), [raw, fileName] { raw->FileNameSet(fileName); }};
}

ActionModule MakeModule(ModuleAction action, const std::string& folder) {
  switch (action) {
    case ModuleAction::Rabbits: {
      auto herdary = std::make_unique<TDllHerdary>(folder);
      TDllHerdary* raw = herdary.get();
      return {std::move(herdary), [raw] { raw->SamecSet(""); }};
    }
    case ModuleAction::Cages:
      return {std::make_unique<TDllCagery>(folder), nullptr};
    case ModuleAction::ReportDefinitions:
      return FileModule(std::make_unique<TDllReportry>(folder), qx::schema::kReportFile.base);
    case ModuleAction::EventsCatalog:
      return FileModule(std::make_unique<TDllLexicary>(folder), qx::schema::kEventsFile.base);
    case ModuleAction::VaccinationsCatalog:
      return FileModule(std::make_unique<TDllLexicary>(folder), qx::schema::kVaccinationsFile.base);
    case ModuleAction::ExpensesAndIncome:
      return {std::make_unique<TDllLedgery>(folder), nullptr};
  }
  return {};
}

// Runs one step so that an error escaping it cannot skip the releases after it.
template <typename Step>
bool Contained(Step step) {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool RunModuleAction(ModuleAction action, const ModuleHostSettings& settings) {
  const ActionModule module = MakeModule(action, settings.pathApp);
  TLordDll& dll = *module.dll;
  // A library that does not load is no error for the host: nothing was engaged, so nothing needs
  // releasing.
  if (!dll.Load()) return true;
  bool alarmed = false;
  bool completed = Contained([&] {
    EngageModule(dll, {.logPath = settings.pathLog,
                       .logLevel = settings.logLevel,
                       .icon = &settings.icon,
                       .pathApp = settings.pathApp,
                       .pathData = settings.pathData,
                       .prnPath = settings.pathPrn});
    if (module.setting) module.setting();
    alarmed = dll.Alarm();
    if (alarmed) dll.Execute();
  });
  // Retreat runs only after Alarm answered true. The call stands before `&& completed`, so an
  // earlier failure never short-circuits a release, and each release runs even if the one before
  // it threw.
  if (alarmed) completed = Contained([&] { dll.Retreat(); }) && completed;
  completed = Contained([&] { dll.LogDisable(); }) && completed;
  completed = Contained([&] { dll.Unload(); }) && completed;
  return completed;
}

}  // namespace qx
