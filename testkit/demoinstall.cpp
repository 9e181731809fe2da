#include "demoinstall.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "generators.h"
#include "savebuilder.h"
#include "tempfiles.h"

namespace tarnel::kit {
namespace {

namespace fs = std::filesystem;

// Message-file text of about `size` bytes ending with a whole line.
std::string LongMessageFile(size_t size, uint64_t seed) {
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
          MessageFileText(NumberedMessages(100, {"Yes", "No", "Done", "Cancel", "Take All", "You have no room.",
                                                 "That is too far away."})),
          Storage::Stored32);
  dat.Add(game + "INVENTRY.MSG",
          MessageFileText(NumberedMessages(100, {"Weight", "Total", "Wt.", "Dmg:", "Rng:", "Ammo:",
                                                 "You cannot pick that up.", "Nothing to drop."})));
  dat.Add(game + "SCRNAME.MSG", LongMessageFile(6000, 29), Storage::Stored0);
  dat.Add("TEXT\\ENGLISH\\DIALOG\\OVERSEER.MSG",
          MessageFileText(NumberedMessages(100, {"What do you want?", "The water chip, Overseer.",
                                                 "Find it and bring it back. The Vault is counting on you.",
                                                 "Goodbye."})));
  dat.Add("DATA\\CREDITS.TXT", ListFileText({"#Producer", "Some Producer", "", "#Lead Programmer",
                                             "Some Programmer", "", "#Thanks", "Everyone who played"}));
  dat.Add("DATA\\QUOTES.TXT", ListFileText({"War. War never changes.",
                                            "The end of the world occurred pretty much as we had predicted.",
                                            "Too many humans, not enough food."}),
          Storage::Stored32);
  dat.Add("DATA\\BADWORDS.TXT", ListFileText({"DARN", "HECK", "DRAT"}));
  dat.Add("PROTO\\SCENERY\\SCENERY.LST", ListFileText({"00000001.PRO", "00000002.PRO"}), Storage::Stored32);
  dat.Add("PROTO\\MISC\\MISC.LST", ListFileText({"00000001.PRO"}));
}

// A few slots as the game names them, in capitals.
void AddSaveSlots(InstallBuilder& game) {
  const SaveHeader slots[] = {
      {"Aradesh's Friend", "Shady Sands", 2000000, "SHADYE.SAV", {}},
      {"Vault Dweller", "Before the Hub", 5123456, "HUBENT.SAV", {}},
      {"Vault Dweller", "Necropolis water chip", 9876543, "HOTEL.SAV", {}},
  };
  int number = 1;
  for (const SaveHeader& slot : slots) {
    const std::string folder = "DATA/SAVEGAME/SLOT0" + std::to_string(number++);
    game.Loose(folder + "/SAVE.DAT", BuildSaveHeader(slot));
  }
}

}  // namespace

std::string DemoPatchedStatMsg() {
  Messages messages = StatMessages();
  for (Message& m : messages) {
    if (m.number == kStatDescriptionFirst) m.text = "Raw physical strength. Modifies Hit Points, Melee Damage and Carry Weight.";
  }
  return MessageFileText(messages, "Patched: clearer Strength description.");
}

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
  AddGameData(game, DemoGameData());
  AddMoreTexts(game.Archive("MASTER.DAT"));
  game.Loose("DATA/Text/English/Game/STAT.MSG", DemoPatchedStatMsg());
  AddSaveSlots(game);
  return game;
}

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
