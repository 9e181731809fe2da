/*
 * Parses short INI texts and checks the order of the sections and keys that come out, the lookups
 * made on them and the city list built from them. ParseIni stores sections and keys under
 * lower-cased names in sorted order, and a section's place in that order is the position that
 * Value and ValueOrNotFound take. BuildCities numbers its cities by the same positions.
 * LoadIniFile reaches the parser through a FileFinder and leaves the IniFile alone when the file
 * is not found.
 */
#include "gamedata/inifile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tempfiles.h"

namespace tarnel {
namespace {

using Names = std::vector<std::string>;

// The question mark makes a missing key differ from one with an empty value. It is set before
// parsing, which keeps it.
IniFile Parsed(std::string_view text) {
  IniFile ini;
  ini.notFoundValue = "?";
  ParseIni(ini, text);
  return ini;
}

Names SectionNames(const IniFile& ini) {
  Names names;
  for (const IniSection& section : ini.sections) names.push_back(section.name);
  return names;
}

std::string Value(const IniFile& ini, int32_t position, std::string_view key) {
  return ini.ValueOrNotFound(position, key);
}

// The value begins after the first equals sign, so "Large = Wide" stays whole. Keys come out
// sorted, which puts count before size although the file has them the other way round.
TEST(ParseIni, keyLinesAreTrimmedAndCutAtTheirComment) {
  const IniFile ini = Parsed("[Area 01]\r\narea_name = Vault 13 ; home\r\nSize = Large = Wide\r\ncount=7\r\n");
  ASSERT_EQ(SectionNames(ini), Names{"area 01"});
  const std::vector<IniKey>& keys = ini.sections[0].keys;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "area_name");
  EXPECT_EQ(keys[0].value, "Vault 13");
  EXPECT_EQ(keys[1].name, "count");
  EXPECT_EQ(keys[1].value, "7");
  EXPECT_EQ(keys[2].name, "size");
  EXPECT_EQ(keys[2].value, "Large = Wide");
}

// Both brackets somewhere in a line make it a section, even after an equals sign. If the last
// closing bracket stands before the opening one, as in "x]y[Z", the name runs to the end of the
// line. Blanks inside the brackets are kept.
TEST(ParseIni, sectionNameLiesBetweenTheFirstOpeningAndTheLastClosingBracket) {
  const std::pair<std::string, std::string> cases[] = {
      {"[Map 01]", "map 01"}, {"  [ Den ]  trailing", " den "},
      {"[a]b]", "a]b"},       {"name=a[1]", "1"},
      {"x]y[Z", "z"},         {"[]", ""},
  };
  for (const auto& [line, name] : cases) {
    SCOPED_TRACE(line);
    // The key after the header proves that the odd line really opened a section.
    const IniFile ini = Parsed(line + "\r\nk=v");
    EXPECT_EQ(SectionNames(ini), Names{name});
    EXPECT_EQ(Value(ini, 0, "k"), "v");
  }
}

// The commented header opens no section although it has both brackets. In "k=[x" the closing
// bracket is lacking, so it is read as a key.
TEST(ParseIni, linesBeforeTheFirstSectionAndLinesWithoutEqualsAreIgnored) {
  const IniFile ini = Parsed("early=1\r\n; [commented]\r\nnoise\r\n[S]\r\nplain line\r\nk=[x\r\n");
  ASSERT_EQ(SectionNames(ini), Names{"s"});
  ASSERT_EQ(ini.sections[0].keys.size(), 1u);
  EXPECT_EQ(Value(ini, 0, "k"), "[x");
  EXPECT_TRUE(Parsed("a=1\r\nb=2").sections.empty());
}

// As a signed char 0xE9 would be negative and sort first; as unsigned it follows "zone". Digits
// compare as characters, so "map 10" precedes "map 9".
TEST(ParseIni, sectionPositionsFollowUnsignedByteOrderOfTheirNames) {
  const IniFile ini = Parsed("[Map 9]\r\n[\xE9t\xE9]\r\n[Map 10]\r\n[zone]\r\n[Map]\r\n");
  EXPECT_EQ(SectionNames(ini), (Names{"map", "map 10", "map 9", "zone", "\xE9t\xE9"}));
}

// The sort must be stable: k and K become the same name, and first has to stay ahead of second.
// Sections of equal name are not merged, so the later one has position 1.
TEST(ParseIni, duplicateSectionsAndKeysAreKeptInFileOrder) {
  const IniFile ini = Parsed("[B]\r\nk=b\r\n[A]\r\nk=first\r\nj=0\r\nK=second\r\n[a]\r\nk=third\r\n");
  ASSERT_EQ(SectionNames(ini), (Names{"a", "a", "b"}));
  const std::vector<IniKey>& keys = ini.sections[0].keys;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "j");
  EXPECT_EQ(keys[1].value, "first");
  EXPECT_EQ(keys[2].value, "second");
  EXPECT_EQ(Value(ini, 1, "k"), "third");
}

