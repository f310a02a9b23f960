#pragma once
// The library side of an output buffer of the module contract: the caller passes capacity + 1
// bytes holding its current value and the capacity in *length; the answer goes back cut to the
// capacity and NUL-terminated, with *length set to the bytes written. A buffer with a negative
// capacity (or without a buffer or a length) is neither read nor written.

#include <cstdint>
#include <string>

namespace qx {

// The value the caller passed: the text up to its NUL, never more than the capacity; empty for
// a buffer that cannot be used.
std::string BufferValue(const char* buffer, const int32_t* length);
// Writes value cut to the capacity and sets the length; a buffer that cannot be used is left
// as it is, its length too.
void SetBufferValue(const std::string& value, char* buffer, int32_t* length);

}  // namespace qx
