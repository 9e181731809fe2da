/*
 * Assembles a complete sample game folder in memory and then writes it to disk. DemoInstallation()
 * describes the game data once, puts it into the archives, and passes the same description to the
 * save-slot and map-save builders, so prototype ids, global values and script numbers in the saves
 * match the archives. WriteDemoInstallation() checks the target folder before anything is built,
 * then writes the files and finally the marker. The save slots and the map saves are made by
 * separate functions that share only the folder names SLOT01 to SLOT03, so those two must be
 * changed together.
 */
#include "demoinstall.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "generators.h"
#include "mapsavebuilder.h"
#include "savebuilder.h"
#include "tempfiles.h"

namespace tarnel::kit {
namespace {

namespace fs = std::filesystem;

// Message-file text of about `size` bytes ending with a whole line.
std::string LongMessageFile(size_t size, uint64_t seed) {
  // The generated text is cut after its last CR LF, so the result is usually a little shorter than
  // `size` and no message is left half written. `size` must be large enough for the text to hold
  // at least one line end.
  Bytes data = TextLikeData(size, seed);
  std::string text(data.begin(), data.end());
  text.resize(text.rfind("\r\n") + 2);
  return text;
}

// Texts the editor does not read, in the storage kinds the game data leaves
// out (attributes 0) or uses little.
void AddMoreTexts(DatBuilder& dat) {
  const std::string game = "TEXT\\ENGLISH\\GAME\\";
  dat.Add(game + "MISC.MSG",
          MessageFileText(NumberedMessages(
              100, {"Yes", "No", "Done", "Cancel", "Take All", "You have no room.", "That is too far away."})),
          Storage::Stored32);
  // Calls without a storage argument use the default of Add(), Storage::Lzss, so this file is
  // compressed while MISC.MSG above is stored with attributes 0x20.
  dat.Add(
      game + "INVENTRY.MSG",
      MessageFileText(NumberedMessages(
          100, {"Weight", "Total", "Wt.", "Dmg:", "Rng:", "Ammo:", "You cannot pick that up.", "Nothing to drop."})));
  // This is the one entry with attributes 0, and at roughly 6000 bytes it is much longer than the
  // other texts here. The fixed seed 29 is what a test would need to make the same text again.
  dat.Add(game + "SCRNAME.MSG", LongMessageFile(6000, 29), Storage::Stored0);
  dat.Add(
      "TEXT\\ENGLISH\\DIALOG\\OVERSEER.MSG",
      MessageFileText(NumberedMessages(100, {"What do you want?", "The water chip, Overseer.",
                                             "Find it and bring it back. The Vault is counting on you.", "Goodbye."})));
  dat.Add("DATA\\CREDITS.TXT", ListFileText({"#Producer", "Some Producer", "", "#Lead Programmer", "Some Programmer",
                                             "", "#Thanks", "Everyone who played"}));
  dat.Add("DATA\\QUOTES.TXT",
          ListFileText({"War. War never changes.", "The end of the world occurred pretty much as we had predicted.",
                        "Too many humans, not enough food."}),
          Storage::Stored32);
  dat.Add("DATA\\BADWORDS.TXT", ListFileText({"DARN", "HECK", "DRAT"}));
  dat.Add("PROTO\\SCENERY\\SCENERY.LST", ListFileText({"00000001.PRO", "00000002.PRO"}), Storage::Stored32);
  dat.Add("PROTO\\MISC\\MISC.LST", ListFileText({"00000001.PRO"}));
}

// The first item of the demo's list with the given type code.
SaveItem DemoItem(const GameData& data, ItemType type, int32_t quantity, std::vector<SaveItem> contents = {}) {
  // Moving `contents` inside the loop is sound because the function returns at once, so the move
  // happens at most once. When no item has the type, the result is a default SaveItem and the
  // contents are dropped; the demo avoids this by having 20 items of each type.
  for (const GameItem& item : data.items) {
    if (item.proto.type == type)
      return SaveItem{static_cast<int32_t>(item.proto.pid), static_cast<int>(type), quantity, std::move(contents)};
  }
  return SaveItem{};
}

// A thumbnail a player recognises: a sky, a horizon and a vault door.
Bytes DemoThumbnail(uint8_t sky) {
  // The pixels are palette indexes, stored row by row from the top. The sky gets one step brighter
  // in index every 12 rows, so sky 200 gives 200 in rows 0 to 11 and 204 in rows 48 to 59; callers
  // must leave room for those four steps below 256.
  Bytes pixels(kThumbnailWidth * kThumbnailHeight);
  for (int y = 0; y < kThumbnailHeight; ++y) {
    for (int x = 0; x < kThumbnailWidth; ++x) {
      const int dx = x - 112, dy = y - 80;
      uint8_t colour = y < 60 ? static_cast<uint8_t>(sky + y / 12) : static_cast<uint8_t>(48 + (x + y) % 6);
      // Squared distances from the centre (112, 80) avoid a square root. Within 24 pixels the
      // colour is 110, from there to under 30 it is the rim colour 7. This comes after the
      // background is chosen because the disc reaches up to row 51 and must cover the horizon at
      // row 60.
      if (dx * dx + dy * dy < 30 * 30) colour = dx * dx + dy * dy < 24 * 24 ? 110 : 7;
      pixels[static_cast<size_t>(y * kThumbnailWidth + x)] = colour;
    }
  }
  return pixels;
}

// A script to be placed in a map save, named by file so that its number can be looked up in the
// described game data.
struct DemoScript {
  std::string_view file;  // a line of scripts.lst
  int type;               // also the script section it is saved in
};

// A map save file as the game leaves it in a slot: the map's variables with
// a few of them set, and scripts with their local variables.
Bytes DemoMapSave(const GameData& data, std::string_view mapName, int32_t flags, std::vector<DemoScript> scripts) {
  // An unknown map name is tolerated: the map number then equals the number of maps and no map
  // variables are written. The number is the position in data.maps, so it follows the order of the
  // map list.
  const auto map =
      std::find_if(data.maps.begin(), data.maps.end(), [&](const GameMap& m) { return m.info.mapName == mapName; });
  MapSaveContent content;
  content.mapName = std::string(mapName) + ".MAP";
  content.mapNumber = static_cast<int32_t>(map - data.maps.begin());
  content.flags = flags;
  // Even positions get 1 and odd ones ten times their position, so a map with four variables saves
  // 1, 10, 1, 30. The check for end() comes first because `map` must not be dereferenced when the
  // name was not found.
  for (size_t v = 0; map != data.maps.end() && v < map->vars.size(); ++v)
    content.mapVars.push_back(v % 2 == 0 ? 1 : static_cast<int32_t>(v * 10));
  for (const DemoScript& script : scripts) {
    // The file must be present in data.scripts, spelled exactly the same, because `line` is used
    // without a check.
    const auto line = std::find_if(data.scripts.begin(), data.scripts.end(),
                                   [&](const ScriptLine& s) { return s.file == script.file; });
    // All scripts share one array of local variables, and `first` is where this script's part
    // begins. If the first script has 3 variables they hold 0, 1, 2, and the next starts at 3 with
    // the values 9, 10 and so on. A file listed twice, such as GENERIC.INT, gets a separate range
    // for each instance.
    const int32_t first = static_cast<int32_t>(content.localVars.size());
    for (int j = 0; j < line->localVars; ++j) content.localVars.push_back(first * 3 + j);
    // The game stores a script without local variables with first number -1.
    content.scripts[static_cast<size_t>(script.type)].push_back({script.type,
                                                                 static_cast<int32_t>(line - data.scripts.begin()),
                                                                 line->localVars == 0 ? -1 : first, line->localVars});
  }
  return BuildMapSave(content);
}

// The map save files of the demo's slots, and their automaps. Fallout
// writes them uncompressed; HUBENT.SAV of the second slot is gzip, as the
// later games write them, and the third slot has lost it.
void AddMapSaves(InstallBuilder& game, const GameData& data) {
  const Bytes vault = DemoMapSave(data, "V13ENT", 0x2 | 0x4 | 0x8 | 0x1,
                                  {{"V13ENTRY.INT", 0}, {"V13DOOR.INT", 3}, {"OVERSEER.INT", 4}});
  const Bytes shady = DemoMapSave(data, "SHADYE", 0x4 | 0x8,
                                  {{"SHDYSAND.INT", 0},
                                   {"ARADESH.INT", 4},
                                   {"TANDI.INT", 4},
                                   {"SETH.INT", 4},
                                   {"GENERIC.INT", 4},
                                   {"GENERIC.INT", 4},
                                   {"FOOTLOCK.INT", 3},
                                   {"GUARD.INT", 1}});
  const Bytes hub = Gzip(DemoMapSave(data, "HUBENT", 0x8, {{"HUBENT.INT", 0}, {"DECKER.INT", 4}, {"HAROLD.INT", 2}}));
  // The three slots receive identical copies of these files; only the gzip file below tells the
  // second slot apart.
  for (const char* slot : {"SLOT01", "SLOT02", "SLOT03"}) {
    const std::string folder = std::string("DATA/SAVEGAME/") + slot + "/";
    game.Loose(folder + "V13ENT.SAV", vault);
    game.Loose(folder + "SHADYE.SAV", shady);
    game.Loose(folder + "AUTOMAP.SAV", Bytes(1234, 0));
  }
  game.Loose("DATA/SAVEGAME/SLOT02/HUBENT.SAV", hub);
}

// Three slots as the game names them, in capitals: one with a container
// inside a container, one in combat, one with queued events of every kind.
void AddSaveSlots(InstallBuilder& game, const GameData& data) {
  // The saves start from the values of the described globals, in the same order and number, since
  // a global is known only by its position.
  std::vector<int32_t> globals;
  for (const GamVar& var : data.globals) globals.push_back(var.value);

  SaveContent shadySands;
  shadySands.header = {"Aradesh's Friend", "Shady Sands", 2000000, "SHADYE.SAV", DemoThumbnail(200)};
  shadySands.globals = globals;
  shadySands.maps = {"V13ENT.SAV", "SHADYE.SAV"};
  shadySands.inventory = {DemoItem(data, ItemType::Weapon, 1), DemoItem(data, ItemType::Ammo, 24),
                          DemoItem(data, ItemType::Container, 1,
                                   {DemoItem(data, ItemType::Drug, 3),
                                    DemoItem(data, ItemType::Container, 1, {DemoItem(data, ItemType::Key, 1)})}),
                          DemoItem(data, ItemType::Armor, 1)};
  shadySands.level = 3;
  shadySands.experience = 3150;
  shadySands.events = {{2100000, 3, 1234, Bytes(8, 0)}};

  // Each later slot starts as a copy of the one before and overrides only what differs. The
  // inventory, globals and map list of the first slot therefore carry over, and a change to
  // shadySands reaches all three.
  SaveContent hub = shadySands;
  hub.header = {"Vault Dweller", "Before the Hub", 5123456, "HUBENT.SAV", DemoThumbnail(160)};
  hub.maps.push_back("HUBENT.SAV");
  hub.inCombat = true;
  hub.combatants = {0x4E20, 0x4E21, 0x4E22};
  hub.level = 5;
  hub.experience = 10800;
  hub.traits[0] = 1;
  hub.traits[1] = 15;

  // The copy still lists HUBENT.SAV among its maps although AddMapSaves() puts no such file into
  // SLOT03. It also keeps the traits and the combatants, even though inCombat is switched off.
  SaveContent necropolis = hub;
  necropolis.header = {"Vault Dweller", "Necropolis water chip", 9876543, "HOTEL.SAV", DemoThumbnail(120)};
  necropolis.inCombat = false;
  // The inherited event has to go first, because the loop relies on event type and position being
  // equal: events[6] below is the event of type 6.
  necropolis.events.clear();
  for (int32_t type = 0; type <= 12; ++type)
    necropolis.events.push_back({9900000 + type, type, type % 2 ? -2 : 77, {}});
  necropolis.events[6].data = {0, 0, 0, 2};  // radiation sickness of level 2
  necropolis.level = 8;
  necropolis.experience = 29000;

  // The order of this list decides the folder: shadySands goes to SLOT01, hub to SLOT02 and
  // necropolis to SLOT03, which must agree with the folders AddMapSaves() fills.
  int number = 1;
  for (const SaveContent* slot : {&shadySands, &hub, &necropolis}) {
    const std::string folder = "DATA/SAVEGAME/SLOT0" + std::to_string(number++);
    game.Loose(folder + "/SAVE.DAT", BuildSave(*slot));
  }
}

}  // namespace

// Only the message numbered kStatDescriptionFirst is replaced; the others are written out again,
// because the loose file takes the place of the whole archived one.
std::string DemoPatchedStatMsg() {
  Messages messages = StatMessages();
  for (Message& m : messages) {
    if (m.number == kStatDescriptionFirst)
      m.text = "Raw physical strength. Modifies Hit Points, Melee Damage and Carry Weight.";
  }
  return MessageFileText(messages, "Patched: clearer Strength description.");
}

// The item count is a multiple of kItemTypeCount because DescribeItems() deals the types out in
// turn. That gives DemoItem() something to find for whatever type a save asks for.
GameDataOptions DemoGameDataOptions() {
  GameDataOptions options;
  options.itemCount = 20 * kItemTypeCount;
  options.critterCount = 14;
  options.globalCount = 320;
  return options;
}

GameData DemoGameData() { return DescribeGameData(DemoGameDataOptions()); }

InstallBuilder DemoInstallation(const std::string& root) {
  InstallBuilder game(root);
  game.CfgSection("preferences", {{"combat_difficulty", "1"},
                                  {"combat_messages", "1"},
                                  {"game_difficulty", "1"},
                                  {"language_filter", "0"},
                                  {"running", "0"},
                                  {"subtitles", "0"},
                                  {"violence_level", "3"}});
  game.CfgSection("sound", {{"initialize", "1"},
                            {"master_volume", "22281"},
                            {"music", "1"},
                            {"music_path1", "sound\\music\\"},
                            {"sounds", "1"},
                            {"speech", "1"}});
  game.Cfg(StandardSystemKeys());
  // One description serves the archives and the saves below. It is made before either because both
  // refer to its positions and ids.
  const GameData data = DemoGameData();
  AddGameData(game, data);
  AddMoreTexts(game.Archive("MASTER.DAT"));
  game.Loose("DATA/Text/English/Game/STAT.MSG", DemoPatchedStatMsg());
  AddSaveSlots(game, data);
  AddMapSaves(game, data);
  return game;
}

// A missing folder passes all the checks, as does an empty one. The marker is written only after
// Write() has returned, so a failed first run does not leave a folder marked as the demo's own.
void WriteDemoInstallation(const std::string& root) {
  fs::path folder(root);
  if (fs::exists(folder)) {
    if (!fs::is_directory(folder)) throw std::runtime_error(root + " exists and is not a folder");
    if (!fs::is_empty(folder) && !fs::exists(folder / kDemoMarker)) {
      throw std::runtime_error(root + " is not empty and was not written by tarnel-demo");
    }
  }
  DemoInstallation(root).Write();
  WriteFile((folder / kDemoMarker).string(), "Written by tarnel-demo; it overwrites its own files here.\n");
}

}  // namespace tarnel::kit
