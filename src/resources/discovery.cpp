/*
 * Picks the game folder and turns its fallout.cfg into the search path of a FileFinder.
 * ChooseGameDir falls back on FindInstallations, which gathers candidates from Wine registries,
 * Steam libraries and fixed folder names; FolderList drops the missing and repeated ones and keeps
 * the order of discovery, so that order decides which installation is taken. BuildSearchPath then
 * reads the location keys of the chosen folder, and CritterDirectory reads master_patches in the
 * same way, so that writing and searching agree on the folder. Nothing is kept between calls.
 */
#include "resources/discovery.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/profile.h"
#include "platform/xdg.h"
#include "resources/steamlibraries.h"
#include "resources/wineregistry.h"

namespace tarnel {

namespace {

// A prefix that many programs ran in holds a registry of some megabytes.
constexpr uint64_t kLargestRegistryFile = 64 << 20;
constexpr uint64_t kLargestLibraryList = 1 << 20;

// The installer of the game, a 32-bit program, writes below Wow6432Node in
// a 64-bit prefix.
constexpr const char* kAppPathsKeys[] = {
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\falloutw.exe",
    "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\falloutw.exe"};

// The view borrows the vector's memory, so the vector has to outlive it and stay unchanged
// meanwhile.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Existing folders, each once by the folder it is on disk (a symbolic link
// and its target are one), named as the file system names them.
class FolderList {
 public:
  // A folder that cannot be resolved or is no folder is passed over silently, so callers can offer
  // guesses without testing them first. canonical() follows links and fails on a path that does
  // not exist.
  void Add(const std::string& folder) {
    const std::optional<std::string> native = NativePath(folder);
    std::error_code error;
    const std::filesystem::path real = native ? std::filesystem::canonical(*native, error) : std::filesystem::path();
    if (!native || error || !std::filesystem::is_directory(real, error)) return;
    // The set only answers whether the path is new; the vector keeps the order in which folders
    // were added, which a sorted set would lose.
    if (seen_.insert(real.string()).second) folders.push_back(real.string());
  }

  std::vector<std::string> folders;

