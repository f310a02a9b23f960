/*
 * Converts between the program's Windows-1251 strings and QString in both directions, passing
 * through UTF-8 each way.
 */
#include "ui/QtText.h"

#include "platform/Cp1251.h"

namespace qx {

QString ToQString(const std::string& cp1251) {
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) {
  return Utf8ToCp1251(text.toStdString());
}

}  // namespace qx
