#pragma once
// Calls of the core that only tests make, put together from what the
// program itself uses. The test kit stays free of the core, so they live
// beside the tests.
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/stringlist.h"
#include "platform/gamepath.h"
#include "resources/discovery.h"

namespace tarnel {

// ChooseGameDir on the settings file's FalloutDir and this machine, as
// SaveEditor::FindGame makes it.
inline std::optional<std::string> FindGameDir(const std::string& exeDir, const std::string& settingsPath) {
  return ChooseGameDir(ConfiguredGameDir(settingsPath), exeDir, InstallationSearch::FromEnvironment());
}

// Deletes the file a game path names; a missing file is no error. Answers
// whether it is gone.
inline bool RemoveFile(std::string_view gamePath) {
  // A path on an unmapped drive names nothing, so nothing is there to remove.
  const std::optional<std::string> native = NativePath(gamePath);
  return !native || unlink(native->c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
}

// An integer as the game's text tables read it (ReadLeadingInt).
inline int32_t ParseInt(std::string_view text) { return ReadLeadingInt(text); }

}  // namespace tarnel
