#pragma once
// How the editor shows and reads integers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// True when `format` is literal text with exactly one integer conversion
// (d, i, u, x, X or o, with optional flags, width and precision; "%%" is
// literal text). Width and precision are kept below 100.
bool IsIntFormat(std::string_view format);

// `value` shown through `format` when it is an integer format, else
// through "%d". A user's format is never handed to printf unchecked.
std::string FormatInt(std::string_view format, int32_t value);

// The base `format` shows integers in: 16 for x and X, 8 for o, else 10.
int IntFormatBase(std::string_view format);

// Where a number is typed.
enum class TypedIn {
  // A box of the editor: blanks around the number and a "+" are taken, and
  // the format's own text before and after it may stay ("Lvl +3%" with
  // "Lvl %+d%%").
  Box,
  // A command's argument: exactly what the format shows for a value, or else
  // decimal digits, or hexadecimal ones after "0x" or "0X", with an optional
  // "-" before them; nothing else (no blanks, no "+").
  Argument,
};

// How typed text is read. A box reads its digits in the format's base
// ("0x" or "0X" may lead hexadecimal ones); what the format shows is read
// back as the value shown: the unsigned conversions (u, x, X, o) also take
// the unsigned number they show for a negative value ("ffffffff" with "%x"
// is -1). A value below `minimum` is out of range.
struct NumberReading {
  std::string_view format = "%d";
  TypedIn where = TypedIn::Box;
  int32_t minimum = INT32_MIN;
};

// What typed text says as a signed 32-bit number.
struct TypedNumber {
  enum class Kind {
    Number,      // `value` is the number
    Empty,       // no text at all
    Partial,     // the beginning of a number, no digit yet: "-", "+", "0x", "  "
    NotANumber,  // "abc", "12abc", "1 2", "5.0"
    OutOfRange,  // digits beyond -2147483648 .. 2147483647, or below the minimum
  };
  Kind kind = Kind::Empty;
  int32_t value = 0;
  // For Number and OutOfRange: the number as written, its sign applied. A
  // size beyond 2^33 counts as 2^33, outside every range a caller takes.
  int64_t written = 0;

  bool ok() const { return kind == Kind::Number; }
  std::optional<int32_t> number() const { return ok() ? std::optional<int32_t>(value) : std::nullopt; }
};

// The one way typed text becomes a number: the editor's boxes and line
// editors, the lists' orders and tarnel-cli's number arguments all read
// through it.
TypedNumber ReadTypedNumber(std::string_view text, const NumberReading& reading = {});

// Whether typing `c` into an empty box that reads `format` begins a number:
// ReadTypedNumber finds a number, or the beginning of one, in `c` alone (a
// digit of the format's base, a sign). A decimal digit always does, so that
// it is never taken for a search among names, even where the base refuses
// it afterwards; a blank never does.
bool BeginsTypedNumber(char c, std::string_view format);

// What a box reading `format` takes, for its tooltip: "a whole number from 1 to
// 2147483647", "a hexadecimal number from -80000000 to 7FFFFFFF, or 80000000
// to FFFFFFFF for the negative ones as shown".
std::string ShownIntRange(std::string_view format, int32_t minimum = INT32_MIN);

// What a format means, shown with `value`: "decimal: 123",
// "hexadecimal: 7B", "octal: 173"; a text that is no integer format
// counts as %d: "decimal: 123 (not a format: %d is used)".
std::string IntFormatExample(std::string_view format, int32_t value);

}  // namespace tarnel
