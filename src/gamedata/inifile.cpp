/*
 * Parses INI text into sections and keys sorted by lower-case name, and builds the city list from
 * such a file. Reading goes in file order, since a key belongs to the last header before it, and
 * sorting comes afterwards because Value searches the keys by halving. Section positions therefore
 * follow the sorted names, not the file, and BuildCities numbers its cities the same way.
 */
#include "gamedata/inifile.h"

#include <algorithm>

#include "gamedata/stringlist.h"

namespace tarnel {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsSectionHeader(std::string_view line) { return line.find('[') != npos && line.find(']') != npos; }

// Between the first "[" and the last "]"; the rest of the line after the "["
// when that "]" comes first.
std::string SectionName(std::string_view line) {
  // "[Area 01]" gives "area 01", and "[a]b]" gives "a]b" because the last closing bracket counts.
  const size_t open = line.find('[');
  const size_t close = line.rfind(']');
  const std::string_view inside = line.substr(open + 1);
  std::string name(close < open ? inside : inside.substr(0, close - open - 1));
  LowerText(name);
  return name;
}

// Splits at the first "=", so "a=b=c" is key "a" with value "b=c". Only the name is lowered; the
// value keeps its case.
IniKey KeyOf(std::string_view line, size_t equals) {
  IniKey key{TrimText(line.substr(0, equals)), TrimText(line.substr(equals + 1))};
  LowerText(key.name);
  return key;
}

// Byte-wise on unsigned bytes, a prefix first: the order of std::string.
template <typename Named>
void SortByName(std::vector<Named>& items) {
  // Stable, so items with the same name stay in file order. Byte order puts "area 10" before "area
  // 2".
  std::stable_sort(items.begin(), items.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
}

void ReadLines(IniFile& ini, const StringList& lines) {
  IniSection* current = nullptr;
  for (const StringList::NumberedLine& numbered : lines.FilledLines()) {
    const std::string& line = numbered.text;
    if (IsSectionHeader(line)) {
      // Adding a section may move the others in memory, so the pointer is replaced in the same
      // step and no older one is kept.
      current = &ini.sections.emplace_back(IniSection{SectionName(line), {}});
      continue;
    }
    const size_t equals = line.find('=');
    // Keys before the first header belong to no section and are dropped.
    if (current && equals != npos) current->keys.push_back(KeyOf(line, equals));
  }
}

}  // namespace

// Needs keys sorted and lowered as ParseIni leaves them. Among equal names it returns the one the
// halving meets first: of two the first, of three the middle one.
std::optional<std::string> IniFile::Value(int32_t position, std::string_view key) const {
  if (position < 0 || position >= SectionCount()) return std::nullopt;
  std::string wanted(key);
  LowerText(wanted);
  const std::vector<IniKey>& keys = sections[static_cast<size_t>(position)].keys;
  int64_t low = 0;
  // Signed, because a section without keys starts at -1 and the loop must then not run.
  int64_t high = static_cast<int64_t>(keys.size()) - 1;
  while (low <= high) {
    const int64_t mid = (low + high) / 2;
    const int order = wanted.compare(keys[static_cast<size_t>(mid)].name);
    if (order < 0) {
      high = mid - 1;
    } else if (order > 0) {
      low = mid + 1;
    } else {
      return keys[static_cast<size_t>(mid)].value;
    }
  }
  return std::nullopt;
}

std::string IniFile::ValueOrNotFound(int32_t position, std::string_view key) const {
  return Value(position, key).value_or(notFoundValue);
}

void ParseIni(IniFile& ini, std::string_view text) {
  ini.sections.clear();
  StringList lines;
  SplitLines(lines, text);
  CutAtMarker(lines, ";");
  ReadLines(ini, lines);
  // Must wait until all lines are read, as sorting moves the sections that ReadLines points into.
  SortByName(ini.sections);
  for (IniSection& section : ini.sections) SortByName(section.keys);
}

void ParseIni(IniFile& ini, std::span<const uint8_t> data) {
  ParseIni(ini, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Outcome LoadIniFile(IniFile& ini, FileFinder& finder, std::string_view relativePath) {
  const auto bytes = finder.LoadFile(relativePath);
  if (!bytes) return MissingDataFile(relativePath);
  ParseIni(ini, *bytes);
  return {};
}

const std::string& CityTxt::CityName(int32_t index) const {
  static const std::string none;
  if (index < 0 || index >= static_cast<int32_t>(cities.size())) return none;
  return cities[static_cast<size_t>(index)].name;
}

void BuildCities(CityTxt& cities, const IniFile& cityFile) {
  cities.cities.clear();
  cities.cityCount = cityFile.SectionCount();
  cities.cities.reserve(static_cast<size_t>(cities.cityCount));
  for (int32_t i = 0; i < cities.cityCount; ++i) {
    // A section without the key still adds an entry, holding the file's not-found text, so city i
    // stays section i.
    cities.cities.push_back({cityFile.ValueOrNotFound(i, "area_name")});
  }
}

}  // namespace tarnel
