#pragma once
// Block-encoded data of the game's DAT archives.
//
//   block-encoded data:  { u16 count C, C bytes }* , ends at C = 0 or at the
//                        end of the data or of the output
//     C with bit 15 set:  (C & 0x7FFF) bytes stored as they are
//     C otherwise:        C bytes of one LZSS block
//
//   LZSS block: a ring of 4096 bytes, filled with spaces, write position 4078;
//   groups of one flag byte (bits least significant first) and eight items:
//     bit 1: one literal byte
//     bit 0: b1 b2, ring position b1 | (b2 & 0xF0) << 4, length (b2 & 0x0F) + 3,
//            copied byte by byte (an overlapping reference repeats itself)
#include <cstddef>
#include <cstdint>

namespace tarnel {

// Decodes one LZSS block of `inputLength` bytes into `dst`, writing at most
// `dstCapacity` bytes; answers the number of bytes written. Decoding stops
// where the input ends (an incomplete last group or a reference missing its
// second byte ends the block) or where the destination is full.
size_t LzssDecodeBlock(uint8_t* dst, size_t dstCapacity, const uint8_t* input, size_t inputLength);

// Decodes block-encoded data into `dst`, writing at most `dstCapacity` bytes;
// answers the number of bytes written. A block that claims more bytes than
// remain is cut at the end of the input; output past `dstCapacity` is dropped.
size_t DecodeBlocks(const uint8_t* packed, size_t packedLength, uint8_t* dst, size_t dstCapacity);

}  // namespace tarnel
