// Parses arbitrary bytes as a message file, without and with a conversion
// table. Both readings must find the same records in ascending order, each
// converted text being the plain one put through the table up to its first
// zero byte, and every number must be found again.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "gamedata/messagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A permutation of the bytes; one of them becomes 0.
  static const tarnel::ConversionTable table = [] {
    tarnel::ConversionTable t;
    for (size_t b = 0; b < t.size(); ++b) t[b] = static_cast<uint8_t>(b * 7 + 3);
    return t;
  }();
  const std::span<const uint8_t> bytes(data, size);
  tarnel::MessageFile plain;
  tarnel::MessageFile converted;
  tarnel::ParseMessages(plain, bytes, nullptr);
  tarnel::ParseMessages(converted, bytes, &table);
  if (plain.count != converted.count || plain.records.size() != static_cast<size_t>(plain.count)) std::abort();

  for (size_t i = 0; i < plain.records.size(); ++i) {
    const tarnel::MessageRecord& a = plain.records[i];
    const tarnel::MessageRecord& b = converted.records[i];
    std::string expected = a.text;
    for (char& c : expected) {
      if (c == '\0') break;
      c = static_cast<char>(table[static_cast<uint8_t>(c)]);
    }
    if (a.number != b.number || a.sound != b.sound || b.text != expected) std::abort();
    if (i > 0 && plain.records[i - 1].number > a.number) std::abort();
    if (&tarnel::GetText(plain, a.number) == &plain.notFoundText) std::abort();
  }

  std::vector<std::string> names;
  const int32_t first = plain.records.empty() ? 100 : plain.records.front().number;
  tarnel::FillNameTable(names, 8, converted, first);
  return 0;
}
