#pragma once
// The retry pattern that wraps every file step of the storage engine (create, open and read the
// header, write the hold byte, close, read or write a block, load or save an index): a step is
// run silently up to three times while it leaves the file with errors; then the user is asked
// "Повтор" or "Отмена", and "Повтор" starts over. A step is any code that works on the file
// and leaves its result in the file's error state.
//
// Simple steps use RunWithRetry or RunWithDialog. Operations whose loop has several steps, each
// with its own text, and where a retry starts the whole loop over, are built from TrySilently
// and AskRetry:
//
//   for (;;) {
//     if (!TrySilently(file, openAndReadHeader)) {
//       if (AskRetry(file, openFailed)) continue;
//       return false;
//     }
//     ...
//     return true;
//   }

#include <cstdint>
#include <functional>
#include <string>

#include "storage/QXFile.h"

namespace qx {

struct RetryPrompt {
  std::string caption;
  std::string text;    // names the file
  int intervalMs = 0;  // above 0: the dialog answers "Повтор" by itself after this long
};

using FileStep = std::function<void()>;

// Runs the step; while the file has errors, clears them and runs it again, three runs in all.
// True when the file is left without error.
bool TrySilently(TQXFile& file, const FileStep& step);

// Shows the retry dialog. "Повтор" (or the timer) clears the file's errors for the next run and
// answers true; "Отмена" or closing the window answers false and leaves the errors set.
bool AskRetry(TQXFile& file, const RetryPrompt& prompt);

// The whole pattern: silent runs, then the dialog, again and again until the step leaves the
// file without error (true) or the user gives up (false, the errors stay set for the caller).
bool RunWithRetry(TQXFile& file, const FileStep& step, const RetryPrompt& prompt);

// The same without the silent runs: the dialog follows the first failed run (block access).
bool RunWithDialog(TQXFile& file, const FileStep& step, const RetryPrompt& prompt);

// A file found held by another program (its hold byte not 0): the question that retries by
// itself after the hold byte's number of seconds (2 for 255). held is the text up to the
// seconds, action the line naming what is retried. True for "Повтор" or the timer.
bool AskHeldRetry(const std::string& caption, const std::string& held, const std::string& action,
                  uint8_t hold);

// Where the header of a database or index file keeps its hold byte and its stamp.
struct HeldHeader {
  int64_t holdOffset = 0;
  int64_t stampOffset = 0;
};

// Ends an exclusive open period: the hold byte back to free, then the stamp (with a write
// barrier after it when sync), then beforeClose (which sets an error bit when it fails), then
// the handle closed; each step with the silent tries and the plain question. True when closed.
// "Отмена" on the hold byte leaves the file open; "Отмена" on the stamp closes it without
// further writes. Without a handle the writes would be skipped and look like a success, so that
// answers false.
bool ReleaseAndClose(TQXFile& file, const HeldHeader& header, const std::string& stamp, bool sync,
                     const RetryPrompt& holdFailed, const RetryPrompt& closeFailed,
                     const FileStep& beforeClose = {});

// A wrong file (not a database or index file) is not retried: one notice with "Отмена" only.
void ShowWrongFile(const std::string& caption, const std::string& text);

}  // namespace qx
