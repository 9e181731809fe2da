// The undo history of a long editing session: 10,000 edits of Strength and
// Agility taking turns (each one a step), then undone to the file's bytes
// and redone to the edited ones. The history must hold all of them in at
// most 8 MB; the counters say how much it held and how many steps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "demoinstall.h"
#include "session/saveeditor.h"
#include "tempfiles.h"

namespace {

constexpr size_t kEdits = 10000;
constexpr size_t kMostHistoryBytes = size_t{8} << 20;

void BM_HistoryOfAlternatingFieldEdits(benchmark::State& state) {
  tarnel::kit::TempDir game, exe, store;
  setenv("XDG_DATA_HOME", store.path().c_str(), 1);
  tarnel::kit::WriteFile(exe.Join("portable"), "");
  tarnel::kit::WriteDemoInstallation(game.path());
  tarnel::GameInstall install(exe.path());
  tarnel::SaveEditor editor(install);
  if (install.LoadGame(game.path()) != tarnel::GameInstall::GameLoad::Loaded) {
    state.SkipWithError("the demo game did not load");
    return;
  }
  const char* const keys[] = {"stat.strength", "stat.agility"};
  for (auto _ : state) {
    if (!editor.OpenSlot("SLOT02").ok()) {
      state.SkipWithError("the demo slot did not load");
      return;
    }
    const std::vector<uint8_t> file = editor.save().Bytes();
    const int32_t first[] = {editor.FieldInt(keys[0]), editor.FieldInt(keys[1])};
    for (size_t i = 0; i < kEdits; ++i) {
      // 1 to 10, never the value the field holds.
      const int64_t value = 1 + (first[i % 2] + static_cast<int64_t>(i / 2) + 1) % 10;
      if (!editor.SetFieldInt(keys[i % 2], value).ok()) {
        state.SkipWithError("an edit was refused");
        return;
      }
    }
    const tarnel::SaveHistory& history = editor.history();
    state.counters["history_bytes"] = static_cast<double>(history.ByteCount());
    state.counters["steps"] = static_cast<double>(history.steps().size());
    if (history.steps().size() != kEdits || history.dropped() != 0) {
      state.SkipWithError("the history did not keep every edit");
      return;
    }
    if (history.ByteCount() > kMostHistoryBytes) {
      state.SkipWithError("the history holds more than 8 MB");
      return;
    }
    const std::vector<uint8_t> edited = editor.save().Bytes();
    while (editor.Undo()) {
    }
    if (editor.save().Bytes() != file) {
      state.SkipWithError("undone to the start, the save is not the file");
      return;
    }
    while (editor.Redo()) {
    }
    if (editor.save().Bytes() != edited) {
      state.SkipWithError("redone to the end, the save is not the edited one");
      return;
    }
  }
}
BENCHMARK(BM_HistoryOfAlternatingFieldEdits)->Unit(benchmark::kMillisecond);

}  // namespace
