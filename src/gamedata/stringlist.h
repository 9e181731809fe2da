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

// The lines of a text. Only lines that hold something are stored, each with
// its position, so that a file of empty lines costs no more than its count:
// positions still count every line (a list's line number is a prototype's
// or a picture's number).
class StringList {
 public:
  struct NumberedLine {
    size_t index = 0;  // among all lines, from 0
    std::string text;
  };

  // Every line, the empty ones included.
  int32_t lineCount() const { return static_cast<int32_t>(count_); }
  // The line at `index`; "" for an empty line and past the last one.
  const std::string& Line(size_t index) const;
  // The lines that were not empty when read, in order. They may be edited in
  // place (cut at a marker, trimmed), and may then be empty.
  std::span<NumberedLine> FilledLines() { return filled_; }
  std::span<const NumberedLine> FilledLines() const { return filled_; }
  void ClearLines();
  // Replaces the lines by those of `text` (see SplitLines).
  void Split(std::string_view text);

 private:
  std::vector<NumberedLine> filled_;
  size_t count_ = 0;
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
