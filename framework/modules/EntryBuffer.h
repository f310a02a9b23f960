#pragma once
// The library side of an output buffer of the module contract: the caller passes capacity + 1
// bytes holding its current value and the capacity in *length; the answer goes back cut to the
// capacity and NUL-terminated, with *length set to the bytes written.

#include <cstdint>
#include <string>

namespace qx {

// The value the caller passed: the text up to its NUL, never more than the capacity.
std::string BufferValue(const char* buffer, const int32_t* length);
// Writes value cut to the capacity and sets the length (a negative capacity counts as 0).
void SetBufferValue(const std::string& value, char* buffer, int32_t* length);

}  // namespace qx