TEST(ParseIni, replacesEarlierSections) {
  IniFile ini = Parsed("[old]\r\nk=1");
  ParseIni(ini, "[new]");
  EXPECT_EQ(SectionNames(ini), Names{"new"});
}

TEST(IniFile, noValueOutsideTheSectionsAndForMissingKeysButTheNotFoundValue) {
  const IniFile ini = Parsed("[S]\r\nlookup_name=Vault 13\r\n");
  const std::pair<int32_t, std::string> missing[] = {{-1, "lookup_name"}, {1, "lookup_name"}, {0, "other"}};
  for (const auto& [position, key] : missing) {
    SCOPED_TRACE(testing::Message() << position << " " << key);
    EXPECT_EQ(ini.Value(position, key), std::nullopt);
    EXPECT_EQ(ini.ValueOrNotFound(position, key), "?");
  }
  EXPECT_EQ(ini.Value(0, "LOOKUP_Name"), "Vault 13");
  EXPECT_EQ(ini.ValueOrNotFound(0, "LOOKUP_Name"), "Vault 13");
}

// 7 and 100 share no factor, so i * 7 % 100 takes each number from 0 to 99 once, out of order.
// Sorted by bytes, key10 comes before key2, and lookups must cope with that.
TEST(IniFile, valueFindsEveryKeyOfALargeSection) {
  std::string text = "[s]\r\n";
  for (int i = 0; i < 100; ++i)
    text += "key" + std::to_string(i * 7 % 100) + "=" + std::to_string(i * 7 % 100) + "\r\n";
  const IniFile ini = Parsed(text);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Value(ini, 0, "KEY" + std::to_string(i)), std::to_string(i));
}

// The file's order 02, 00, 01 becomes cities 0, 1, 2 by name. The stale entry must vanish, as a
// build replaces the list.
TEST(BuildCities, citiesFollowSectionOrderAndLackingNamesTakeTheNotFoundValue) {
  IniFile ini = Parsed("[Area 02]\r\narea_name=Hub\r\n[Area 00]\r\narea_name=Vault 13\r\n[Area 01]\r\nsize=small\r\n");
  ini.notFoundValue = "";
  CityTxt cities;
  cities.cities.push_back({"stale"});
  BuildCities(cities, ini);
  ASSERT_EQ(cities.CityCount(), 3);
  EXPECT_EQ(cities.CityName(0), "Vault 13");
  EXPECT_EQ(cities.CityName(1), "");
  EXPECT_EQ(cities.CityName(2), "Hub");
  EXPECT_EQ(cities.CityName(3), "");
  EXPECT_EQ(cities.CityName(-1), "");

  BuildCities(cities, IniFile{});
  EXPECT_EQ(cities.CityCount(), 0);
  EXPECT_TRUE(cities.cities.empty());
}

// Only maps.txt is written, so the load of city.txt fails and both the old section and the
// not-found value must survive. The finder also has to match a backslash path to the file on disk.
TEST(LoadIniFile, readsThroughTheSearchPathAndAMissingFileChangesNothing) {
  kit::TempDir dir;
  FileFinder finder;
  finder.AddLocation(dir.Join("game") + "\\");
  const std::string text = "[Map 00]\r\nlookup_name=Vault 13\r\n";
  kit::WriteFile(dir.Join("game/data/maps.txt"), text);

  IniFile ini = Parsed("[old]\r\nk=1");
  EXPECT_FALSE(LoadIniFile(ini, finder, "data\\city.txt").ok());
  EXPECT_EQ(SectionNames(ini), Names{"old"});
  EXPECT_EQ(ini.notFoundValue, "?");
  EXPECT_TRUE(LoadIniFile(ini, finder, "data\\maps.txt").ok());
  EXPECT_EQ(SectionNames(ini), Names{"map 00"});
  EXPECT_EQ(Value(ini, 0, "lookup_name"), "Vault 13");
}

}  // namespace
}  // namespace tarnel
