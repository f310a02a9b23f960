// The cages module library: what sets it apart from the other modules, and its entry points.

#include <memory>
#include "schema/CardFiles.h"

#include "cagery/MainUse.h"
#include "cagery/MainView.h"
#include "modules/ModuleExports.h"

namespace cagery {
namespace {

qx::TQXModuleDescription Description() {
  qx::TQXModuleDescription description;
  description.name = "Cagery";
  description.fileName = qx::schema::kCageFile.base;
  description.year = 2012;
  description.siblings = {qx::Sibling::Herdary, qx::Sibling::Lexicary};
  description.makeUse = [](int32_t /*cloneId*/) { return std::make_unique<TMainUse>(); };
  description.showList = ShowList;
  return description;
}

}  // namespace
}  // namespace cagery

QX_MODULE_LIBRARY(Cagery, cagery::Description())
