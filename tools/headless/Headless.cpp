/*
 * Reports each message without a screen on standard error as "program: text", converted from
 * CP1251 to UTF-8; a question is printed on one line and gets the negative answer for its kind,
 * and an info window prints only its caption.
 */
#include "headless/Headless.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/Cp1251.h"

namespace qx::headless {

void PrintFailure(const char* program, const std::string& message) {
  std::cerr << program << ": " << message << "\n";
}

int TNoAnswers::Ask(const MessageRequest& request) {
  asked = true;
  std::string text = Cp1251ToUtf8(request.caption + ": " + request.text);
  for (char& ch : text) {
    if (ch == '\r' || ch == '\n') ch = ' ';
  }
  PrintFailure(program_, text);
  return NegativeAnswer(request.kind);
}

void TNoAnswers::ShowInfo(const std::string& caption, const std::string& /*closeText*/,
                          const std::vector<std::string>& /*lines*/) {
  PrintFailure(program_, Cp1251ToUtf8(caption));
}

// Two folders above the running executable, then Rabbit/Data with a trailing slash, in CP1251;
// empty when /proc/self/exe cannot be read.
std::string DefaultDataFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return Utf8ToCp1251((program.parent_path().parent_path() / "Rabbit" / "Data").string() + "/");
}

}  // namespace qx::headless
