/*
 * Reads the current local time from the system clock, or from a function installed for tests while
 * one is set.
 */
#include "platform/Clock.h"

#include <ctime>
#include <sys/time.h>

namespace qx {
namespace {

std::function<LocalDateTime()>& ClockOverride() {
  static std::function<LocalDateTime()> clock;
  return clock;
}

LocalDateTime SystemNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  tm parts{};
  localtime_r(&tv.tv_sec, &parts);
  // tm counts years from 1900 and months from 0, hence the corrections; milliseconds come from the
  // microseconds.
  return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min,         parts.tm_sec,     static_cast<int>(tv.tv_usec / 1000)};
}

}  // namespace

LocalDateTime NowLocal() {
  const auto& clock = ClockOverride();
  return clock ? clock() : SystemNow();
}

void SetClockForTests(std::function<LocalDateTime()> clock) { ClockOverride() = std::move(clock); }

}  // namespace qx
