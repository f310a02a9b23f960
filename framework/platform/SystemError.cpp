#include "platform/SystemError.h"

#include <string.h>

#include "platform/Cp1251.h"

namespace qx {

std::string SystemErrorText(int code) {
  if (code == 0) return {};
  char buffer[256];
  // The GNU strerror_r answers the text, in the buffer or in a static string of its own.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return Utf8ToCp1251(text);
}

}  // namespace qx
