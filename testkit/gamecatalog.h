#pragma once
// The hand-written English content that the game data builder draws from:
// items, critters, areas, maps, quests, holodisks, karma titles, scripts and
// global variables. gamedatabuilder.h turns it into files; tests should use
// the GameData that builder answers rather than these tables.
#include <array>
#include <span>
#include <string_view>

#include "artbuilder.h"
#include "protobuilder.h"

namespace tarnel::kit {

struct CatalogItem {
  std::string_view name;
  std::string_view description;
  int weight = 0;
  int cost = 0;
  // armor: armor class; container: capacity; weapon: min damage, max damage,
  // caliber (0 for melee), rounds held; ammo: caliber, rounds per box;
  // misc: charges; key: key code; drug: unused.
  std::array<int, 4> stats{};
};

// The catalogue of one item type, never empty.
std::span<const CatalogItem> CatalogItems(ItemType type);

struct CatalogCritter {
  std::string_view name;
  std::string_view description;
  std::string_view artBase;  // "HMJMPS": art\critters\HMJMPSAA.FRM
  bool humanoid = true;
  Hue hue = Hue::Blue;
  std::array<int, 7> special{};  // strength .. luck
  int hitPoints = 0;
  int armorClass = 0;
  int killType = 0;
  uint32_t flags = 0;
  int experience = 0;
};
std::span<const CatalogCritter> CatalogCritters();

struct CatalogCity {
  std::string_view name;      // map.msg 1500 + position
  std::string_view areaName;  // city.txt area_name
  int worldX = 0;
  int worldY = 0;
  std::string_view size;
  bool startsKnown = false;
};
std::span<const CatalogCity> CatalogCities();

struct CatalogMap {
  std::string_view lookupName;
  std::string_view mapName;
  std::string_view music;
  int city = 0;  // position in CatalogCities()
};
std::span<const CatalogMap> CatalogMaps();

struct CatalogQuest {
  int city = 0;  // its location, position in CatalogCities()
  std::string_view description;
  std::string_view globalVar;
  int displayThreshold = 1;
  int completedThreshold = 2;
};
std::span<const CatalogQuest> CatalogQuests();

struct CatalogHolodisk {
  std::string_view name;
  std::string_view globalVar;
  std::string_view firstLine;
};
std::span<const CatalogHolodisk> CatalogHolodisks();

struct CatalogKarma {
  std::string_view title;
  std::string_view description;
  std::string_view globalVar;
};
std::span<const CatalogKarma> CatalogKarmaTitles();

struct CatalogScript {
  std::string_view file;
  std::string_view description;
  int localVars = 0;
};
std::span<const CatalogScript> CatalogScripts();

struct CatalogGlobal {
  std::string_view name;
  int value = 0;
  std::string_view comment;  // without the leading space; empty: none
};
// General variables that come first in vault13.gam.
std::span<const CatalogGlobal> CatalogGlobals();

// Parts of made-up variable names: "GVAR_" + place + "_" + subject.
std::span<const std::string_view> CatalogPlaces();
std::span<const std::string_view> CatalogSubjects();

}  // namespace tarnel::kit
