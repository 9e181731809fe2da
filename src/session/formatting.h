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

// A signed 32-bit integer written in `base` (10, 16 or 8): blanks around it,
// an optional sign, "0x" or "0X" allowed in base 16, then digits only.
// nullopt for anything else, for no digits and for values outside
// -2147483648 .. 2147483647.
std::optional<int32_t> ParseInt32(std::string_view text, int base = 10);

// A number as a command's argument gives it: decimal digits, or hexadecimal
// digits after "0x" or "0X", with an optional "-" before them, and nothing
// else (no blanks, no "+"). ParseInt32 and ReadShownInt read the digits the
// same way; a box only trims blanks and takes a "+". nullopt for any other
// text. A number beyond 2^33 in size reads as 2^33 (or its negative), outside
// every range a caller takes, so that "outside the range" and "not a number"
// stay apart.
std::optional<int64_t> ParseArgumentNumber(std::string_view text);

// The base `format` shows integers in: 16 for x and X, 8 for o, else 10.
int IntFormatBase(std::string_view format);

// The value of a box that shows integers through `format`: ParseInt32 in the
// format's base, at least `minimum`. Whatever the format shows is read back
// as the value shown: the literal text around the number may stay, and the
// unsigned conversions (u, x, X, o) also take the unsigned number they show
// for a negative value ("ffffffff" with "%x" is -1).
std::optional<int32_t> ReadShownInt(std::string_view format, std::string_view text, int32_t minimum = INT32_MIN);

// What ReadShownInt accepts, for a box's tooltip: "a whole number from 1 to
// 2147483647", "a hexadecimal number from -80000000 to 7FFFFFFF, or 80000000
// to FFFFFFFF for the negative ones as shown".
std::string ShownIntRange(std::string_view format, int32_t minimum = INT32_MIN);

// What a format means, shown with `value`: "decimal: 123",
// "hexadecimal: 7B", "octal: 173"; a text that is no integer format
// counts as %d: "decimal: 123 (not a format: %d is used)".
std::string IntFormatExample(std::string_view format, int32_t value);

}  // namespace tarnel
