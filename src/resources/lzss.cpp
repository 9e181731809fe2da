#include "resources/lzss.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

namespace tarnel {

namespace {

constexpr size_t kRingSize = 4096;
constexpr size_t kRingStart = 4078;
constexpr size_t kMaxMatch = 18;
// A full group: a flag byte and eight references of two bytes, each copying
// at most 18 bytes.
constexpr size_t kMaxGroupInput = 16;
constexpr size_t kMaxGroupOutput = 8 * kMaxMatch;

// The ring is never materialised: the byte at ring position p is the block's
// output byte written there, or a space where the block has not written yet.
// (The ring's positions 4078..4095 start as spaces too.) A reference to ring
// position `start`, made when `o` bytes are out, therefore reads the output
// `distance` bytes back, where distance = (write position - start) mod 4096
// and 0 stands for a full turn of the ring.
inline size_t DistanceBack(size_t o, size_t start) {
  size_t d = (kRingStart + o - start) & (kRingSize - 1);
  return d == 0 ? kRingSize : d;
}

// Copies `length` bytes from `distance` bytes back, one at a time so that an
// overlapping reference repeats what it has just produced.
inline void CopyBack(uint8_t* dst, size_t o, size_t distance, size_t length) {
  if (distance > o) {
    for (size_t k = 0; k < length; ++k, ++o) dst[o] = o >= distance ? dst[o - distance] : ' ';
    return;
  }
  uint8_t* out = dst + o;
  const uint8_t* src = out - distance;
  if (distance >= length) {
    std::memcpy(out, src, length);
  } else {
    for (size_t k = 0; k < length; ++k) out[k] = src[k];
  }
}

// One group with every bound known to hold: enough input for eight
// references and room for eight full copies (plus the 18-byte over-copy).
inline void DecodeGroupUnchecked(uint8_t* dst, size_t& o, const uint8_t* in, size_t& i) {
  unsigned flags = in[i++];
  for (int item = 0; item < 8; ++item, flags >>= 1) {
    if (flags & 1) {
      dst[o++] = in[i++];
      continue;
    }
    const unsigned b1 = in[i], b2 = in[i + 1];
    i += 2;
    const size_t start = b1 | ((b2 & 0xF0u) << 4);
    const size_t length = (b2 & 0x0Fu) + 3;
    const size_t distance = DistanceBack(o, start);
    if (distance >= kMaxMatch && distance <= o) {
      std::memcpy(dst + o, dst + o - distance, kMaxMatch);  // rest overwritten later
    } else {
      CopyBack(dst, o, distance, length);
    }
    o += length;
  }
}

// One group near the end of the input or of the destination. Answers false
// when the block ends inside it.
inline bool DecodeGroupChecked(uint8_t* dst, size_t capacity, size_t& o, const uint8_t* in, size_t n, size_t& i) {
  unsigned flags = in[i++];
  for (int item = 0; item < 8; ++item, flags >>= 1) {
    if (o >= capacity) return false;
    if (flags & 1) {
      if (i >= n) return false;
      dst[o++] = in[i++];
      continue;
    }
    if (i + 2 > n) return false;
    const unsigned b1 = in[i], b2 = in[i + 1];
    i += 2;
    const size_t start = b1 | ((b2 & 0xF0u) << 4);
    const size_t length = std::min<size_t>((b2 & 0x0Fu) + 3, capacity - o);
    CopyBack(dst, o, DistanceBack(o, start), length);
    o += length;
  }
  return true;
}

}  // namespace

size_t LzssDecodeBlock(uint8_t* dst, size_t dstCapacity, const uint8_t* input, size_t inputLength) {
  size_t o = 0;
  size_t i = 0;
  // The unchecked path over-copies by up to 18 bytes past the last reference.
  while (i + 1 + kMaxGroupInput <= inputLength && o + kMaxGroupOutput + kMaxMatch <= dstCapacity)
    DecodeGroupUnchecked(dst, o, input, i);
  while (i < inputLength && DecodeGroupChecked(dst, dstCapacity, o, input, inputLength, i)) {
  }
  return o;
}

size_t DecodeBlocks(const uint8_t* packed, size_t packedLength, uint8_t* dst, size_t dstCapacity) {
  size_t pos = 0;
  size_t out = 0;
  while (pos + 2 <= packedLength && out < dstCapacity) {
    const uint16_t count = ReadU16BE(packed + pos);
    pos += 2;
    if (count == 0) break;
    const size_t claimed = count & 0x7FFFu;
    const size_t length = std::min(claimed, packedLength - pos);
    if (count & 0x8000u) {
      const size_t copied = std::min(length, dstCapacity - out);
      std::memcpy(dst + out, packed + pos, copied);
      out += copied;
    } else {
      out += LzssDecodeBlock(dst + out, dstCapacity - out, packed + pos, length);
    }
    pos += length;
  }
  return out;
}

}  // namespace tarnel
