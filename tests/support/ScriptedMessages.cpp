/*
 * Answers the message requests of code under test from a queue of steps and a map of standing
 * answers per kind, checking each request the queue reaches and recording every request. Steps are
 * built with chained setters, each filling an optional that Check compares against the request.
 * Describe and DescribeRequest put the expectation and the request side by side in failure
 * messages, turning the program's Windows-1251 texts into UTF-8 only there.
 */
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/Cp1251.h"

namespace qx {
namespace {

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Ok:
      return "Ok";
    case MessageKind::Cancel:
      return "Cancel";
    case MessageKind::OkCancel:
      return "OkCancel";
    case MessageKind::YesNo:
      return "YesNo";
    case MessageKind::RetryAbort:
      return "RetryAbort";
    case MessageKind::RetryAbortTimed:
      return "RetryAbortTimed";
  }
  return "?";
}

// The program's texts are Windows-1251 and test output is UTF-8, so every text is converted before
// it is quoted.
std::string Quoted(const std::string& cp1251) {
  return '"' + Cp1251ToUtf8(cp1251) + '"';
}

// Joins quoted texts as {"A", "B"}; an empty list gives {}.
std::string QuotedList(const std::vector<std::string>& texts) {
  std::string out = "{";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + Quoted(texts[i]);
  return out + "}";
}

}  // namespace

std::string DescribeRequest(const MessageRequest& request) {
  std::ostringstream out;
  out << KindName(request.kind) << " caption " << Quoted(request.caption) << " text "
      << Quoted(request.text) << " buttons " << QuotedList(request.buttons);
  // Interval and automatic result mean something only for timed questions, so other kinds leave
  // them out.
  if (request.kind == MessageKind::RetryAbortTimed) {
    out << " interval " << request.intervalMs << " automatic " << request.automaticResult;
  }
  return out.str();
}

// Each setter returns the step itself so that checks chain after Expect; setting one twice keeps
// the last value.
ScriptedMessages::Step& ScriptedMessages::Step::Kind(MessageKind kind) {
  kind_ = kind;
  return *this;
}
ScriptedMessages::Step& ScriptedMessages::Step::Caption(std::string caption) {
  caption_ = std::move(caption);
  return *this;
}
ScriptedMessages::Step& ScriptedMessages::Step::Text(std::string text) {
  text_ = std::move(text);
  return *this;
}
ScriptedMessages::Step& ScriptedMessages::Step::TextContains(std::string part) {
  textContains_ = std::move(part);
  return *this;
}
ScriptedMessages::Step& ScriptedMessages::Step::Buttons(std::vector<std::string> buttons) {
  buttons_ = std::move(buttons);
  return *this;
}
ScriptedMessages::Step& ScriptedMessages::Step::Interval(int intervalMs) {
  intervalMs_ = intervalMs;
  return *this;
}
ScriptedMessages::Step& ScriptedMessages::Step::AutomaticResult(int result) {
  automaticResult_ = result;
  return *this;
}

void ScriptedMessages::Step::Check(const MessageRequest& request) const {
  // Built once and appended to every failure, so each message shows the whole expectation next to
  // the whole request.
  const std::string context =
      "\n  expected " + Describe() + "\n  got      " + DescribeRequest(request);
  // ADD_FAILURE does not stop the test, so one request can report several mismatches.
  if (kind_ && *kind_ != request.kind) ADD_FAILURE() << "message kind differs" << context;
  if (caption_ && *caption_ != request.caption) ADD_FAILURE() << "caption differs" << context;
  if (text_ && *text_ != request.text) ADD_FAILURE() << "text differs" << context;
  if (textContains_ && request.text.find(*textContains_) == std::string::npos) {
    ADD_FAILURE() << "text lacks the expected part" << context;
  }
  if (buttons_ && *buttons_ != request.buttons) ADD_FAILURE() << "buttons differ" << context;
  if (intervalMs_ && *intervalMs_ != request.intervalMs) {
    ADD_FAILURE() << "interval differs" << context;
  }
  if (automaticResult_ && *automaticResult_ != request.automaticResult) {
    ADD_FAILURE() << "automatic result differs" << context;
  }
}

std::string ScriptedMessages::Step::Describe() const {
  std::ostringstream out;
  out << (kind_ ? KindName(*kind_) : "any message");
  if (caption_) out << " caption " << Quoted(*caption_);
  if (text_) out << " text " << Quoted(*text_);
  if (textContains_) out << " text containing " << Quoted(*textContains_);
  if (buttons_) out << " buttons " << QuotedList(*buttons_);
  if (intervalMs_) out << " interval " << *intervalMs_;
  if (automaticResult_) out << " automatic " << *automaticResult_;
  out << " -> answer " << answer_;
  return out.str();
}

// Steps still queued were never matched, so each is reported when the script is destroyed at the
// end of the test.
ScriptedMessages::~ScriptedMessages() {
  for (const auto& step : steps_)
    ADD_FAILURE() << "expected message never came: " << step.Describe();
}

ScriptedMessages::Step& ScriptedMessages::Expect(int answer) {
  return steps_.emplace_back(answer);
}

void ScriptedMessages::AnswerAll(MessageKind kind, int answer) {
  standing_[kind] = answer;
}

int ScriptedMessages::Ask(const MessageRequest& request) {
  requests_.push_back(request);
  int answer = kAnswerCancel;
  const auto standing = standing_.find(request.kind);
  // The front step takes the request when it accepts the kind, or when no standing answer exists,
  // in which case a step for another kind is still consumed and fails on the kind. Example: front
  // step Kind(Cancel) and a YesNo request: with a standing YesNo answer that answers and the step
  // waits; without one the step is popped and reports the mismatch.
  if (!steps_.empty() && (steps_.front().Expects(request.kind) || standing == standing_.end())) {
    // Copied before pop_front destroys the queued element.
    const Step step = steps_.front();
    steps_.pop_front();
    step.Check(request);
    answer = step.answer();
  } else if (standing != standing_.end()) {
    answer = standing->second;
  } else {
    // The request still gets kAnswerCancel after the failure.
    ADD_FAILURE() << "unexpected message: " << DescribeRequest(request);
  }
  // kAutomatic from a step or a standing answer becomes the request's own automatic result, the
  // value the code under test offered.
  return answer == kAutomatic ? request.automaticResult : answer;
}

void ScriptedMessages::ShowInfo(const std::string& caption, const std::string& closeText,
                                const std::vector<std::string>& lines) {
  infos_.push_back({caption, closeText, lines});
}

ScopedMessageHandler::ScopedMessageHandler(MessageHandler& handler)
    : previous_(&CurrentMessageHandler()) {
  SetMessageHandler(&handler);
}

ScopedMessageHandler::~ScopedMessageHandler() {
  SetMessageHandler(previous_);
}

}  // namespace qx
