#include "session/gamedate.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

GameDate Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int tick = 0) {
  return GameDate{year, month, day, hour, minute, second, tick};
}

TEST(GameDate, ticksBecomeTheGamesCalendar) {
  struct Case {
    const char* name;
    uint32_t ticks;
    GameDate date;
  };
  const Case cases[] = {
      {"start", 0, Date(0, 11, 5)},
      {"lastTickOfTheFirstDay", 864000 - 1, Date(0, 11, 5, 23, 59, 59, 9)},
      {"lastDayOf2161", 26 * 864000, Date(0, 11, 31)},
      {"newYear2162", 27 * 864000, Date(1, 0, 1)},
      {"tenthOfApril2162Noon", 126 * 864000 + 432000, Date(1, 3, 10, 12)},
      {"firstOfMarch2163", 451 * 864000, Date(2, 2, 1)},
      {"signedOverflowPoint", 2147483648u, Date(7, 8, 26, 12, 19, 24, 8)},
      {"lastTick", 0xFFFFFFFFu, Date(14, 6, 19, 0, 38, 49, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TicksToDate(c.ticks), c.date);
    EXPECT_EQ(DateToTicks(c.date), c.ticks);
  }
}

TEST(GameDate, everyDayOfTheRangeConvertsBackToItself) {
  for (uint32_t day = 0; day <= 0xFFFFFFFFu / kTicksPerDay; ++day) {
    const uint32_t ticks = day * kTicksPerDay + 123456;
    ASSERT_EQ(DateToTicks(TicksToDate(ticks)), ticks) << day;
  }
}

TEST(GameDate, oddDatesAreNormalisedOrWrapped) {
  // 2161 counts days from 5 December whatever the month.
  EXPECT_EQ(TicksToDate(DateToTicks(Date(0, 2, 10))), Date(0, 11, 10));
  // 31 February 2162 is 3 March.
  EXPECT_EQ(TicksToDate(DateToTicks(Date(1, 1, 31))), Date(1, 2, 3));
  // Before the 5th in 2161 the count wraps around into 2175.
  EXPECT_EQ(TicksToDate(DateToTicks(Date(0, 11, 1))), Date(14, 6, 15, 0, 38, 49, 6));
  // No year chosen counts as the first year.
  EXPECT_EQ(DateToTicks(Date(-1, 5, 7)), DateToTicks(Date(0, 11, 7)));
  // A year beyond 2175 wraps around to the first years.
  EXPECT_LT(TicksToDate(DateToTicks(Date(20, 0, 1))).yearIndex, 15);
}

}  // namespace
}  // namespace tarnel
