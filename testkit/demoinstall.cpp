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

using Messages = std::vector<std::pair<int, std::string>>;

// "{100}{}{Strength}\r\n" lines.
std::string MessageText(const Messages& messages) {
  std::string text;
  for (const auto& [number, message] : messages) {
    text += "{" + std::to_string(number) + "}{}{" + message + "}\r\n";
  }
  return text;
}

// One name per line, as the game's .LST files.
std::string ListText(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Messages numbered from `first` on.
Messages Numbered(int first, std::initializer_list<std::string_view> texts) {
  Messages messages;
  for (std::string_view text : texts) messages.emplace_back(first++, std::string(text));
  return messages;
}

Messages Concat(Messages a, const Messages& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string StatMsg(std::string_view strengthDescription) {
  Messages names = Numbered(100, {"Strength", "Perception", "Endurance", "Charisma", "Intelligence",
                                  "Agility", "Luck", "Hit Points", "Armor Class", "Action Points",
                                  "Carry Weight", "Melee Damage", "Damage Resistance",
                                  "Poison Resistance", "Radiation Resistance", "Sequence",
                                  "Healing Rate", "Critical Chance"});
  Messages descriptions = Numbered(200, {
      strengthDescription,
      "The ability to see, hear, taste and notice unusual things. A high Perception is important "
      "for a sharpshooter.",
      "Stamina and physical toughness. A character with a high Endurance will survive where others "
      "may not.",
      "A combination of appearance and charm. A high Charisma is important for characters that want "
      "to influence people with words.",
      "Knowledge, wisdom and the ability to think quickly. A high Intelligence is important for any "
      "character.",
      "Coordination and the ability to move well. A high Agility is important for any active "
      "character.",
      "Fate. Karma. An extremely high or low Luck will affect the character - somehow.",
  });
  return MessageText(Concat(names, descriptions));
}

// Message-file text of about `size` bytes ending with a whole line.
std::string LongMessageFile(size_t size, uint64_t seed) {
  Bytes data = TextLikeData(size, seed);
  std::string text(data.begin(), data.end());
  text.resize(text.rfind("\r\n") + 2);
  return text;
}

void AddMasterDat(DatBuilder& dat) {
  const std::string game = "TEXT\\ENGLISH\\GAME\\";
  dat.Add(game + "STAT.MSG",
          StatMsg("Raw physical strength. A high Strength is good for physical characters."));
  dat.Add(game + "SKILL.MSG",
          MessageText(Numbered(100, {"Small Guns", "Big Guns", "Energy Weapons", "Unarmed",
                                     "Melee Weapons", "Throwing", "First Aid", "Doctor", "Sneak",
                                     "Lockpick", "Steal", "Traps", "Science", "Repair", "Speech",
                                     "Barter", "Gambling", "Outdoorsman"})));
  dat.Add(game + "PERK.MSG",
          MessageText(Numbered(101, {"Awareness", "Bonus HtH Attacks", "Bonus HtH Damage",
                                     "Bonus Move", "Bonus Ranged Damage", "Bonus Rate of Fire",
                                     "Earlier Sequence", "Faster Healing", "More Criticals",
                                     "Night Vision", "Presence", "Rad Resistance", "Toughness"})),
          Storage::Stored32);
  dat.Add(game + "TRAIT.MSG",
          MessageText(Numbered(100, {"Fast Metabolism", "Bruiser", "Small Frame", "One Hander",
                                     "Finesse", "Kamikaze", "Heavy Handed", "Fast Shot",
                                     "Bloody Mess", "Jinxed", "Good Natured", "Chem Reliant",
                                     "Chem Resistant", "Night Person", "Skilled", "Gifted"})));
  dat.Add(game + "MISC.MSG",
          MessageText(Numbered(100, {"Yes", "No", "Done", "Cancel", "Take All", "You have no room.",
                                     "That is too far away."})),
          Storage::Stored32);
  dat.Add(game + "INVENTRY.MSG",
          MessageText(Numbered(100, {"Weight", "Total", "Wt.", "Dmg:", "Rng:", "Ammo:",
                                     "You cannot pick that up.", "Nothing to drop."})));
  dat.Add(game + "EDITOR.MSG",
          MessageText(Numbered(100, {"CHARACTER POINTS", "OPTIONAL TRAITS", "TAG SKILLS", "PRINT",
                                     "DONE", "CANCEL", "NAME", "AGE", "SEX", "Male", "Female"})));
  dat.Add(game + "WORLDMAP.MSG",
          MessageText(Numbered(100, {"Vault 13", "Vault 15", "Shady Sands", "Junktown", "Raiders",
                                     "Necropolis", "The Hub", "Brotherhood of Steel", "The Glow",
                                     "Boneyard", "Military Base", "Cathedral"})),
          Storage::Stored32);
  // Big enough for several blocks, so that its blocks really alternate.
  dat.Add(game + "PRO_ITEM.MSG", LongMessageFile(40000, 13), Storage::Mixed);
  dat.Add(game + "SCRNAME.MSG", LongMessageFile(6000, 29), Storage::Stored0);

  dat.Add("TEXT\\ENGLISH\\DIALOG\\OVERSEER.MSG",
          MessageText(Numbered(100, {"What do you want?", "The water chip, Overseer.",
                                     "Find it and bring it back. The Vault is counting on you.",
                                     "Goodbye."})));

  dat.Add("DATA\\CREDITS.TXT", ListText({"#Producer", "Some Producer", "", "#Lead Programmer",
                                         "Some Programmer", "", "#Thanks", "Everyone who played"}));
  dat.Add("DATA\\QUOTES.TXT", ListText({"War. War never changes.",
                                        "The end of the world occurred pretty much as we had predicted.",
                                        "Too many humans, not enough food."}),
          Storage::Stored32);
  dat.Add("DATA\\BADWORDS.TXT", ListText({"DARN", "HECK", "DRAT"}));
  dat.Add("DATA\\KARMAVAR.TXT", ListText({"0, 100, CHAMPION", "1, 200, BERSERKER"}), Storage::Stored32);

  dat.Add("ART\\ITEMS\\ITEMS.LST", ListText({"KNIFE.FRM", "SPEAR.FRM", "10MMPIST.FRM", "DESERTE.FRM",
                                             "SHOTGUN.FRM", "HUNTRIFL.FRM", "STIMPACK.FRM",
                                             "LTHRJACK.FRM", "ROPE.FRM", "WATRFLSK.FRM"}));
  dat.Add("ART\\INTRFACE\\INTRFACE.LST", ListText({"IFACE.FRM", "INVBOX.FRM", "SKILLDEX.FRM",
                                                   "EDTRCRTE.FRM", "MAINMENU.FRM"}));
  dat.Add("ART\\SCENERY\\SCENERY.LST", ListText({"ROCK1.FRM", "ROCK2.FRM", "CACTUS1.FRM", "BONES.FRM"}),
          Storage::Stored32);
  dat.Add("ART\\WALLS\\WALLS.LST", ListText({"VLTWALL1.FRM", "VLTWALL2.FRM", "ADBWALL1.FRM"}));
  dat.Add("ART\\TILES\\TILES.LST", ListText({"RESERVED.FRM", "DIRT01.FRM", "DIRT02.FRM", "VLTFLR01.FRM"}));
  dat.Add("ART\\MISC\\MISC.LST", ListText({"SCRBLK.FRM", "EXITGRID.FRM", "WALLBLOK.FRM"}));
  dat.Add("ART\\HEADS\\HEADS.LST", ListText({"OVERSEER.FRM", "TANDI.FRM", "KILLIAN.FRM"}));
  dat.Add("ART\\BACKGRND\\BACKGRND.LST", ListText({"V13BKGND.FRM", "HUBBKGND.FRM"}), Storage::Stored32);
  dat.Add("ART\\SKILLDEX\\SKILLDEX.LST", ListText({"SNEAK.FRM", "LOCKPICK.FRM", "STEAL.FRM", "TRAPS.FRM"}));

  dat.Add("SCRIPTS\\SCRIPTS.LST",
          ListText({"V13ENTRY.INT    ; Vault 13 entrance", "OVERSEER.INT    ; The Overseer",
                    "SHDYSAND.INT    ; Shady Sands map", "JUNKTOWN.INT    ; Junktown map",
                    "GENERIC.INT     ; Generic critter"}));

  dat.Add("PROTO\\ITEMS\\ITEMS.LST", ListText({"00000001.PRO", "00000002.PRO", "00000003.PRO",
                                               "00000004.PRO", "00000005.PRO"}));
  dat.Add("PROTO\\SCENERY\\SCENERY.LST", ListText({"00000001.PRO", "00000002.PRO"}), Storage::Stored32);
  dat.Add("PROTO\\MISC\\MISC.LST", ListText({"00000001.PRO"}));
}

void AddCritterDat(DatBuilder& dat) {
  dat.Add("ART\\CRITTERS\\CRITTERS.LST",
          ListText({"HAPOWR,21,1", "HAROBE,11,1", "HFJMPS,11,1", "HMJMPS,11,1", "HMLTHR,11,1",
                    "MAMTN2,12,0", "MAMRAT,11,0", "NAGHUL,11,1"}));
  dat.Add("PROTO\\CRITTERS\\CRITTERS.LST", ListText({"00000001.PRO", "00000002.PRO", "00000003.PRO"}),
          Storage::Stored32);
  dat.Add("TEXT\\ENGLISH\\GAME\\PRO_CRIT.MSG",
          MessageText(Numbered(100, {"Rat", "Mole Rat", "Radscorpion", "Ghoul", "Super Mutant",
                                     "Vault Dweller", "Raider", "Guard"})));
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
  return "# Patched: clearer Strength description.\r\n" +
         StatMsg("Raw physical strength. Modifies Hit Points, Melee Damage and Carry Weight.");
}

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
  AddMasterDat(game.Archive("MASTER.DAT"));
  AddCritterDat(game.Archive("CRITTER.DAT"));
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
