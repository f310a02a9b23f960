#pragma once
// The command line of rabbit-pedigree:
//   rabbit-pedigree [--data DIR] CODE
//   rabbit-pedigree [--data DIR] --pair BUCK DOE
// Everything on it is UTF-8; the folder and codes are handed on in Windows-1251.

#include <string>
#include <vector>

namespace rabbit::pedigree_tool {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // no data folder or rabbit file, no such rabbit
inline constexpr int kExitUsage = 2;   // the command line is wrong

struct Invocation {
  bool help = false;
  std::string data;  // the data folder, Windows-1251, ending with "/"; empty: the default
  bool pair = false;
  std::vector<std::string> codes;  // one rabbit, or the buck and the doe; Windows-1251
};

// False, with a message and the exit status, for a command line that cannot be run.
bool ParseCommandLine(const std::vector<std::string>& args, Invocation& invocation,
                      std::string& error, int& status);

// The help text (UTF-8).
const char* Usage();

}  // namespace rabbit::pedigree_tool
