// The files of a GameData, and the padding that makes an archive as large as
// the game's own.
#include <array>
#include <cstdio>
#include <string_view>

#include "gamedatabuilder.h"
#include "generators.h"

namespace tarnel::kit {
namespace {

const std::string kGameText = "TEXT\\ENGLISH\\GAME\\";

// Collects the files of one archive in order.
class FileList {
 public:
  // Keeps a reference, so the vector must outlive this object. Files are appended behind whatever
  // the vector already holds.
  explicit FileList(std::vector<GameFile>& files) : files_(files) {}

  // Applies to each file added from here on, until the next call. Call it before the first Text or
  // Binary, or those files carry an empty archive name.
  void Into(const std::string& archive) { archive_ = archive; }

  // The text goes in byte for byte, so it must already have its CR LF line ends.
  void Text(std::string path, std::string_view text, Storage storage = Storage::Lzss) {
    Binary(std::move(path), ToBytes(text), storage);
  }
  void Binary(std::string path, Bytes bytes, Storage storage = Storage::Lzss) {
    files_.push_back({archive_, std::move(path), std::move(bytes), storage});
  }

 private:
  std::vector<GameFile>& files_;
  std::string archive_;
};

// Cuts at the last dot: "KNIFE.FRM" gives "KNIFE.PAL". A name without a dot is kept whole and just
// gets the extension.
std::string PaletteName(const std::string& artFile) { return artFile.substr(0, artFile.rfind('.')) + ".PAL"; }

// The position in `packets` becomes packet_num and also drives most of the values, so inserting a
// name in the middle renumbers and changes those after it. "Critters Coward" at position 5 gets
// max_dist 8 + 5 % 4 = 9, min_to_hit 45, min_hp 50 and aggression 10.
std::string AiText() {
  const char* packets[] = {"Raiders",         "Guards",      "Ghouls", "Super Mutants", "Critters Aggressive",
                           "Critters Coward", "Party Member"};
  std::vector<IniSection> sections;
  int number = 0;
  for (const char* packet : packets) {
    // The string_view makes this compare the characters; comparing the two pointers would not.
    const bool coward = std::string_view(packet) == "Critters Coward";
    sections.push_back({packet,
                        {{"packet_num", std::to_string(number)},
                         {"max_dist", std::to_string(8 + number % 4)},
                         {"min_to_hit", std::to_string(20 + 5 * number)},
                         {"min_hp", std::to_string(coward ? 50 : 10)},
                         {"aggression", std::to_string(coward ? 10 : 70 + number)},
                         {"hurt_too_much", "blind,crippled_legs"},
                         {"secondary_freq", "1000"},
                         {"called_freq", std::to_string(10 + number)},
                         {"chem_use", number % 2 == 0 ? "clean" : "sometimes"},
                         {"run_away_mode", coward ? "coward" : "bleeding"}}});
    ++number;
  }
  return IniText(sections, "AI packets of the critters");
}

// Takes the first three critters of team 1, in prototype order, as party members. With none of
// them in the data the file holds just its comment line.
std::string PartyText(const GameData& data) {
  std::vector<IniSection> sections;
  for (const GameCritter& critter : data.critters) {
    if (critter.proto.team != 1 || sections.size() == 3) continue;
    // The section count is read before the new section is pushed, so the numbers run 0, 1, 2
    // without gaps even when critters of other teams lie between.
    sections.push_back({"Party Member " + std::to_string(sections.size()),
                        {{"party_member_pid", std::to_string(critter.proto.pid)},
                         {"area_attack_mode", "always,sometimes,be_sure,be_careful,be_absolutely_sure"},
                         {"attack_who", "whomever_attacking_me,strongest,weakest,whomever,closest"},
                         {"best_weapon", "no_pref,melee,melee_over_ranged,ranged_over_melee,ranged,unarmed"},
                         {"distance", "stay_close,charge,snipe,on_your_own,stay"}}});
  }
  return IniText(sections, "Who may join the player");
}

// Seven of these files take their texts from the GameData, the others from the fixed lists of
// gamenames.h. A change to a fixed list therefore shows up in the archive without passing through
// DescribeGameData.
void AddMessages(FileList& files, const GameData& data) {
  files.Text(kGameText + "STAT.MSG",
             MessageFileText(StatMessages(), "Statistics: names from 100, descriptions from 200"));
  files.Text(kGameText + "PERK.MSG", MessageFileText(PerkMessages(), "Perks"), Storage::Stored32);
  files.Text(kGameText + "SKILL.MSG", MessageFileText(SkillMessages(), "Skills"));
  files.Text(kGameText + "TRAIT.MSG", MessageFileText(TraitMessages(), "Traits"));
  files.Text(kGameText + "PROTO.MSG", MessageFileText(ProtoMessages(), "Materials, item types and kill types"));
  files.Text(kGameText + "EDITOR.MSG", MessageFileText(data.editorMsg, "Character editor"));
  // Its blocks alternate once it is large enough for several.
  files.Text(kGameText + "PRO_ITEM.MSG", MessageFileText(data.proItemMsg, "Item names and descriptions"),
             Storage::Mixed);
  files.Text(kGameText + "PRO_CRIT.MSG", MessageFileText(data.proCritMsg, "Critter names and descriptions"));
  files.Text(kGameText + "MAP.MSG", MessageFileText(data.mapMsg, "Maps from 100, areas from 1500"));
  files.Text(kGameText + "WORLDMAP.MSG", MessageFileText(data.worldmapMsg, "World map"), Storage::Stored32);
  files.Text(kGameText + "QUESTS.MSG", MessageFileText(data.questsMsg, "Quests"));
  files.Text(kGameText + "PIPBOY.MSG", MessageFileText(data.pipboyMsg, "Pip-Boy and holodisks"));
}

void AddTables(FileList& files, const GameData& data) {
  // The GameData pairs each row with the texts it refers to, while the writers take bare rows.
  // These copies keep the order, which matters for maps and cities: their position becomes the
  // section number.
  std::vector<KarmaVar> karma;
  for (const GameKarma& k : data.karma) karma.push_back(k.row);
  std::vector<Holodisk> holodisks;
  for (const GameHolodisk& h : data.holodisks) holodisks.push_back(h.row);
  std::vector<QuestRow> quests;
  for (const GameQuest& q : data.quests) quests.push_back(q.row);
  std::vector<MapInfo> maps;
  for (const GameMap& m : data.maps) maps.push_back(m.info);
  std::vector<CityInfo> cities;
  for (const GameCity& c : data.cities) cities.push_back(c.info);

  files.Text("DATA\\KARMAVAR.TXT", KarmaVarText(karma), Storage::Stored32);
  files.Text("DATA\\HOLODISK.TXT", HolodiskText(holodisks));
  files.Text("DATA\\QUESTS.TXT", QuestsText(quests));
  files.Text("DATA\\VAULT13.GAM", Vault13GamText(data.globals), Storage::Mixed);
  files.Text("DATA\\AI.TXT", AiText());
  files.Text("DATA\\PARTY.TXT", PartyText(data));
  files.Text("DATA\\MAPS.TXT", MapsTxtText(maps));
  files.Text("DATA\\CITY.TXT", CityTxtText(cities), Storage::Stored32);
  // One variable file per map, named after mapName, so two maps must not share a name or they
  // would yield the same path twice.
  for (const GameMap& m : data.maps)
    files.Text("MAPS\\" + m.info.mapName + ".GAM", GamFileText("MAP_GLOBAL_VARS:", m.vars));
  files.Text("SCRIPTS\\SCRIPTS.LST", ScriptListText(data.scripts));
}

void AddItems(FileList& files, const GameData& data) {
  // Both lists are filled in one pass, so line n of the prototype list and line n of the art lists
  // belong to the same item. Skipping an item in one of them would shift all that follow.
  std::vector<std::string> protoLines;
  std::vector<std::string> artLines;
  for (const GameItem& item : data.items) {
    protoLines.push_back(item.protoFile);
    artLines.push_back(item.artFile);
  }
  files.Text("PROTO\\ITEMS\\ITEMS.LST", ListFileText(protoLines));
  // Counts by index because the storage alternates: position 0 (PID 1) is Lzss, position 1 (PID 2)
  // Stored32, and so on.
  for (size_t i = 0; i < data.items.size(); ++i) {
    const GameItem& item = data.items[i];
    files.Binary("PROTO\\ITEMS\\" + item.protoFile, BuildItemProto(item.proto),
                 i % 2 == 0 ? Storage::Lzss : Storage::Stored32);
  }
  // Both art folders get the same lines, so one line number finds an item's ground picture and its
  // inventory picture alike.
  files.Text("ART\\ITEMS\\ITEMS.LST", ListFileText(artLines));
  files.Text("ART\\INVEN\\INVEN.LST", ListFileText(artLines));
  // Built once, since each item with an own palette uses the same shift; each palette file gets a
  // copy of these bytes.
  const Bytes ownPalette = BuildPalette(ShiftedPalette(kOwnPaletteShift));
  for (const GameItem& item : data.items) {
    files.Binary("ART\\ITEMS\\" + item.artFile, BuildFrm(item.groundPicture));
    files.Binary("ART\\INVEN\\" + item.artFile, BuildFrm(item.picture));
    // The palette takes the picture's name and lies next to the inventory picture. The ground
    // picture gets none, even for such an item.
    if (item.ownPalette) files.Binary("ART\\INVEN\\" + PaletteName(item.artFile), ownPalette, Storage::Stored32);
  }
}

// The art lists the editor reads besides items, inventory and critters; a few
// lines carry the comments and numbers that the game's lists have.
void AddOtherArtLists(FileList& files) {
  files.Text("ART\\SCENERY\\SCENERY.LST",
             ListFileText({"ROCK1.FRM ; desert rock", "ROCK2.FRM", "CACTUS1.FRM", "BONES.FRM ; cattle skull"}),
             Storage::Stored32);
  files.Text("ART\\WALLS\\WALLS.LST", ListFileText({"VLTWALL1.FRM", "VLTWALL2.FRM", "ADBWALL1.FRM"}));
  files.Text("ART\\TILES\\TILES.LST", ListFileText({"RESERVED.FRM", "DIRT01.FRM", "DIRT02.FRM", "VLTFLR01.FRM"}));
  files.Text("ART\\MISC\\MISC.LST", ListFileText({"SCRBLK.FRM", "EXITGRID.FRM", "WALLBLOK.FRM"}));
  files.Text("ART\\INTRFACE\\INTRFACE.LST",
             ListFileText({"BERSERK.FRM", "CHAMPION.FRM", "CHILDKLR.FRM", "GRAVEDIG.FRM", "HUBDEFND.FRM",
                           "GHOULFRN.FRM", "VLTSAVR.FRM", "TRADER.FRM", "IFACE.FRM", "INVBOX.FRM", "SKILLDEX.FRM",
                           "EDTRCRTE.FRM", "MAINMENU.FRM"}));
  files.Text("ART\\HEADS\\HEADS.LST", ListFileText({"OVERSEER.FRM,1", "TANDI.FRM,2", "KILLIAN.FRM,3"}));
  files.Text("ART\\BACKGRND\\BACKGRND.LST", ListFileText({"V13BKGND.FRM", "HUBBKGND.FRM"}), Storage::Stored32);
  files.Text("ART\\SKILLDEX\\SKILLDEX.LST", ListFileText({"SNEAK.FRM", "LOCKPICK.FRM", "STEAL.FRM", "TRAPS.FRM"}));
}

// Writes to the archive chosen last, so GameDataFiles has to switch to the critter archive before
// this call. The lists have a storage of their own; critterStorage applies to the prototypes
// alone.
void AddCritters(FileList& files, const GameData& data) {
  files.Text("ART\\CRITTERS\\CRITTERS.LST", ListFileText(data.critterArt));
  for (size_t line = 0; line < data.critterArt.size(); ++line) {
    // Keeps what precedes the first comma: "HMJMPS,11,1" gives "HMJMPS" and so the picture
    // HMJMPSAA.FRM. A line without a comma is used whole.
    const std::string base = data.critterArt[line].substr(0, data.critterArt[line].find(','));
    // The hues repeat after kHueCount lines, which keeps the cast within the enum for a list of
    // any length.
    const Hue hue = static_cast<Hue>(line % kHueCount);
    const std::array<Picture, 2> steps = {CritterPicture(hue, 20, 40, 1), CritterPicture(hue, 20, 40, 2)};
    files.Binary("ART\\CRITTERS\\" + base + "AA.FRM", BuildFrm(CritterPicture(hue, 20, 40, 0), steps));
  }
  std::vector<std::string> protoLines;
  for (const GameCritter& critter : data.critters) protoLines.push_back(critter.protoFile);
  files.Text("PROTO\\CRITTERS\\CRITTERS.LST", ListFileText(protoLines), Storage::Stored32);
  for (const GameCritter& critter : data.critters) {
    files.Binary("PROTO\\CRITTERS\\" + critter.protoFile, BuildCritterProto(critter.proto),
                 data.options.critterStorage);
  }
}

// Names of padding files: a prefix and a number, unique for every index.
std::string PaddingName(std::span<const std::string_view> prefixes, size_t index, int digits,
                        std::string_view extension) {
  // The prefix changes with each index and the number goes up once all prefixes have had their
  // turn. With the 8 tile prefixes, index 10 is prefix 2 and number 1: "SAND0001.FRM".
  const size_t prefix = index % prefixes.size();
  const size_t number = index / prefixes.size();
  // Becomes 10 to the power of `digits`, the first number that no longer fits the width.
  size_t limit = 1;
  for (int d = 0; d < digits; ++d) limit *= 10;
  char text[32];
  if (number < limit) {
    // The precision passes the prefix's length, because a string_view need not end in a zero byte.
    std::snprintf(text, sizeof text, "%.*s%0*zu", static_cast<int>(prefixes[prefix].size()), prefixes[prefix].data(),
                  digits, number);
  } else {
    // Once the numbers are used up, the whole index makes the name unique. With 10 prefixes and 3
    // digits that starts at index 10000: "P0010000".
    std::snprintf(text, sizeof text, "P%07zu", index);
  }
  return std::string(text) + std::string(extension);
}

constexpr std::string_view kCritterBases[] = {"HMJMPS", "HMLTHR", "HFJMPS", "NAGHUL", "MAMTNT", "MAMRAT",
                                              "MASCRP", "MABRAH", "MADOGG", "MACLAW", "HAROBE", "HAPOWR",
                                              "MAFLTR", "HMMETL", "HFMETL", "HMBJMP"};
constexpr std::string_view kTilePrefixes[] = {"DIRT", "ROCK", "SAND", "CAVE", "VLTF", "SEWR", "HUBF", "JUNK"};
constexpr std::string_view kPlacePrefixes[] = {"V13",   "SHADY", "JUNK", "HUB",   "NECRO",
                                               "BROHD", "GLOW",  "BONE", "MBASE", "CATH"};

// "HMJMPSAB.FRM": frames of an action; "AA" is left to the real pictures.
std::string CritterFrameName(size_t index) {
  const size_t bases = std::size(kCritterBases);
  // Starts at 1 because code 0 would be "AA". Each code serves all 16 bases before the next: index
  // 0 gives HMJMPSAB, index 16 HMJMPSAC, index 400 (code 26) HMJMPSBA.
  const size_t code = index / bases + 1;
  // Two letters allow codes up to 675, "ZZ". From index 10800 on the letters would leave the
  // alphabet, so the index itself becomes the name: "C0010800.FRM".
  if (code >= 26 * 26) {
    char name[32];
    std::snprintf(name, sizeof name, "C%07zu.FRM", index);
    return name;
  }
  // The closing 0 is needed because the array is appended as a C string.
  const char letters[] = {static_cast<char>('A' + code / 26), static_cast<char>('A' + code % 26), 0};
  return std::string(kCritterBases[index % bases]) + letters + ".FRM";
}

// The four kinds take turns by k % 4, and k / 4 counts within a kind, so each kind's names run on
// without gaps. File 9 is of kind 1 with index 2, the tile "SAND0000.FRM". Names depend on k
// alone; the generator affects only contents.
GameFile PaddingFile(size_t k, Rng& rng, const std::string& archive) {
  const size_t index = k / 4;
  // Drawn for each file, though maps and dialogues do not use it. Moving the draw into the picture
  // cases would advance the generator differently and change the contents of later files.
  const Hue hue = static_cast<Hue>(rng.Below(kHueCount));
  switch (k % 4) {
    case 0:
      return {archive, "ART\\CRITTERS\\" + CritterFrameName(index),
              BuildFrm(CritterPicture(hue, 10, 20, static_cast<int>(index))), Storage::Stored32};
    case 1: {
      // A plain tile in one shade with a line in another shade of the same hue from the left edge
      // to the right, so that tiles differ even when they share a hue.
      Picture tile(16, 8, PaletteIndex(hue, 6));
      tile.DrawLine(0, static_cast<int>(rng.Below(8)), 15, static_cast<int>(rng.Below(8)), PaletteIndex(hue, 10));
      return {archive, "ART\\TILES\\" + PaddingName(kTilePrefixes, index, 4, ".FRM"), BuildFrm(tile), Storage::Lzss};
    }
    case 2: {
      Bytes map = {0, 0, 0, 19};  // map version
      PutBytes(map, BinaryData(200 + rng.Below(600), rng.Next()));
      return {archive, "MAPS\\" + PaddingName(kPlacePrefixes, index, 3, ".MAP"), map, Storage::Lzss};
    }
    default: {
      Bytes text = TextLikeData(200 + rng.Below(400), rng.Next());
      const std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
      // Cuts the text behind its last complete line, so the file does not end in the middle of
      // one. This needs at least one CR LF in the generated text.
      text.resize(view.rfind("\r\n") + 2);
      return {archive, "TEXT\\ENGLISH\\DIALOG\\" + PaddingName(kPlacePrefixes, index, 3, ".MSG"), text, Storage::Lzss};
    }
  }
}

}  // namespace

// The order of these calls is the order of the files in the result. The critter archive comes last
// because Into holds for everything added after it.
std::vector<GameFile> GameDataFiles(const GameData& data) {
  std::vector<GameFile> all;
  FileList files(all);
  files.Into(data.options.masterDat);
  AddMessages(files, data);
  AddTables(files, data);
  AddItems(files, data);
  AddOtherArtLists(files);
  files.Binary("COLOR.PAL", BuildPalette(data.colorPal));
  files.Into(data.options.critterDat);
  AddCritters(files, data);
  return all;
}

std::vector<GameFile> PaddingFiles(size_t count, uint64_t seed, const std::string& archive) {
  // One generator runs through all the files, so a file's contents depend on those before it. A
  // larger count keeps the earlier files and appends more. Names start again at index 0 with each
  // call, so two calls for one archive would repeat them.
  Rng rng(seed);
  std::vector<GameFile> files;
  files.reserve(count);
  for (size_t k = 0; k < count; ++k) files.push_back(PaddingFile(k, rng, archive));
  return files;
}

void AddGameData(InstallBuilder& game, const GameData& data) {
  // The real files go in first, because the padding below fills up only what they leave.
  for (const GameFile& file : GameDataFiles(data)) game.Archive(file.archive).Add(file.path, file.bytes, file.storage);
  if (data.options.masterEntryCount == 0) return;
  DatBuilder& master = game.Archive(data.options.masterDat);
  // Asked of the builder rather than taken from the list above, as that list also holds the
  // critter archive's files. With 5000 entries wanted and 180 present, 4820 are added.
  const size_t present = master.Placements().size();
  // Must come before the subtraction below: the counts are unsigned, and a master archive that is
  // already larger would wrap around to a huge padding count. Nothing is ever removed to reach the
  // count.
  if (present >= data.options.masterEntryCount) return;
  for (const GameFile& file :
       PaddingFiles(data.options.masterEntryCount - present, data.options.seed, data.options.masterDat)) {
    master.Add(file.path, file.bytes, file.storage);
  }
}

}  // namespace tarnel::kit
