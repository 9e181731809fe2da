// The character sheet of a loaded save of full size (every item of the demo
// game in the inventory, the drugs inside a bag): the stored
// values read from the save, the rules applied and the inventory weighed,
// as the pages do after every edit. It must take under 0.2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "demoinstall.h"
#include "savebuilder.h"
#include "session/saveeditor.h"
#include "tempfiles.h"

namespace {

using namespace tarnel::kit;

Bytes FullSizeSave(const GameData& data) {
  SaveContent content;
  content.globals.clear();
  for (const GamVar& var : data.globals) content.globals.push_back(var.value);
  content.maps = {"V13ENT.SAV", "SHADYE.SAV"};
  std::optional<SaveItem> bag;
  std::vector<SaveItem> drugs;
  for (const GameItem& item : data.items) {
    const SaveItem carried{static_cast<int32_t>(item.proto.pid), static_cast<int>(item.proto.type), 2, {}};
    if (!bag && item.proto.type == ItemType::Container)
      bag = carried;
    else if (item.proto.type == ItemType::Drug)
      drugs.push_back(carried);
    else
      content.inventory.push_back(carried);
  }
  bag->contents = drugs;
  content.inventory.push_back(*bag);
  content.level = 12;
  content.experience = 70000;
  content.traits[0] = 15;
  content.traits[1] = 13;
  return BuildSave(content);
}

void BM_SheetOfAFullSizeSave(benchmark::State& state) {
  TempDir game, exe, store;
  setenv("XDG_DATA_HOME", store.path().c_str(), 1);
  WriteFile(exe.Join("portable"), "");
  InstallBuilder install = DemoInstallation(game.path());
  install.Loose("DATA/SAVEGAME/SLOT01/SAVE.DAT", FullSizeSave(DemoGameData()));
  install.Write();
  tarnel::GameInstall gameInstall(exe.path());
  tarnel::SaveEditor editor(gameInstall);
  if (gameInstall.LoadGame(game.path()) != tarnel::GameInstall::GameLoad::Loaded || !editor.OpenSlot("SLOT01").ok()) {
    state.SkipWithError("the full-size slot did not load");
    return;
  }
  state.counters["save_bytes"] = static_cast<double>(editor.save().ByteCount());
  state.counters["items"] = static_cast<double>(editor.Inventory().entries.size());
  for (auto _ : state) benchmark::DoNotOptimize(editor.Sheet());
}
BENCHMARK(BM_SheetOfAFullSizeSave)->Unit(benchmark::kMicrosecond);

}  // namespace
