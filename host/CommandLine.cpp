/*
 * Reads the command line into named option values and splits a folder option's value into its
 * parts. The constructor fills a map keyed by the upper-cased name, and Value looks names up in
 * it. LogLevel and the folder start-up read their values through Value.
 */
#include "CommandLine.h"

#include "services/Numbers.h"
#include "services/RussianCase.h"
#include "services/Strings.h"

namespace rabbit {
namespace {

constexpr const char* kLogLevelName = "2L";
constexpr const char* kHelpName = "?";

}  // namespace

FolderValue FolderValue::Parse(const std::string& value) {
  FolderValue parsed;
  if (value.size() >= 3 && value[0] == '*' && value[2] == '\\') {
    parsed.special = true;
    parsed.symbol = qx::UpperChar(value[1]);
    parsed.path = qx::Trim(std::string_view(value).substr(3));
  } else {
    parsed.path = value;
  }
  return parsed;
}

CommandLine::CommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // For example "/2l:3" gives the name "2L" and the value "3", and "-x" gives the name "X" with
    // an empty value.
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) continue;
    const std::string option = argument.substr(1);
    const std::size_t colon = option.find(':');
    // Without a colon, substr(0, npos) takes the whole option as the name.
    const std::string name = qx::UpperText(option.substr(0, colon));
    const std::string value = colon == std::string::npos ? std::string() : option.substr(colon + 1);
    if (name == kHelpName) {
      help_ = true;
    } else {
      // Unknown names are kept too: nothing ever asks for them.
      values_[name] = value;
    }
  }
}

const std::string& CommandLine::Value(const std::string& name) const {
  // A static empty string lets an absent option be answered by reference, and that reference stays
  // valid for the whole run.
  static const std::string kNone;
  const auto found = values_.find(name);
  return found == values_.end() ? kNone : found->second;
}

int CommandLine::LogLevel() const {
  return qx::ParseIntLenient(Value(kLogLevelName));
}

}  // namespace rabbit
