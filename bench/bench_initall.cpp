// The data side of the editor's start-up on a full-size installation: finding
// fallout.cfg, the settings, the slot list, the search path with the archive
// directories, and every game table the pages need.
#include <benchmark/benchmark.h>

#include <string>

#include "gamedatabuilder.h"
#include "installbuilder.h"
#include "session/gameinstall.h"
#include "tempfiles.h"

namespace {

constexpr int kItems = 600;
constexpr size_t kMasterEntries = 15000;
constexpr size_t kStats = 35;

// A MASTER.DAT of 15,000 compressed entries, 600 of them item prototypes,
// with every message file and text table; written once for the whole run.
const std::string& FullInstallation() {
  static tarnel::kit::TempDir dir;
  static const std::string gameDir = [] {
    tarnel::kit::InstallBuilder game(dir.path());
    game.Cfg(tarnel::kit::StandardSystemKeys());
    tarnel::kit::AddFullGameData(game, {.itemCount = kItems, .masterEntryCount = kMasterEntries});
    game.Write();
    return dir.path();
  }();
  return gameDir;
}

void BM_LoadGameFullInstallation(benchmark::State& state) {
  const std::string& gameDir = FullInstallation();
  tarnel::kit::TempDir exeDir;                          // no settings file: the defaults, as on a first start
  tarnel::kit::WriteFile(exeDir.Join("portable"), "");  // and none of the user's either
  for (auto _ : state) {
    tarnel::GameInstall install(exeDir.path());
    const auto result = install.LoadGame(gameDir);
    if (result != tarnel::GameInstall::GameLoad::Loaded || install.tables().items.protoCount != kItems ||
        install.tables().statNames.size() != kStats) {
      state.SkipWithError("the game tables were not loaded");
      break;
    }
    benchmark::DoNotOptimize(install.tables().items.protoCount);
  }
}
BENCHMARK(BM_LoadGameFullInstallation)->Unit(benchmark::kMillisecond);

}  // namespace
