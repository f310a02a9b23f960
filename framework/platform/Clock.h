#pragma once
// The one source of the current local date and time. Stamps and log lines read it; tests
// replace it to get fixed, repeatable times.

#include <functional>

namespace qx {

struct LocalDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

LocalDateTime NowLocal();

// Installs a replacement clock; an empty function restores the system clock.
void SetClockForTests(std::function<LocalDateTime()> clock);

}  // namespace qx
