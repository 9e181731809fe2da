#pragma once
// Where the program keeps its settings and finds the folders it reads:
// Language, Msg Conv and Templates.
//
// The settings stay beside the program (Orvane.ini in its folder) when that
// file is there already, or when the program's folder is writable and holds
// a file named "portable": a build folder or a copy on a USB stick. An
// installed program keeps them in $XDG_CONFIG_HOME/tarnel/Orvane.ini
// (~/.config by default) instead, its own folder not being writable.
//
// The data folders are looked through in this order: the program's own
// folder, the installed data folder (<prefix>/share/tarnel for a program in
// <prefix>/bin) and $XDG_DATA_HOME/tarnel.
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class ProgramFolders {
 public:
  // The folders of a program in `exeDir`, under the current environment.
  static ProgramFolders For(const std::string& exeDir);

  std::string exeDir;
  std::string settingsPath;
  bool portable = false;
  std::vector<std::string> dataFolders;

  // `folder`\`name` in the first data folder that holds it as a file.
  std::optional<std::string> FindFile(const std::string& folder, const std::string& name) const;
  // The names of the files in `folder` of every data folder that end with
  // `extension` (any letter case), each name once, in name order without
  // regard to letter case.
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) const;
};

}  // namespace tarnel
