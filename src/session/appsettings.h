#pragma once
// The editor's own settings, section "Options" of Orvane.ini (where that file
// lies: see programfolders.h). Numbers are read and written in the C
// locale's notation whatever the user's locale is.
#include <optional>
#include <string>

#include "platform/outcome.h"

namespace tarnel {

struct AppSettings {
  double brightness = 1.0;
  bool fidCorrection = true;
  bool ammoTCorrection = true;
  bool ammoQCorrection = true;
  bool loadInterfaceFromFile = false;
  std::string interfaceFile;
  std::string msgDirectory = "english";
  std::string msgConvFile;
  std::string intFormat = "%d";
  // The world map page stays hidden in Fallout 1, whose saves have no
  // section for it; this shows it anyway, to try it.
  bool showWorldMapPage = false;
  // Copies of each slot file kept in the backup store besides the oldest.
  int backupsKept = 20;
};

inline constexpr const char* kOptionsSection = "Options";

// Every setting with its default for a missing file or key.
AppSettings ReadAppSettings(const std::string& settingsPath);

// Writes FalloutDir and every setting, in the order the options dialog
// stores them; other keys of the file (PerkCorrection of older versions
// among them) stay as they are. Refused, saying why the first key failed,
// when the file could not take them all.
Outcome WriteAppSettings(const std::string& settingsPath, const std::string& gameDir, const AppSettings& settings);

// Sets one key of section Options, creating the settings file's folder
// when it is missing. Refused when the file cannot be written.
Outcome WriteSettingsKey(const std::string& settingsPath, const std::string& key, const std::string& value);

// A dialog's size as the user left it, in the keys <name>Width and
// <name>Height of section Options (EditCrittersWidth=720), in pixels.
struct DialogSize {
  int width = 0;
  int height = 0;
};
// nullopt while either key is missing or not a positive number.
std::optional<DialogSize> ReadDialogSize(const std::string& settingsPath, const std::string& name);
// Writes both keys; refused when either could not be written.
Outcome WriteDialogSize(const std::string& settingsPath, const std::string& name, DialogSize size);

// A brightness as the settings file holds it, "%.6f" with a point; and
// back, by C strtod rules (text that is no number gives 0).
std::string BrightnessText(double brightness);
double ParseBrightness(const std::string& text);

// Brightness 1.0 to about 1.18 on the options dialog's scroll bar, 0 to 100.
int BrightnessToPosition(double brightness);
double PositionToBrightness(int position);

}  // namespace tarnel
