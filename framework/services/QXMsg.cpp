/*
 * Routes every question and notice through one installed handler, and falls back to a headless
 * handler that prints to standard error. The public Ask and Message functions only pack their
 * arguments into a MessageRequest through the local Ask helper and return whatever the current
 * handler answers. ShowInfo goes straight to the handler. The handler is a raw pointer kept in
 * file state, so it must stay alive while installed or be replaced with nullptr first.
 */
#include "services/QXMsg.h"

#include <cstdio>

#include "platform/Cp1251.h"

namespace qx {
namespace {

// Message texts separate their lines with "\r"; a terminal wants "\n".
std::string ForConsole(const std::string& cp1251) {
  // It converts first and fixes line ends afterwards: in UTF-8 a byte equal to '\r' is always that
  // character, because every byte of a multi-byte sequence is 0x80 or above.
  std::string text = Cp1251ToUtf8(cp1251);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone '\r' becomes '\n', and the '\r' of a "\r\n" pair is dropped, so "a\rb\r\nc" gives
    // "a\nb\nc".
    if (text[i] != '\r') {
      out.push_back(text[i]);
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out.push_back('\n');
    }
  }
  return out;
}

// Without a screen nobody can answer: print the message and take the negative button, so a
// retry loop gives up instead of waiting forever.
class HeadlessMessageHandler : public MessageHandler {
 public:
  // Timed requests are answered at once as well; intervalMs and automaticResult are not read.
  int Ask(const MessageRequest& request) override {
    std::fprintf(stderr, "[%s]\n%s\n", ForConsole(request.caption).c_str(),
                 ForConsole(request.text).c_str());
    return NegativeAnswer(request.kind);
  }

  void ShowInfo(const std::string& caption, const std::string& /*closeText*/,
                const std::vector<std::string>& lines) override {
    std::fprintf(stderr, "[%s]\n", ForConsole(caption).c_str());
    for (const auto& line : lines) std::fprintf(stderr, "%s\n", ForConsole(line).c_str());
  }
};

HeadlessMessageHandler gHeadless;
// It is not owned: SetMessageHandler stores the caller's pointer as given.
MessageHandler* gHandler = nullptr;

// The defaults of 0 fill the timer fields for every untimed kind; buttons is taken by value and
// moved into the request.
int Ask(MessageKind kind, const std::string& caption, const std::string& text,
        std::vector<std::string> buttons, int intervalMs = 0, int automaticResult = 0) {
  MessageRequest request;
  request.kind = kind;
  request.caption = caption;
  request.text = text;
  request.buttons = std::move(buttons);
  request.intervalMs = intervalMs;
  request.automaticResult = automaticResult;
  return CurrentMessageHandler().Ask(request);
}

}  // namespace

// An Ok message, whose only button is OK, still gets kAnswerCancel here, as if it were closed by
// its box.
int NegativeAnswer(MessageKind kind) {
  switch (kind) {
    case MessageKind::YesNo:
      return kAnswerNo;
    case MessageKind::RetryAbort:
    case MessageKind::RetryAbortTimed:
      return kAnswerAbort;
    case MessageKind::Ok:  // the close box
    case MessageKind::Cancel:
    case MessageKind::OkCancel:
      break;
  }
  return kAnswerCancel;
}

void SetMessageHandler(MessageHandler* handler) {
  gHandler = handler;
}

MessageHandler& CurrentMessageHandler() {
  // The cast gives both branches of the conditional the base type.
  return gHandler != nullptr ? *gHandler : static_cast<MessageHandler&>(gHeadless);
}

int MessageOk(const std::string& caption, const std::string& text, const std::string& button) {
  return Ask(MessageKind::Ok, caption, text, {button});
}

// It sends the same request as MessageOk; only the order of the parameters differs.
int MessageOkTextLast(const std::string& caption, const std::string& button,
                      const std::string& text) {
  return Ask(MessageKind::Ok, caption, text, {button});
}

int MessageCancel(const std::string& caption, const std::string& text, const std::string& button) {
  return Ask(MessageKind::Cancel, caption, text, {button});
}

int MessageCancelTextLast(const std::string& caption, const std::string& button,
                          const std::string& text) {
  return Ask(MessageKind::Cancel, caption, text, {button});
}

int AskOkCancel(const std::string& caption, const std::string& text, const std::string& first,
                const std::string& second) {
  return Ask(MessageKind::OkCancel, caption, text, {first, second});
}

int AskYesNo(const std::string& caption, const std::string& text, const std::string& yes,
             const std::string& no) {
  return Ask(MessageKind::YesNo, caption, text, {yes, no});
}

int AskRetryAbort(const std::string& caption, const std::string& text, const std::string& retry,
                  const std::string& abort) {
  return Ask(MessageKind::RetryAbort, caption, text, {retry, abort});
}

int AskRetryAbortTimed(const std::string& caption, const std::string& text,
                       const std::string& retry, const std::string& abort, int intervalMs,
                       int automaticResult) {
  return Ask(MessageKind::RetryAbortTimed, caption, text, {retry, abort}, intervalMs,
             automaticResult);
}

void ShowInfo(const std::string& caption, const std::string& closeText,
              const std::vector<std::string>& lines) {
  CurrentMessageHandler().ShowInfo(caption, closeText, lines);
}

}  // namespace qx
