#include "session/formatting.h"

#include <gtest/gtest.h>

#include "corecalls.h"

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
      {"%99d", 5,
       "                                                                                                  5"},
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
  const Case cases[] = {{"12", 12},   {"  -7", -7}, {"+3", 3}, {"12abc", 12}, {"ff0", 0},
                        {"0012", 12}, {"", 0},      {"-", 0},  {"abc", 0},    {"4294967297", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInt(c.text), c.expected);
  }
}

TEST(ParseInt32, takesOnlyAWholeSigned32BitNumberInItsBase) {
  struct Case {
    const char* text;
    int base;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"12", 10, 12},
      {"0012", 10, 12},
      {"-7", 10, -7},
      {"+3", 10, 3},
      {"  42\t", 10, 42},
      {"2147483647", 10, INT32_MAX},
      {"-2147483648", 10, INT32_MIN},
      {"2147483648", 10, std::nullopt},
      {"-2147483649", 10, std::nullopt},
      {"99999999999", 10, std::nullopt},
      {"99999999999999999999999999", 10, std::nullopt},
      {"4294967297", 10, std::nullopt},
      {"abc", 10, std::nullopt},
      {"12abc", 10, std::nullopt},
      {"ff", 10, std::nullopt},
      {"0x1F", 10, std::nullopt},
      {"1 2", 10, std::nullopt},
      {"1.5", 10, std::nullopt},
      {"", 10, std::nullopt},
      {"   ", 10, std::nullopt},
      {"-", 10, std::nullopt},
      {"+-1", 10, std::nullopt},
      {"ff", 16, 255},
      {"FF", 16, 255},
      {"0x1f", 16, 31},
      {"0X1F", 16, 31},
      {"-0x10", 16, -16},
      {"7FFFFFFF", 16, INT32_MAX},
      {"-80000000", 16, INT32_MIN},
      {"80000000", 16, std::nullopt},
      {"0x", 16, std::nullopt},
      {"fg", 16, std::nullopt},
      {"17", 8, 15},
      {"8", 8, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in base " + std::to_string(c.base));
    EXPECT_EQ(ParseInt32(c.text, c.base), c.expected);
  }
}

TEST(ParseArgumentNumber, takesDecimalOrHexExactlyAsWritten) {
  struct Case {
    const char* text;
    std::optional<int64_t> expected;
  };
  const Case cases[] = {
      {"5", 5},
      {"-5", -5},
      {"0", 0},
      {"08", 8},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-0x10", -16},
      {"2147483648", 2147483648},
      {"0xFFFFFFFF", 4294967295},
      {"99999999999999999999", int64_t{1} << 33},
      {"-99999999999", -(int64_t{1} << 33)},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"\t5", std::nullopt},
      {"+5", std::nullopt},
      {"--5", std::nullopt},
      {"- 5", std::nullopt},
      {"0x", std::nullopt},
      {"0x+5", std::nullopt},
      {"x5", std::nullopt},
      {"1F", std::nullopt},
      {"5.0", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseArgumentNumber(c.text), c.expected);
  }
}

TEST(ReadShownInt, readsBackWhatTheIntegerFormatShows) {
  struct Case {
    const char* format;
    const char* text;
    int32_t minimum;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"%d", "42", INT32_MIN, 42},
      {"%d", "abc", INT32_MIN, std::nullopt},
      {"%d", "ff0", INT32_MIN, std::nullopt},
      {"%04d", "0012", INT32_MIN, 12},
      {"%x", "ff0", INT32_MIN, 0xff0},
      {"%x", "ffffffff", INT32_MIN, -1},
      {"%X", "80000000", INT32_MIN, INT32_MIN},
      {"%x", "100000000", INT32_MIN, std::nullopt},
      {"%x", "-5", INT32_MIN, -5},
      {"%x", "12", INT32_MIN, 0x12},
      {"0x%08X", "0x0000001F", INT32_MIN, 31},
      {"0x%08X", "1F", INT32_MIN, 31},
      {"%#o", "010", INT32_MIN, 8},
      {"%o", "9", INT32_MIN, std::nullopt},
      {"%u", "4294967295", INT32_MIN, -1},
      {"%d", "4294967295", INT32_MIN, std::nullopt},
      {"Lvl %+d%%", "Lvl +3%", INT32_MIN, 3},
      {"Lvl %+d%%", "-4", INT32_MIN, -4},
      {"plain", "5", INT32_MIN, 5},
      {"plain", "ff", INT32_MIN, std::nullopt},
      {"%d", "1", 1, 1},
      {"%d", "0", 1, std::nullopt},
      {"%d", "-5", 1, std::nullopt},
      {"%x", "ffffffff", 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " reading " + c.text);
    EXPECT_EQ(ReadShownInt(c.format, c.text, c.minimum), c.expected);
  }
}

TEST(ReadShownInt, readsEveryValueBackFromItsOwnText) {
  for (const char* format : {"%d", "%x", "%X", "%o", "%u", "%+05d", "0x%08X", "[%d]"})
    for (int32_t value : {0, 1, -1, 255, INT32_MAX, INT32_MIN}) {
      SCOPED_TRACE(std::string(format) + " " + std::to_string(value));
      EXPECT_EQ(ReadShownInt(format, FormatInt(format, value)), value);
    }
}

TEST(ShownIntRange, namesTheBaseAndTheBounds) {
  EXPECT_EQ(ShownIntRange("%d"), "a whole number from -2147483648 to 2147483647");
  EXPECT_EQ(ShownIntRange("%04d", 1), "a whole number from 1 to 2147483647");
  EXPECT_EQ(ShownIntRange("%x"),
            "a hexadecimal number from -80000000 to 7FFFFFFF, or 80000000 to FFFFFFFF for the negative ones as shown");
  EXPECT_EQ(ShownIntRange("%X", 1), "a hexadecimal number from 1 to 7FFFFFFF");
  EXPECT_EQ(IntFormatBase("%x"), 16);
  EXPECT_EQ(IntFormatBase("%o"), 8);
  EXPECT_EQ(IntFormatBase("%s"), 10);
}

TEST(IntFormatExample, saysWhatTheFormatMeans) {
  EXPECT_EQ(IntFormatExample("%d", 123), "decimal: 123");
  EXPECT_EQ(IntFormatExample("%X", 123), "hexadecimal: 7B");
  EXPECT_EQ(IntFormatExample("%08x", 48879), "hexadecimal: 0000beef");
  EXPECT_EQ(IntFormatExample("%o", 123), "octal: 173");
  EXPECT_EQ(IntFormatExample("%s", 123), "decimal: 123 (not a format: %d is used)");
}

}  // namespace
}  // namespace tarnel
