#include "session/appsettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/profile.h"

namespace tarnel {

namespace {

constexpr double kPositionsPerBrightness = 5.555771613340519 * 100;
constexpr double kBrightnessPerPosition = 0.179993 * 0.01;

// On/off settings keep only the low 8 bits of the number read.
bool ReadSwitch(const std::string& path, const char* key, int defaultValue) {
  return (GetProfileInt(path, kOptionsSection, key, defaultValue) & 0xFF) != 0;
}

double ReadBrightness(const std::string& path) {
  std::string text = GetProfileString(path, kOptionsSection, "Brightness", "");
  if (text.empty()) return 1.0;
  return std::strtod(text.c_str(), nullptr);
}

void WriteKey(const std::string& path, const char* key, const std::string& value) {
  WriteProfileString(path, kOptionsSection, key, value);
}

std::string SwitchText(bool on) { return on ? "1" : "0"; }

}  // namespace

AppSettings ReadAppSettings(const std::string& path) {
  AppSettings s;
  s.brightness = ReadBrightness(path);
  s.fidCorrection = ReadSwitch(path, "FidCorrection", 1);
  s.ammoTCorrection = ReadSwitch(path, "AmmoTCorrection", 1);
  s.ammoQCorrection = ReadSwitch(path, "AmmoQCorrection", 1);
  s.perkCorrection = ReadSwitch(path, "PerkCorrection", 1);
  s.loadInterfaceFromFile = ReadSwitch(path, "LoadInterfaceFromFile", 0);
  s.interfaceFile = GetProfileString(path, kOptionsSection, "InterfaceFile", "");
  s.msgDirectory = GetProfileString(path, kOptionsSection, "MsgDirectory", "english");
  s.msgConvFile = GetProfileString(path, kOptionsSection, "MsgConvFile", "");
  s.intFormat = GetProfileString(path, kOptionsSection, "IntFormat", "%d");
  s.showWorldMapPage = ReadSwitch(path, "ShowWorldMapPage", 0);
  // Not in the options dialog: a key of its own in Orvane.ini.
  s.backupsKept = std::max(1, GetProfileInt(path, kOptionsSection, "BackupsKept", 20));
  return s;
}

void WriteAppSettings(const std::string& path, const std::string& gameDir, const AppSettings& s) {
  char brightness[64];
  std::snprintf(brightness, sizeof brightness, "%.6f", s.brightness);
  WriteKey(path, "FalloutDir", gameDir);
  WriteKey(path, "Brightness", brightness);
  WriteKey(path, "FidCorrection", SwitchText(s.fidCorrection));
  WriteKey(path, "AmmoTCorrection", SwitchText(s.ammoTCorrection));
  WriteKey(path, "AmmoQCorrection", SwitchText(s.ammoQCorrection));
  WriteKey(path, "PerkCorrection", SwitchText(s.perkCorrection));
  WriteKey(path, "LoadInterfaceFromFile", SwitchText(s.loadInterfaceFromFile));
  WriteKey(path, "InterfaceFile", s.interfaceFile);
  WriteKey(path, "MsgDirectory", s.msgDirectory);
  WriteKey(path, "MsgConvFile", s.msgConvFile);
  WriteKey(path, "IntFormat", s.intFormat);
  WriteKey(path, "ShowWorldMapPage", SwitchText(s.showWorldMapPage));
}

int BrightnessToPosition(double brightness) {
  const double position = std::trunc((brightness - 1) * kPositionsPerBrightness);
  if (!(position > 0)) return 0;  // also a brightness that is not a number
  if (position > 100) return 100;
  return static_cast<int>(position);
}

double PositionToBrightness(int position) { return position * kBrightnessPerPosition + 1; }

}  // namespace tarnel
