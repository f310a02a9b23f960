#include "Output.h"

#include <cstdio>
#include <iostream>

#include "platform/Cp1251.h"

namespace qx::qxb {
namespace {

// The escape of a character that cannot stand as it is (a control character below 0x20 or DEL,
// the backslash, and in JSON the double quote); empty for any other.
std::string Escape(unsigned char ch, bool json) {
  switch (ch) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\\':
      return "\\\\";
    case '"':
      return json ? "\\\"" : "";
    default:
      break;
  }
  if (ch >= 0x20 && ch != 0x7F) return {};
  char code[8];
  std::snprintf(code, sizeof code, json ? "\\u%04x" : "\\x%02x", ch);
  return code;
}

// UTF-8 text with its control characters escaped (bytes of multi-byte characters are above
// 0x7F and pass as they are).
std::string Escaped(std::string_view utf8, bool json) {
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    const std::string escape = Escape(static_cast<unsigned char>(ch), json);
    if (escape.empty()) {
      out += ch;
    } else {
      out += escape;
    }
  }
  return out;
}

}  // namespace

void Note(const std::string& message) {
  std::cerr << "qxb: " << message << "\n";
}

int Fail(const std::string& message, int status) {
  Note(message);
  return status;
}

std::string Shown(std::string_view cp1251) {
  return Escaped(Cp1251ToUtf8(cp1251), false);
}

std::string JsonString(std::string_view cp1251) {
  return JsonUtf8String(Cp1251ToUtf8(cp1251));
}

std::string JsonUtf8String(std::string_view utf8) {
  // Appended, not "\"" + text: g++ 12 at -O3 takes that insert at the front for an overlapping
  // memcpy (-Wrestrict, a false positive).
  return std::string("\"").append(Escaped(utf8, true)).append("\"");
}

}  // namespace qx::qxb
