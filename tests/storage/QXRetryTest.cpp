/*
 * Tests the helpers that rerun a file step while the file reports errors. RunWithRetry runs the
 * step up to three times without asking, clearing the error bits before each rerun, then shows a
 * retry dialog. On Retry it starts three more silent runs; on Abort or Cancel it returns false and
 * leaves the bits set. RunWithDialog asks after the first failure, TrySilently never asks, and
 * AskRetry clears the bits only for a retry. The fixture's step notes the bits each run starts
 * with, and ScriptedMessages answers the expected dialogs in the order they were queued.
 */
#include "storage/QXRetry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Cp1251.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace qx {
namespace {

using E = TQXFileError;

class QXRetryTest : public ::testing::Test {
 protected:
  // A step that fails its first `failures` runs and notes the error bits each run starts with.
  FileStep FailingFirst(int failures) {
    // Captures this, so every run shares the fixture's file and startBits. With failures 2, runs 1
    // and 2 add kRead and run 3 adds nothing.
    return [this, failures] {
      startBits.push_back(file.Error().Bits());
      // startBits is pushed first, so its size is the number of the current run.
      if (static_cast<int>(startBits.size()) <= failures) file.Error().AddErrors(E::kRead);
    };
  }
  int Runs() const { return static_cast<int>(startBits.size()); }

  // Expects the retry dialog with the test's caption, text and buttons.
  ScriptedMessages::Step& ExpectDialog(MessageKind kind, int answer) {
    // Each call queues one more expected request; answer is what the scripted handler returns for
    // it.
    return messages.Expect(answer).Kind(kind).Caption(caption).Text(text).Buttons(buttons);
  }

  const std::string caption = "QXBase - Сообщение"_cp;
  const std::string text = "\rОшибка чтения данных записи!\r/data/Rabbit.QXB\r"_cp;
  const std::vector<std::string> buttons = {"Повтор"_cp, "Отмена"_cp};
  const RetryPrompt plain{caption, text};
  // The 2000 here is the interval that the timed dialog is expected to carry.
  const RetryPrompt timed{caption, text, 2000};

