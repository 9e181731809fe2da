// Start-up on damaged game data, so that the bounds on memory and time stay
// in place: a patch000.dat whose 30 item prototypes each claim 2 GB over the
// same 5 MB of packed bytes, and lists (items.lst, scripts.lst, an art list)
// of two million empty lines each, which cost no more than their names.
// The peak memory of a start-up is measured in a child process (peak_MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>

#include "datbuilder.h"
#include "installbuilder.h"
#include "session/gameinstall.h"
#include "tempfiles.h"

namespace {

using tarnel::kit::Bytes;

constexpr int kBloatedPrototypes = 30;
constexpr size_t kPackedBytes = 5u << 20;

const std::string& BloatedArchiveGame() {
  static tarnel::kit::TempDir dir;
  static const std::string gameDir = [] {
    tarnel::kit::InstallBuilder game(dir.path());
    game.Cfg(tarnel::kit::StandardSystemKeys());
    std::string list;
    for (int i = 0; i < kBloatedPrototypes; ++i) list += "big" + std::to_string(i) + ".pro\r\n";
    game.Loose("DATA/PROTO/ITEMS/ITEMS.LST", list);
    game.Write();

    Bytes packed(kPackedBytes);
    std::mt19937 random(7);
    for (uint8_t& b : packed) b = static_cast<uint8_t>(random());
    // Every entry points at the first one's bytes: laid out once to learn
    // where they go, then again with that offset written into every entry.
    auto build = [&](std::optional<uint32_t> shared) {
      tarnel::kit::DatBuilder dat;
      const size_t folder = dat.Directory("PROTO\\ITEMS");
      for (int i = 0; i < kBloatedPrototypes; ++i) {
        tarnel::kit::DatEntry entry;
        entry.name = "BIG" + std::to_string(i) + ".PRO";
        entry.attributes = tarnel::kit::kAttrCompressed;
        entry.unpackedSize = 0x7FFFFFFF;
        entry.packedSize = static_cast<uint32_t>(kPackedBytes);
        if (i == 0) entry.payload = packed;
        entry.offset = shared;
        dat.AddRaw(folder, entry);
      }
      return dat;
    };
    tarnel::kit::DatBuilder pointed = build(build(std::nullopt).Placements().front().dataOffset);
    pointed.WriteTo(dir.Join("patch000.dat"));
    return dir.path();
  }();
  return gameDir;
}

const std::string& EmptyLinesGame() {
  static tarnel::kit::TempDir dir;
  static const std::string gameDir = [] {
    std::string list;
    list.reserve(4'000'020);
    for (int i = 0; i < 2'000'000; ++i) list += "\r\n";
    // A name last, so that the empty lines are not trailing ones.
    tarnel::kit::InstallBuilder(dir.path())
        .Cfg(tarnel::kit::StandardSystemKeys())
        .Loose("DATA/PROTO/ITEMS/ITEMS.LST", list + "last.pro\r\n")
        .Loose("DATA/SCRIPTS/SCRIPTS.LST", list + "last.int ; the last # local_vars=1\r\n")
        .Loose("DATA/ART/ITEMS/ITEMS.LST", list + "last.frm\r\n")
        .Write();
    return dir.path();
  }();
  return gameDir;
}

// The peak resident memory of a start-up, in a child process of its own.
double PeakMegabytesOfStartUp(const std::string& gameDir, const std::string& exeDir) {
  const pid_t child = fork();
  if (child == 0) {
    tarnel::GameInstall install(exeDir);
    _exit(install.LoadGame(gameDir) == tarnel::GameInstall::GameLoad::Loaded ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void StartUp(benchmark::State& state, const std::string& gameDir) {
  tarnel::kit::TempDir exeDir;
  tarnel::kit::WriteFile(exeDir.Join("portable"), "");  // the defaults, not the user's settings
  for (auto _ : state) {
    tarnel::GameInstall install(exeDir.path());
    if (install.LoadGame(gameDir) != tarnel::GameInstall::GameLoad::Loaded) {
      state.SkipWithError("the game was not loaded");
      return;
    }
    benchmark::DoNotOptimize(install.tables().items.protoCount);
  }
  state.counters["peak_MB"] = PeakMegabytesOfStartUp(gameDir, exeDir.path());
}

// Aim: well under 100 MB peak.
void BM_StartUpWithBloatedPrototypes(benchmark::State& state) { StartUp(state, BloatedArchiveGame()); }
BENCHMARK(BM_StartUpWithBloatedPrototypes)->Unit(benchmark::kMillisecond);

// Aim: well under a second, and under 100 MB peak.
void BM_StartUpWithTwoMillionEmptyListLines(benchmark::State& state) { StartUp(state, EmptyLinesGame()); }
BENCHMARK(BM_StartUpWithTwoMillionEmptyListLines)->Unit(benchmark::kMillisecond);

}  // namespace
