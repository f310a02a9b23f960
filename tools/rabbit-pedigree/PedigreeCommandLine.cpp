/*
 * Turns the argument list of rabbit-pedigree into an Invocation. Options and operands are
 * separated first, then the operand count is checked against --pair, and only then are the codes
 * and the folder converted to Windows-1251. The status starts at the usage value and is raised to
 * the failure value once the command line is well formed, so the caller can tell a wrong command
 * line from text that cannot be encoded. Usage holds the help text that matches these rules.
 */
#include "PedigreeCommandLine.h"

#include "platform/Cp1251.h"

namespace rabbit::pedigree_tool {
namespace {

// Converts text that is to reach a path or a card; false when a character has no
// Windows-1251 byte (it would come back as '?').
bool ToCp1251(const std::string& utf8, std::string& cp1251) {
  cp1251 = qx::Utf8ToCp1251(utf8);
  return qx::Cp1251ToUtf8(cp1251) == utf8;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Invocation& invocation,
                      std::string& error, int& status) {
  // Reset, so nothing from an earlier call is left in the result.
  invocation = {};
  status = kExitUsage;
  std::string data;
  std::vector<std::string> operands;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Anything not starting with "--" is an operand, a single-dash "-x" included; after "--",
    // every argument is an operand, even "--help".
    if (optionsEnd || !arg.starts_with("--")) {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help") {
      // Returns before the operand count is checked, so "--help" with any operands still prints
      // the help, and later arguments are never looked at.
      invocation.help = true;
      return true;
    } else if (arg == "--pair") {
      invocation.pair = true;
    } else if (arg.starts_with("--data=")) {
      // substr(7) drops the "--data=" prefix, so "--data=" gives an empty folder, which means the
      // default; a repeated --data keeps the last value.
      data = arg.substr(7);
    } else if (arg == "--data") {
      if (i + 1 >= args.size()) {
        error = "option --data needs a value";
        return false;
      }
      data = args[++i];
    } else {
      // Only the part before '=' is named, so "--pair=x" is reported as the unknown option
      // "--pair".
      error = "unknown option " + arg.substr(0, arg.find('='));
      return false;
    }
  }
  // The count is checked after the loop, so --pair may also come after the codes.
  if (operands.size() != (invocation.pair ? 2u : 1u)) {
    error = invocation.pair ? "--pair needs the codes of a buck and a doe"
                            : "the code of one rabbit is needed";
    return false;
  }
  // From here the command line is well formed, and a failure gets exit status 1 instead of 2.
  status = kExitFailed;
  invocation.codes.resize(operands.size());
  for (std::size_t i = 0; i < operands.size(); ++i) {
    if (!ToCp1251(operands[i], invocation.codes[i])) {
      error = "a character that Windows-1251 cannot hold";
      return false;
    }
  }
  if (!ToCp1251(data, invocation.data)) {
    error = "a character that Windows-1251 cannot hold";
    return false;
  }
  // The trailing '/' lets a file name be appended directly, as main does with the rabbit file; an
  // empty folder stays empty and means the default.
  if (!invocation.data.empty() && invocation.data.back() != '/') invocation.data.push_back('/');
  return true;
}

const char* Usage() {
  return R"(usage: rabbit-pedigree [--data DIR] CODE
       rabbit-pedigree [--data DIR] --pair BUCK DOE

With CODE: prints the pedigree of the rabbit with that card code over four
generations (code, nickname and birth date where the ancestor's card exists,
the name as typed otherwise), its coefficient of inbreeding and its common
ancestors with their contributions.

With --pair: prints the coefficient of inbreeding a litter of the buck BUCK and
the doe DOE would have (the kinship of the two), their common ancestors with
their contributions, and a warning when it is above 12.5 %.

The pedigrees of every rabbit of the rabbit file are joined by card code; an
ancestor known only by a typed name is a founder of its own. Output is UTF-8.

  --data DIR      the data folder with the card files (default: the one the
                  program Rabbit beside this program uses)

Nothing is written into the data folder, and nothing waits for an answer: a
question of the storage engine (a card file held by another program) gets its
negative answer, is printed on standard error and makes the exit status 1.

Exit status: 0 printed; 1 no data folder, no rabbit file, no rabbit with the
code, a buck that is a doe or a doe that is a buck, or a card file that could
not be read; 2 a wrong command line.
)";
}

}  // namespace rabbit::pedigree_tool
