#pragma once
// Bytes as the hex editor copies and pastes them, the offsets its
// "Go to offset" takes, and the bytes its find box looks for.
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

// What the HEX page's find box looks for: text in double quotes stands for
// its Latin-1 bytes ("\"VAULT\""), anything else is hex as ParseHexText
// reads it; nullopt for no bytes at all or text that is neither.
std::optional<std::vector<uint8_t>> ParseByteSearch(std::string_view text);

// Where `wanted` next occurs in `data` from `from` on, going round to the
// start after the end; nullopt when it does not occur or is empty.
std::optional<int64_t> FindBytes(std::span<const uint8_t> data, std::span<const uint8_t> wanted, int64_t from);

}  // namespace tarnel
