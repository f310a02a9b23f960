#pragma once
// The operating system's reason for a failed call, as Windows-1251 text for messages and the log.

#include <string>

namespace qx {

// The system's text for an error code (errno), "" for 0.
std::string SystemErrorText(int code);

}  // namespace qx
