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

#include "demoinstall.h"
#include "fuzzscratch.h"
#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/gamesession.h"
#include "session/savetransfer.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// The demo installation's first slot, loaded once; the settings stay in the
// scratch folder ("portable" program folder).
tarnel::GameSession& DemoSession() {
  static tarnel::GameSession* session = [] {
    const std::string program = fuzz::ScratchDir() + "/program";
    const std::string game = fuzz::ScratchDir() + "/game";
    fuzz::WriteFile(program + "/portable", std::vector<uint8_t>{});
    tarnel::kit::WriteDemoInstallation(game);
    auto* loaded = new tarnel::GameSession(program);
    Require(loaded->LoadGame(game) == tarnel::GameSession::GameLoad::Loaded);
    Require(loaded->OpenSlot("SLOT01").ok());
    return loaded;
  }();
  return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarnel::GameSession& session = DemoSession();
  static const std::vector<uint8_t> original = session.save().Bytes();
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const tarnel::SaveResult imported = tarnel::ImportSave(session, json, tarnel::SaveParts::All(), "Imported");
  if (!imported.ok()) {
    Require(session.save().Bytes() == original);
    Require(session.history().done() == 0);
    return 0;
  }
  Require(session.CheckLoadedSave().empty());
  Require(tarnel::InventoryFits(*session.save().Section(tarnel::save::kPlayerSection), session.ItemPrototypes()));
  if (session.history().done() > 0) Require(session.MoveInHistory(0));
  Require(session.save().Bytes() == original);
  return 0;
}
