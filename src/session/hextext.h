#pragma once
// Bytes as the hex editor copies and pastes them, and the offsets its
// "Go to offset" takes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Two upper-case hex digits per byte, separated by single spaces: "01 0A FF".
std::string FormatHexText(std::span<const uint8_t> bytes);

// Pasted text back into bytes. Pairs of hex digits in any letter case make
// the bytes; blanks, line breaks, commas, colons, dashes and a "0x" before a
// group separate them. Each group holds an even number of digits ("0A0B" is
// two bytes); anything else makes the whole text no hex (nullopt).
std::optional<std::vector<uint8_t>> ParseHexText(std::string_view text);

// An offset typed to go to: decimal ("26"), hex with "0x" or "$" ("0x1A",
// "$1a") or with "h" after it ("1Ah"); a leading "+" or "-" counts from
// `caret`. nullopt when the text is no number or the offset lies outside
// 0 to `size` (size itself is the slot after the last byte).
std::optional<int64_t> ParseHexOffset(std::string_view text, int64_t caret, int64_t size);

}  // namespace tarnel
