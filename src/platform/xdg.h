#pragma once
// The folders the XDG base directory rules name, read from the environment.
#include <string>

namespace tarnel {

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::string XdgDataHome();

}  // namespace tarnel
