#pragma once
// Writing the game's compressed data, independently of the program's decoder,
// so that a round trip compares two separate readings of the format.
//
//   LZSS block: a ring of 4096 bytes whose positions 0..4077 hold spaces,
//   write position 4078; groups of one flag byte (bits least significant
//   first) and up to eight items:
//     bit 1: one literal byte
//     bit 0: b1 b2, ring position b1 | (b2 & 0xF0) << 4, length (b2 & 0x0F) + 3
//
//   block-encoded data: { u16 count C, bytes }*, optionally ended by C = 0
//     C with bit 15 set: (C & 0x7FFF) bytes stored as they are
//     C otherwise:       C bytes of one LZSS block
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kitbytes.h"

namespace tarnel::kit {

// Input bytes per block in the game's archives.
inline constexpr size_t kGameBlockSize = 16384;

// One LZSS block holding all of `input` (empty input gives an empty block).
// Lazy longest-match search over the whole ring, the initial spaces included,
// with overlapping references for runs.
Bytes LzssEncodeBlock(std::span<const uint8_t> input);

enum class BlockKind { Lzss, Stored };

struct BlockOptions {
  // Kinds of the successive blocks, repeated when there are more blocks.
  std::vector<BlockKind> plan = {BlockKind::Lzss};
  size_t blockSize = kGameBlockSize;  // input bytes per block
  bool terminator = false;            // append the count 0
};

// Block-encoded `data`. Throws std::length_error when a block does not fit its
// 15-bit count (blockSize too large).
Bytes EncodeBlocks(std::span<const uint8_t> data, const BlockOptions& options = {});

// One block with its count, for hand-made data. `input` must not be empty.
void AppendLzssBlock(Bytes& out, std::span<const uint8_t> input);
void AppendStoredBlock(Bytes& out, std::span<const uint8_t> input);

}  // namespace tarnel::kit
