#pragma once
// Texts, prompts and the trace shared by the parts of the database access class.

#include <string>
#include <string_view>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "storage/QXRetry.h"

namespace qx::qxbase {

inline constexpr int kLogLevel = 20;
inline constexpr const char* kCaption = "QXBase - Сообщение"_cp;
// A block's data could not be read.
inline constexpr const char* kReadDataFailed = "\rОшибка чтения данных записи!\r"_cp;

// A view: a fixed text costs nothing while the trace is off; a built one is built only when
// LogActive says the line would be written.
inline void Trace(std::string_view text) {
  if (LogActive(kLogLevel)) LogWrite(kLogLevel, "QXBase: " + std::string(text));
}

// The plain retry question: the failure, the file, and a closing line break.
inline RetryPrompt PlainPrompt(const char* failure, const std::string& file) {
  return {kCaption, failure + file + "\r", 0};
}

}  // namespace qx::qxbase
