#pragma once
// The log: one line per event, appended to a text file per day in the folder the host chose.
// Every deliverable keeps its own state (its own copy of this library). Several writers, also
// in other processes and on other computers, share the day file: each line opens the file,
// appends and closes it again, and a busy file is tried again a few times before the line is
// dropped. The log never reports a failure and never stops its caller.
// All texts are Windows-1251.

#include <string>

namespace qx {

// Sets where and how lines are written; the enable count stays as it is.
//   folder: ends with the path separator; the file name is appended to it directly.
//   prefix: the writer's name followed by ": ".
//   namingMode: 0 names the day file yyyymmdd.txt; 1 names it "Log" + ymmdd + ".txt".
//   threshold: a line of level L is written when L <= threshold.
void LogSetup(const std::string& folder, const std::string& prefix, int namingMode, int threshold);
void LogOn();
// Never below 0.
void LogOff();
int LogEnableCount();
// Whether a line of this level would be written; lets callers skip building costly messages.
bool LogActive(int level);
// Appends "hh:nn:ss.zzz <prefix>(<level>) <message>" and CRLF to the day's file.
void LogWrite(int level, const std::string& message);

}  // namespace qx
