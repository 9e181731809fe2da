/*
 * Collects a game installation in memory and puts it on disk in Write. The config text, archives
 * and loose files are kept apart until then, so their calls can be mixed freely, while order
 * counts within the config text.
 */
#include "installbuilder.h"

#include <filesystem>

#include "tempfiles.h"

namespace tarnel::kit {

KeyValues StandardSystemKeys() {
  return {
      {"art_cache_size", "8"},
      {"color_cycling", "1"},
      {"critter_dat", "critter.dat"},
      {"critter_patches", "data"},
      {"cycle_speed_factor", "1"},
      {"executable", "game"},
      {"free_space", "20480"},
      {"hashing", "1"},
      {"interrupt_walk", "1"},
      {"language", "english"},
      {"master_dat", "master.dat"},
      {"master_patches", "data"},
      {"scroll_lock", "0"},
      {"splash", "0"},
      {"times_run", "0"},
  };
}

std::string CfgSectionText(std::string_view name, const KeyValues& keys) {
  std::string text = "[" + std::string(name) + "]\r\n";
  // Keys keep their given order, and duplicates are written twice.
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  return text;
}

std::string InstallBuilder::Join(std::string_view relative) const { return root_ + "/" + std::string(relative); }

InstallBuilder& InstallBuilder::CfgSection(std::string_view name, const KeyValues& keys) {
  // The game separates sections by an empty line.
  if (cfg_ && !cfg_->empty()) *cfg_ += "\r\n";
  return CfgText(CfgSectionText(name, keys));
}

InstallBuilder& InstallBuilder::CfgText(std::string_view text) {
  // Even an empty text creates the config, so Write then makes an empty file.
  if (!cfg_) cfg_.emplace();
  *cfg_ += text;
  return *this;
}

InstallBuilder& InstallBuilder::CfgName(std::string name) {
  cfgName_ = std::move(name);
  return *this;
}

DatBuilder& InstallBuilder::Archive(const std::string& relativePath) {
  // Names are compared exactly, so a different letter case starts a second archive.
  for (auto& [path, archive] : archives_) {
    if (path == relativePath) return archive;
  }
  // A deque keeps earlier returned references valid when more archives are added at the end.
  return archives_.emplace_back(relativePath, DatBuilder()).second;
}

InstallBuilder& InstallBuilder::Loose(std::string relativePath, std::span<const uint8_t> bytes) {
  loose_.emplace_back(std::move(relativePath), Bytes(bytes.begin(), bytes.end()));
  return *this;
}

InstallBuilder& InstallBuilder::Loose(std::string relativePath, std::string_view text) {
  // The conversion to Bytes selects the span overload, which makes its own copy.
  return Loose(std::move(relativePath), ToBytes(text));
}

void InstallBuilder::Write() const {
  std::filesystem::create_directories(root_);
  if (cfg_) WriteFile(Join(cfgName_), *cfg_);
  for (const auto& [path, archive] : archives_) archive.WriteTo(Join(path));
  for (const auto& [path, bytes] : loose_) WriteFile(Join(path), bytes);
}

}  // namespace tarnel::kit
