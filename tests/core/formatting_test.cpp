/*
 * Checks both directions between a 32-bit integer and its text under a printf-style format: how a
 * value is shown and described, and how typed text is read back. Most tests run a table of rows
 * through one shared set of EXPECT lines, so SCOPED_TRACE puts the row's input into the failure
 * message. A round trip feeds the text of FormatInt into ReadTypedNumber, so a change to how one
 * of them treats a format has to be matched in the other.
 */
#include "session/formatting.h"

#include <gtest/gtest.h>

#include "corecalls.h"

namespace tarnel {
namespace {

// A pattern that can't be used is replaced as a whole by plain decimal, so "plain" with 5 gives
// "5" and its own text is lost. "%%" is literal text and doesn't count as a conversion, which is
// why "Lvl %+d%%" with 3 still gives "Lvl +3%". The width is bounded too: %99d pads as asked,
// while %999999d falls back to "5".
TEST(FormatInt, appliesOnlyPatternsWithExactlyOneIntegerConversion) {
  struct Case {
    const char* format;
    int32_t value;
    const char* expected;
  };
  // In printf, %s and %n take pointers and %ld takes a long, so passing them an int32_t would be
  // undefined behaviour; their rows demand the decimal fallback instead. Unsigned conversions show
  // the 32 bits as they stand, so -1 under %u becomes 4294967295.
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

// Leading blanks and one sign are taken, then digits up to the first other character, so "12abc"
// gives 12. Without digits the answer is 0, which can't be told from a typed 0. Too large a number
// keeps its low 32 bits: 4294967297 is 2^32 + 1 and gives 1.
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

constexpr TypedIn kBox = TypedIn::Box;
constexpr TypedIn kArgument = TypedIn::Argument;
using Kind = TypedNumber::Kind;

// Every way typed text is read: a box through the integer format (blanks
// and "+" taken, the format's own text may stay, unsigned conversions read
// back what they show), a command's argument (what the format shows
// exactly, else decimal or 0x hex and nothing around it), the minimum, and
// what counts as empty, partial, no number or out of range.
TEST(ReadTypedNumber, readsTypedTextThroughTheIntegerFormat) {
  // The number is 64 bits wide because an OutOfRange row needs values an int32_t can't hold, such
  // as 2147483648. Rows of the kinds Empty, Partial and NotANumber carry a 0 there that is not
  // compared.
  struct Case {
    const char* format;
    TypedIn where;
    const char* text;
    // INT32_MIN sets no limit beyond that of the type itself.
    int32_t minimum;
    Kind kind;
    int64_t number;  // the value of a Number, what an OutOfRange number says as written
  };
  // What was written is kept exactly a little past 32 bits, as with 4294967297, but stops at 2^33
  // either way, so 99999999999 reports 8589934592. In a %x box, 80000000 to ffffffff stand for the
  // negative values: ffffffff is 4294967295 - 2^32 = -1, yet with a minimum of 1 it is out of
  // range and reported as 4294967295. For an argument, %x takes "10" as 16 because 16 is shown
  // just so, but refuses "1F": 31 is shown as "1f", and "1F" is neither decimal nor 0x hex.
  const Case cases[] = {
      // A box in decimal: a whole signed 32-bit number, blanks and a sign.
      {"%d", kBox, "12", INT32_MIN, Kind::Number, 12},
      {"%d", kBox, "0012", INT32_MIN, Kind::Number, 12},
      {"%d", kBox, "-7", INT32_MIN, Kind::Number, -7},
      {"%d", kBox, "+3", INT32_MIN, Kind::Number, 3},
      {"%d", kBox, "  42\t", INT32_MIN, Kind::Number, 42},
      {"%d", kBox, "2147483647", INT32_MIN, Kind::Number, INT32_MAX},
      {"%d", kBox, "-2147483648", INT32_MIN, Kind::Number, INT32_MIN},
      {"%d", kBox, "2147483648", INT32_MIN, Kind::OutOfRange, 2147483648},
      {"%d", kBox, "-2147483649", INT32_MIN, Kind::OutOfRange, -2147483649},
      {"%d", kBox, "99999999999", INT32_MIN, Kind::OutOfRange, int64_t{1} << 33},
      {"%d", kBox, "99999999999999999999999999", INT32_MIN, Kind::OutOfRange, int64_t{1} << 33},
      {"%d", kBox, "4294967297", INT32_MIN, Kind::OutOfRange, 4294967297},
      {"%d", kBox, "4294967295", INT32_MIN, Kind::OutOfRange, 4294967295},
      {"%d", kBox, "abc", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "12abc", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "ff", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "ff0", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "0x1F", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "1 2", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "1.5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "+-1", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kBox, "", INT32_MIN, Kind::Empty, 0},
      {"%d", kBox, "   ", INT32_MIN, Kind::Partial, 0},
      {"%d", kBox, "-", INT32_MIN, Kind::Partial, 0},
      {"%d", kBox, "+", INT32_MIN, Kind::Partial, 0},
      // A box's minimum.
      {"%d", kBox, "1", 1, Kind::Number, 1},
      {"%d", kBox, "0", 1, Kind::OutOfRange, 0},
      {"%d", kBox, "-5", 1, Kind::OutOfRange, -5},
      {"%x", kBox, "ffffffff", 1, Kind::OutOfRange, 4294967295},
      // A box reads back what its format shows.
      {"%04d", kBox, "0012", INT32_MIN, Kind::Number, 12},
      {"%x", kBox, "ff", INT32_MIN, Kind::Number, 255},
      {"%x", kBox, "FF", INT32_MIN, Kind::Number, 255},
      {"%x", kBox, "ff0", INT32_MIN, Kind::Number, 0xff0},
      {"%x", kBox, "0x1f", INT32_MIN, Kind::Number, 31},
      {"%x", kBox, "0X1F", INT32_MIN, Kind::Number, 31},
      {"%x", kBox, "-0x10", INT32_MIN, Kind::Number, -16},
      {"%x", kBox, "7FFFFFFF", INT32_MIN, Kind::Number, INT32_MAX},
      {"%x", kBox, "-80000000", INT32_MIN, Kind::Number, INT32_MIN},
      {"%x", kBox, "-80000001", INT32_MIN, Kind::OutOfRange, -2147483649},
      {"%x", kBox, "ffffffff", INT32_MIN, Kind::Number, -1},
      {"%X", kBox, "80000000", INT32_MIN, Kind::Number, INT32_MIN},
      {"%x", kBox, "100000000", INT32_MIN, Kind::OutOfRange, 4294967296},
      {"%x", kBox, "-5", INT32_MIN, Kind::Number, -5},
      {"%x", kBox, "12", INT32_MIN, Kind::Number, 0x12},
      {"%x", kBox, "0x", INT32_MIN, Kind::Partial, 0},
      {"%x", kBox, "-0x", INT32_MIN, Kind::Partial, 0},
      {"%x", kBox, "fg", INT32_MIN, Kind::NotANumber, 0},
      {"0x%08X", kBox, "0x0000001F", INT32_MIN, Kind::Number, 31},
      {"0x%08X", kBox, "1F", INT32_MIN, Kind::Number, 31},
      {"%#o", kBox, "010", INT32_MIN, Kind::Number, 8},
      {"%o", kBox, "17", INT32_MIN, Kind::Number, 15},
      {"%o", kBox, "8", INT32_MIN, Kind::NotANumber, 0},
      {"%o", kBox, "9", INT32_MIN, Kind::NotANumber, 0},
      {"%u", kBox, "4294967295", INT32_MIN, Kind::Number, -1},
      {"Lvl %+d%%", kBox, "Lvl +3%", INT32_MIN, Kind::Number, 3},
      {"Lvl %+d%%", kBox, "-4", INT32_MIN, Kind::Number, -4},
      {"Lvl %+d%%", kBox, "Lvl ", INT32_MIN, Kind::Partial, 0},
      {"plain", kBox, "5", INT32_MIN, Kind::Number, 5},
      {"plain", kBox, "ff", INT32_MIN, Kind::NotANumber, 0},
      // An argument: decimal or 0x hex, exactly as written.
      {"%d", kArgument, "5", INT32_MIN, Kind::Number, 5},
      {"%d", kArgument, "-5", INT32_MIN, Kind::Number, -5},
      {"%d", kArgument, "0", INT32_MIN, Kind::Number, 0},
      {"%d", kArgument, "-0", INT32_MIN, Kind::Number, 0},
      {"%d", kArgument, "08", INT32_MIN, Kind::Number, 8},
      {"%d", kArgument, "0x1F", INT32_MIN, Kind::Number, 31},
      {"%d", kArgument, "0X1f", INT32_MIN, Kind::Number, 31},
      {"%d", kArgument, "-0x10", INT32_MIN, Kind::Number, -16},
      {"%d", kArgument, "2147483648", INT32_MIN, Kind::OutOfRange, 2147483648},
      {"%d", kArgument, "0xFFFFFFFF", INT32_MIN, Kind::OutOfRange, 4294967295},
      {"%d", kArgument, "99999999999999999999", INT32_MIN, Kind::OutOfRange, int64_t{1} << 33},
      {"%d", kArgument, "-99999999999", INT32_MIN, Kind::OutOfRange, -(int64_t{1} << 33)},
      {"%d", kArgument, " 5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "5 ", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "\t5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "+5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "--5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "- 5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "0x+5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "x5", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "1F", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "5.0", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "1e3", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "+", INT32_MIN, Kind::NotANumber, 0},
      {"%d", kArgument, "", INT32_MIN, Kind::Empty, 0},
      {"%d", kArgument, "-", INT32_MIN, Kind::Partial, 0},
      {"%d", kArgument, "0x", INT32_MIN, Kind::Partial, 0},
      // An argument as a listing through the format shows it.
      {"%x", kArgument, "10", INT32_MIN, Kind::Number, 16},
      {"%x", kArgument, "ffffffff", INT32_MIN, Kind::Number, -1},
      {"%x", kArgument, "0x10", INT32_MIN, Kind::Number, 16},
      {"%x", kArgument, "-5", INT32_MIN, Kind::Number, -5},
      {"%x", kArgument, "1F", INT32_MIN, Kind::NotANumber, 0},
      {"%+d", kArgument, "+5", INT32_MIN, Kind::Number, 5},
      {"%5d", kArgument, "    5", INT32_MIN, Kind::Number, 5},
      {"%5d", kArgument, " 5", INT32_MIN, Kind::NotANumber, 0},
  };
  for (const Case& c : cases) {
    // The same text recurs with another format, place or minimum and another result, so the trace
    // needs all four to point at one row.
    SCOPED_TRACE(std::string(c.format) + (c.where == kBox ? " box reading \"" : " argument \"") + c.text +
                 "\", at least " + std::to_string(c.minimum));
    const TypedNumber typed = ReadTypedNumber(c.text, {.format = c.format, .where = c.where, .minimum = c.minimum});
    EXPECT_EQ(typed.kind, c.kind);
    // Which member is meaningful depends on the kind: value for a Number, written for an
    // OutOfRange. The other kinds are compared by kind alone.
    if (c.kind == Kind::Number) {
      EXPECT_EQ(typed.value, c.number);
    } else if (c.kind == Kind::OutOfRange) {
      EXPECT_EQ(typed.written, c.number);
    }
    // Only a Number may yield a value here; an OutOfRange must not, even though its written member
    // is filled.
    EXPECT_EQ(typed.number().has_value(), c.kind == Kind::Number);
  }
}

// Whatever FormatInt shows must be accepted in both places, including forms an argument refuses
// under plain %d. For example %+05d shows 1 as "+0001" and [%d] shows 255 as "[255]"; an argument
// takes these since they match the format's own text exactly.
TEST(ReadTypedNumber, readsEveryValueBackFromItsOwnText) {
  for (const char* format : {"%d", "%x", "%X", "%o", "%u", "%+05d", "0x%08X", "[%d]"})
    for (int32_t value : {0, 1, -1, 255, INT32_MAX, INT32_MIN})
      for (TypedIn where : {kBox, kArgument}) {
        SCOPED_TRACE(std::string(format) + " " + std::to_string(value));
        // An empty result equals no integer, so a refused text fails here just as a wrong value
        // does.
        EXPECT_EQ(ReadTypedNumber(FormatInt(format, value), {.format = format, .where = where}).number(), value);
      }
}

// This judges one character without its context, so it isn't the same rule as ReadTypedNumber. '9'
// begins a number under %o although "9" is then not read as one, and a blank doesn't begin one
// although a box skips blanks. 'x' is refused under %x because it can only follow a 0. The
// format's own leading text counts for '$' but not for the letter 'L'.
TEST(BeginsTypedNumber, takesTheFirstCharacterOfANumberInTheFormat) {
  struct Case {
    char c;
    const char* format;
    bool begins;
  };
  const Case cases[] = {
      {'5', "%d", true},  {'0', "%d", true},  {'-', "%d", true},   {'+', "%d", true},
      {'a', "%d", false}, {' ', "%d", false}, {'\t', "%d", false}, {'.', "%d", false},
      {'a', "%x", true},  {'F', "%X", true},  {'f', "%X", true},   {'g', "%x", false},
      {'x', "%x", false}, {'9', "%o", true},  {'$', "$%d", true},  {'L', "Lvl %d", false},
  };
  for (const Case& c : cases) {
    // The character is made a string first, because adding a char to a literal would move the
    // pointer instead of joining text.
    SCOPED_TRACE(std::string(1, c.c) + " in " + c.format);
    EXPECT_EQ(BeginsTypedNumber(c.c, c.format), c.begins);
  }
}

// Without a minimum the text gives the full signed range. Hexadecimal bounds are written in
// capitals even for %x, and the second range, 80000000 to FFFFFFFF, is named only while negative
// values are allowed; with a minimum of 1 it goes.
TEST(ShownIntRange, namesTheBaseAndTheBounds) {
  EXPECT_EQ(ShownIntRange("%d"), "a whole number from -2147483648 to 2147483647");
  EXPECT_EQ(ShownIntRange("%04d", 1), "a whole number from 1 to 2147483647");
  EXPECT_EQ(ShownIntRange("%x"),
            "a hexadecimal number from -80000000 to 7FFFFFFF, or 80000000 to FFFFFFFF for the negative ones as shown");
  EXPECT_EQ(ShownIntRange("%X", 1), "a hexadecimal number from 1 to 7FFFFFFF");
  EXPECT_EQ(IntFormatBase("%x"), 16);
  EXPECT_EQ(IntFormatBase("%o"), 8);
  // An unusable format counts as base 10, in step with the decimal fallback of FormatInt.
  EXPECT_EQ(IntFormatBase("%s"), 10);
}

// The base is named first, then the value follows as the format shows it: 123 is 7 * 16 + 11, so
// 7B, and 64 + 7 * 8 + 3, so 173 in octal. Padding stays visible, as in 0000beef.
TEST(IntFormatExample, saysWhatTheFormatMeans) {
  EXPECT_EQ(IntFormatExample("%d", 123), "decimal: 123");
  EXPECT_EQ(IntFormatExample("%X", 123), "hexadecimal: 7B");
  EXPECT_EQ(IntFormatExample("%08x", 48879), "hexadecimal: 0000beef");
  EXPECT_EQ(IntFormatExample("%o", 123), "octal: 173");
  // The fallback has to be announced, or the example would pass %s off as a working format.
  EXPECT_EQ(IntFormatExample("%s", 123), "decimal: 123 (not a format: %d is used)");
}

}  // namespace
}  // namespace tarnel
