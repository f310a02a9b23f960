/*
 * Shows the system's questions and notices as modal dialogs, each made on the stack for one
 * request. The handler is a function-level static, so the pointer given to SetMessageHandler stays
 * valid until the program ends.
 */
#include "ui/QtMessageHandler.h"

#include "ui/QtText.h"
#include "ui/TFormQXInfo.h"
#include "ui/TFormQXMsg.h"

namespace qx {

int QtMessageHandler::Ask(const MessageRequest& request) {
  QStringList buttonTexts;
  for (const auto& text : request.buttons) buttonTexts << ToQString(text);
  TFormQXMsg form;
  form.Arrange(request.kind, ToQString(request.caption), ToQString(request.text), buttonTexts);
  // Only the timed retry/abort kind counts down to its automatic result.
  if (request.kind == MessageKind::RetryAbortTimed) {
    form.StartTimer(request.intervalMs, request.automaticResult);
  }
  return form.exec();
}

void QtMessageHandler::ShowInfo(const std::string& caption, const std::string& closeText,
                                const std::vector<std::string>& lines) {
  TFormQXInfo form;
  form.setWindowTitle(ToQString(caption));
  // OK is hidden and disabled, so the relabelled Cancel button is the only way to close the
  // window.
  form.BitBtnOK->hide();
  form.BitBtnOK->setEnabled(false);
  form.BitBtnCancel->setText(ToQString(closeText));
  form.SetLines(lines);
  form.exec();
}

void InstallQtMessageHandler() {
  static QtMessageHandler handler;
  SetMessageHandler(&handler);
}

}  // namespace qx
