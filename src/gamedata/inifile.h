#pragma once
// The game's INI-style data files ("data\city.txt", "data\maps.txt",
// "data\ai.txt", "data\party.txt"): "[name]" section lines and "key = value"
// lines, ";" starting a comment. Sections are addressed by their position in
// name order, keys by name. Section names and keys are lowercased, values
// keep their case; duplicates are kept. Lines before the first section are
// ignored, key lines included.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/filefinder.h"

namespace tarnel {

struct IniKey {
  std::string name;   // trimmed, lowercased
  std::string value;  // trimmed
};

struct IniSection {
  std::string name;          // lowercased, not trimmed
  std::vector<IniKey> keys;  // ascending by name; equal names in file order
};

class IniFile {
 public:
  std::string notFoundValue;
  std::vector<IniSection> sections;  // ascending by name; equal names in file order

  int32_t SectionCount() const { return static_cast<int32_t>(sections.size()); }
  // The value of the key (any letter case) in the section at `position`;
  // nullopt when the position is outside the sections or its section lacks
  // the key.
  std::optional<std::string> Value(int32_t position, std::string_view key) const;
  // The same, notFoundValue when there is none.
  std::string ValueOrNotFound(int32_t position, std::string_view key) const;
};

// Its sections replace the old ones; refused when the file is not found,
// the IniFile then untouched.
Outcome LoadIniFile(IniFile& ini, FileFinder& finder, std::string_view relativePath);

void ParseIni(IniFile& ini, std::string_view text);
void ParseIni(IniFile& ini, std::span<const uint8_t> data);

struct CityRec {
  std::string name;
};

// The areas of the world map, one per section of "data\city.txt" in section
// order, named by their "area_name".
class CityTxt {
 public:
  std::vector<CityRec> cities;
  int32_t cityCount = 0;

  int32_t CityCount() const { return cityCount; }
  // The empty text outside the table.
  const std::string& CityName(int32_t index) const;
};

// One city per section of `cityFile`, named by the section's "area_name" or,
// without one, the file's notFoundValue.
void BuildCities(CityTxt& cities, const IniFile& cityFile);

}  // namespace tarnel
