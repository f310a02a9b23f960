/*
 * Fills a TFormMain from a list request, runs it modally and copies the confirmed card back; when
 * the window is not confirmed the request is left as it was.
 */
#include "modules/ModuleListWindow.h"

#include "modules/TQXMainView.h"
#include "ui/QtText.h"

namespace qx {

bool ShowModuleList(TQXListRequest& request, TQXListLayout layout, TQXCopyRule copyRule,
                    const TFormMain::ViewFactory& makeView,
                    const std::function<void(TFormMain&)>& prepare) {
  TFormMain window(layout, copyRule, makeView);
  if (!request.caption.empty()) window.setWindowTitle(ToQString(request.caption));
  window.setWindowIcon(request.icon);
  window.Clone = &request.clone;
  window.CloneId = request.clone.CloneId;
  window.View->CloneId = request.clone.CloneId;
  window.View->Worker->UseItem = request.clone.Use.get();
  // No start card gives ResultKind -1 and a start card gives 0; ResultCode carries that card
  // either way.
  window.ResultKind = request.code.empty() ? -1 : 0;
  window.ResultCode = request.code;
  if (prepare) prepare(window);
  if (!window.ExecuteList(request.purpose == TQXListRequest::Purpose::Choose)) return false;
  request.code = window.ResultCode;
  return true;
}

}  // namespace qx
