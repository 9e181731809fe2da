/*
 * Loads and stores the editor's options as keys of one profile section, turning switches into 0 or
 * 1 and brightness into six-decimal text. Reading gives a key that is absent its default, and
 * writing goes key by key through WriteSettingsKey, which makes the folder first. Brightness
 * passes through BrightnessText and ParseBrightness, so the process locale has no say in it. The
 * last two functions map brightness to and from a scroll bar position and touch no file.
 */
#include "session/appsettings.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/profile.h"

namespace tarnel {

namespace {

// The reciprocal of kBrightnessPerPosition; change both together, or a position and its brightness
// no longer correspond.
constexpr double kPositionsPerBrightness = 5.555771613340519 * 100;
constexpr double kBrightnessPerPosition = 0.179993 * 0.01;

// On/off settings keep only the low 8 bits of the number read.
bool ReadSwitch(const std::string& path, const char* key, int defaultValue) {
  // A stored 256 therefore reads as off, while 257 and -1 read as on.
  return (GetProfileInt(path, kOptionsSection, key, defaultValue) & 0xFF) != 0;
}

double ReadBrightness(const std::string& path) {
  std::string text = GetProfileString(path, kOptionsSection, "Brightness", "");
  // Returned before parsing, since ParseBrightness would turn empty text into 0 rather than the
  // neutral 1.0.
  if (text.empty()) return 1.0;
  return ParseBrightness(text);
}

// Qt sets the user's locale for the whole process, and a German or French
// one reads "1.05" as 1 and writes "1,000000".
locale_t CLocale() {
  // Made once, on the first call, and kept for the life of the process, so callers must not free
  // it.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  // "Orvane.ini" gives ".", "/Orvane.ini" gives "/" and "data/Orvane.ini" gives "data". The root
  // case is apart because its substring would be empty.
  return separator == std::string::npos ? "." : separator == 0 ? "/" : path.substr(0, separator);
}

std::string SwitchText(bool on) { return on ? "1" : "0"; }

}  // namespace

AppSettings ReadAppSettings(const std::string& path) {
  AppSettings s;
  s.brightness = ReadBrightness(path);
  s.fidCorrection = ReadSwitch(path, "FidCorrection", 1);
  s.ammoTCorrection = ReadSwitch(path, "AmmoTCorrection", 1);
  s.ammoQCorrection = ReadSwitch(path, "AmmoQCorrection", 1);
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

// backupsKept is not among the keys below, so a change to it in `s` does not reach the file.
Outcome WriteAppSettings(const std::string& path, const std::string& gameDir, const AppSettings& s) {
  const std::pair<const char*, std::string> keys[] = {{"FalloutDir", gameDir},
                                                      {"Brightness", BrightnessText(s.brightness)},
                                                      {"FidCorrection", SwitchText(s.fidCorrection)},
                                                      {"AmmoTCorrection", SwitchText(s.ammoTCorrection)},
                                                      {"AmmoQCorrection", SwitchText(s.ammoQCorrection)},
                                                      {"LoadInterfaceFromFile", SwitchText(s.loadInterfaceFromFile)},
                                                      {"InterfaceFile", s.interfaceFile},
                                                      {"MsgDirectory", s.msgDirectory},
                                                      {"MsgConvFile", s.msgConvFile},
                                                      {"IntFormat", s.intFormat},
                                                      {"ShowWorldMapPage", SwitchText(s.showWorldMapPage)}};
  Outcome written;
  for (const auto& [key, value] : keys) {
    Outcome keyWritten = WriteSettingsKey(path, key, value);
    // The first failure is kept and later results are dropped, but the loop goes on, so one
    // refused key does not stop the rest from being written.
    if (written.ok()) written = std::move(keyWritten);
  }
  return written;
}

Outcome WriteSettingsKey(const std::string& path, const std::string& key, const std::string& value) {
  const std::optional<std::string> folder = NativePath(FolderOf(path));
  if (!folder) return Outcome::Failed("cannot write " + path + ": no such path or drive");
  // The folder has to exist before the profile write below can create the file in it.
  if (!CreateFolders(*folder)) return Outcome::Failed("cannot write " + path + ": the folder cannot be made");
  return WriteProfileString(path, kOptionsSection, key, value);
}

std::optional<DialogSize> ReadDialogSize(const std::string& path, const std::string& name) {
  // The default of 0 makes a missing key fail the same test as a stored zero or negative size.
  const DialogSize size{GetProfileInt(path, kOptionsSection, name + "Width", 0),
                        GetProfileInt(path, kOptionsSection, name + "Height", 0)};
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

Outcome WriteDialogSize(const std::string& path, const std::string& name, DialogSize size) {
  Outcome width = WriteSettingsKey(path, name + "Width", std::to_string(size.width));
  // Tried even when the width failed; if both fail, the width's reason is the one returned.
  Outcome height = WriteSettingsKey(path, name + "Height", std::to_string(size.height));
  return width.ok() ? height : width;
}

std::string BrightnessText(double brightness) {
  char text[400];  // the longest "%.6f" of a double has 309 digits before the point
  // to_chars ignores the locale, so the point stays a point. Sign, 309 digits, point and 6
  // decimals come to 317 characters, which fit the buffer.
  const auto [end, error] = std::to_chars(text, text + sizeof text, brightness, std::chars_format::fixed, 6);
  return error == std::errc() ? std::string(text, end) : "1.000000";
}

double ParseBrightness(const std::string& text) { return strtod_l(text.c_str(), nullptr, CLocale()); }

// Cuts the fraction off instead of rounding: 1.05 gives 0.05 * 555.577 = 27.78, so position 27.
// The limits are applied while the value is still a double, because converting one outside int's
// range is undefined.
int BrightnessToPosition(double brightness) {
  const double position = std::trunc((brightness - 1) * kPositionsPerBrightness);
  if (!(position > 0)) return 0;  // also a brightness that is not a number
  if (position > 100) return 100;
  return static_cast<int>(position);
}

// Position 50 gives 1.0899965 and 100 gives 1.179993. The position is not limited here, so the
// caller keeps it within 0 to 100.
double PositionToBrightness(int position) { return position * kBrightnessPerPosition + 1; }

}  // namespace tarnel
