#pragma once
// A demo installation whose first slot holds a save of full size: every
// item of the demo game in the inventory (two of each), the drugs inside a
// bag, level 12 with Gifted and Night Person, loaded into an editor as the
// windows load it. For the benchmarks of what the pages and the check do
// after every edit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "demoinstall.h"
#include "savebuilder.h"
#include "session/saveeditor.h"
#include "tempfiles.h"

namespace tarnel::bench {

inline kit::Bytes FullSizeSave(const kit::GameData& data) {
  using namespace kit;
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

class FullSizeSlot {
 public:
  // Writes the installation and opens the slot; false (the benchmark
  // skipped with an error) when it does not load.
  bool Open(benchmark::State& state) {
    setenv("XDG_DATA_HOME", store_.path().c_str(), 1);
    kit::WriteFile(exe_.Join("portable"), "");
    kit::InstallBuilder install = kit::DemoInstallation(game_.path());
    install.Loose("DATA/SAVEGAME/SLOT01/SAVE.DAT", FullSizeSave(kit::DemoGameData()));
    install.Write();
    if (install_.LoadGame(game_.path()) != GameInstall::GameLoad::Loaded || !editor_.OpenSlot("SLOT01").ok()) {
      state.SkipWithError("the full-size slot did not load");
      return false;
    }
    state.counters["save_bytes"] = static_cast<double>(editor_.save().ByteCount());
    state.counters["items"] = static_cast<double>(editor_.Inventory().entries.size());
    return true;
  }
  SaveEditor& editor() { return editor_; }

 private:
  kit::TempDir game_, exe_, store_;
  GameInstall install_{exe_.path()};
  SaveEditor editor_{install_};
};

}  // namespace tarnel::bench
