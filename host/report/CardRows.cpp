/*
 * Appends each code followed by a zero byte, e.g. {"a","b"} gives "a\0b\0".
 */
#include "report/CardRows.h"

namespace rabbit {

std::string ColumnList(std::span<const char* const> codes) {
  std::string list;
  for (const char* code : codes) list.append(code).push_back('\0');
  return list;
}

}  // namespace rabbit
