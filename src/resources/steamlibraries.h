#pragma once
// steamapps/libraryfolders.vdf, Steam's list of its game libraries, in
// Valve's KeyValues text: quoted keys and values, braces around sections,
// "//" comments.
//
//   "libraryfolders"
//   {
//     "0"
//     {
//       "path"    "/home/me/.local/share/Steam"
//       "apps"    { "38400" "612345" }
//     }
//     "1" { "path" "/mnt/games/SteamLibrary" }
//   }
//
// Files of older Steam versions give a library as the value of a numbered
// key instead: "1" "/mnt/games/SteamLibrary".
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The library folders the file lists, in its order, escapes ("\\", "\"")
// resolved.
std::vector<std::string> ReadSteamLibraryPaths(std::string_view vdfText);

}  // namespace tarnel
