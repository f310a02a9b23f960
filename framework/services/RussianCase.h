#pragma once
// Upper-casing and case-insensitive comparison of Windows-1251 text by a table of our own,
// so that results do not depend on the machine's locale.

#include <string>
#include <string_view>

namespace qx {

char UpperChar(char ch);
std::string UpperText(std::string_view text);
// Compares after upper-casing both texts, byte by byte as unsigned: negative, 0 or positive.
int CompareTextNoCase(std::string_view a, std::string_view b);
bool SameTextNoCase(std::string_view a, std::string_view b);

}  // namespace qx
