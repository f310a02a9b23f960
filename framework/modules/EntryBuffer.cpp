#include "modules/EntryBuffer.h"

#include <algorithm>
#include <cstring>

namespace qx {
namespace {

std::size_t Capacity(const int32_t* length) {
  return static_cast<std::size_t>(std::max(*length, 0));
}

}  // namespace

std::string BufferValue(const char* buffer, const int32_t* length) {
  return std::string(buffer, ::strnlen(buffer, Capacity(length)));
}

void SetBufferValue(const std::string& value, char* buffer, int32_t* length) {
  const std::size_t size = std::min(value.size(), Capacity(length));
  std::memcpy(buffer, value.data(), size);
  buffer[size] = '\0';
  *length = static_cast<int32_t>(size);
}

}  // namespace qx
