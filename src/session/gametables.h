#pragma once
// What the pages and tarnel-cli read from the game's data for a run: the
// name tables and message files, the text tables and variable lists, the
// item prototypes, the art, and the lines of the pages' fixed lists made
// from them. Load replaces all of it at each initialisation; everyone else
// only reads it.
#include <string>
#include <vector>

#include "gamedata/artloader.h"
#include "gamedata/datatxt.h"
#include "gamedata/gamfile.h"
#include "gamedata/inifile.h"
#include "gamedata/messagefile.h"
#include "gamedata/prototypecache.h"
#include "gamedata/scriptlst.h"

namespace tarnel {

class FileFinder;
struct AppSettings;

struct GameTables {
  // Text\<language>\ of the settings, the message files' folder.
  std::string msgDir;
  // Names from the game's message files, indexed from 0.
  std::vector<std::string> statNames, perkNames, skillNames, traitNames;
  std::vector<std::string> killTypeNames, itemTypeNames, monthNames;
  // Message files kept for the run.
  MessageFile proItemMsg, mapMsg, worldmapMsg, questsMsg;
  // Text tables and variable lists.
  DataTxtFile karmaVars, holodisks;
  QuestsTxt quests;
  ScriptLst scripts;
  GamFile globals;
  IniFile aiTxt, partyTxt, mapsTxt;
  CityTxt cities;
  // Item prototypes, read at every initialisation.
  PrototypeCache items;
  // The art lists and palette; pictures load through GameInstall::ArtBitmap.
  ArtLoader art;
  // Texts of the pages' fixed lists, made while the temporary message files
  // are loaded: crippled body parts (editor.msg 314 on), one line per
  // holodisk row (pipboy.msg), per karma row (editor.msg), per quest location
  // (map.msg) and per city (map.msg 1500 on, then the area name).
  std::vector<std::string> crippledNames, holodiskNames, karmaNames, questLocationNames, cityLines;

  // Everything above from the game's data through `finder`, each table
  // replacing what it held.
  void Load(FileFinder& finder, const AppSettings& settings, const ConversionTable* conversion);

  // An item's name from pro_item.msg, by PID or list position.
  std::string ItemName(int32_t pid) const;
  std::string ItemNameAt(int32_t position) const;
  // Whether the item list names a prototype file that holds the item type; a
  // PID's high byte is ignored, as PrototypeCache::ReadByPid ignores it.
  bool HoldsItemPrototype(int32_t pid) const;
  // The item type code of a PID's prototype; 0 when unknown.
  int32_t ItemTypeOf(int32_t pid) const;
  // The list positions of the item prototypes of a type, as the item editor
  // offers them (prototypes of at least 56 bytes, in list order).
  std::vector<int32_t> ItemPrototypesOfType(int32_t type) const;
};

}  // namespace tarnel
