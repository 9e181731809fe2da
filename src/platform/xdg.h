#pragma once
// The folders the XDG base directory rules name, read from the environment.
#include <string>

namespace tarnel {

// $HOME, else the user's entry in the password database, else "/".
std::string HomeFolder();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string XdgDataHome();

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string XdgConfigHome();

}  // namespace tarnel
