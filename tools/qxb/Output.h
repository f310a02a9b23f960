#pragma once
// What qxb prints: errors on standard error, texts of the file in UTF-8, JSON strings.

#include <string>
#include <string_view>

namespace qx::qxb {

// Prints "qxb: " + message (UTF-8) to standard error.
void Note(const std::string& message);
// Note, then the status, so that a command can end with `return Fail(...)`.
int Fail(const std::string& message, int status);
// Windows-1251 text of the file for a terminal: UTF-8, with control characters written as
// \r, \n, \t or \xNN so that one value stays on one line.
std::string Shown(std::string_view cp1251);
// A JSON string literal, quotes included, of Windows-1251 or of UTF-8 text.
std::string JsonString(std::string_view cp1251);
std::string JsonUtf8String(std::string_view utf8);

}  // namespace qx::qxb
