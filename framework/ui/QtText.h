#pragma once
// The one crossing between the program's Windows-1251 text and Qt's strings.

#include <QString>
#include <string>

namespace qx {

QString ToQString(const std::string& cp1251);
// Characters that Windows-1251 lacks become '?'.
std::string FromQString(const QString& text);

}  // namespace qx
