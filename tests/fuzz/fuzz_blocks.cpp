// Feeds arbitrary bytes to the block decoder and the LZSS decoder. The first
// two bytes choose the destination size, so short and long outputs are met.
#include <cstdint>
#include <vector>

#include "resources/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t capacity = (size_t{data[0]} << 8 | data[1]) * 4;
  std::vector<uint8_t> out(capacity);
  tarnel::DecodeBlocks(data + 2, size - 2, out.data(), out.size());
  tarnel::LzssDecodeBlock(out.data(), out.size(), data + 2, size - 2);
  return 0;
}
