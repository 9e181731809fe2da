#pragma once
// A game folder that holds saved games and no game data, the least the
// editor loads and opens a slot in: fallout.cfg with the standard [system]
// keys and data\vault13.gam declaring the global variables. The slots are
// loose files added before Write():
//
//   kit::SlotGame(dir.path(), kit::NumberedGlobals(10))
//       .Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content))
//       .Write();
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles.h"
#include "installbuilder.h"

namespace tarnel::kit {

InstallBuilder SlotGame(const std::string& root, const std::vector<GamVar>& globals);

// "DATA/SAVEGAME/<slot>/<file>": a file of slot folder `slot`, relative to
// the game folder.
std::string SlotPath(std::string_view slot, std::string_view file = "SAVE.DAT");

}  // namespace tarnel::kit
