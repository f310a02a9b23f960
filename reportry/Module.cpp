// The report definitions module library: what sets it apart from the other modules, and its
// entry points. The host names its card file "Otch" before it alarms a clone.

#include <memory>
#include "schema/CardFiles.h"

#include "modules/ModuleExports.h"
#include "reportry/MainUse.h"
#include "reportry/MainView.h"

namespace reportry {
namespace {

qx::TQXModuleDescription Description() {
  qx::TQXModuleDescription description;
  description.name = "Reportry";
  description.fileName = qx::schema::kRabbitFile.base;
  description.year = 2012;
  description.siblings = {qx::Sibling::Lexicary};
  description.makeUse = [](int32_t /*cloneId*/) { return std::make_unique<TMainUse>(); };
  description.showList = ShowList;
  return description;
}

}  // namespace
}  // namespace reportry

QX_MODULE_LIBRARY(Reportry, reportry::Description())
