#pragma once
// A message handler for tests: it answers the system's questions from a script, checks that
// they are the questions the test expects, and records every request.
//
//   ScriptedMessages messages;
//   ScopedMessageHandler install(messages);
//   messages.AnswerAll(MessageKind::RetryAbortTimed, ScriptedMessages::kAutomatic);
//   messages.Expect(kAnswerCancel).Kind(MessageKind::Cancel).TextContains("не найден"_cp);
//   ... code under test ...
//
// A request is matched against the next queued step when that step expects its kind (or names
// no kind); otherwise a standing answer for its kind answers it; otherwise it is unexpected.
// Mismatches, unexpected requests and steps still queued when the handler is destroyed fail the
// running test. An unexpected request is answered 2, the close box every dialog has.
// Information windows (ShowInfo) need no answer: they are only recorded.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/QXMsg.h"

namespace qx {

class ScriptedMessages : public MessageHandler {
 public:
  // As an answer: the request's own automatic result (for timed questions).
  static constexpr int kAutomatic = -1;

  // One expected request; every check left unset accepts anything.
  class Step {
   public:
    explicit Step(int answer) : answer_(answer) {}
    Step& Kind(MessageKind kind);
    Step& Caption(std::string caption);
    Step& Text(std::string text);
    Step& TextContains(std::string part);
    Step& Buttons(std::vector<std::string> buttons);
    Step& Interval(int intervalMs);
    Step& AutomaticResult(int result);

    bool Expects(MessageKind kind) const { return !kind_ || *kind_ == kind; }
    void Check(const MessageRequest& request) const;  // ADD_FAILURE on each mismatch
    int answer() const { return answer_; }
    std::string Describe() const;

   private:
    int answer_;
    std::optional<MessageKind> kind_;
    std::optional<std::string> caption_;
    std::optional<std::string> text_;
    std::optional<std::string> textContains_;
    std::optional<std::vector<std::string>> buttons_;
    std::optional<int> intervalMs_;
    std::optional<int> automaticResult_;
  };

  struct Info {
    std::string caption;
    std::string closeText;
    std::vector<std::string> lines;
  };

  ScriptedMessages() = default;
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;
  ~ScriptedMessages() override;  // fails the test for steps never reached

  // Queues the next expected request, answered with `answer`; refine it with the Step's checks.
  // The reference stays valid until the step is reached.
  Step& Expect(int answer);
  // Answers every request of `kind` that no queued step expects.
  void AnswerAll(MessageKind kind, int answer);

  const std::vector<MessageRequest>& requests() const { return requests_; }
  const std::vector<Info>& infos() const { return infos_; }
  std::size_t pending() const { return steps_.size(); }

  int Ask(const MessageRequest& request) override;
  void ShowInfo(const std::string& caption, const std::string& closeText,
                const std::vector<std::string>& lines) override;

 private:
  std::deque<Step> steps_;  // a deque keeps the references Expect hands out valid
  std::map<MessageKind, int> standing_;
  std::vector<MessageRequest> requests_;
  std::vector<Info> infos_;
};

// Installs a handler for the lifetime of this object and then puts the previous one back.
class ScopedMessageHandler {
 public:
  explicit ScopedMessageHandler(MessageHandler& handler);
  ~ScopedMessageHandler();
  ScopedMessageHandler(const ScopedMessageHandler&) = delete;
  ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

 private:
  MessageHandler* previous_;
};

// A request in readable form (UTF-8) for failure messages.
std::string DescribeRequest(const MessageRequest& request);

}  // namespace qx