 private:
  std::set<std::string> seen_;
};

// Each candidate goes through this test, so a registry entry or library left behind by a removed
// game adds nothing.
void AddGameFolder(FolderList& games, const std::string& folder) {
  if (FileExists(folder + "\\fallout.cfg")) games.Add(folder);
}

// The subfolders of a folder, in name order.
std::vector<std::string> Subfolders(const std::string& folder) {
  std::vector<std::string> names = ListFolder(folder, true);
  // Sorted so that the order of the prefixes, and with it the installation found first, does not
  // depend on how the folder is listed.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = folder + "/" + name;
  return names;
}

// An empty folder name has to be refused here: it would otherwise test "/system.reg" in the root
// of the file system.
void AddIfWinePrefix(FolderList& prefixes, const std::string& folder) {
  if (!folder.empty() && FileExists(folder + "/system.reg")) prefixes.Add(folder);
}

// A Windows path of a prefix ("C:\Games\Fallout\") in game notation below
// the prefix: its drive through dosdevices, drive C also as drive_c when
// dosdevices has no entry for it.
std::optional<std::string> PathInPrefix(const std::string& prefix, const std::string& windowsPath) {
  // The size is tested first because it guards the two index reads, and it also makes substr(2)
  // below valid for a bare "C:". The cast is needed because isalpha is undefined for negative char
  // values. A network path such as "\\server\share" has no drive and gives nullopt.
  const bool hasDrive =
      windowsPath.size() >= 2 && windowsPath[1] == ':' && std::isalpha(static_cast<unsigned char>(windowsPath[0]));
  if (!hasDrive) return std::nullopt;
  // Lower case because Wine names its drive links that way: "D:\Fallout" is looked for below
  // dosdevices/d:.
  const char letter = AsciiLower(windowsPath.substr(0, 1))[0];
  std::string drive = prefix + "/dosdevices/" + letter + ":";
  if (!DirectoryExists(drive)) {
    if (letter != 'c') return std::nullopt;
    drive = prefix + "/drive_c";
  }
  return drive + "\\" + windowsPath.substr(2);
}

// The first key that holds a "Path" decides; the second is read only when the first has none. The
// registry bytes stay alive for the whole loop, as AsText only points into them.
std::optional<std::string> RegistryGameFolder(const std::string& prefix) {
  const std::optional<std::vector<uint8_t>> registry = ReadWholeFile(prefix + "/system.reg", kLargestRegistryFile);
  if (!registry) return std::nullopt;
  for (const char* key : kAppPathsKeys) {
    if (std::optional<std::string> path = ReadWineRegistryString(AsText(*registry), key, "Path"))
      return PathInPrefix(prefix, *path);
  }
  return std::nullopt;
}

bool EndsWithSeparator(const std::string& text) { return !text.empty() && IsSeparator(text.back()); }

// A relative game folder gives a relative result: "data" below "games\fo" becomes "games\fo\data".
std::string ResolveAgainst(const std::string& gameDir, const std::string& text) {
  return IsAbsoluteGamePath(text) ? text : gameDir + "\\" + text;
}

std::string ReadSystemKey(const std::string& gameDir, const std::string& key, const std::string& defaultValue) {
  return GetProfileString(CfgPathFor(gameDir), "system", key, defaultValue);
}

}  // namespace

std::string SettingsPathFor(const std::string& exeDir) { return exeDir + "\\Orvane.ini"; }

std::string CfgPathFor(const std::string& gameDir) { return gameDir + "\\fallout.cfg"; }

InstallationSearch InstallationSearch::FromEnvironment() {
  // getenv answers null for an unset variable, and a std::string must not be built from null,
  // hence the "" below.
  const char* prefix = std::getenv("WINEPREFIX");
  return {HomeFolder(), prefix ? prefix : ""};
}

std::vector<std::string> WinePrefixes(const InstallationSearch& search) {
  const std::string& home = search.home;
  FolderList prefixes;
  // The prefix the user chose comes first, so its registry is asked before that of any other
  // prefix.
  AddIfWinePrefix(prefixes, search.winePrefix);
  AddIfWinePrefix(prefixes, home + "/.wine");
  for (const std::string& parent : {home + "/Games", home + "/.local/share/bottles/bottles",
                                    home + "/.var/app/com.usebottles.bottles/data/bottles/bottles"}) {
    for (const std::string& folder : Subfolders(parent)) AddIfWinePrefix(prefixes, folder);
  }
  return prefixes.folders;
}

std::vector<std::string> SteamLibraries(const InstallationSearch& search) {
  const std::string& home = search.home;
  FolderList libraries;
  for (const std::string& steam : {home + "/.steam/steam", home + "/.local/share/Steam",
                                   home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
    // Added before its list is read, so a Steam folder without a readable list still counts as a
    // library. If the list names the same folder again, FolderList drops it.
    libraries.Add(steam);
    const auto listed = ReadWholeFile(steam + "/steamapps/libraryfolders.vdf", kLargestLibraryList);
    if (!listed) continue;
    for (const std::string& library : ReadSteamLibraryPaths(AsText(*listed))) libraries.Add(library);
  }
  return libraries.folders;
}

std::vector<std::string> FindInstallations(const InstallationSearch& search) {
  const std::vector<std::string> prefixes = WinePrefixes(search);
  FolderList games;
  // The prefixes are walked twice: here for what their registries say, and at the end for the
  // usual folder names. A game found both ways keeps the earlier place.
  for (const std::string& prefix : prefixes) {
    if (std::optional<std::string> folder = RegistryGameFolder(prefix)) AddGameFolder(games, *folder);
  }
  for (const std::string& library : SteamLibraries(search)) AddGameFolder(games, library + "/steamapps/common/Fallout");
  AddGameFolder(games, search.home + "/GOG Games/Fallout");
  AddGameFolder(games, search.home + "/Games/Fallout");
  for (const std::string& prefix : prefixes) {
    for (const char* folder : {"GOG Games/Fallout", "Program Files/Fallout", "Program Files (x86)/Fallout"})
      AddGameFolder(games, prefix + "/drive_c/" + folder);
  }
  return games.folders;
}

std::string ConfiguredGameDir(const std::string& settingsPath) {
  return GetProfileString(settingsPath, "Options", "FalloutDir", "");
}

std::optional<std::string> ChooseGameDir(const std::string& configured, const std::string& exeDir,
                                         const InstallationSearch& search) {
  // A configured folder is not checked for existence or for fallout.cfg; any non-empty text ends
  // the choice here, and no search is made.
  if (!configured.empty()) return configured;
  if (FileExists(CfgPathFor(exeDir))) return exeDir;
  // The search comes last because it reads registries and library lists from disk, which the two
  // cheaper answers above avoid.
  const std::vector<std::string> found = FindInstallations(search);
  if (!found.empty()) return found.front();
  return std::nullopt;
}

void AddSearchLocation(FileFinder& finder, const std::string& gameDir, std::string text) {
  text = ResolveAgainst(gameDir, text);
  // FileFinder joins a folder and a file name without a separator, so "C:\fo\data" has to become
  // "C:\fo\data\" or its files would not be found. An archive, or a path that does not exist,
  // stays as it is.
  if (DirectoryExists(text) && !EndsWithSeparator(text)) text += '\\';
  finder.AddLocation(text);
}

void AddConfiguredLocation(FileFinder& finder, const std::string& gameDir, const std::string& key,
                           const std::string& defaultValue) {
  AddSearchLocation(finder, gameDir, ReadSystemKey(gameDir, key, defaultValue));
}

void BuildSearchPath(FileFinder& finder, const std::string& gameDir) {
  // Without this, a second call would append the new locations behind the old ones, and the files
  // of the former game folder would win.
  finder.ClearLocations();
  // patch000.dat always lies in the game folder itself, whether that folder
  // is given as an absolute or a relative path.
  finder.AddLocation(gameDir + "\\patch000.dat");
  // The order of these calls is the priority. With neither patches key set, "data" is listed
  // twice; the second does no harm, since the first already answers for its files.
  AddConfiguredLocation(finder, gameDir, "critter_patches", "data");
  AddConfiguredLocation(finder, gameDir, "critter_dat", "critter.dat");
  AddConfiguredLocation(finder, gameDir, "master_patches", "data");
  AddConfiguredLocation(finder, gameDir, "master_dat", "master.dat");
}

std::string CritterDirectory(const std::string& gameDir) {
  std::string folder = ReadSystemKey(gameDir, "master_patches", "data");
  // The length test keeps a lone "\" from becoming empty. "data\" turns into "data", so that the
  // path ends in "data\proto\critters" with single separators.
  if (folder.size() > 1 && EndsWithSeparator(folder)) folder.pop_back();
  // Resolved like the search location it names, so that the game finds the
  // prototypes written there whatever the working directory is.
  return ResolveAgainst(gameDir, folder) + "\\proto\\critters";
}

}  // namespace tarnel
