#pragma once
// The system's questions and notices. Every caller goes through these functions; they hand the
// request to the installed handler: the dialog windows in a program with a screen, a scripted
// handler in tests, and, when none is installed, a headless one that prints the message to
// standard error and answers with the negative button so nothing ever waits.
// All texts are Windows-1251.

#include <string>
#include <vector>

namespace qx {

// Answers, as the dialog's buttons give them.
enum MessageAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,  // also the window's close box
  kAnswerAbort = 3,
  kAnswerRetry = 4,
  kAnswerYes = 6,
  kAnswerNo = 7,
};

// Which buttons a message shows (the first one has the focus).
enum class MessageKind {
  Ok,               // OKButton alone
  Cancel,           // CancelButton alone
  OkCancel,         // OK2Button, Cancel2Button
  YesNo,            // YesButton, NoButton
  RetryAbort,       // RetryButton, AbortButton
  RetryAbortTimed,  // RetryButton, AbortButton, and a timer that answers by itself
};

struct MessageRequest {
  MessageKind kind = MessageKind::Ok;
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;  // one or two texts, in the order shown
  int intervalMs = 0;                // RetryAbortTimed only
  int automaticResult = 0;           // RetryAbortTimed only
};

class MessageHandler {
 public:
  virtual ~MessageHandler() = default;
  virtual int Ask(const MessageRequest& request) = 0;
  virtual void ShowInfo(const std::string& caption, const std::string& closeText,
                        const std::vector<std::string>& lines) = 0;
};

// The answer of someone who cannot or will not answer: No, Abort, else Cancel (the close box).
// Handlers without a screen give it, so that a retry loop gives up instead of waiting forever.
int NegativeAnswer(MessageKind kind);

// Installs the handler for this deliverable (nullptr restores the headless one). The caller
// keeps ownership.
void SetMessageHandler(MessageHandler* handler);
MessageHandler& CurrentMessageHandler();

int MessageOk(const std::string& caption, const std::string& text, const std::string& button);
int MessageOkTextLast(const std::string& caption, const std::string& button,
                      const std::string& text);
int MessageCancel(const std::string& caption, const std::string& text, const std::string& button);
int MessageCancelTextLast(const std::string& caption, const std::string& button,
                          const std::string& text);
int AskOkCancel(const std::string& caption, const std::string& text, const std::string& first,
                const std::string& second);
int AskYesNo(const std::string& caption, const std::string& text, const std::string& yes,
             const std::string& no);
int AskRetryAbort(const std::string& caption, const std::string& text, const std::string& retry,
                  const std::string& abort);
int AskRetryAbortTimed(const std::string& caption, const std::string& text,
                       const std::string& retry, const std::string& abort, int intervalMs,
                       int automaticResult);
void ShowInfo(const std::string& caption, const std::string& closeText,
              const std::vector<std::string>& lines);

}  // namespace qx
