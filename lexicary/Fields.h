#pragma once
// The field codes of a catalog entry, one layout for both catalogs ("Sob.QXB", the events, and
// "Vacsina.QXB", the vaccinations), the values they take, and the codes of the reserved
// events that other parts give a meaning. All texts are Windows-1251.

#include "modules/TQXModuleLibrary.h"

namespace lexicary {

using namespace qx::literals;
using qx::kFieldCode;  // "К", the entry's code, which other card files store

inline constexpr const char* kFieldName = qx::kFieldName;   // "НАЗ", required
inline constexpr const char* kFieldKind = qx::kFieldKind;   // "ПРМ", an event's value kind
inline constexpr const char* kFieldProtected = "СПОТЧ"_cp;  // kYes: may not be changed

// The values of a truth field (the protection mark here, and in report definitions).
inline constexpr const char* kYes = "T";
inline constexpr const char* kNo = "F";

// Value kinds: no value, a number, the card code of a male chosen from the rabbit list.
inline constexpr const char* kKindNone = "0";
inline constexpr const char* kKindNumber = "1";
inline constexpr const char* kKindRabbit = "2";

// Reserved event codes.
inline constexpr const char* kEventBirth = "!0";         // kits were born
inline constexpr const char* kEventLitterClosed = "!1";  // kits can no longer be registered
inline constexpr const char* kEventMating = "!2";        // its value is the male's code
inline constexpr const char* kEventControlMating = "!9";

}  // namespace lexicary
