#pragma once
// What makes one module library differ from the others, for the framework that answers its
// entry points: its name, its clone defaults, its card use object, its siblings and its list
// window. A module library fills one of these and hands it to QX_MODULE_LIBRARY
// (modules/ModuleExports.h).
// All texts are Windows-1251.

#include <QIcon>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/HeadVar.h"
#include "modules/Siblings.h"
#include "storage/QXBUseIt.h"

namespace qx {

// One showing of the module's list window, for Execute and the choosers.
struct TQXListRequest {
  enum class Purpose { Browse, Choose };

  // Alarmed: its use object and sibling wrappers exist.
  THeadVarItem& clone;
  Purpose purpose;
  // The window's caption; empty leaves it to the window.
  std::string caption;
  // In: the card to start on (empty: none). Out: the card confirmed.
  std::string code;
  // The application's icon for the module's windows.
  const QIcon& icon;
};

struct TQXModuleDescription {
  // Shows the list window modally; true when it was closed by confirming a card, whose code is
  // then in request.code.
  using ListWindow = std::function<bool(TQXListRequest& request)>;
  // The module's card use object for a clone (the clone number is for the card windows it
  // opens); the framework gives it its file name.
  using UseFactory = std::function<std::unique_ptr<TQXBUseIt>(int32_t cloneId)>;

  std::string name;  // "Herdary"; the log prefix is the name followed by ": "
  // A new clone's FileName and Year.
  std::string fileName;
  int32_t year = 0;
  // The libraries the module calls, in the order they are set up.
  std::vector<Sibling> siblings;
  UseFactory makeUse;
  // Without a window, Execute and the choosers answer false.
  ListWindow showList;
  // The list window's caption: the use object's word for its cards, nominative plural,
  // capitalized, followed by captionSuffix; or none, when the window sets its own.
  bool captionFromCardWord = true;
  std::string captionSuffix;
};

}  // namespace qx
