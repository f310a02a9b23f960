/*
 * Runs file steps so that each failure is retried: Run repeats a step, clearing the file's errors
 * between runs, and RunUntilGivenUp alternates such runs with AskRetry until the step succeeds or
 * the user gives up. AskRetry logs the failure before it asks, and on "Повтор" clears the errors
 * so that the next run starts clean. ReleaseAndClose uses the same pieces, in order, to free the
 * hold byte and then to write the stamp and close. All of them read their result from the file's
 * error state, which the steps must set.
 */
#include "storage/QXRetry.h"

#include "services/Numbers.h"

#include "platform/Cp1251.h"
#include "platform/SystemError.h"
#include "services/QXLog.h"
#include "services/QXMsg.h"
#include "storage/QXBFormat.h"

namespace qx {
namespace {

constexpr int kSilentRuns = 3;
constexpr int kLogLevel = 20;

// Before the user is asked: what failed (the question's first line), the file, and the
// system's reason, so that the day log tells why a file could not be opened or written.
void LogFailure(const TQXFile& file, const RetryPrompt& prompt) {
  if (!LogActive(kLogLevel)) return;
  // Takes the prompt's first line by skipping leading carriage returns and stopping at the next
  // one: "\rX\r" logs "X"; a text of carriage returns only is logged whole.
  const std::size_t start = prompt.text.find_first_not_of('\r');
  const std::size_t end = prompt.text.find('\r', start);
  std::string line = "QXFile: " + prompt.text.substr(start == std::string::npos ? 0 : start,
                                                       end == std::string::npos ? end : end - start);
  line += " " + file.FileName();
  const std::string reason = SystemErrorText(file.SystemError());
  if (!reason.empty()) line += ": " + reason;
  LogWrite(kLogLevel, line);
}

bool Run(TQXFile& file, const FileStep& step, int runs) {
  step();
  // The run before the loop counts as the first, so runs = 3 gives at most two more runs, each
  // after the errors are cleared.
  for (int run = 1; run < runs && file.Error().Failed(); ++run) {
    file.Error().ClearErrors();
    step();
  }
  return file.Error().Ok();
}

bool RunUntilGivenUp(TQXFile& file, const FileStep& step, const RetryPrompt& prompt, int runs) {
  // Each "Повтор" starts a fresh set of runs.
  while (!Run(file, step, runs)) {
    if (!AskRetry(file, prompt)) return false;
  }
  return true;
}

}  // namespace

bool TrySilently(TQXFile& file, const FileStep& step) {
  return Run(file, step, kSilentRuns);
}

bool AskRetry(TQXFile& file, const RetryPrompt& prompt) {
  LogFailure(file, prompt);
  const char* retry = "Повтор"_cp;
  const char* abort = "Отмена"_cp;
  // A positive interval picks the timed dialog, which answers "Повтор" by itself when the time is
  // up.
  const int answer = prompt.intervalMs > 0
                         ? AskRetryAbortTimed(prompt.caption, prompt.text, retry, abort,
                                              prompt.intervalMs, kAnswerRetry)
                         : AskRetryAbort(prompt.caption, prompt.text, retry, abort);
  if (answer != kAnswerRetry) return false;
  file.Error().ClearErrors();
  return true;
}

bool RunWithRetry(TQXFile& file, const FileStep& step, const RetryPrompt& prompt) {
  return RunUntilGivenUp(file, step, prompt, kSilentRuns);
}

bool RunWithDialog(TQXFile& file, const FileStep& step, const RetryPrompt& prompt) {
  return RunUntilGivenUp(file, step, prompt, 1);
}

void ShowWrongFile(const std::string& caption, const std::string& text) {
  MessageCancel(caption, text, "Отмена"_cp);
}

bool ReleaseAndClose(TQXFile& file, const HeldHeader& header, const std::string& stamp, bool sync,
                     const RetryPrompt& holdFailed, const RetryPrompt& closeFailed,
                     const FileStep& beforeClose) {
  // A retry continues from the hold byte again, so the stamp is written only after the hold byte
  // has been freed; a file that is not open answers false at once.
  while (file.IsOpen()) {
    if (!TrySilently(file, [&] {
          file.Seek(header.holdOffset);
          file.WriteByte(0);
        })) {
      if (AskRetry(file, holdFailed)) continue;
      return false;
    }
    if (!TrySilently(file, [&] {
          file.Seek(header.stampOffset);
          file.WriteString(stamp);
          if (sync) file.Sync();
          if (beforeClose && file.Error().Ok()) beforeClose();
          file.Error().KeepErrors(~TQXFileError::kClose);
          file.CloseIfOk();
        })) {
      if (AskRetry(file, closeFailed)) continue;
      file.Close();
      return false;
    }
    return true;
  }
  return false;
}

bool AskHeldRetry(const std::string& caption, const std::string& held, const std::string& action,
                  uint8_t hold) {
  // A hold left by a program of ours is retried every two seconds; another value is the wait.
  const int seconds = hold == kHoldHeld ? 2 : hold;
  const std::string text = held + "\rЧерез "_cp + IntText(seconds) +
                           " сек. будет осуществлена"_cp + action;
  return AskRetryAbortTimed(caption, text, "Повтор"_cp, "Отмена"_cp, seconds * 1000,
                            kAnswerRetry) == kAnswerRetry;
}

}  // namespace qx
