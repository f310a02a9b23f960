// The catalogs module library: what sets it apart from the other modules, and its entry
// points. Which catalog a clone works on is its FileName ("Sob" by default, or "Vacsina").

#include <memory>

#include "lexicary/MainUse.h"
#include "lexicary/MainView.h"
#include "modules/ModuleExports.h"

namespace lexicary {
namespace {

qx::TQXModuleDescription Description() {
  qx::TQXModuleDescription description;
  description.name = "Lexicary";
  description.fileName = qx::schema::kEventsFile.base;
  description.year = 2008;
  description.makeUse = [](int32_t /*cloneId*/) { return std::make_unique<TMainUse>(); };
  // The list window sets its own caption.
  description.captionFromCardWord = false;
  description.showList = ShowList;
  return description;
}

}  // namespace
}  // namespace lexicary

QX_MODULE_LIBRARY(Lexicary, lexicary::Description())
