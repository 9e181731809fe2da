#pragma once
// Finding the game and building the search path from its fallout.cfg.
#include <optional>
#include <string>
#include <vector>

#include "resources/filefinder.h"

namespace tarnel {

// The settings file beside the program.
std::string SettingsPathFor(const std::string& exeDir);
// GameDir + "\fallout.cfg".
std::string CfgPathFor(const std::string& gameDir);

// Where the game may be installed on this machine: the home folder and
// the Wine prefix the user chose.
struct InstallationSearch {
  std::string home;        // $HOME
  std::string winePrefix;  // $WINEPREFIX; empty when not set

  static InstallationSearch FromEnvironment();
};

// The Wine prefixes, each once, in this order: $WINEPREFIX, ~/.wine, the
// prefixes of Lutris (~/Games/*) and of Bottles (native and Flatpak). A
// folder is a prefix when it holds system.reg.
std::vector<std::string> WinePrefixes(const InstallationSearch& search);

// The Steam libraries, each once: ~/.steam/steam, ~/.local/share/Steam and
// the Flatpak Steam folder, each followed by the libraries its
// steamapps/libraryfolders.vdf lists.
std::vector<std::string> SteamLibraries(const InstallationSearch& search);

// Every game folder found on this machine (a folder holding fallout.cfg in
// any letter case), each once, as the file system names it: first the
// folders the Wine registry of each prefix gives (falloutw.exe's App Paths
// "Path", through the prefix's drives), then steamapps/common/Fallout of
// each Steam library, then ~/GOG Games/Fallout, ~/Games/Fallout and the
// "GOG Games" and "Program Files" folders of each prefix's drive C.
std::vector<std::string> FindInstallations(const InstallationSearch& search);

// Key FalloutDir of section Options of the settings file; "" when missing.
std::string ConfiguredGameDir(const std::string& settingsPath);

// The game folder: `configured` when it is not empty (taken exactly as
// stored), else the program's folder when it holds fallout.cfg, else the
// first installation found.
std::optional<std::string> ChooseGameDir(const std::string& configured, const std::string& exeDir,
                                         const InstallationSearch& search);

// Resolves a location text against the game folder (unless absolute), gives
// an existing folder a trailing "\" and appends it to the search path.
void AddSearchLocation(FileFinder& finder, const std::string& gameDir, std::string text);

// The [system] key of fallout.cfg (or its default) as a search location.
void AddConfiguredLocation(FileFinder& finder, const std::string& gameDir, const std::string& key,
                           const std::string& defaultValue);

// The five locations, highest priority first: patch000.dat in the game
// folder, critter_patches, critter_dat, master_patches, master_dat.
void BuildSearchPath(FileFinder& finder, const std::string& gameDir);

// The folder into which edited critter prototypes are written:
// master_patches without one trailing separator, then "\proto\critters",
// resolved against the game folder unless absolute.
std::string CritterDirectory(const std::string& gameDir);

}  // namespace tarnel
