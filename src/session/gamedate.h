#pragma once
// The game's calendar: time counts in tenths of a second (ticks) from
// 5 December 2161, 00:00:00.0, with 365-day years and no leap years. The year
// is held as an index: 0 is 2161.
#include <cstdint>
#include <string>

namespace tarnel {

inline constexpr int kFirstYear = 2161;
inline constexpr int kYearCount = 15;  // the year list: 2161 to 2175
inline constexpr uint32_t kTicksPerDay = 864000;

struct GameDate {
  int yearIndex = 0;
  int month = 11;  // 0 January .. 11 December
  int day = 5;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int tick = 0;

  bool operator==(const GameDate&) const = default;
};

GameDate TicksToDate(uint32_t ticks);

// Ticks of a date; a year index of 0 or less (2161, or none chosen) counts
// days from 5 December whatever the month. Wraps around in 32 bits.
uint32_t DateToTicks(const GameDate& date);

int MonthLength(int month);

// "10.04.2162 12:00:00.0": day, month, year, time, as tarnel-cli and the
// backup list show a game time.
std::string DateText(uint32_t ticks);

}  // namespace tarnel
