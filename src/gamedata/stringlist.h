#pragma once
// Lines of the game's text files, and the two text functions every text
// reader shares.
//
// A line ends at a carriage return; a line feed right after it belongs to
// the line end, a lone line feed is an ordinary byte. The text after the last
// carriage return is the last line (empty when the text ends with CR LF).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class StringList {
 public:
  std::vector<std::string> lines;

  int32_t lineCount() const { return static_cast<int32_t>(lines.size()); }
  const std::string& Line(size_t index) const { return lines[index]; }
  void ClearLines() { lines.clear(); }
};

// Replaces the list's lines by the lines of `data`.
void SplitLines(StringList& list, std::span<const uint8_t> data);
void SplitLines(StringList& list, std::string_view text);

// Removes, in every line, everything from the first `marker` on.
void CutAtMarker(StringList& list, std::string_view marker);

// Without leading and trailing white space: every byte that, read as a
// signed 8-bit number, is at most 32 (bytes 0 to 32 and 128 to 255).
std::string TrimText(std::string_view text);

// ASCII capitals become small letters, up to the first zero byte.
void LowerText(std::string& text);

// Leading white space, an optional sign, then decimal digits up to the first
// other byte; no digits give 0. Values past 32 bits wrap.
int32_t ReadLeadingInt(std::string_view text);

}  // namespace tarnel
