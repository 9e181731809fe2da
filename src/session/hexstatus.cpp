/*
 * Turns a byte selection into the eight panel texts and converts keyboard selections to edges and
 * back. DescribeHexSelection narrows the data with ValueBytes and hands those bytes to ShowValues,
 * which fills panels 2 to 5. For a key press, CaretEdge and AnchorEdge give the edges, and
 * SelectBetweenEdges turns the moved edges back into bytes. No state is kept between calls.
 */
#include "session/hexstatus.h"

#include <algorithm>
#include <cstdio>

namespace tarnel {

namespace {

constexpr size_t kMostValueBytes = 4;

// The bytes whose values the panels show: the selection, or the byte under
// the caret; nothing when there are more than four.
std::span<const uint8_t> ValueBytes(std::span<const uint8_t> data, const HexSelection& selection) {
  if (data.empty() || selection.count > static_cast<int64_t>(kMostValueBytes)) return {};
  const int64_t first = std::min(selection.start, selection.end);
  // A count of 0 means a bare caret, which still reads one byte.
  const int64_t count = std::max<int64_t>(selection.count, 1);
  if (first < 0 || first >= static_cast<int64_t>(data.size())) return {};
  // Clipped at the end of the data: with 10 bytes, first 8 and count 4, two bytes remain and read
  // as a 16-bit value.
  return data.subspan(static_cast<size_t>(first),
                      static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(data.size()) - first)));
}

void ShowValues(std::span<const uint8_t> bytes, HexStatusPanels& panels) {
  // toSigned narrows to the width read before widening again, so the single byte FF shows 255 and
  // -1.
  auto show = [&panels](uint32_t bigEndian, uint32_t littleEndian, auto toSigned) {
    panels[2] = std::to_string(bigEndian);
    panels[3] = std::to_string(toSigned(bigEndian));
    panels[4] = std::to_string(littleEndian);
    panels[5] = std::to_string(toSigned(littleEndian));
  };
  switch (bytes.size()) {
    case 1: show(bytes[0], bytes[0], [](uint32_t v) { return static_cast<int8_t>(v); }); break;
    case 2:
      // Bytes 01 02 give 258 big-endian and 513 little-endian.
      show(uint32_t{bytes[0]} << 8 | bytes[1], uint32_t{bytes[1]} << 8 | bytes[0],
           [](uint32_t v) { return static_cast<int16_t>(v); });
      break;
    case 4:
      show(uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3],
           uint32_t{bytes[3]} << 24 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[1]} << 8 | bytes[0],
           [](uint32_t v) { return static_cast<int32_t>(v); });
      break;
    default:  // three bytes have no reading
      break;
  }
}

}  // namespace

namespace {

// When caret and anchor are the same byte their order says nothing, so the backward flag decides.
bool Forward(const HexKeySelection& s) { return s.caret > s.anchor || (s.caret == s.anchor && !s.backward); }

}  // namespace

// Bytes 3 to 6 selected forward have caret edge 7 and anchor edge 3; selected backward, the two
// swap.
int64_t CaretEdge(const HexKeySelection& s) {
  if (!s.selecting) return s.caret;
  return Forward(s) ? s.caret + 1 : s.caret;
}

int64_t AnchorEdge(const HexKeySelection& s) {
  if (!s.selecting) return s.caret;
  return Forward(s) ? s.anchor : s.anchor + 1;
}

// Edges 2 and 6 give anchor 2, caret 5; edges 6 and 2 give anchor 5, caret 2, backward. Clamping
// comes first, so two edges past the end meet and select nothing.
HexKeySelection SelectBetweenEdges(int64_t anchorEdge, int64_t caretEdge, int64_t size) {
  const int64_t a = std::clamp<int64_t>(anchorEdge, 0, std::max<int64_t>(size, 0));
  const int64_t c = std::clamp<int64_t>(caretEdge, 0, std::max<int64_t>(size, 0));
  if (a == c) return {c, c, false, false};
  if (c > a) return {a, c - 1, true, false};
  return {a - 1, c, true, true};
}

std::string HexOffsetText(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

HexStatusPanels DescribeHexSelection(std::span<const uint8_t> data, const HexSelection& selection,
                                     std::optional<int64_t> sectionOffset) {
  HexStatusPanels panels;
  panels[7] = std::to_string(data.size());
  // Panels not yet filled stay empty strings on this return.
  if (!sectionOffset || selection.start < 0 || selection.start >= static_cast<int64_t>(data.size())) return panels;
  panels[6] = std::to_string(selection.count);
  panels[0] = HexOffsetText(*sectionOffset + selection.start);
  panels[1] = HexOffsetText(selection.start);
  ShowValues(ValueBytes(data, selection), panels);
  return panels;
}

}  // namespace tarnel
