/*
 * Cuts text into numbered lines and offers small helpers for reading them. Split stores the
 * non-empty lines with their positions and a total count; Line searches that sparse store by
 * position, and CutAtMarker edits it in place, which leaves positions and count as they were. The
 * helpers compare plain byte values, so the locale has no influence on them.
 */
#include "gamedata/stringlist.h"

#include <algorithm>

namespace tarnel {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// The cast fixes the sign: where plain char is unsigned, bytes from 128 up would otherwise compare
// as large and stay untrimmed.
bool IsTrimmable(char c) { return static_cast<int8_t>(c) <= 32; }

// The white space that number reading skips: space, tab, LF, VT, FF, CR.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const std::string& StringList::Line(size_t index) const {
  static const std::string kEmpty;
  const auto found = std::lower_bound(filled_.begin(), filled_.end(), index,
                                      [](const NumberedLine& line, size_t wanted) { return line.index < wanted; });
  return found != filled_.end() && found->index == index ? found->text : kEmpty;
}

void StringList::ClearLines() {
  filled_.clear();
  count_ = 0;
}

void StringList::Split(std::string_view text) {
  // The lines as views first: the stored ones are then reserved exactly,
  // however many empty lines lie between them.
  std::vector<std::pair<size_t, std::string_view>> found;
  size_t index = 0;
  size_t start = 0;
  const auto keep = [&](std::string_view line) {
    if (!line.empty()) found.emplace_back(index, line);
    ++index;
  };
  // "a\r\n\r\nb" gives "a" at 0, an empty line at 1 and "b" at 2: two lines are stored and the
  // count is 3.
  for (size_t end = text.find(kCarriageReturn); end != std::string_view::npos;
       end = text.find(kCarriageReturn, start)) {
    keep(text.substr(start, end - start));
    start = end + 1;
    if (start < text.size() && text[start] == kLineFeed) ++start;
  }
  // Runs for an empty text too, which therefore counts as one empty line.
  keep(text.substr(start));
  filled_.clear();
  filled_.reserve(found.size());
  for (const auto& [position, line] : found) filled_.push_back({position, std::string(line)});
  count_ = index;
}

void SplitLines(StringList& list, std::string_view text) { list.Split(text); }

void SplitLines(StringList& list, std::span<const uint8_t> data) {
  SplitLines(list, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void CutAtMarker(StringList& list, std::string_view marker) {
  // An empty marker marks nothing.
  if (marker.empty()) return;
  for (StringList::NumberedLine& line : list.FilledLines()) {
    const size_t at = line.text.find(marker);
    if (at != std::string::npos) line.text.resize(at);
  }
}

std::string TrimText(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && IsTrimmable(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsTrimmable(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

void LowerText(std::string& text) {
  for (char& c : text) {
    if (c == '\0') return;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

int32_t ReadLeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsNumberSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint32_t value = 0;
  // Unsigned arithmetic makes an overflow wrap instead of being undefined: 4294967297 gives 1.
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  // Subtracting from 0u negates without signed overflow, even for 2147483648, which becomes the
  // smallest int32_t.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace tarnel
