#pragma once
// The message handler of a program with a screen: the system's questions and notices as the
// message dialog and the information window, each created for one request and freed after it.

#include "services/QXMsg.h"

namespace qx {

class QtMessageHandler : public MessageHandler {
 public:
  int Ask(const MessageRequest& request) override;
  void ShowInfo(const std::string& caption, const std::string& closeText,
                const std::vector<std::string>& lines) override;
};

// Makes the dialog windows this deliverable's message handler. The host's main calls it, and
// each module library when its first clone is created (every deliverable has its own handler).
void InstallQtMessageHandler();

}  // namespace qx
