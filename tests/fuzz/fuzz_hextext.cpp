// The hex editor's copied text and its go-to offsets. The input is taken
// three ways: as bytes, their text must parse back to the same bytes; as
// text, parsing must not crash, and bytes it gives must format to a text that
// parses back to them; and as a go-to offset typed with a caret and a size
// from its first bytes, whose answer lies in 0 to size. An offset made from
// the first bytes, written in each accepted form, must parse back to itself
// and lie where the layout puts it.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/hexlayout.h"
#include "session/hextext.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

int64_t Int64From(std::span<const uint8_t> bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < 8 && i < bytes.size(); ++i) value = value << 8 | bytes[i];
  return static_cast<int64_t>(value);
}

std::string Hex(int64_t value, bool upper) {
  static constexpr char kLower[] = "0123456789abcdef", kUpper[] = "0123456789ABCDEF";
  std::string digits;
  do {
    digits.insert(digits.begin(), (upper ? kUpper : kLower)[value % 16]);
    value /= 16;
  } while (value > 0);
  return digits;
}

void BytesRoundTrip(std::span<const uint8_t> bytes) {
  const std::string text = tarnel::FormatHexText(bytes);
  Require(text.size() == (bytes.empty() ? 0 : bytes.size() * 3 - 1));
  const std::optional<std::vector<uint8_t>> parsed = tarnel::ParseHexText(text);
  Require(parsed && std::equal(parsed->begin(), parsed->end(), bytes.begin(), bytes.end()));
}

void TextRoundTrip(std::string_view text) {
  const std::optional<std::vector<uint8_t>> parsed = tarnel::ParseHexText(text);
  if (!parsed) return;
  Require(parsed->size() <= text.size() / 2);
  const std::optional<std::vector<uint8_t>> again = tarnel::ParseHexText(tarnel::FormatHexText(*parsed));
  Require(again && *again == *parsed);
}

void TypedOffset(std::string_view text, int64_t caret, int64_t size) {
  const std::optional<int64_t> offset = tarnel::ParseHexOffset(text, caret, size);
  Require(!offset || (*offset >= 0 && *offset <= size));
}

// `offset` (0 to size) in every form "Go to offset" takes, and its place in
// a layout of `bytesPerRow` bytes a row.
void OffsetForms(int64_t offset, int64_t caret, int64_t size, int bytesPerRow) {
  const std::string forms[] = {std::to_string(offset),        "0x" + Hex(offset, true),
                               "0X" + Hex(offset, false),     "$" + Hex(offset, false),
                               "0" + Hex(offset, true) + "h", " " + std::to_string(offset) + "\t"};
  for (const std::string& form : forms) Require(tarnel::ParseHexOffset(form, caret, size) == offset);
  const int64_t distance = offset - caret;
  const std::string relative = (distance < 0 ? "-" : "+") + std::to_string(distance < 0 ? -distance : distance);
  Require(tarnel::ParseHexOffset(relative, caret, size) == offset);

  const tarnel::HexLayout layout(size, bytesPerRow);
  const int64_t row = layout.rowOf(offset);
  const int column = layout.columnOf(offset);
  Require(row < layout.rowCount() && layout.rowStart(row) + column == offset && offset <= layout.rowEnd(row));
  for (int cell : {layout.hexCell(column), layout.hexCell(column) + 1, layout.charCell(column)}) {
    const tarnel::HexLayout::Hit hit = layout.hitTest(row, cell);
    Require(hit.pos == offset);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  BytesRoundTrip(input);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TextRoundTrip(text);
  if (size < 12) return 0;
  // Sizes up to 16 MB, the largest section a save can hold; the caret
  // anywhere in 0 to size.
  const int64_t sectionSize = Int64From(input.subspan(0, 4)) & 0xFFFFFF;
  const int64_t caret = sectionSize == 0 ? 0 : (Int64From(input.subspan(4, 4)) & 0x7FFFFFFF) % (sectionSize + 1);
  const int64_t offset = sectionSize == 0 ? 0 : (Int64From(input.subspan(8, 4)) & 0x7FFFFFFF) % (sectionSize + 1);
  TypedOffset(text.substr(12), caret, sectionSize);
  TypedOffset(text.substr(12), Int64From(input.subspan(4, 8)), Int64From(input.subspan(0, 8)));
  OffsetForms(offset, caret, sectionSize, 1 + data[11] % 64);
  return 0;
}
