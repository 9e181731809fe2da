/*
 * Converts between the game's tick count and a calendar date by walking month lengths in one
 * direction and summing them in the other.
 */
#include "session/gamedate.h"

#include <cstdio>

namespace tarnel {

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kDecemberDaysOf2161 = 27;  // the 5th to the 31st

}  // namespace

int MonthLength(int month) { return month >= 0 && month < 12 ? kMonthDays[month] : 0; }

GameDate TicksToDate(uint32_t ticks) {
  GameDate date;
  date.tick = static_cast<int>(ticks % 10);
  date.second = static_cast<int>(ticks / 10 % 60);
  date.minute = static_cast<int>(ticks / 600 % 60);
  date.hour = static_cast<int>(ticks / 36000 % 24);
  uint32_t days = ticks / kTicksPerDay;
  // The calendar starts on the 5th, so its first month has 27 days left: day counts 0 to 26 stay
  // in December 2161, and 27 becomes 1 January 2162.
  uint32_t rest = kDecemberDaysOf2161;
  while (days >= rest) {
    days -= rest;
    if (++date.month > 11) {
      date.month = 0;
      ++date.yearIndex;
    }
    rest = static_cast<uint32_t>(kMonthDays[date.month]);
    date.day = 1;
  }
  date.day += static_cast<int>(days);
  return date;
}

uint32_t DateToTicks(const GameDate& d) {
  // Unsigned arithmetic makes a result out of range wrap instead of being undefined.
  auto u = [](int v) { return static_cast<uint32_t>(v); };
  const uint32_t time = ((u(d.hour) * 60 + u(d.minute)) * 60 + u(d.second)) * 10 + u(d.tick);
  uint32_t days;
  if (d.yearIndex > 0) {
    uint32_t before = 0;
    for (int m = 0; m < d.month && m < 12; ++m) before += static_cast<uint32_t>(kMonthDays[m]);
    // 1 January 2162 gives 27 + 0 + 0 + 1 - 1 = 27 days, the same boundary TicksToDate uses.
    days = kDecemberDaysOf2161 + (u(d.yearIndex) - 1) * 365 + before + u(d.day) - 1;
  } else {
    days = u(d.day) - 5;
  }
  return days * kTicksPerDay + time;
}

std::string DateText(uint32_t ticks) {
  const GameDate d = TicksToDate(ticks);
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%d %02d:%02d:%02d.%d", d.day, d.month + 1, kFirstYear + d.yearIndex,
                d.hour, d.minute, d.second, d.tick);
  return text;
}

}  // namespace tarnel
