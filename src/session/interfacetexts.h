#pragma once
// Texts the program builds into messages and lists, in English until a
// language file replaces them; held as UTF-8.
#include <array>
#include <string>

namespace tarnel {

class LanguageFile;

struct InterfaceTexts {
  std::string cantFind = "Can't find";
  std::string cantOpen = "Can't open";
  std::string x = "X";
  std::string y = "Y";
  std::string cityState = "State";
  std::string cityButton = "City button";
  std::string offset = "Offset";
  std::string size = "Size";
  std::string header = "Header";
  std::string function = "Function";
  std::string entrance = "Entrance_";
  std::string deleteMap = "Are you sure you want to delete the map you're on? This will damage your saved game.";
  // Script type names; type 0 is always "???".
  std::array<std::string, 5> scriptTypes = {"???", "spatial", "item???", "scenery", "critter"};

  // Replaces every text the file's section Text holds, in the file's order.
  void ReadFrom(const LanguageFile& file);

  // "Function" followed by n, the label of section n + 1.
  std::string FunctionLabel(int n) const { return function + std::to_string(n); }
};

}  // namespace tarnel
