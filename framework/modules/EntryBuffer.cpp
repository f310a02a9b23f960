/*
 * Reads and writes the caller's output buffers of the module contract. Both functions first check
 * the buffer with UsableBuffer and do nothing when it fails.
 */
#include "modules/EntryBuffer.h"

#include <algorithm>
#include <cstring>

namespace qx {
namespace {

// A negative capacity leaves no room even for the closing NUL.
bool UsableBuffer(const char* buffer, const int32_t* length) {
  return buffer != nullptr && length != nullptr && *length >= 0;
}

}  // namespace

std::string BufferValue(const char* buffer, const int32_t* length) {
  if (!UsableBuffer(buffer, length)) return {};
  // strnlen stops at the capacity, so a buffer with no NUL within its capacity is read up to the
  // capacity only.
  return std::string(buffer, ::strnlen(buffer, static_cast<std::size_t>(*length)));
}

void SetBufferValue(const std::string& value, char* buffer, int32_t* length) {
  if (!UsableBuffer(buffer, length)) return;
  // Example: capacity 8 and a 10-byte value copy 8 bytes, put the NUL at buffer[8] (the extra
  // byte) and set *length to 8.
  const std::size_t size = std::min(value.size(), static_cast<std::size_t>(*length));
  std::memcpy(buffer, value.data(), size);
  buffer[size] = '\0';
  *length = static_cast<int32_t>(size);
}

}  // namespace qx
