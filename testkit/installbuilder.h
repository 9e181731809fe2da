#pragma once
// A synthetic game installation written into a folder: fallout.cfg, DAT
// archives and loose files. Nothing is written before Write().
//
//   InstallBuilder game(dir.path());
//   game.Cfg(StandardSystemKeys());
//   game.Archive("MASTER.DAT").Add("TEXT\\ENGLISH\\GAME\\STAT.MSG", text);
//   game.Loose("DATA/Text/English/Game/STAT.MSG", patched);
//   game.Write();
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datbuilder.h"
#include "kitbytes.h"

namespace tarnel::kit {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The [system] keys of a freshly installed game: master_dat=master.dat,
// master_patches=data, critter_dat=critter.dat, critter_patches=data and a
// few that do not concern the search path.
KeyValues StandardSystemKeys();

// "[name]\r\nkey=value\r\n..." with the game's line endings.
std::string CfgSectionText(std::string_view name, const KeyValues& keys);

class InstallBuilder {
 public:
  explicit InstallBuilder(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  // root() + "/" + relative
  std::string Join(std::string_view relative) const;

  // Appends a [system] section to fallout.cfg. Without any Cfg call no
  // fallout.cfg is written at all.
  InstallBuilder& Cfg(const KeyValues& systemKeys) { return CfgSection("system", systemKeys); }
  InstallBuilder& CfgSection(std::string_view name, const KeyValues& keys);
  // Appends text to fallout.cfg exactly as given.
  InstallBuilder& CfgText(std::string_view text);
  // The file name of fallout.cfg in the game folder.
  InstallBuilder& CfgName(std::string name);

  // The archive written at `relativePath` ("MASTER.DAT"), made on first use.
  DatBuilder& Archive(const std::string& relativePath);

  // A loose file at `relativePath` below the game folder, "/" separated and
  // written with its letter case as given: "DATA/Text/English/Game/STAT.MSG".
  InstallBuilder& Loose(std::string relativePath, std::span<const uint8_t> bytes);
  InstallBuilder& Loose(std::string relativePath, std::string_view text);

  // Writes everything below root(), creating folders as needed. Files of the
  // same names are overwritten; nothing else is touched.
  void Write() const;

 private:
  std::string root_;
  std::string cfgName_ = "fallout.cfg";
  std::optional<std::string> cfg_;
  std::deque<std::pair<std::string, DatBuilder>> archives_;
  std::vector<std::pair<std::string, Bytes>> loose_;
};

}  // namespace tarnel::kit
