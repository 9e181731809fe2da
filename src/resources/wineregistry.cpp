/*
 * Finds one string value in registry text by scanning its lines once, without building a table of
 * keys. Each line is tried as a key line first; after the wanted key, the lines are tried as
 * values until one matches or the next key line ends the search. Key names, value names and string
 * values all pass through the same escape reader, so names are compared decoded and in lower case.
 */
#include "resources/wineregistry.h"

#include "platform/gamepath.h"
#include "platform/textencoding.h"

namespace tarnel {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

uint32_t HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  // Setting bit 0x20 turns an upper-case letter into its lower-case one: 'F' (0x46) becomes 'f'
  // (0x66) and gives 15. The caller must have checked the digit.
  return static_cast<uint32_t>((c | 0x20) - 'a' + 10);
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

char ControlEscape(char c) {
  switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'e': return '\x1b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return c;  // "\\", "\"", "\]" and any other character stand for themselves
  }
}

// Reads an escaped text from `at` up to the unescaped `end` character and
// leaves `at` after it; nullopt when the line ends first.
class EscapedText {
 public:
  EscapedText(std::string_view line, size_t at) : line_(line), at_(at) {}

  std::optional<std::string> ReadUpTo(char end) {
    std::string text;
    while (at_ < line_.size()) {
      const char c = line_[at_++];
      if (c == end) {
        FlushHighSurrogate(text);
        return text;
      }
      // A backslash that ends the line has nothing to escape and is taken as it is; the loop then
      // runs out and the answer is nullopt.
      if (c != '\\' || at_ == line_.size()) {
        FlushHighSurrogate(text);
        text += c;
        continue;
      }
      ReadEscape(text);
    }
    return std::nullopt;
  }

  size_t at() const { return at_; }

 private:
  void ReadEscape(std::string& text) {
    const char c = line_[at_++];
    // An "\x" with no hex digit after it falls through and yields a plain "x".
    if (c == 'x' && at_ < line_.size() && IsHexDigit(line_[at_])) return AddUnit(text, ReadDigits(16, 4));
    if (IsOctalDigit(c)) {
      // Steps back so that ReadDigits sees the first octal digit too: "\101" gives 1 * 64 + 0 * 8
      // + 1 = 65, the letter A.
      --at_;
      return AddUnit(text, ReadDigits(8, 3));
    }
    FlushHighSurrogate(text);
    text += ControlEscape(c);
  }

  uint32_t ReadDigits(uint32_t base, int most) {
    uint32_t value = 0;
    // The limit on digits bounds the value: four hex digits reach at most 0xFFFF, three octal ones
    // 511.
    for (int i = 0; i < most && at_ < line_.size(); ++i) {
      const char c = line_[at_];
      if (base == 16 ? !IsHexDigit(c) : !IsOctalDigit(c)) break;
      value = value * base + HexValue(c);
      ++at_;
    }
    return value;
  }

  // UTF-16 units: a high surrogate waits for the low one that follows it.
  void AddUnit(std::string& text, uint32_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_) {
      // For example 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(text, 0x10000 + ((*highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      highSurrogate_.reset();
      return;
    }
    FlushHighSurrogate(text);
    if (unit >= 0xD800 && unit <= 0xDBFF)
      highSurrogate_ = unit;
    else
      AppendUtf8(text, unit);
  }

  // Called before anything but a matching low surrogate is added, and at the closing character, so
  // an unpaired high surrogate becomes U+FFFD in its proper place.
  void FlushHighSurrogate(std::string& text) {
    if (highSurrogate_) AppendUtf8(text, 0xFFFD);
    highSurrogate_.reset();
  }

  std::string_view line_;
  size_t at_;
  // Kept between escapes, since the two halves of a pair arrive as separate "\x" units.
  std::optional<uint32_t> highSurrogate_;
};

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The name of a "[name] stamp" line; nullopt for every other line.
std::optional<std::string> KeyNameOf(std::string_view line) {
  line = TrimLeft(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // Reading starts after the bracket and stops at the first unescaped "]", so the stamp is
  // ignored. Without that "]" the line does not count as a key line.
  return EscapedText(line, 1).ReadUpTo(']');
}

// The string of a value line whose name is `name`; nullopt for another
// value, a value of another type or a line that is no value.
std::optional<std::string> StringValueOf(std::string_view line, const std::string& name) {
  line = TrimLeft(line);
  size_t at = 0;
  std::string lineName;
  if (line.starts_with("@=")) {
    // The default value has no quoted name: lineName stays empty and `at` points to the "=".
    at = 1;
  } else if (line.starts_with('"')) {
    EscapedText reader(line, 1);
    std::optional<std::string> read = reader.ReadUpTo('"');
    if (!read) return std::nullopt;
    lineName = *read;
    at = reader.at();
  } else {
    return std::nullopt;
  }
  // Only the line's name is lowered here, so `name` must arrive in lower case.
  if (AsciiLower(lineName) != name || at >= line.size() || line[at] != '=') return std::nullopt;
  std::string_view value = line.substr(at + 1);
  // These prefixes mark strings with an explicit type. Any other type prefix stays in place and
  // fails the test for an opening quote below. Variables such as %PATH% in a value are returned
  // unexpanded.
  for (std::string_view typed : {"str(2):", "str(1):"})
    if (value.starts_with(typed)) value.remove_prefix(typed.size());
  if (!value.starts_with('"')) return std::nullopt;
  return EscapedText(value, 1).ReadUpTo('"');
}

}  // namespace

std::optional<std::string> ReadWineRegistryString(std::string_view fileText, std::string_view keyName,
                                                  std::string_view valueName) {
  while (keyName.starts_with('\\')) keyName.remove_prefix(1);
  const std::string wantedKey = AsciiLower(keyName);
  // "@" becomes the empty name, which is what StringValueOf compares for a default value line.
  const std::string wantedValue = valueName == "@" ? std::string() : AsciiLower(valueName);
  bool inKey = false;
  size_t start = 0;
  while (start < fileText.size()) {
    size_t end = fileText.find('\n', start);
    if (end == std::string_view::npos) end = fileText.size();
    std::string_view line = fileText.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // For a last line without a newline this is one past the size, which ends the loop.
    start = end + 1;
    if (const std::optional<std::string> key = KeyNameOf(line)) {
      if (inKey) return std::nullopt;  // the first key of that name ended without the value
      inKey = AsciiLower(*key) == wantedKey;
      continue;
    }
    if (!inKey) continue;
    // A line with the right name but no string value does not end the search; later lines of the
    // key are still tried.
    if (std::optional<std::string> value = StringValueOf(line, wantedValue)) return value;
  }
  return std::nullopt;
}

}  // namespace tarnel
