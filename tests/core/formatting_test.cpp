#include "session/formatting.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(FormatInt, appliesOnlyPatternsWithExactlyOneIntegerConversion) {
  struct Case {
    const char* format;
    int32_t value;
    const char* expected;
  };
  const Case cases[] = {
      {"%d", -42, "-42"},
      {"%04d", 7, "0007"},
      {"%x", 255, "ff"},
      {"%X", 255, "FF"},
      {"%#o", 8, "010"},
      {"%u", -1, "4294967295"},
      {"Lvl %+d%%", 3, "Lvl +3%"},
      {"%s", 5, "5"},
      {"%d %d", 5, "5"},
      {"%n", 5, "5"},
      {"plain", 5, "5"},
      {"%", 5, "5"},
      {"%ld", 5, "5"},
      {"%999999d", 5, "5"},
      {"%99d", 5, "                                                                                                  5"},
      {"", 5, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FormatInt(c.format, c.value), c.expected);
  }
}

TEST(ParseInt, readsLeadingDecimalDigitsOnly) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {{"12", 12},  {"  -7", -7}, {"+3", 3},      {"12abc", 12}, {"ff0", 0},
                        {"0012", 12}, {"", 0},      {"-", 0},       {"abc", 0},    {"4294967297", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInt(c.text), c.expected);
  }
}

}  // namespace
}  // namespace tarnel
