// The expenses and income module library: what sets it apart from the other modules, and its
// entry points.

#include <memory>
#include "schema/CardFiles.h"

#include "ledgery/MainUse.h"
#include "ledgery/MainView.h"
#include "modules/ModuleExports.h"
#include "platform/Cp1251.h"

namespace ledgery {
namespace {

using namespace qx::literals;

qx::TQXModuleDescription Description() {
  qx::TQXModuleDescription description;
  description.name = "Ledgery";
  description.fileName = qx::schema::kLedgerFile.base;
  description.year = 2010;
  description.makeUse = [](int32_t /*cloneId*/) { return std::make_unique<TMainUse>(); };
  description.captionSuffix = " (Версия 2015.11.23)"_cp;
  description.showList = ShowList;
  return description;
}

}  // namespace
}  // namespace ledgery

QX_MODULE_LIBRARY(Ledgery, ledgery::Description())
