#pragma once
// Texts the program builds into messages and lists, in English until a
// language file replaces them; held as UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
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
  // Script type names, as the game names the types (keys ScriptType0 ...).
  std::array<std::string, 5> scriptTypes = {"system", "spatial", "timed", "item", "critter"};
  // What each section holds, by section number (keys Section0 ... Section27).
  std::array<std::string, 28> sectionDescriptions = DefaultSectionDescriptions();
  // The names of the words of an inventory entry the editor knows, by word
  // (keys ItemWord0 ...); "word" followed by the number names the others.
  std::array<std::string, 25> itemWords = DefaultItemWords();
  std::string word = "word";

  // Replaces every text the file's section Text holds, in the file's order.
  void ReadFrom(const LanguageFile& file);

  // "Function" followed by n, the label of section n + 1.
  std::string FunctionLabel(int n) const { return function + std::to_string(n); }
  // "Header" or "Function" n - 1: the internal label of section n.
  std::string SectionLabel(int section) const;
  // The label and what the section holds: "Function3 - map list".
  std::string SectionName(int section) const;
  // The name of word `w` of an inventory entry of item type `type`:
  // "quantity", "PID", or "word 5" for one that has no name.
  std::string ItemWordName(int32_t type, size_t w) const;

  static std::array<std::string, 28> DefaultSectionDescriptions();
  static std::array<std::string, 25> DefaultItemWords();
};

}  // namespace tarnel
