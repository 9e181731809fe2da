// Decoding throughput of the archive block decoder, in bytes of decoded output
// per second.
#include <benchmark/benchmark.h>

#include "generators.h"
#include "lzssencoder.h"
#include "resources/lzss.h"

namespace {

// The shift makes 4 MiB, or 4,194,304 bytes, of unpacked data for each benchmark.
constexpr size_t kDataSize = 4 << 20;

void DecodeBench(benchmark::State& state, const tarnel::kit::Bytes& original) {
  const tarnel::kit::Bytes packed = tarnel::kit::EncodeBlocks(original);
  std::vector<uint8_t> out(original.size());
  // The buffer is reused by every pass and compared with the original once, after the loop, so the
  // check costs no measured time.
  for (auto _ : state) {
    size_t n = tarnel::DecodeBlocks(packed.data(), packed.size(), out.data(), out.size());
    benchmark::DoNotOptimize(n);
    // Makes the compiler treat the decoded bytes as read, so that the writes into the buffer
    // cannot be dropped.
    benchmark::ClobberMemory();
  }
  if (out != original) state.SkipWithError("decoded data differs from the original");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size()));
  // A 1 MiB packing of the 4 MiB original would show as 25.
  state.counters["packed%"] = 100.0 * static_cast<double>(packed.size()) / static_cast<double>(original.size());
}

void BM_LzssDecodeTextLike(benchmark::State& state) {
  static const auto data = tarnel::kit::TextLikeData(kDataSize, 7);
  DecodeBench(state, data);
}
BENCHMARK(BM_LzssDecodeTextLike);

void BM_LzssDecodeBinary(benchmark::State& state) {
  static const auto data = tarnel::kit::BinaryData(kDataSize, 7);
  DecodeBench(state, data);
}
BENCHMARK(BM_LzssDecodeBinary);

}  // namespace
