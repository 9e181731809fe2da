#include "resources/discovery.h"

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/profile.h"

namespace tarnel {

namespace {

bool EndsWithSeparator(const std::string& text) { return !text.empty() && IsSeparator(text.back()); }

std::string ResolveAgainst(const std::string& gameDir, const std::string& text) {
  return IsAbsoluteGamePath(text) ? text : gameDir + "\\" + text;
}

std::string ReadSystemKey(const std::string& gameDir, const std::string& key, const std::string& defaultValue) {
  return GetProfileString(CfgPathFor(gameDir), "system", key, defaultValue);
}

}  // namespace

std::string SettingsPathFor(const std::string& exeDir) { return exeDir + "\\Orvane.ini"; }

std::string CfgPathFor(const std::string& gameDir) { return gameDir + "\\fallout.cfg"; }

std::optional<std::string> FindGameDir(const std::string& exeDir, const std::string& settingsPath) {
  std::string configured = GetProfileString(settingsPath, "Options", "FalloutDir", "");
  if (!configured.empty()) return configured;
  if (FileExists(CfgPathFor(exeDir))) return exeDir;
  return std::nullopt;
}

void AddSearchLocation(FileFinder& finder, const std::string& gameDir, std::string text) {
  text = ResolveAgainst(gameDir, text);
  if (DirectoryExists(text) && !EndsWithSeparator(text)) text += '\\';
  finder.AddLocation(text);
}

void AddConfiguredLocation(FileFinder& finder, const std::string& gameDir, const std::string& key,
                           const std::string& defaultValue) {
  AddSearchLocation(finder, gameDir, ReadSystemKey(gameDir, key, defaultValue));
}

void BuildSearchPath(FileFinder& finder, const std::string& gameDir) {
  finder.ClearLocations();
  // patch000.dat always lies in the game folder itself, whether that folder
  // is given as an absolute or a relative path.
  finder.AddLocation(gameDir + "\\patch000.dat");
  AddConfiguredLocation(finder, gameDir, "critter_patches", "data");
  AddConfiguredLocation(finder, gameDir, "critter_dat", "critter.dat");
  AddConfiguredLocation(finder, gameDir, "master_patches", "data");
  AddConfiguredLocation(finder, gameDir, "master_dat", "master.dat");
}

std::string CritterDirectory(const std::string& gameDir) {
  std::string folder = ReadSystemKey(gameDir, "master_patches", "data");
  if (folder.size() > 1 && EndsWithSeparator(folder)) folder.pop_back();
  // Resolved like the search location it names, so that the game finds the
  // prototypes written there whatever the working directory is.
  return ResolveAgainst(gameDir, folder) + "\\proto\\critters";
}

}  // namespace tarnel
