/*
 * Converts whole strings between UTF-8 and Windows-1251 at run time, using the header's decoder
 * and table.
 */
#include "platform/Cp1251.h"

namespace qx {

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // DecodeUtf8 advances i past one sequence. A malformed sequence gives 0xFFFFFFFF, which has no
    // byte and so becomes '?'.
    const int byte = detail::Cp1251ByteOf(detail::DecodeUtf8(utf8, i));
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (const char ch : cp1251) {
    const auto byte = static_cast<unsigned char>(ch);
    // Table values are below 0x10000, so each character takes at most three UTF-8 bytes.
    const char32_t cp = byte < 0x80 ? byte : detail::kCp1251High[byte - 0x80];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace qx
