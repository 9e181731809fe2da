#pragma once
// A home folder of a Linux desktop with the game where players keep it: in
// Wine prefixes whose registry names its folder, in Steam libraries, in GOG
// folders. Paths given here are relative to the home folder.
#include <optional>
#include <string>
#include <vector>

namespace tarnel::kit {

class HomeBuilder {
 public:
  explicit HomeBuilder(std::string home) : home_(std::move(home)) {}

  const std::string& home() const { return home_; }
  std::string Join(const std::string& relative) const { return home_ + "/" + relative; }

  // A Wine prefix: system.reg, drive_c and dosdevices/c: linked to it. With
  // `gamePath` (a Windows path such as "C:\Games\Fallout\") its registry
  // names the game's folder, below Wow6432Node when `wow64`.
  HomeBuilder& WinePrefix(const std::string& prefix, const std::optional<std::string>& gamePath = std::nullopt,
                          bool wow64 = false);
  // dosdevices/<letter>: of a prefix linked to a folder below home.
  HomeBuilder& WineDrive(const std::string& prefix, char letter, const std::string& target);
  // A Steam folder whose steamapps/libraryfolders.vdf lists `libraries`
  // (absolute paths).
  HomeBuilder& Steam(const std::string& root, const std::vector<std::string>& libraries = {});
  // A game folder: a fallout.cfg whose name is written as `cfgName`.
  HomeBuilder& Game(const std::string& folder, const std::string& cfgName = "fallout.cfg");
  // A symbolic link at `link` to `target`, both below home.
  HomeBuilder& Link(const std::string& link, const std::string& target);

 private:
  std::string home_;
};

// The registry text of a prefix whose App Paths key for falloutw.exe holds
// `path` as its value Path, escaped as Wine writes it.
std::string WineRegistryText(const std::string& path, bool wow64 = false);

}  // namespace tarnel::kit
