#pragma once
// What the tools that run without a screen share: a message handler that answers every question
// itself, failure lines on standard error, and the data folder of the program beside them.

#include <string>
#include <vector>

#include "services/QXMsg.h"

namespace qx::headless {

// "program: message" on standard error, on one line.
void PrintFailure(const char* program, const std::string& message);

// Nobody can answer here: every question the storage engine puts (a card file held by another
// program, a file that cannot be read) is printed as a failure line and gets its negative answer.
class TNoAnswers : public MessageHandler {
 public:
  explicit TNoAnswers(const char* program) : program_(program) {}
  int Ask(const MessageRequest& request) override;
  void ShowInfo(const std::string& caption, const std::string& closeText,
                const std::vector<std::string>& lines) override;

  bool asked = false;  // a question was put: the run ends with a failure

 private:
  const char* program_;
};

// The data folder the program Rabbit beside this one uses without options: "Rabbit/Data/" in the
// parent of the folder that holds the program. Empty when the program's own path is unknown.
std::string DefaultDataFolder();

}  // namespace qx::headless
