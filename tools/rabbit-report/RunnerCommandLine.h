#pragma once
// The command line of rabbit-report:
//   rabbit-report [--data DIR] [--answer left|right] [--rtf FILE] [--csv FILE] CODE DATE
// Everything on it is UTF-8; the folder, file and code are handed on in Windows-1251.

#include <string>
#include <vector>

#include "report/ReportAlgorithms.h"

namespace rabbit::runner {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // no such report, no data folder, a bad date or answer
inline constexpr int kExitUsage = 2;   // the command line is wrong

struct Invocation {
  bool help = false;
  std::string data;  // the data folder, Windows-1251, ending with "/"; empty: the default
  TGroupAnswer answer = TGroupAnswer::Right;
  std::string rtf;   // the document to write, Windows-1251; empty: none
  std::string csv;   // the CSV file of the lines to write, Windows-1251; empty: none
  std::string code;  // Windows-1251
  std::string date;  // DD.MM.YYYY
};

// False, with a message and the exit status, for a command line that cannot be run.
bool ParseCommandLine(const std::vector<std::string>& args, Invocation& invocation,
                      std::string& error, int& status);

// The help text (UTF-8).
const char* Usage();

}  // namespace rabbit::runner
