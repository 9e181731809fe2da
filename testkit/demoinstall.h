#pragma once
// A small but believable game installation for trying the program by hand
// and for tests that want a whole game folder.
//
//   fallout.cfg    usual [preferences], [sound] and [system] sections
//   MASTER.DAT     message files, lists and texts in several directories,
//                  LZSS, stored and mixed-block entries
//   CRITTER.DAT    critter lists and names
//   DATA/Text/English/Game/STAT.MSG   a loose patch overriding MASTER.DAT's
#include <string>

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

// The patched message text of the loose STAT.MSG (differs from the archive's).
std::string DemoPatchedStatMsg();

}  // namespace tarnel::kit