  TQXFile file;
  std::vector<uint32_t> startBits;
  ScriptedMessages messages;
  // Declared after messages, so it is built after it and destroyed before it.
  ScopedMessageHandler install{messages};
};

TEST_F(QXRetryTest, UpToThreeSilentRunsWithClearedErrors) {
  for (const int failures : {0, 1, 2}) {
    // startBits is shared across loop passes, so it is emptied to count the runs of one call.
    startBits.clear();
    EXPECT_TRUE(RunWithRetry(file, FailingFirst(failures), plain));
    EXPECT_EQ(Runs(), failures + 1);
    for (int run = 1; run < Runs(); ++run) EXPECT_EQ(startBits[run], 0u) << "run " << run;
  }
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(QXRetryTest, RetryStartsOverWithThreeMoreSilentRuns) {
  ExpectDialog(MessageKind::RetryAbort, kAnswerRetry);
  ExpectDialog(MessageKind::RetryAbort, kAnswerRetry);
  // Runs 1 to 3 fail, the first Retry is given, runs 4 to 6 fail, the second Retry is given, and
  // run 7 passes, so there are 7 runs.
  EXPECT_TRUE(RunWithRetry(file, FailingFirst(6), plain));
  EXPECT_EQ(Runs(), 7);
  EXPECT_EQ(startBits[3], 0u);  // the dialog's retry ran with a clean state
  EXPECT_EQ(startBits[6], 0u);
  EXPECT_TRUE(file.Error().Ok());
}

TEST_F(QXRetryTest, GivingUpLeavesTheErrorsSet) {
  for (const int answer : {kAnswerAbort, kAnswerCancel}) {
    startBits.clear();
    ExpectDialog(MessageKind::RetryAbort, answer);
    EXPECT_FALSE(RunWithRetry(file, FailingFirst(100), plain)) << answer;
    // Three silent runs and then the dialog; giving up starts no further run.
    EXPECT_EQ(Runs(), 3);
    EXPECT_EQ(file.Error().Bits(), E::kRead);
    // Cleared so that the next answer's first run starts with no bits.
    file.Error().ClearErrors();
  }
}

TEST_F(QXRetryTest, TimedDialogAnswersRetryByItself) {
  // kAutomatic leaves the answer to the dialog's timer, which gives AutomaticResult. That makes
  // three failed runs plus one more, so 4 runs.
  ExpectDialog(MessageKind::RetryAbortTimed, ScriptedMessages::kAutomatic)
      .Interval(2000)
      .AutomaticResult(kAnswerRetry);
  EXPECT_TRUE(RunWithRetry(file, FailingFirst(3), timed));
  EXPECT_EQ(Runs(), 4);
}

TEST_F(QXRetryTest, DialogWithoutSilentRunsAsksAfterTheFirstFailure) {
  ExpectDialog(MessageKind::RetryAbort, kAnswerRetry);
  EXPECT_TRUE(RunWithDialog(file, FailingFirst(1), plain));
  EXPECT_EQ(Runs(), 2);

  startBits.clear();
  ExpectDialog(MessageKind::RetryAbort, kAnswerAbort);
  EXPECT_FALSE(RunWithDialog(file, FailingFirst(100), plain));
  // The first failure goes straight to the dialog, and Abort ends it after a single run.
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(file.Error().Bits(), E::kRead);
}

TEST_F(QXRetryTest, TrySilentlyNeverAsks) {
  EXPECT_FALSE(TrySilently(file, FailingFirst(3)));
  EXPECT_EQ(Runs(), 3);
  EXPECT_EQ(file.Error().Bits(), E::kRead);
  file.Error().ClearErrors();
  startBits.clear();
  EXPECT_TRUE(TrySilently(file, FailingFirst(2)));
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(QXRetryTest, AskRetryClearsTheErrorsOnlyForARetry) {
  file.Error().AddErrors(E::kOpen);
  ExpectDialog(MessageKind::RetryAbortTimed, kAnswerAbort);
  EXPECT_FALSE(AskRetry(file, timed));
  EXPECT_EQ(file.Error().Bits(), E::kOpen);
  ExpectDialog(MessageKind::RetryAbortTimed, kAnswerRetry);
  EXPECT_TRUE(AskRetry(file, timed));
  EXPECT_TRUE(file.Error().Ok());
}

TEST_F(QXRetryTest, WrongFileIsOneNoticeWithCancelOnly) {
  const std::string notice = "\rФайл: /data/x.QXB\rне является Базой Данных формата QXBase!\r"_cp;
  messages.Expect(kAnswerCancel)
      .Kind(MessageKind::Cancel)
      .Caption(caption)
      .Text(notice)
      .Buttons({"Отмена"_cp});
  ShowWrongFile(caption, notice);
  EXPECT_EQ(messages.requests().size(), 1u);
}

// The pattern over real file steps: opening and reading a header, where the first three reads
// fail; every failed run closes the file again, as the database's open does.
TEST_F(QXRetryTest, OpenAndReadRetriedUntilTheReadWorks) {
  TempDir dir;
  WriteFileBytes(dir.File("a.QXB"), "QXBase");
  file.SetFileName(dir.File("a.QXB"));
  FaultyFileSystem faulty;
  // Reads 1 to 3 fail and each failed run closes the file. The fourth run, after the automatic
  // retry, reopens the file and reads it, which makes 4 opens.
  for (const int call : {1, 2, 3}) faulty.FailAt(IoStep::Read, call);
  std::string header;
  const FileStep openAndRead = [&] {
    file.OpenReadWrite();
    header = file.ReadString(6);
    if (file.Error().Failed()) file.Close();
  };
  ExpectDialog(MessageKind::RetryAbortTimed, ScriptedMessages::kAutomatic)
      .AutomaticResult(kAnswerRetry);
  EXPECT_TRUE(RunWithRetry(file, openAndRead, timed));
  EXPECT_EQ(header, "QXBase");
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(faulty.Calls(IoStep::Open), 4);
}

TEST_F(QXRetryTest, FileHeldForGoodGivesUpAfterTheUserCancels) {
  TempDir dir;
  WriteFileBytes(dir.File("a.QXB"), "QXBase");
  file.SetFileName(dir.File("a.QXB"));
  FaultyFileSystem faulty;
  // Every open fails from the first one on. That gives three silent runs, the automatic retry,
  // three more runs and then Abort, so 6 opens.
  faulty.FailAt(IoStep::Open, 1, FaultMode::FromThenOn);
  ExpectDialog(MessageKind::RetryAbortTimed, ScriptedMessages::kAutomatic)
      .AutomaticResult(kAnswerRetry);
  ExpectDialog(MessageKind::RetryAbortTimed, kAnswerAbort);
  EXPECT_FALSE(RunWithRetry(
      file, [&] { file.OpenReadWrite(); }, timed));
  EXPECT_EQ(faulty.Calls(IoStep::Open), 6);
  EXPECT_EQ(file.Error().Bits(), E::kOpen);
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
}  // namespace qx
