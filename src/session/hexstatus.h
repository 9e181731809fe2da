#pragma once
// The eight panels of the status bar under the hex editor of the HEX page,
// left to right:
//
//   0 "0x" + offset in the file    1 "0x" + offset in the section
//   2 big-endian unsigned          3 big-endian signed
//   4 little-endian unsigned       5 little-endian signed
//   6 bytes selected               7 bytes held
//
// Offsets are upper-case hex without leading zeros, everything else plain
// decimal (the integer format setting is not used here). The values read
// the selected bytes, or the byte under the caret without a selection; one,
// two or four bytes give values, three or more than four none.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarnel {

// The editor's selection: `start` where it began, `end` where the caret is
// (either may be the lower), `count` bytes selected; without a selection
// both are the caret position and the count is 0.
struct HexSelection {
  int64_t start = 0;
  int64_t end = 0;
  int64_t count = 0;
};

// A selection made with Shift and the movement keys runs between two edges,
// as a text editor's does (edge n lies before byte n): Shift+Right four times
// from the caret selects the four bytes it passed. The editor keeps the
// selection as the byte it began on (`anchor`) and the caret's byte, both
// included; `backward` says which way a one-byte selection was made.
struct HexKeySelection {
  int64_t anchor = 0;
  int64_t caret = 0;
  bool selecting = false;
  bool backward = false;
};
// The edge the keys move from, and the edge the selection began at; both
// the caret's position without a selection.
int64_t CaretEdge(const HexKeySelection& selection);
int64_t AnchorEdge(const HexKeySelection& selection);
// The bytes between two edges, each kept within 0..size; no selection when
// they meet, the caret then on that edge.
HexKeySelection SelectBetweenEdges(int64_t anchorEdge, int64_t caretEdge, int64_t size);

using HexStatusPanels = std::array<std::string, 8>;

// `data` is the editor's content; `sectionOffset` the file offset of the
// section it shows, nullopt when no section is chosen (then only the size
// is shown, as it is when the selection starts at or past the end).
HexStatusPanels DescribeHexSelection(std::span<const uint8_t> data, const HexSelection& selection,
                                     std::optional<int64_t> sectionOffset);

// "0x" and upper-case hex digits without leading zeros.
std::string HexOffsetText(int64_t value);

}  // namespace tarnel
