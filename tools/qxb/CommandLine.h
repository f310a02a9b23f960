#pragma once
// The command line of qxb: a command, its options, the database file and the command's operands.
// Everything on it is UTF-8; field codes and values are handed on in Windows-1251, as the files
// hold them.

#include <string>
#include <utility>
#include <vector>

namespace qx::qxb {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the file is damaged, refused, or the operation failed
inline constexpr int kExitUsage = 2;   // the command line is wrong

struct Invocation {
  std::string command;
  bool json = false;                  // dump --json
  std::string file;                   // UTF-8, as given
  std::vector<std::string> operands;  // UTF-8, after the file
};

// A field assignment CODE=VALUE, converted to Windows-1251.
using Assignment = std::pair<std::string, std::string>;

// False, with a message, for a command line that names no known command, gives an option the
// command does not take, or names no file.
bool ParseCommandLine(const std::vector<std::string>& args, Invocation& invocation,
                      std::string& error);
// False, with a message, for an operand without "=", with an empty code, or with text that has
// no Windows-1251 form.
bool ParseAssignment(const std::string& operand, Assignment& assignment, std::string& error);
// Converts UTF-8 text that is to reach a file or a path; false when a character has no
// Windows-1251 byte.
bool ToCp1251(const std::string& utf8, std::string& cp1251);

// The help text (UTF-8).
const char* Usage();

}  // namespace qx::qxb
