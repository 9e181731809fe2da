#pragma once
// Everything the editor holds for the whole run: where the program and the
// game are, the settings, the search path and, as the readers arrive, the
// game tables and the loaded saved game. One object exists per run; the
// windows and tarnel-cli load the game through it, step by step, so that the
// windows can fill their controls between the steps.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/filefinder.h"
#include "savegame/slots.h"
#include "session/appsettings.h"
#include "session/interfacetexts.h"

namespace tarnel {

class GameSession {
 public:
  // `exeDir` is the program's folder (no trailing separator): the settings
  // file and the Language, Msg Conv and Templates folders live there.
  explicit GameSession(std::string exeDir);

  std::string exeDir;
  std::string settingsPath;
  std::string gameDir;
  std::string cfgPath;
  std::string msgDir;
  std::string critterDirectory;
  AppSettings settings;
  InterfaceTexts texts;
  std::vector<std::string> slotDirs;
  FileFinder finder;
  std::optional<std::array<uint8_t, 256>> conversionTable;

  // The game folder from the settings or beside the program; false (and an
  // empty gameDir) when there is none.
  bool FindGame();
  // Sets cfgPath; false when fallout.cfg is missing from the game folder.
  bool CheckConfig();
  void DeriveCritterDirectory();
  void ReadSettings();
  // Rebuilds slotDirs; answers the slots in the same order.
  std::vector<SaveSlot> RefreshSlots();
  void BuildSearchPath();
  // Msg Conv\<MsgConvFile>: up to 256 bytes, the rest of the table the
  // identity; no table when the file cannot be read.
  void LoadConversionTable();

  enum class GameLoad { NoGame, NoConfig, Loaded };
  // The data side of the whole initialisation, for callers without windows.
  // With `gameDirOverride` the game folder is taken from it instead of the
  // settings.
  GameLoad LoadGame(const std::optional<std::string>& gameDirOverride = std::nullopt);
};

}  // namespace tarnel
