// The game check of a loaded save of full size (fullsizeslot.h): every rule
// of the table run, as the Check panel does after every edit and tarnel-cli
// before every write. It must take under 1 ms.
#include <benchmark/benchmark.h>

#include "fullsizeslot.h"

namespace {

void BM_CheckOfAFullSizeSave(benchmark::State& state) {
  tarnel::bench::FullSizeSlot slot;
  if (!slot.Open(state)) return;
  state.counters["problems"] = static_cast<double>(slot.editor().Check().size());
  for (auto _ : state) benchmark::DoNotOptimize(slot.editor().Check());
}
BENCHMARK(BM_CheckOfAFullSizeSave)->Unit(benchmark::kMicrosecond);

}  // namespace
