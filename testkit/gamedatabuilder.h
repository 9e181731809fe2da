#pragma once
// Everything the editor loads at start-up, described in one GameData and
// written into an installation's MASTER.DAT and CRITTER.DAT with the game's
// names in capitals ("TEXT\ENGLISH\GAME\STAT.MSG", "PROTO\ITEMS\00000001.PRO").
//
//   GameData data = DescribeGameData({.itemCount = 70, .globalCount = 300});
//   AddGameData(game, data);      // or: GameData data = AddFullGameData(game, options);
//   game.Write();
//   data.items[3].name            // what the editor should show for PID 4
//
// MASTER.DAT: text\english\game\ stat, perk, skill, trait, proto, editor,
//   pro_item, pro_crit, map, worldmap, quests and pipboy .msg; data\ karmavar.txt,
//   holodisk.txt, quests.txt, vault13.gam, ai.txt, party.txt, maps.txt,
//   city.txt; maps\<map>.gam; scripts\scripts.lst; proto\items\ items.lst
//   and the prototypes; art\items\ and art\inven\ lists, pictures and a few
//   own palettes; the lists of the other art kinds; color.pal; padding.
// CRITTER.DAT: art\critters\ critters.lst and one picture per list line;
//   proto\critters\ critters.lst and the prototypes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "artbuilder.h"
#include "datbuilder.h"
#include "gamefiles.h"
#include "gamenames.h"
#include "installbuilder.h"
#include "protobuilder.h"

namespace tarnel::kit {

struct GameDataOptions {
  int itemCount = 35;    // item prototypes; the types take turns: armor, container, drug, weapon, ammo, misc, key
  int critterCount = 6;  // critter prototypes
  Storage critterStorage = Storage::Lzss;  // how CRITTER.DAT holds them
  // Declarations in vault13.gam; raised to MinimumGlobalCount(), the
  // general variables and those that karmavar.txt, holodisk.txt and
  // quests.txt refer to.
  int globalCount = 100;
  // MASTER.DAT is padded with plausible files (critter frames, tiles, maps,
  // dialogue) until it holds this many entries; 0: no padding.
  size_t masterEntryCount = 0;
  int pictureWidth = 40;  // inventory pictures; ground pictures are half as large
  int pictureHeight = 30;
  int ownPaletteEvery = 5;  // items 4, 9, 14 ... have an own palette; 0: none
  uint64_t seed = 1;        // the padding's contents
  std::string masterDat = "MASTER.DAT";
  std::string critterDat = "CRITTER.DAT";
};

// The general, karma, holodisk and quest variables (about 70).
int MinimumGlobalCount();

// The steps an own palette shifts the colour families (ShiftedPalette).
inline constexpr int kOwnPaletteShift = 5;

struct GameItem {
  ItemProto proto;          // PROTO\ITEMS\<protoFile>; pid = position + 1
  std::string protoFile;    // "00000001.PRO", the line of proto\items\items.lst
  std::string name;         // pro_item.msg message proto.nameMessage
  std::string description;  // pro_item.msg message proto.nameMessage + 1
  std::string artFile;      // "KNIFE.FRM", the line of art\inven\inven.lst and art\items\items.lst
  Picture picture;          // the first frame of ART\INVEN\<artFile>
  Picture groundPicture;    // ART\ITEMS\<artFile>, half as large
  bool ownPalette = false;  // ART\INVEN\<artFile with .PAL>: ShiftedPalette(kOwnPaletteShift)
  size_t ProtoSize() const;
};

struct GameCritter {
  CritterProto proto;     // PROTO\CRITTERS\<protoFile>
  std::string protoFile;  // the line of proto\critters\critters.lst
  std::string name;       // pro_crit.msg message proto.nameMessage
  std::string description;
};

struct GameKarma {
  KarmaVar row;
  std::string title;  // editor.msg row.titleMessage: what the karma list shows
  std::string description;
};

struct GameHolodisk {
  Holodisk row;
  std::string name;  // pipboy.msg row.nameMessage: what the holodisk list shows
};

struct GameQuest {
  QuestRow row;
  std::string location;     // map.msg row.locationMessage
  std::string description;  // quests.msg row.descriptionMessage
};

struct GameCity {
  CityInfo info;         // section [Area nn] of city.txt
  std::string mapTitle;  // map.msg message 1500 + position
};

struct GameMap {
  MapInfo info;              // section [Map nnn] of maps.txt
  std::vector<GamVar> vars;  // MAPS\<mapName>.GAM
};

struct GameData {
  GameDataOptions options;
  std::vector<GameItem> items;  // in list order
  std::vector<GameCritter> critters;
  std::vector<std::string> critterArt;  // art\critters\critters.lst lines, "HMJMPS,11,1"
  std::vector<GamVar> globals;          // data\vault13.gam
  std::vector<GameKarma> karma;         // data\karmavar.txt, file order
  std::vector<GameHolodisk> holodisks;  // data\holodisk.txt, file order
  std::vector<GameQuest> quests;        // data\quests.txt, file order (not sorted by location)
  std::vector<GameCity> cities;
  std::vector<GameMap> maps;
  std::vector<ScriptLine> scripts;  // scripts\scripts.lst
  // The message files written besides the fixed ones of gamenames.h.
  Messages proItemMsg;
  Messages proCritMsg;
  Messages editorMsg;  // EditorMessages() plus the karma titles
  Messages mapMsg;     // map names from 100, area names from 1500
  Messages worldmapMsg;
  Messages questsMsg;
  Messages pipboyMsg;
  Palette colorPal;
};

GameData DescribeGameData(const GameDataOptions& options = {});

// One file of the game data.
struct GameFile {
  std::string archive;  // options.masterDat or options.critterDat
  std::string path;     // "TEXT\ENGLISH\GAME\STAT.MSG"
  Bytes bytes;
  Storage storage = Storage::Lzss;
};

// Every file that AddGameData writes, padding excepted, in order.
std::vector<GameFile> GameDataFiles(const GameData& data);

// `count` padding files for MASTER.DAT, the same for the same seed.
std::vector<GameFile> PaddingFiles(size_t count, uint64_t seed, const std::string& archive = "MASTER.DAT");

// Adds GameDataFiles(data) to the installation's archives, then pads the
// master archive to data.options.masterEntryCount entries.
void AddGameData(InstallBuilder& game, const GameData& data);

// DescribeGameData(options), added to `game`.
GameData AddFullGameData(InstallBuilder& game, const GameDataOptions& options = {});

}  // namespace tarnel::kit
