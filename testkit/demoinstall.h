#pragma once
// A small but believable game installation for trying the program by hand
// and for tests that want a whole game folder.
//
//   fallout.cfg    usual [preferences], [sound] and [system] sections
//   MASTER.DAT     the game data of DemoGameData() (gamedatabuilder.h) and a
//                  few more texts; LZSS, stored and mixed-block entries
//   CRITTER.DAT    critter pictures, lists and prototypes
//   DATA/Text/English/Game/STAT.MSG   a loose patch overriding MASTER.DAT's
//   DATA/SAVEGAME/SLOT01..03          "Shady Sands", "Before the Hub",
//                                     "Necropolis water chip", with the map
//                                     save files V13ENT.SAV and SHADYE.SAV,
//                                     HUBENT.SAV gzip-packed in SLOT02 only,
//                                     and AUTOMAP.SAV
#include <string>

#include "gamedatabuilder.h"
#include "installbuilder.h"

namespace tarnel::kit {

// The file that marks a folder as written by WriteDemoInstallation.
inline constexpr const char* kDemoMarker = ".tarnel-demo";

// The demo installation for `root`, not yet written; callers may add to it.
InstallBuilder DemoInstallation(const std::string& root);

// Writes DemoInstallation(root) and the marker. Throws std::runtime_error
// when root exists but is not a folder, or is a folder that is neither empty
// nor marked. Files of the same names are overwritten, nothing is deleted.
void WriteDemoInstallation(const std::string& root);

// The patched message text of the loose STAT.MSG: the names of
// StatMessages() with another Strength description (message 200).
std::string DemoPatchedStatMsg();

// 140 items (20 of each type), all 14 critters of the catalogue, 320 global
// variables.
GameDataOptions DemoGameDataOptions();

// What the demo's archives hold: DescribeGameData(DemoGameDataOptions()).
GameData DemoGameData();

}  // namespace tarnel::kit
