#pragma once
// A catalog entry: one layout for the events catalog ("Sob.QXB") and the vaccinations catalog
// ("Vacsina.QXB"), written by the catalogs module. Rabbit cards copy an event's code, name and
// value kind into their event rows, report definitions its code and name. All texts are
// Windows-1251.

#include <array>

#include "schema/CommonFields.h"

namespace qx::schema::catalog {

using namespace qx::literals;
using qx::schema::kFieldCode;       // "К": the entry's code, which other card files store
using qx::schema::kFieldName;       // "НАЗ": the entry's name, required
using qx::schema::kFieldProtected;  // "СПОТЧ": kYes when the entry may not be changed
using qx::schema::kNo;
using qx::schema::kYes;

inline constexpr const char* kFieldKind = "ПРМ"_cp;  // an event's value kind, always written

// Value kinds: no value, a number, the card code of a male chosen from the rabbit list.
inline constexpr const char* kKindNone = "0";
inline constexpr const char* kKindNumber = "1";
inline constexpr const char* kKindRabbit = "2";

// Reserved event codes, which the cages module and the reports give a meaning.
inline constexpr const char* kEventBirth = "!0";         // kits were born
inline constexpr const char* kEventLitterClosed = "!1";  // kits can no longer be registered
inline constexpr const char* kEventMating = "!2";        // its value is the male's code
inline constexpr const char* kEventControlMating = "!9";

// The reserved events the catalogs module writes when it creates the events catalog.
struct TReservedEvent {
  const char* code;
  const char* name;
  const char* kind;
};
inline constexpr std::array<TReservedEvent, 4> kReservedEvents = {{
    {kEventBirth, "Окрол"_cp, kKindNone},
    {kEventLitterClosed, "Отсадка"_cp, kKindNone},
    {kEventMating, "Случка"_cp, kKindRabbit},
    {kEventControlMating, "Контрольная случка"_cp, kKindNone},
}};

}  // namespace qx::schema::catalog
