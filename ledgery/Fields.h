#pragma once
// The field codes of a card of the expenses and income journal ("Balans.QXB"). All texts are
// Windows-1251.

#include "modules/TQXModuleLibrary.h"

namespace ledgery {

using namespace qx::literals;
using qx::kFieldCode;  // "К", the card's code

// "КОД": "0" expense, "1" income in money, "2" income in kind, for own use.
inline constexpr const char* kFieldKind = qx::kFieldNU;
inline constexpr const char* kFieldName = qx::kFieldName;  // "НАЗ", required
inline constexpr const char* kFieldSum = "СУМ"_cp;         // decimal point, two decimals
inline constexpr const char* kFieldPrice = "ЦЕН"_cp;       // income in kind only
inline constexpr const char* kFieldQuantity = "КОЛ"_cp;    // income in kind only
inline constexpr const char* kFieldDate = "ДДР"_cp;        // DD.MM.YYYY

}  // namespace ledgery
