/*
 * Decides where the settings live and searches several data folders as if they were one. For fills
 * in the paths once from the program's folder and the environment; FindFile and ListFiles then go
 * through dataFolders in the order For gave them.
 */
#include "session/programfolders.h"

#include <algorithm>
#include <set>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/xdg.h"
#include "resources/discovery.h"

namespace tarnel {

namespace {

bool KeepsSettingsBeside(const std::string& exeDir) {
  // An existing settings file decides by itself, even in a folder that cannot be written. The
  // marker file counts only in a writable one.
  if (FileExists(SettingsPathFor(exeDir))) return true;
  return IsWritableFolder(exeDir) && FileExists(exeDir + "/portable");
}

// <prefix>/share/tarnel for a program in <prefix>/bin.
std::string InstalledDataFolder(const std::string& exeDir) {
  const size_t slash = exeDir.find_last_of('/');
  // "/opt/x/bin" gives "/opt/x/share/tarnel"; a path without a slash uses "." as its prefix.
  const std::string prefix = slash == std::string::npos ? "." : exeDir.substr(0, slash);
  return prefix + "/share/tarnel";
}

bool EndsWithExtension(const std::string& name, const std::string& extension) {
  // The name must be longer than the extension, which also keeps the subtraction from wrapping
  // below zero.
  return name.size() > extension.size() &&
         AsciiLower(name.substr(name.size() - extension.size())) == AsciiLower(extension);
}

}  // namespace

ProgramFolders ProgramFolders::For(const std::string& exeDir) {
  ProgramFolders folders;
  folders.exeDir = exeDir;
  folders.portable = KeepsSettingsBeside(exeDir);
  folders.settingsPath = folders.portable ? SettingsPathFor(exeDir) : XdgConfigHome() + "/tarnel/Orvane.ini";
  folders.dataFolders = {exeDir, InstalledDataFolder(exeDir), XdgDataHome() + "/tarnel"};
  return folders;
}

std::optional<std::string> ProgramFolders::FindFile(const std::string& folder, const std::string& name) const {
  for (const std::string& data : dataFolders) {
    const std::string path = data + "\\" + folder + "\\" + name;
    if (FileExists(path)) return path;
  }
  return std::nullopt;
}

std::vector<std::string> ProgramFolders::ListFiles(const std::string& folder, const std::string& extension) const {
  std::set<std::string> seen;
  std::vector<std::string> names;
  for (const std::string& data : dataFolders) {
    for (const std::string& name : ListFolder(data + "\\" + folder, false))
      if (EndsWithExtension(name, extension) && seen.insert(name).second) names.push_back(name);
  }
  // Names that differ only in letter case are both kept, and the stable sort leaves them in data
  // folder order.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
  return names;
}

}  // namespace tarnel
