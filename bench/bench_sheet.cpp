// The character sheet of a loaded save of full size (fullsizeslot.h): the
// stored values read from the save, the rules applied and the inventory
// weighed, as the pages do after every edit. It must take under 0.2 ms.
#include <benchmark/benchmark.h>

#include "fullsizeslot.h"

namespace {

void BM_SheetOfAFullSizeSave(benchmark::State& state) {
  tarnel::bench::FullSizeSlot slot;
  if (!slot.Open(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(slot.editor().Sheet());
}
BENCHMARK(BM_SheetOfAFullSizeSave)->Unit(benchmark::kMicrosecond);

}  // namespace
