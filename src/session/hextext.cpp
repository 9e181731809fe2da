/*
 * Converts between bytes and hex text, reads typed offsets and searches bytes. The parsers return
 * nullopt for input they refuse, never a partial result. ParseByteSearch takes quoted text itself
 * and leaves the rest to ParseHexText; its result is in the form FindBytes takes as the wanted
 * bytes. HexDigit underlies both the byte parser and the offset parser.
 */
#include "session/hextext.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace tarnel {

namespace {

// Returns -1 for a character that is no hex digit; callers test for that before using the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The cast matters because isspace is undefined for negative char values other than EOF.
bool IsSeparator(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ':' || c == '-'; }

bool StartsWithHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// All of `digits` in `base`; nullopt when empty, another character or past
// the range of int64_t.
std::optional<int64_t> ParseDigits(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0 || digit >= base) return std::nullopt;
    // Tested before multiplying, since signed overflow is undefined. In base 10,
    // 922337203685477580 may still take the digit 7, which gives the int64_t maximum, but not 8.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

std::string FormatHexText(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

// Each pass starts at a separator or at the start of a group. Text with no digits at all, only
// separators or nothing, gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> ParseHexText(std::string_view text) {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
      continue;
    }
    if (StartsWithHexPrefix(text.substr(at))) at += 2;
    size_t end = at;
    while (end < text.size() && HexDigit(text[end]) >= 0) ++end;
    const size_t digits = end - at;
    // Refuses a bare "0x" (no digits), "123" (odd count) and "12G4" (the scan stops at G, which is
    // no separator).
    if (digits == 0 || digits % 2 != 0 || (end < text.size() && !IsSeparator(text[end]))) return std::nullopt;
    for (size_t i = at; i < end; i += 2)
      bytes.push_back(static_cast<uint8_t>(HexDigit(text[i]) << 4 | HexDigit(text[i + 1])));
    at = end;
  }
  return bytes;
}

// The sign is taken off first, so ParseDigits sees a bare magnitude and a second sign is refused
// as no digit. Blanks between sign and number are allowed.
std::optional<int64_t> ParseHexOffset(std::string_view text, int64_t caret, int64_t size) {
  text = Trim(text);
  int sign = 0;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '+' ? 1 : -1;
    text = Trim(text.substr(1));
  }
  std::optional<int64_t> value;
  // The marker picks the base. Without one the text is decimal, so "1A" is refused.
  if (StartsWithHexPrefix(text))
    value = ParseDigits(text.substr(2), 16);
  else if (text.starts_with('$'))
    value = ParseDigits(text.substr(1), 16);
  else if (text.ends_with('h') || text.ends_with('H'))
    value = ParseDigits(text.substr(0, text.size() - 1), 16);
  else
    value = ParseDigits(text, 10);
  // No offset, absolute or relative, lies further than size from 0.
  if (!value || *value > size || caret < 0 || caret > size) return std::nullopt;
  // With caret 6 and size 10, "+5" fails because 5 exceeds the 4 left.
  if (sign > 0 && *value > size - caret) return std::nullopt;  // also keeps the sum from overflowing
  // The magnitude is at most size here, so going back cannot overflow; "-7" from 6 gives -1,
  // refused below.
  const int64_t offset = sign == 0 ? *value : caret + sign * *value;
  if (offset < 0 || offset > size) return std::nullopt;
  return offset;
}

std::optional<std::vector<uint8_t>> ParseByteSearch(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"') {
    const std::string_view inside = trimmed.substr(1, trimmed.size() - 2);
    if (inside.empty()) return std::nullopt;
    // Copies one byte per char, without converting the encoding.
    return std::vector<uint8_t>(inside.begin(), inside.end());
  }
  std::optional<std::vector<uint8_t>> bytes = ParseHexText(trimmed);
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

std::optional<int64_t> FindBytes(std::span<const uint8_t> data, std::span<const uint8_t> wanted, int64_t from) {
  // An empty wanted must stop here: the end computed below subtracts 1 from its size.
  if (wanted.empty() || wanted.size() > data.size()) return std::nullopt;
  const auto start = static_cast<size_t>(std::clamp<int64_t>(from, 0, static_cast<int64_t>(data.size())));
  const auto search = [&](size_t first, size_t last) -> std::optional<int64_t> {
    // Matches starting in [first, last).
    const auto end = data.begin() + static_cast<std::ptrdiff_t>(std::min(last + wanted.size() - 1, data.size()));
    const auto found =
        std::search(data.begin() + static_cast<std::ptrdiff_t>(first), end, wanted.begin(), wanted.end());
    if (found == end) return std::nullopt;
    return static_cast<int64_t>(found - data.begin());
  };
  if (const auto after = search(start, data.size())) return after;
  // Covers the starts before the first search's, so the two together try each start once.
  return search(0, start);
}

}  // namespace tarnel
