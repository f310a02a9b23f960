/*
 * Turns qxb's argument list into an Invocation and converts UTF-8 operands to the Windows-1251
 * text the files hold. The first argument must be one of a fixed set of commands. After it, only
 * dump accepts an option (--json), "--" ends option parsing, the first remaining argument is the
 * file and the rest are operands. A conversion counts as successful only when converting back
 * gives the input unchanged. The help text documents each command and the exit statuses.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/Cp1251.h"

namespace qx::qxb {
namespace {

// Every command main dispatches, plus "help"; the array size must equal the count of names listed.
constexpr std::array<std::string_view, 10> kCommands = {
    "create", "dump", "check", "add", "set", "delete", "new-code", "release", "repair", "help"};

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Invocation& invocation,
                      std::string& error) {
  if (args.empty()) {
    error = "no command given";
    return false;
  }
  // Cleared first, so no field from an earlier parse survives.
  invocation = {};
  // "--help" is only recognised as the first argument; help returns before any file is required,
  // and arguments after it are ignored.
  invocation.command = args.front() == "--help" ? "help" : args.front();
  if (std::find(kCommands.begin(), kCommands.end(), invocation.command) == kCommands.end()) {
    error = "unknown command '" + invocation.command + "'";
    return false;
  }
  if (invocation.command == "help") return true;
  bool optionsEnd = false;
  bool haveFile = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--", even an argument such as "--odd.QXB" is taken as the file or an operand.
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && arg.starts_with("--")) {
      // Giving --json more than once is accepted, since it only sets the flag again.
      if (arg != "--json" || invocation.command != "dump") {
        error = "'" + invocation.command + "' takes no option " + arg;
        return false;
      }
      invocation.json = true;
    } else if (!haveFile) {
      invocation.file = arg;
      haveFile = true;
    } else {
      invocation.operands.push_back(arg);
    }
  }
  // An empty argument ("") taken as the file is refused like a missing one.
  if (!haveFile || invocation.file.empty()) {
    error = "'" + invocation.command + "' needs a database file";
    return false;
  }
  return true;
}

// The result is written to cp1251 even when false is returned.
bool ToCp1251(const std::string& utf8, std::string& cp1251) {
  cp1251 = Utf8ToCp1251(utf8);
  // A character without a Windows-1251 byte comes back as '?'; the round trip shows it.
  return Cp1251ToUtf8(cp1251) == utf8;
}

// Splits at the first "=", so "Н=a=b" gives the code "Н" and the value "a=b"; "=x" is refused,
// while an empty value such as "Н=" is accepted.
bool ParseAssignment(const std::string& operand, Assignment& assignment, std::string& error) {
  const std::size_t equals = operand.find('=');
  if (equals == std::string::npos || equals == 0) {
    error = "'" + operand + "' is not a field assignment CODE=VALUE";
    return false;
  }
  if (!ToCp1251(operand.substr(0, equals), assignment.first) ||
      !ToCp1251(operand.substr(equals + 1), assignment.second)) {
    error = "'" + operand + "' has a character that Windows-1251 cannot hold";
    return false;
  }
  return true;
}

// A raw literal holding UTF-8 text, including the Cyrillic field codes К and И.
const char* Usage() {
  return R"(usage: qxb COMMAND FILE [ARGUMENTS]

Looks into, checks and edits a database file (.QXB). Texts are UTF-8 here and
Windows-1251 in the file. Questions the engine would ask in a window are printed
to standard error and answered "no" or "cancel", so qxb never waits.

  create FILE                  make a new database with its field dictionary
  dump [--json] FILE           the header, every record with its position and
                               fields, and the free chain (the file is only read)
  check FILE                   walk the record list, the chains and the free chain
                               from the raw bytes, under the file's lock; exit 0
                               for a sound file (blocks reached by nothing are a
                               warning), 1 for a damaged one
  add FILE CODE=VALUE...       add a card; without К=... it gets a new code;
                               prints the card's code
  set FILE CODE FIELD=VALUE... set the first entry of each field in the card
                               with that code (FIELD= removes that entry);
                               refused while the card is being edited (И set),
                               except for И itself
  delete FILE CODE             delete the card (refused while it is in use)
  new-code FILE                print the code the next new card would get
  release FILE                 clear the hold a crashed program left on the file,
                               undoing the change it left unfinished
  repair FILE                  rebuild a damaged file: keep every card whose chain
                               can be followed, relink the lists, reclaim lost
                               blocks; a copy of the file is kept beside it first

Exit status: 0 done, 1 refused, failed or damaged, 2 wrong command line.
)";
}

}  // namespace qx::qxb
