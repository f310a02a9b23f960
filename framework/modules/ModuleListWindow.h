#pragma once
// One showing of a module library's list window for its entry points (Execute and the
// choosers): what every module does around the window, so that a module names only its layout,
// its copy rule and its view.

#include <functional>

#include "modules/ModuleDescription.h"
#include "modules/TFormMain.h"

namespace qx {

// Makes the window (owner the application) with the request's caption (when it has one) and
// icon, gives it the clone, the view the clone number and the worker the clone's use object,
// starts on the request's card, runs `prepare` (when given) and shows it to browse or to choose.
// True when it was closed by confirming a card, whose code is then in request.code.
bool ShowModuleList(TQXListRequest& request, TQXListLayout layout, TQXCopyRule copyRule,
                    const TFormMain::ViewFactory& makeView,
                    const std::function<void(TFormMain&)>& prepare = {});

}  // namespace qx
