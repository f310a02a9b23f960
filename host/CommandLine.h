#pragma once
// The program's command line: options introduced by "-" or "/", a name compared in upper case
// and a value after the first ":". Later occurrences of an option replace earlier ones; any other
// argument, a one-character one and an unknown name are passed over without a word.
//   "/?"            the help text
//   "/K:", "/B:", "/S:", "/E:"   the folders (see FolderValue for their special form)
//   "/2L:"          the log level
// All texts are Windows-1251.

#include <map>
#include <string>
#include <vector>

namespace rabbit {

// A folder option's value. In the special form "*X\path" the symbol X (upper-cased) names the
// base the path is applied to; the backslash stays the marker on every platform, the path
// itself uses the platform's separator. Any other value is a path applied to the option's
// default base (an absolute path replaces the base).
struct FolderValue {
  bool special = false;
  char symbol = 0;   // the special form's X in upper case; 0 otherwise
  std::string path;  // blanks around it removed in the special form only

  static FolderValue Parse(const std::string& value);
};

class CommandLine {
 public:
  // `arguments` without the program's own name.
  explicit CommandLine(const std::vector<std::string>& arguments);

  bool HelpRequested() const { return help_; }
  // The value of the option named `name` (upper case); empty when absent or given without one.
  const std::string& Value(const std::string& name) const;
  // The /2L: value read leniently: sign and leading digits; 0 without the option or digits.
  int LogLevel() const;

 private:
  bool help_ = false;
  std::map<std::string, std::string> values_;
};

}  // namespace rabbit
