#pragma once
// A card of the expenses and income journal ("Balans.QXB"): written by the ledger module, read by
// the host's main window for the balance. All texts are Windows-1251.

#include "schema/CommonFields.h"

namespace qx::schema::ledger {

using namespace qx::literals;
using qx::schema::kFieldCode;  // "К": the card's code
using qx::schema::kFieldName;  // "НАЗ": name of the expense or income, required

inline constexpr const char* kFieldKind = qx::schema::kFieldNU;  // "КОД": kKind*
inline constexpr const char* kFieldSum = "СУМ"_cp;               // decimal point, two decimals
inline constexpr const char* kFieldPrice = "ЦЕН"_cp;             // income in kind only; digits
inline constexpr const char* kFieldQuantity = "КОЛ"_cp;          // income in kind only; digits
inline constexpr const char* kFieldDate = "ДДР"_cp;              // DD.MM.YYYY

inline constexpr const char* kKindExpense = "0";
inline constexpr const char* kKindIncome = "1";        // in money
inline constexpr const char* kKindIncomeInKind = "2";  // for own use

}  // namespace qx::schema::ledger
