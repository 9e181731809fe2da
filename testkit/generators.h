#pragma once
// Reproducible data for tests and benchmarks: the same size and seed always
// give the same bytes.
#include <cstddef>
#include <cstdint>

#include "kitbytes.h"

namespace tarnel::kit {

// Message-file text, lines like "{100}{}{Strength}\r\n" built from a small
// set of phrases; compresses to about a fifth. May end inside a line.
Bytes TextLikeData(size_t size, uint64_t seed = 1);

// Structured binary: records of small big-endian numbers, repeated records
// and stretches of random bytes; compresses partially.
Bytes BinaryData(size_t size, uint64_t seed = 1);

// Uniformly random bytes; does not compress.
Bytes RandomData(size_t size, uint64_t seed = 1);

// A small fast generator (SplitMix64), the same on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in 0..bound-1; bound > 0.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }

 private:
  uint64_t state_;
};

}  // namespace tarnel::kit
