#pragma once
// The editor's own settings, section "Options" of Orvane.ini beside the program.
#include <string>

namespace tarnel {

struct AppSettings {
  double brightness = 1.0;
  bool fidCorrection = true;
  bool ammoTCorrection = true;
  bool ammoQCorrection = true;
  bool perkCorrection = true;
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
// stores them.
void WriteAppSettings(const std::string& settingsPath, const std::string& gameDir, const AppSettings& settings);

// Brightness 1.0 to about 1.18 on the options dialog's scroll bar, 0 to 100.
int BrightnessToPosition(double brightness);
double PositionToBrightness(int position);

}  // namespace tarnel
