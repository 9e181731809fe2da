// Reading the directory of a large archive, as every start-up does for
// master.dat.
#include <benchmark/benchmark.h>

#include <string>

#include "datbuilder.h"
#include "generators.h"
#include "resources/datarchive.h"
#include "tempfiles.h"

namespace {

constexpr int kEntries = 15000;

// 15,000 small files spread over 60 folders, named as the game names them.
const std::string& LargeArchive() {
  static tarnel::kit::TempDir dir;
  static const std::string path = [] {
    tarnel::kit::DatBuilder dat;
    tarnel::kit::Rng rng(5);
    for (int i = 0; i < kEntries; ++i) {
      std::string folder = "ART\\CRITTERS\\SET" + std::to_string(i % 60);
      std::string name = "F" + std::to_string(rng.Below(1000000)) + "_" + std::to_string(i) + ".FRM";
      dat.Add(folder + "\\" + name, "x", tarnel::kit::Storage::Stored32);
    }
    std::string p = dir.Join("MASTER.DAT");
    dat.WriteTo(p);
    return p;
  }();
  return path;
}

void BM_ReadArchiveDirectory15000(benchmark::State& state) {
  const std::string& path = LargeArchive();
  for (auto _ : state) {
    tarnel::FilesLocation location;
    location.path = path;
    tarnel::ReadArchiveDirectory(location);
    if (location.entries.size() != kEntries) state.SkipWithError("wrong entry count");
    benchmark::DoNotOptimize(location.entries.data());
  }
}
BENCHMARK(BM_ReadArchiveDirectory15000)->Unit(benchmark::kMillisecond);

}  // namespace
