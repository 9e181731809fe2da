#include "session/formatting.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

namespace tarnel {

namespace {

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kIntConversions = "diuxXo";
constexpr size_t kMaxNumberDigits = 2;  // width and precision below 100

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits at `i`; false when it is longer than allowed.
bool SkipNumber(std::string_view format, size_t& i) {
  size_t start = i;
  while (i < format.size() && IsDigit(format[i])) ++i;
  // An empty run passes, since width and precision are optional. "%99d" has two digits and passes;
  // "%100d" has three and is refused.
  return i - start <= kMaxNumberDigits;
}

// At a '%' that is not "%%": the conversion's letter, or 0 when it is not a
// plain integer conversion. Leaves `i` after the conversion.
char ReadConversion(std::string_view format, size_t& i) {
  ++i;
  while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos) ++i;
  if (!SkipNumber(format, i)) return 0;
  // A point without digits passes too: printf reads "%.d" as precision 0.
  if (i < format.size() && format[i] == '.') {
    ++i;
    if (!SkipNumber(format, i)) return 0;
  }
  if (i >= format.size() || kIntConversions.find(format[i]) == std::string_view::npos) return 0;
  // Reads the letter first and then steps past it, so the caller's loop goes on with the text
  // after the conversion.
  return format[i++];
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than any base used here, so the caller's test against the base refuses the character.
  return 36;
}

// An integer format taken apart: the literal text before and after its one
// conversion, "%%" read as "%". A format FormatInt does not apply is "%d".
struct IntPattern {
  std::string before;
  char conversion = 'd';
  std::string after;
};

// Splits "HP %%%d!" into "HP %", the conversion d and "!".
IntPattern SplitIntFormat(std::string_view format) {
  IntPattern pattern;
  if (!IsIntFormat(format)) return pattern;
  std::string* literal = &pattern.before;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      *literal += format[i++];
    } else if (i + 1 < format.size() && format[i + 1] == '%') {
      *literal += '%';
      i += 2;
    } else {
      pattern.conversion = ReadConversion(format, i);
      // Literal text read from here on belongs behind the number. The format was checked above, so
      // this branch runs once.
      literal = &pattern.after;
    }
  }
  return pattern;
}

int ConversionBase(char conversion) {
  if (conversion == 'x' || conversion == 'X') return 16;
  return conversion == 'o' ? 8 : 10;
}

// u, x, X and o show a negative value as the unsigned number of its bits.
bool ShowsUnsigned(char conversion) { return conversion != 'd' && conversion != 'i'; }

std::string NumberInBase(int64_t value, int base) {
  // Room for a sign and 64 digits, the longest a 64-bit value gets in base 2.
  char digits[72];
  const auto written = std::to_chars(digits, digits + sizeof digits, value, base);
  std::string text(digits, written.ptr);
  // to_chars writes lower-case digits; the ranges in tooltips show them in upper case.
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

using Kind = TypedNumber::Kind;

// A number's digits as written: its sign and their value, which stops
// growing past 2^33 (beyond every range read here). Kind is Number, Partial
// or NotANumber.
struct Digits {
  Kind kind = Kind::Number;
  bool negative = false;
  uint64_t magnitude = 0;
};

// An optional sign (a "+" only when `plus`), "0x" or "0X" in base 16, then
// digits of `base` and nothing else.
Digits ReadDigits(std::string_view text, int base, bool plus) {
  constexpr uint64_t kBeyondRange = uint64_t{1} << 33;
  Digits digits;
  if (!text.empty() && (text.front() == '-' || (plus && text.front() == '+'))) {
    digits.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
  if (text.empty()) {
    digits.kind = Kind::Partial;
    return digits;
  }
  for (char c : text) {
    const int digit = DigitValue(c);
    if (digit >= base) {
      digits.kind = Kind::NotANumber;
      return digits;
    }
    digits.magnitude =
        std::min(digits.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit), kBeyondRange);
  }
  return digits;
}

// The digits as a signed 32-bit value of at least `minimum`; with
// `unsignedShown`, a magnitude up to 2^32 - 1 is the negative value whose
// bits it shows.
TypedNumber InRange(const Digits& digits, bool unsignedShown, int32_t minimum) {
  TypedNumber number;
  number.kind = digits.kind;
  if (digits.kind != Kind::Number) return number;
  const auto magnitude = static_cast<int64_t>(digits.magnitude);
  number.written = digits.negative ? -magnitude : magnitude;
  if (number.written >= INT32_MIN && number.written <= INT32_MAX)
    number.value = static_cast<int32_t>(number.written);
  else if (unsignedShown && !digits.negative && digits.magnitude <= UINT32_MAX)
    number.value = static_cast<int32_t>(static_cast<uint32_t>(digits.magnitude));
  else
    number.kind = Kind::OutOfRange;
  if (number.ok() && number.value < minimum) number.kind = Kind::OutOfRange;
  return number;
}

TypedNumber ReadInBox(std::string_view text, const NumberReading& reading) {
  const IntPattern pattern = SplitIntFormat(reading.format);
  if (!pattern.before.empty() && text.starts_with(pattern.before)) text.remove_prefix(pattern.before.size());
  if (!pattern.after.empty() && text.ends_with(pattern.after)) text.remove_suffix(pattern.after.size());
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return InRange(ReadDigits(text, ConversionBase(pattern.conversion), true), ShowsUnsigned(pattern.conversion),
                 reading.minimum);
}

}  // namespace

