/*
 * Tests the message functions, which pass each question to the installed handler as a
 * MessageRequest and return its answer, and what happens when no handler is installed.
 * ScriptedMessages records every request and info. It answers from steps queued with Expect, and
 * it checks each refinement of a step against the request it answers. ScopedMessageHandler
 * installs a handler for its scope and then puts the previous one back. With no handler, every
 * question gets the negative answer for its kind, and its caption and text go to stderr. The later
 * tests check the scripted handler itself: mismatches, unexpected requests, leftover steps and
 * standing answers.
 */
#include "services/QXMsg.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/Cp1251.h"
#include "support/ScriptedMessages.h"

namespace qx {
namespace {

using Buttons = std::vector<std::string>;

// Each case pairs a call with the request it must produce. The TextLast variants take the button
// before the text, yet they must build the same request as their plain forms.
TEST(QXMsg, EachOperationAsksForItsKindWithItsArgumentsInPlace) {
  struct Case {
    const char* name;
    std::function<int()> ask;
    MessageRequest expected;
  };
  const Case cases[] = {
      {"MessageOk",
       [] { return MessageOk("cap", "text", "b1"); },
       {MessageKind::Ok, "cap", "text", {"b1"}, 0, 0}},
      {"MessageOkTextLast",
       [] { return MessageOkTextLast("cap", "b1", "text"); },
       {MessageKind::Ok, "cap", "text", {"b1"}, 0, 0}},
      {"MessageCancel",
       [] { return MessageCancel("cap", "text", "b1"); },
       {MessageKind::Cancel, "cap", "text", {"b1"}, 0, 0}},
      {"MessageCancelTextLast",
       [] { return MessageCancelTextLast("cap", "b1", "text"); },
       {MessageKind::Cancel, "cap", "text", {"b1"}, 0, 0}},
      {"AskOkCancel",
       [] { return AskOkCancel("cap", "text", "b1", "b2"); },
       {MessageKind::OkCancel, "cap", "text", {"b1", "b2"}, 0, 0}},
      {"AskYesNo",
       [] { return AskYesNo("cap", "text", "b1", "b2"); },
       {MessageKind::YesNo, "cap", "text", {"b1", "b2"}, 0, 0}},
      {"AskRetryAbort",
       [] { return AskRetryAbort("cap", "text", "b1", "b2"); },
       {MessageKind::RetryAbort, "cap", "text", {"b1", "b2"}, 0, 0}},
      {"AskRetryAbortTimed",
       [] { return AskRetryAbortTimed("cap", "text", "b1", "b2", 2000, 4); },
       {MessageKind::RetryAbortTimed, "cap", "text", {"b1", "b2"}, 2000, 4}},
  };
  // The answer goes up before each case (41, 42, ...), so every case expects a different value and
  // a handler returning an earlier answer would be caught.
  int answer = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh handler for each case keeps requests() down to that case's single request.
    ScriptedMessages messages;
    ScopedMessageHandler install(messages);
    messages.Expect(++answer);
    EXPECT_EQ(c.ask(), answer) << "the handler's answer is returned";
    // ASSERT rather than EXPECT, so that the index [0] below is never read from an empty list.
    ASSERT_EQ(messages.requests().size(), 1u);
    const MessageRequest& got = messages.requests()[0];
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(got.caption, c.expected.caption);
    EXPECT_EQ(got.text, c.expected.text);
    EXPECT_EQ(got.buttons, c.expected.buttons);
    // Interval and automatic result stay 0 for every kind except RetryAbortTimed, which passes its
    // 2000 and 4 through unchanged.
    EXPECT_EQ(got.intervalMs, c.expected.intervalMs);
    EXPECT_EQ(got.automaticResult, c.expected.automaticResult);
  }
}

TEST(QXMsg, ShowInfoHandsOverCaptionButtonAndLines) {
  ScriptedMessages messages;
  ScopedMessageHandler install(messages);
  ShowInfo("cap", "close", {"one", "two"});
  ASSERT_EQ(messages.infos().size(), 1u);
  EXPECT_EQ(messages.infos()[0].caption, "cap");
  EXPECT_EQ(messages.infos()[0].closeText, "close");
  EXPECT_EQ(messages.infos()[0].lines, (Buttons{"one", "two"}));
  EXPECT_TRUE(messages.requests().empty());
}

TEST(QXMsg, ScopedHandlersNestAndRestoreThePreviousOne) {
  // Whatever handler was active before is captured, so the test proves the outer scope restores
  // exactly that one.
  MessageHandler& before = CurrentMessageHandler();
  ScriptedMessages outer;
  ScriptedMessages inner;
  {
    ScopedMessageHandler installOuter(outer);
    {
      ScopedMessageHandler installInner(inner);
      EXPECT_EQ(&CurrentMessageHandler(), &inner);
    }
    EXPECT_EQ(&CurrentMessageHandler(), &outer);
  }
  EXPECT_EQ(&CurrentMessageHandler(), &before);
}

// Without a handler nobody can answer: the negative button, and the message on stderr.
TEST(QXMsg, HeadlessAnswersTheNegativeButtonAndPrintsTheMessage) {
  SetMessageHandler(nullptr);
  struct Case {
    const char* name;
    std::function<int()> ask;
    int expected;
  };
  const std::string caption = "Внимание!"_cp;
  const std::string text = "\rФайл занят\rповторите\r"_cp;
  // The negative answer depends on the kind: Ok, Cancel and OkCancel give kAnswerCancel, YesNo
  // gives kAnswerNo, and both RetryAbort forms give kAnswerAbort.
  const Case cases[] = {
      {"MessageOk", [&] { return MessageOk(caption, text, "OK"); }, kAnswerCancel},
      {"MessageOkTextLast", [&] { return MessageOkTextLast(caption, "OK", text); }, kAnswerCancel},
      {"MessageCancel", [&] { return MessageCancel(caption, text, "x"); }, kAnswerCancel},
      {"AskOkCancel", [&] { return AskOkCancel(caption, text, "a", "b"); }, kAnswerCancel},
      {"AskYesNo", [&] { return AskYesNo(caption, text, "a", "b"); }, kAnswerNo},
      {"AskRetryAbort", [&] { return AskRetryAbort(caption, text, "a", "b"); }, kAnswerAbort},
      {"AskRetryAbortTimed", [&] { return AskRetryAbortTimed(caption, text, "a", "b", 2000, 4); },
       kAnswerAbort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case captures its own stderr, so one case's output cannot satisfy another case's check.
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.ask(), c.expected);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Внимание!"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\nФайл занят\nповторите\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find('\r'), std::string::npos) << printed;
  }
}

TEST(QXMsg, HeadlessShowInfoPrintsEveryLine) {
  SetMessageHandler(nullptr);
  testing::internal::CaptureStderr();
  ShowInfo("Сообщение"_cp, "Закрыть"_cp, {"-K: папка"_cp, "-?: справка"_cp});
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Сообщение"), std::string::npos) << printed;
  // Each info line is printed followed by a newline, in the order given.
  EXPECT_NE(printed.find("-K: папка\n-?: справка\n"), std::string::npos) << printed;
}

// The scripted handler itself: other tests rely on it to notice wrong or missing questions.
TEST(ScriptedMessages, MatchingStepsAnswerInOrder) {
  ScriptedMessages messages;
  ScopedMessageHandler install(messages);
  messages.Expect(kAnswerRetry)
      .Kind(MessageKind::RetryAbortTimed)
      .Caption("QXBase - Сообщение"_cp)
      .TextContains("занят"_cp)
      .Buttons({"Повтор"_cp, "Отмена"_cp})
      .Interval(2000)
      .AutomaticResult(4);
  messages.Expect(kAnswerOk).Text("\rГотово\r"_cp);
  EXPECT_EQ(AskRetryAbortTimed("QXBase - Сообщение"_cp, "\rФайл занят\r"_cp, "Повтор"_cp,
                               "Отмена"_cp, 2000, 4),
            kAnswerRetry);
  EXPECT_EQ(MessageOk("Внимание!"_cp, "\rГотово\r"_cp, "OK"), kAnswerOk);
  // pending() counts the queued steps not yet used; 0 here shows that both steps were taken, in
  // order.
  EXPECT_EQ(messages.pending(), 0u);
  EXPECT_EQ(messages.requests().size(), 2u);
}

// Each case gives one refinement a wrong value against the same AskRetryAbortTimed call.
// EXPECT_NONFATAL_FAILURE checks that the failure text contains the case's phrase, while the call
// is still answered with the step's kAnswerAbort.
TEST(ScriptedMessages, EachMismatchFailsTheTest) {
  struct Case {
    const char* name;
    std::function<void(ScriptedMessages::Step&)> refine;
    const char* failure;
  };
  const Case cases[] = {
      {"kind", [](auto& s) { s.Kind(MessageKind::Ok); }, "kind differs"},
      {"caption", [](auto& s) { s.Caption("other"); }, "caption differs"},
      {"text", [](auto& s) { s.Text("\rFile"); }, "text differs"},
      {"part", [](auto& s) { s.TextContains("missing"); }, "lacks the expected part"},
      {"buttons", [](auto& s) { s.Buttons({"Retry"}); }, "buttons differ"},
      {"interval", [](auto& s) { s.Interval(1000); }, "interval differs"},
      {"automatic", [](auto& s) { s.AutomaticResult(3); }, "automatic result differs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler is created inside the lambda, so setup, the call and its destruction all happen
    // within the statement being checked.
    const auto run = [&] {
      ScriptedMessages messages;
      ScopedMessageHandler install(messages);
      c.refine(messages.Expect(kAnswerAbort));
      EXPECT_EQ(AskRetryAbortTimed("cap", "\rFile\r", "Retry", "Abort", 2000, 4), kAnswerAbort);
    };
    EXPECT_NONFATAL_FAILURE(run(), c.failure);
  }
}

TEST(ScriptedMessages, UnexpectedRequestFailsAndGetsTheCloseBox) {
  const auto run = [] {
    ScriptedMessages messages;
    ScopedMessageHandler install(messages);
    // With no step queued the request fails the test and is answered kAnswerCancel; the failure
    // message names its kind and caption.
    EXPECT_EQ(AskYesNo("cap", "text", "yes", "no"), kAnswerCancel);
  };
  EXPECT_NONFATAL_FAILURE(run(), "unexpected message: YesNo caption \"cap\"");
}

TEST(ScriptedMessages, StepLeftOverFailsAtTheEndOfItsScope) {
  // The step is never used, so destroying messages at the end of the lambda reports it. An
  // unrefined kind is shown as "any message".
  const auto run = [] {
    ScriptedMessages messages;
    messages.Expect(kAnswerOk).Caption("Внимание!"_cp);
  };
  EXPECT_NONFATAL_FAILURE(run(), "expected message never came: any message caption \"Внимание!\"");
}

TEST(ScriptedMessages, StandingAnswersCoverWhatNoQueuedStepExpects) {
  ScriptedMessages messages;
  ScopedMessageHandler install(messages);
  messages.AnswerAll(MessageKind::RetryAbortTimed, ScriptedMessages::kAutomatic);
  messages.Expect(kAnswerCancel).Kind(MessageKind::Cancel);
  EXPECT_EQ(AskRetryAbortTimed("cap", "busy", "r", "a", 2000, 4), kAnswerRetry);
  EXPECT_EQ(AskRetryAbortTimed("cap", "busy", "r", "a", 2000, 7), 7);
  // No standing answer covers Cancel, so this call takes the queued step.
  EXPECT_EQ(MessageCancel("cap", "gave up", "x"), kAnswerCancel);
  EXPECT_EQ(messages.pending(), 0u);

  // A queued step for the kind comes before the standing answer.
  messages.Expect(kAnswerAbort).Kind(MessageKind::RetryAbortTimed);
  EXPECT_EQ(AskRetryAbortTimed("cap", "busy", "r", "a", 2000, 4), kAnswerAbort);
  EXPECT_EQ(AskRetryAbortTimed("cap", "busy", "r", "a", 2000, 4), kAnswerRetry);
  // All five questions are recorded, including those answered by the standing answer.
  EXPECT_EQ(messages.requests().size(), 5u);
}

}  // namespace
}  // namespace qx
