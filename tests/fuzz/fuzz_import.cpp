// A JSON file imported into a demo save, every part chosen. Input: the
// file's text. An import is all or nothing: a refused one changes no byte
// and records no step; an accepted one leaves a save without layout faults
// whose inventory walks to its end, and undoing it gives back the bytes the
// slot held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "fuzzscratch.h"
#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "session/savetransfer.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// The demo installation's first slot, loaded once; the settings stay in the
// scratch folder ("portable" program folder).
tarnel::TestEditor& DemoEditor() {
  static tarnel::TestEditor* editor = [] {
    const std::string program = fuzz::ScratchDir() + "/program";
    const std::string game = fuzz::ScratchDir() + "/game";
    fuzz::WriteFile(program + "/portable", std::vector<uint8_t>{});
    tarnel::kit::WriteDemoInstallation(game);
    auto* loaded = new tarnel::TestEditor(program);
    Require(loaded->install().LoadGame(game) == tarnel::GameInstall::GameLoad::Loaded);
    Require(loaded->OpenSlot("SLOT01").ok());
    return loaded;
  }();
  return *editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarnel::SaveEditor& editor = DemoEditor();
  static const std::vector<uint8_t> original = editor.save().Bytes();
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const tarnel::Outcome imported = tarnel::ImportSave(editor, json, tarnel::SaveParts::All(), "Imported");
  if (!imported.ok()) {
    Require(editor.save().Bytes() == original);
    Require(editor.history().done() == 0);
    return 0;
  }
  Require(editor.CheckLoadedSave().empty());
  Require(tarnel::InventoryFits(*editor.save().Section(tarnel::save::kPlayerSection), editor.ItemPrototypes()));
  if (editor.history().done() > 0) Require(editor.MoveInHistory(0));
  Require(editor.save().Bytes() == original);
  return 0;
}
