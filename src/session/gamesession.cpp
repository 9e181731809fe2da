#include "session/gamesession.h"

#include <algorithm>

#include "platform/binaryfile.h"
#include "platform/fileprobe.h"
#include "resources/discovery.h"

namespace tarnel {

GameSession::GameSession(std::string dir) : exeDir(std::move(dir)), settingsPath(SettingsPathFor(exeDir)) {}

bool GameSession::FindGame() {
  gameDir = FindGameDir(exeDir, settingsPath).value_or("");
  return !gameDir.empty();
}

bool GameSession::CheckConfig() {
  cfgPath = CfgPathFor(gameDir);
  return FileExists(cfgPath);
}

void GameSession::DeriveCritterDirectory() { critterDirectory = CritterDirectory(gameDir); }

void GameSession::ReadSettings() { settings = ReadAppSettings(settingsPath); }

std::vector<SaveSlot> GameSession::RefreshSlots() {
  std::vector<SaveSlot> slots;
  if (!gameDir.empty()) slots = ListSaveSlots(gameDir);
  slotDirs.clear();
  for (const SaveSlot& slot : slots) slotDirs.push_back(slot.folder);
  return slots;
}

void GameSession::BuildSearchPath() { tarnel::BuildSearchPath(finder, gameDir); }

void GameSession::LoadConversionTable() {
  conversionTable.reset();
  if (settings.msgConvFile.empty()) return;
  BinaryFile file(exeDir + "\\Msg Conv\\" + settings.msgConvFile);
  if (!file.isOpen()) return;
  std::array<uint8_t, 256> table;
  const size_t got = file.ReadAt(0, table);
  for (size_t i = got; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
  conversionTable = table;
}

GameSession::GameLoad GameSession::LoadGame(const std::optional<std::string>& gameDirOverride) {
  if (gameDirOverride) {
    gameDir = *gameDirOverride;
  } else if (!FindGame()) {
    return GameLoad::NoGame;
  }
  if (!CheckConfig()) return GameLoad::NoConfig;
  DeriveCritterDirectory();
  ReadSettings();
  RefreshSlots();
  BuildSearchPath();
  LoadConversionTable();
  return GameLoad::Loaded;
}

}  // namespace tarnel
