/*
 * Parses the command line of rabbit-report into an Invocation. The four valued options share one
 * path through a pointer to their local string, written as "--name VALUE" or as "--name=VALUE";
 * --help ends parsing at once. Once exactly two operands (code and date) are present, the status
 * is raised to the failure value. Then the answer word, the Windows-1251 encoding of the folder,
 * files and code, and finally the date are checked in that order, and the first problem gives the
 * message.
 */
#include "RunnerCommandLine.h"

#include <cctype>

#include "platform/Cp1251.h"
#include "services/DateFunctions.h"

namespace rabbit::runner {
namespace {

// Converts text that is to reach a path or a card; false when a character has no
// Windows-1251 byte (it would come back as '?').
bool ToCp1251(const std::string& utf8, std::string& cp1251) {
  cp1251 = qx::Utf8ToCp1251(utf8);
  return qx::Cp1251ToUtf8(cp1251) == utf8;
}

// DD.MM.YYYY: digits and points exactly there, and a date of the calendar.
bool IsDisplayDate(const std::string& date) {
  // The shape comes first: "1.2.2024" fails on length, "12/03/2024" fails at index 2.
  if (date.size() != 10 || date[2] != '.' || date[5] != '.') return false;
  for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (std::isdigit(static_cast<unsigned char>(date[i])) == 0) return false;
  }
  // Whether the day exists in the calendar is left to DmyToYmd; an empty result refuses the date.
  return !qx::DmyToYmd(date, "").empty();
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Invocation& invocation,
                      std::string& error, int& status) {
  invocation = {};
  status = kExitUsage;
  // "right" is the default, so leaving out --answer gives the same answer as the Invocation
  // default.
  std::string answer = "right";
  std::string data;
  std::string rtf;
  std::string csv;
  std::vector<std::string> operands;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || !arg.starts_with("--")) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (arg == "--help") {
      invocation.help = true;
      return true;
    }
    // "--name VALUE" or "--name=VALUE".
    std::string name = arg;
    std::string value;
    // The first '=' splits the argument: "--data=a=b" gives the value "a=b", and "--help=x"
    // becomes the unknown option "--help".
    const std::size_t equals = arg.find('=');
    if (equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    // A repeated option overwrites the earlier value.
    std::string* target = name == "--data"     ? &data
                          : name == "--answer" ? &answer
                          : name == "--rtf"    ? &rtf
                          : name == "--csv"    ? &csv
                                               : nullptr;
    if (target == nullptr) {
      error = "unknown option " + name;
      return false;
    }
    // Without '=', the next argument is taken as the value even when it starts with "--", so
    // "--rtf --csv" writes the document to a file named "--csv".
    if (equals == std::string::npos) {
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
    }
    *target = value;
  }
  // Options may stand among the operands, because only the count is checked.
  if (operands.size() != 2) {
    error = "a report code and a date are needed";
    return false;
  }

  status = kExitFailed;
  // The answer word is checked only after the shape of the command line, so a bad word gives exit
  // status 1, as the help text says.
  if (answer == "left") {
    invocation.answer = TGroupAnswer::Left;
  } else if (answer != "right") {
    error = "--answer takes left or right, not '" + answer + "'";
    return false;
  }
  // The conversions stop at the first failure, and all of them share one message.
  if (!ToCp1251(data, invocation.data) || !ToCp1251(rtf, invocation.rtf) ||
      !ToCp1251(csv, invocation.csv) || !ToCp1251(operands[0], invocation.code)) {
    error = "a character that Windows-1251 cannot hold";
    return false;
  }
  if (!invocation.data.empty() && invocation.data.back() != '/') invocation.data.push_back('/');
  // The date is not converted, since the check admits only ASCII digits and points.
  invocation.date = operands[1];
  if (!IsDisplayDate(invocation.date)) {
    error = "'" + operands[1] + "' is not a date DD.MM.YYYY";
    return false;
  }
  return true;
}

const char* Usage() {
  return R"(usage: rabbit-report [--data DIR] [--answer left|right] [--rtf FILE] [--csv FILE]
                     CODE DATE

Produces the farm report whose definition has the code CODE (as in the report
list: "!7", "5") for the date DATE (DD.MM.YYYY), as the report window does when
"Отчет" is pressed, and prints its lines as UTF-8, one per line, the first line
included.

  --data DIR      the data folder with the card files (default: the one the
                  program Rabbit beside this program uses)
  --answer left|right
                  the button chosen in the question of the age report
                  (left: "Молодняка", right: "Взрослых") and of the mating-pairs
                  report (left: "Самцов", right: "Самочек"); default right, as
                  closing the question does
  --rtf FILE      also writes the document "&Печать" would write to FILE
  --csv FILE      also writes the lines to FILE as a CSV file of one column
                  (UTF-8 with a byte-order mark, for a spreadsheet)

Nothing is written into the data folder, and nothing waits for an answer: a
question of the storage engine (a card file held by another program) gets its
negative answer, is printed on standard error and makes the exit status 1.

Exit status: 0 the report was produced; 1 no such report, no data folder, a bad
date or answer, a card file that could not be read, or a document or CSV file
that could not be written; 2 a wrong command line.
)";
}

}  // namespace rabbit::runner
