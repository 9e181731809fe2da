#pragma once
// Finding the game and building the search path from its fallout.cfg.
#include <optional>
#include <string>

#include "resources/filefinder.h"

namespace tarnel {

// The settings file beside the program.
std::string SettingsPathFor(const std::string& exeDir);
// GameDir + "\fallout.cfg".
std::string CfgPathFor(const std::string& gameDir);

// The game folder: key FalloutDir of section Options of the settings file
// (taken exactly as stored), else the program's folder when it holds
// fallout.cfg. There is no registry here, so nothing else is tried.
std::optional<std::string> FindGameDir(const std::string& exeDir, const std::string& settingsPath);

// Resolves a location text against the game folder (unless absolute), gives
// an existing folder a trailing "\" and appends it to the search path.
void AddSearchLocation(FileFinder& finder, const std::string& gameDir, std::string text);

// The [system] key of fallout.cfg (or its default) as a search location.
void AddConfiguredLocation(FileFinder& finder, const std::string& gameDir,
                           const std::string& key, const std::string& defaultValue);

// The five locations, highest priority first: patch000.dat in the game
// folder, critter_patches, critter_dat, master_patches, master_dat.
void BuildSearchPath(FileFinder& finder, const std::string& gameDir);

// The folder into which edited critter prototypes are written:
// master_patches without one trailing separator, then "\proto\critters",
// resolved against the game folder unless absolute.
std::string CritterDirectory(const std::string& gameDir);

}  // namespace tarnel
