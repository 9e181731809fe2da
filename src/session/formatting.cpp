#include "session/formatting.h"

#include "gamedata/stringlist.h"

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
  return i - start <= kMaxNumberDigits;
}

// At a '%' that is not "%%": the conversion's letter, or 0 when it is not a
// plain integer conversion. Leaves `i` after the conversion.
char ReadConversion(std::string_view format, size_t& i) {
  ++i;
  while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos) ++i;
  if (!SkipNumber(format, i)) return 0;
  if (i < format.size() && format[i] == '.') {
    ++i;
    if (!SkipNumber(format, i)) return 0;
  }
  if (i >= format.size() || kIntConversions.find(format[i]) == std::string_view::npos) return 0;
  return format[i++];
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
  const std::string pattern(IsIntFormat(format) ? format : "%d");
  char buffer[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(buffer, sizeof buffer, pattern.c_str(), value);
#pragma GCC diagnostic pop
  if (n < 0) return std::to_string(value);
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(out.data(), out.size(), pattern.c_str(), value);
#pragma GCC diagnostic pop
  out.resize(static_cast<size_t>(n));
  return out;
}

int32_t ParseInt(std::string_view text) { return ReadLeadingInt(text); }

}  // namespace tarnel
