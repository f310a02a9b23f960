// The rabbits module library: what sets it apart from the other modules, and its entry points.

#include <memory>
#include "schema/CardFiles.h"

#include "herdary/MainUse.h"
#include "herdary/MainView.h"
#include "modules/ModuleExports.h"

namespace herdary {
namespace {

qx::TQXModuleDescription Description() {
  qx::TQXModuleDescription description;
  description.name = "Herdary";
  description.fileName = qx::schema::kRabbitFile.base;
  description.year = 2012;
  description.siblings = {qx::Sibling::Cagery, qx::Sibling::Lexicary};
  description.makeUse = [](int32_t /*cloneId*/) { return std::make_unique<TMainUse>(); };
  description.showList = ShowList;
  return description;
}

}  // namespace
}  // namespace herdary

QX_MODULE_LIBRARY(Herdary, herdary::Description())
