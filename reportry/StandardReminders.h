#pragma once
// The standard breeding reminders: ready report definitions over the reserved events, so that
// the reminder list becomes a doe's breeding calendar. Each is an ordinary definition (event
// rows with their day counts, excluding events) that the farmer may edit afterwards.

#include <array>

#include "schema/CatalogCard.h"
#include "storage/QXBUseIt.h"

namespace reportry {

struct TStandardReminder {
  // The report's name; the reminder list shows what follows its first word.
  const char* name;
  const char* event;  // the events catalog's code the days count from
  const char* days;
  const char* cancelledBy;  // a later event of this code cancels the reminder
};

using namespace qx::literals;
inline constexpr std::array<TStandardReminder, 4> kStandardReminders = {{
    {"Случка: проверка сукрольности"_cp, qx::schema::catalog::kEventMating, "14",
     qx::schema::catalog::kEventBirth},
    {"Случка: гнездовой ящик"_cp, qx::schema::catalog::kEventMating, "28",
     qx::schema::catalog::kEventBirth},
    {"Случка: ожидаемый окрол"_cp, qx::schema::catalog::kEventMating, "31",
     qx::schema::catalog::kEventBirth},
    {"Окрол: отсадка крольчат"_cp, qx::schema::catalog::kEventBirth, "45",
     qx::schema::catalog::kEventLitterClosed},
}};

// Adds to the use item's card file each standard reminder it lacks: one whose name no
// definition has, and whose event row (code and days) and excluding event no definition has as
// its only ones. The
// codes are taken and the cards added in one open period. Answers how many were added, or -1
// when the file could not be used (after the storage engine's message).
int AddStandardReminders(qx::TQXBUseIt& use);

}  // namespace reportry