bool IsIntFormat(std::string_view format) {
  int conversions = 0;
  for (size_t i = 0; i < format.size();) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      i += 2;
      continue;
    }
    if (ReadConversion(format, i) == 0) return false;
    ++conversions;
  }
  return conversions == 1;
}

std::string FormatInt(std::string_view format, int32_t value) {
  // The copy also supplies the terminating null that snprintf needs and a string_view does not
  // promise.
  const std::string pattern(IsIntFormat(format) ? format : "%d");
  char buffer[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
#pragma GCC diagnostic pop
  if (n < 0) return std::to_string(value);
  // snprintf answers the length without the null, so a length equal to the buffer's size already
  // means the text was cut and has to be made again in a string of the right size.
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(out.data(), out.size(), pattern.c_str(), value);
#pragma GCC diagnostic pop
  out.resize(static_cast<size_t>(n));
  return out;
}

int IntFormatBase(std::string_view format) { return ConversionBase(SplitIntFormat(format).conversion); }

TypedNumber ReadTypedNumber(std::string_view text, const NumberReading& reading) {
  if (text.empty()) return {};
  if (reading.where == TypedIn::Box) return ReadInBox(text, reading);
  // What the format shows reads back as the value shown: under "%x" the "10"
  // a listing shows is 16.
  if (const TypedNumber shown = ReadInBox(text, reading); shown.ok() && FormatInt(reading.format, shown.value) == text)
    return shown;
  const bool hex =
      text.starts_with("0x") || text.starts_with("0X") || text.starts_with("-0x") || text.starts_with("-0X");
  return InRange(ReadDigits(text, hex ? 16 : 10, false), false, reading.minimum);
}

bool BeginsTypedNumber(char c, std::string_view format) {
  if (IsBlank(c)) return false;
  if (IsDigit(c)) return true;
  const Kind kind = ReadTypedNumber(std::string_view(&c, 1), {.format = format}).kind;
  return kind == Kind::Number || kind == Kind::Partial;
}

std::string ShownIntRange(std::string_view format, int32_t minimum) {
  const IntPattern pattern = SplitIntFormat(format);
  const int base = ConversionBase(pattern.conversion);
  const char* kind = base == 16 ? "a hexadecimal number" : base == 8 ? "an octal number" : "a whole number";
  std::string text =
      std::string(kind) + " from " + NumberInBase(minimum, base) + " to " + NumberInBase(INT32_MAX, base);
  if (ShowsUnsigned(pattern.conversion) && minimum < 0)
    text += ", or " + NumberInBase(static_cast<uint32_t>(minimum), base) + " to " + NumberInBase(UINT32_MAX, base) +
            " for the negative ones as shown";
  return text;
}

std::string IntFormatExample(std::string_view format, int32_t value) {
  const char* names[] = {"decimal", "hexadecimal", "octal"};
  const int base = IsIntFormat(format) ? IntFormatBase(format) : 10;
  const std::string name = names[base == 16 ? 1 : base == 8 ? 2 : 0];
  const std::string shown = name + ": " + FormatInt(format, value);
  return IsIntFormat(format) ? shown : shown + " (not a format: %d is used)";
}

}  // namespace tarnel
