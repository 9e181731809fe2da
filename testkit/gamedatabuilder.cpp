// DescribeGameData: the content of the game data, before any file is made.
#include "gamedatabuilder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "gamecatalog.h"

namespace tarnel::kit {
namespace {

// Maps and cities share map.msg, so map titles counted from 100 must stay below 1500. Holodisk
// names and texts share pipboy.msg in the same way, with names from 1000 and texts from 2000.
constexpr int kCityTitleFirst = 1500;     // map.msg
constexpr int kMapTitleFirst = 100;       // map.msg
constexpr int kQuestTextFirst = 100;      // quests.msg
constexpr int kHolodiskNameFirst = 1000;  // pipboy.msg
constexpr int kHolodiskTextFirst = 2000;  // pipboy.msg, ten numbers per holodisk
constexpr int kKarmaTitleFirst = 700;     // editor.msg, title and description in turn

// DescribeWorld() gives a map up to six variables and takes these from the front, so at least six
// entries must remain.
constexpr std::string_view kMapSubjects[] = {
    "DOOR_OPEN", "GUARDS_ALERTED", "TRAP_DISARMED", "LOOT_TAKEN", "ALARM_RAISED", "GENERATOR_ON", "PRISONER_FREED",
};

std::string Str(std::string_view text) { return std::string(text); }

// "GUARDS_HOSTILE" -> "guards hostile"
std::string Words(std::string_view name) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  std::string words;
  for (char c : name) words += c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return words;
}

// Round 0 leaves the name alone and later rounds count from 2: "Knife" in round 1 with " Mk "
// becomes "Knife Mk 2". This keeps names distinct once a catalogue has been used up and starts
// again.
std::string Suffixed(std::string_view name, int round, std::string_view separator) {
  if (round == 0) return Str(name);
  return Str(name) + Str(separator) + std::to_string(round + 1);
}

// Sixteen bytes hold any 32-bit int with its sign and terminator. Shorter numbers are padded with
// zeros, so 7 gives "00000007".
std::string EightDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%08d", number);
  return text;
}

// An 8.3 picture name made of the item's letters and digits, unique among
// `taken`: "10mm Pistol" gives "10MMPIST.FRM".
std::string ArtFileName(std::string_view itemName, std::set<std::string>& taken) {
  // The set holds names without the extension. When the first eight characters are taken, six are
  // kept and a two-digit counter follows: "10mm Pistol Mk 2" also starts with 10MMPIST and so
  // becomes 10MMPI01.FRM. After 99 such tries the name is "I" and seven digits of the set's size,
  // for example I0000250. A name without letters or digits starts from ITEM.
  std::string stem;
  for (char c : itemName) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (stem.empty()) stem = "ITEM";
  std::string candidate = stem.substr(0, 8);
  for (int n = 1; taken.count(candidate) > 0; ++n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", n % 100);
    candidate = n < 100 ? stem.substr(0, 6) + digits : "I" + EightDigits(static_cast<int>(taken.size())).substr(1);
  }
  taken.insert(candidate);
  return candidate + ".FRM";
}

// Collects the global variables in file order. The position answered by Add() is the variable's
// number, which quests, holodisks and karma titles store, so entries must not be reordered or
// inserted in front later.
class GlobalList {
 public:
  // A comment that is present gets a leading space here, so callers pass it without one; an empty
  // comment stays empty.
  int Add(std::string name, int value, std::string_view comment) {
    vars_.push_back({std::move(name), value, comment.empty() ? std::string() : " " + Str(comment)});
    return static_cast<int>(vars_.size()) - 1;
  }

  // Made-up variables of the places of the game until there are `count`.
  void FillTo(int count) {
    // The place changes with each step, the subject after all places have had their turn, and the
    // round after all pairs are used. With 10 places and 5 subjects, step 23 takes place 3 and
    // subject 2, and step 50 starts again with "_2" at the end of the names. Nothing is added when
    // the list already has `count` entries.
    const auto places = CatalogPlaces();
    const auto subjects = CatalogSubjects();
    for (size_t j = 0; static_cast<int>(vars_.size()) < count; ++j) {
      const std::string_view place = places[j % places.size()];
      const std::string_view subject = subjects[j / places.size() % subjects.size()];
      const int round = static_cast<int>(j / (places.size() * subjects.size()));
      const std::string name = Suffixed("GVAR_" + Str(place) + "_" + Str(subject), round, "_");
      // Steps 0, 9, 18 and so on start at 1 and the others at 0, while steps 3, 7, 11 and so on
      // have no comment, so both kinds of line occur in the file.
      Add(name, j % 9 == 0 ? 1 : 0, j % 4 == 3 ? "" : Words(Str(place) + "_" + Str(subject)));
    }
  }

  // Hands the variables over by moving them, so this must be the last call on the list.
  std::vector<GamVar> Take() { return std::move(vars_); }

 private:
  std::vector<GamVar> vars_;
};

void DescribeWorld(GameData& data, GlobalList& globals) {
  const auto cities = CatalogCities();
  const auto maps = CatalogMaps();
  for (size_t m = 0; m < maps.size(); ++m) {
    GameMap map{{Str(maps[m].lookupName), Str(maps[m].mapName), Str(maps[m].music), true}, {}};
    // Maps get two to six variables in a cycle of five: map 0 has two, map 4 has six and map 5 has
    // two again. Those at even positions carry a comment.
    for (size_t v = 0; v < 2 + m % 5; ++v) {
      map.vars.push_back({"MVAR_" + Str(kMapSubjects[v]), 0, v % 2 == 0 ? " " + Words(kMapSubjects[v]) : ""});
    }
    data.maps.push_back(map);
    data.mapMsg.push_back({kMapTitleFirst + static_cast<int>(m), Str(maps[m].lookupName), {}});
  }
  for (size_t c = 0; c < cities.size(); ++c) {
    const CatalogCity& city = cities[c];
    // A city's entrance is the first catalogue map that names it, so the order of the map
    // catalogue matters. A city without maps gets an empty entrance.
    const auto entrance =
        std::find_if(maps.begin(), maps.end(), [c](const CatalogMap& m) { return m.city == static_cast<int>(c); });
    CityInfo info{Str(city.areaName), city.worldX,      city.worldY,
                  Str(city.size),     city.startsKnown, entrance == maps.end() ? "" : Str(entrance->mapName)};
    data.cities.push_back({info, Str(city.name)});
    data.mapMsg.push_back({kCityTitleFirst + static_cast<int>(c), Str(city.name), {}});
    data.worldmapMsg.push_back({100 + static_cast<int>(c), Str(city.name), {}});
  }
  data.worldmapMsg.push_back({500, "Travel", {}});
  data.worldmapMsg.push_back({501, "Town Map", {}});

  const auto quests = CatalogQuests();
  for (size_t q = 0; q < quests.size(); ++q) {
    const CatalogQuest& quest = quests[q];
    // The variable is added first because the quest row stores its number. The row also refers to
    // its location by message number rather than by city position: city 3 is written as 1503, the
    // number of its title in map.msg.
    const int gvar = globals.Add(Str(quest.globalVar), 0, "Quest: " + Str(quest.description));
    const QuestRow row{kCityTitleFirst + quest.city, kQuestTextFirst + static_cast<int>(q), gvar,
                       quest.displayThreshold, quest.completedThreshold};
    data.quests.push_back({row, Str(cities[static_cast<size_t>(quest.city)].name), Str(quest.description)});
    data.questsMsg.push_back({row.descriptionMessage, Str(quest.description), {}});
  }
}

void DescribeArchives(GameData& data, GlobalList& globals) {
  data.pipboyMsg = NumberedMessages(100, {"STATUS", "AUTOMAPS", "ARCHIVES", "CLOSE", "ALARM", "QUESTS", "HOLODISKS"});
  const auto holodisks = CatalogHolodisks();
  for (size_t h = 0; h < holodisks.size(); ++h) {
    const int gvar = globals.Add(Str(holodisks[h].globalVar), 0, "Holodisk: " + Str(holodisks[h].name));
    // Each holodisk reserves ten text numbers but uses the first two. Holodisk 2 has its name at
    // 1002 and its text at 2020 and 2021.
    const Holodisk row{gvar, kHolodiskNameFirst + static_cast<int>(h), kHolodiskTextFirst + 10 * static_cast<int>(h)};
    data.holodisks.push_back({row, Str(holodisks[h].name)});
    data.pipboyMsg.push_back({row.nameMessage, Str(holodisks[h].name), {}});
  }
  // The texts have a loop of their own so that all names enter pipboy.msg before them, which keeps
  // the message numbers ascending. It reads the rows made by the first loop, one for each
  // holodisk.
  for (size_t h = 0; h < holodisks.size(); ++h) {
    const int first = data.holodisks[h].row.textMessage;
    data.pipboyMsg.push_back({first, Str(holodisks[h].firstLine), {}});
    data.pipboyMsg.push_back({first + 1, "End of record.", {}});
  }

  data.editorMsg = EditorMessages();
  const auto karma = CatalogKarmaTitles();
  for (size_t k = 0; k < karma.size(); ++k) {
    const int gvar = globals.Add(Str(karma[k].globalVar), 0, "Karma: " + Str(karma[k].title));
    // Titles take even offsets and descriptions the odd ones after them, so karma title 3 uses
    // messages 706 and 707. They are appended to the messages the editor has anyway.
    const KarmaVar row{gvar, static_cast<int>(k), kKarmaTitleFirst + 2 * static_cast<int>(k),
                       kKarmaTitleFirst + 2 * static_cast<int>(k) + 1};
    data.karma.push_back({row, Str(karma[k].title), Str(karma[k].description)});
    data.editorMsg.push_back({row.titleMessage, Str(karma[k].title), {}});
    data.editorMsg.push_back({row.descriptionMessage, Str(karma[k].description), {}});
  }
}

int Material(ItemType type) {
  switch (type) {
    case ItemType::Armor: return 7;      // leather
    case ItemType::Container: return 3;  // wood
    case ItemType::Drug: return 0;       // glass
    case ItemType::Misc: return 2;       // plastic
    default: return 1;                   // metal
  }
}

// Blade for melee weapons, pistol for light guns, rifle for the rest.
int WeaponLook(const CatalogItem& weapon) {
  // stats[2] is the caliber, where 0 means melee, so this is tested before the weight: a heavy
  // melee weapon is still drawn as a blade.
  if (weapon.stats[2] == 0) return 0;
  return weapon.weight <= 5 ? 1 : 2;
}

// The position in the item list determines the pid, both picture numbers and the message numbers.
// Position 4 gets its name from message 500, and DescribeItems() puts the description at 501. The
// picture lists must therefore keep the order of the items.
ItemProto ItemProtoOf(int position, ItemType type, const CatalogItem& entry, int round) {
  ItemProto p;
  p.pid = ItemPid(position);
  p.nameMessage = 100 * (position + 1);
  p.fid = Fid(ArtKind::Items, static_cast<uint32_t>(position));
  p.inventoryFid = Fid(ArtKind::Inventory, static_cast<uint32_t>(position));
  p.type = type;
  p.material = Material(type);
  // Halving rounds down, so the minimum keeps items of weight 0 or 1 from having no volume.
  p.volume = std::max(1, entry.weight / 2);
  p.weight = entry.weight;
  p.cost = entry.cost;
  switch (type) {
    case ItemType::Armor: p.armorClass = entry.stats[0]; break;
    case ItemType::Container: p.capacity = entry.stats[0]; break;
    case ItemType::Weapon:
      p.minDamage = entry.stats[0];
      p.maxDamage = entry.stats[1];
      p.caliber = entry.stats[2];
      p.capacity = entry.stats[3];
      break;
    case ItemType::Ammo:
      p.caliber = entry.stats[0];
      p.quantity = entry.stats[1];
      break;
    case ItemType::Misc: p.quantity = entry.stats[0]; break;
    // The round is added in hundreds so that a repeated catalogue key opens something else: code 5
    // becomes 205 in round 2. This stays unique as long as the catalogue's codes differ and are
    // below 100.
    case ItemType::Key: p.quantity = entry.stats[0] + 100 * round; break;
    case ItemType::Drug: break;
  }
  return p;
}

// A weapon's ammunition: the first ammo of its caliber, else the first ammo.
void LinkAmmo(std::vector<GameItem>& items) {
  // A negative caliber matches any ammunition, which gives the second search its fallback. If the
  // list has no ammunition at all, which happens with a very small item count, the weapon keeps
  // kNoPid.
  auto firstAmmo = [&items](int caliber) -> uint32_t {
    for (const GameItem& item : items) {
      if (item.proto.type == ItemType::Ammo && (caliber < 0 || item.proto.caliber == caliber)) return item.proto.pid;
    }
    return kNoPid;
  };
  for (GameItem& item : items) {
    if (item.proto.type != ItemType::Weapon || item.proto.caliber == 0) continue;
    item.proto.ammoPid = firstAmmo(item.proto.caliber);
    if (item.proto.ammoPid == kNoPid) item.proto.ammoPid = firstAmmo(-1);
  }
}

void DescribeItems(GameData& data) {
  const GameDataOptions& o = data.options;
  std::set<std::string> artNames;
  for (int i = 0; i < o.itemCount; ++i) {
    // Types alternate item by item while k counts the passes through them. With seven types, item
    // 17 has type code 3 and k 2. If that type's catalogue had two entries, k 2 would take entry 0
    // again in round 1, and the name would end in " Mk 2".
    const ItemType type = static_cast<ItemType>(i % kItemTypeCount);
    const int k = i / kItemTypeCount;
    const auto catalog = CatalogItems(type);
    const CatalogItem& entry = catalog[static_cast<size_t>(k) % catalog.size()];
    const int round = k / static_cast<int>(catalog.size());

    GameItem item;
    item.proto = ItemProtoOf(i, type, entry, round);
    item.protoFile = EightDigits(i + 1) + ".PRO";
    item.name = Suffixed(entry.name, round, " Mk ");
    item.description = Str(entry.description);
    // The suffixed name is used, and one set serves all types, so no two items share a picture
    // file even when their catalogue entry is the same.
    item.artFile = ArtFileName(item.name, artNames);
    const Hue hue = static_cast<Hue>((k * 5 + static_cast<int>(type) * 3) % kHueCount);
    const int look = type == ItemType::Weapon ? WeaponLook(entry) : k;
    item.picture = ItemPicture(type, hue, o.pictureWidth, o.pictureHeight, look);
    item.groundPicture =
        ItemPicture(type, hue, std::max(1, o.pictureWidth / 2), std::max(1, o.pictureHeight / 2), look);
    // With ownPaletteEvery 3, the third, sixth and ninth items get their own palette. Zero turns
    // this off, and testing it first prevents a division by zero.
    item.ownPalette = o.ownPaletteEvery > 0 && (i + 1) % o.ownPaletteEvery == 0;
    data.proItemMsg.push_back({item.proto.nameMessage, item.name, {}});
    data.proItemMsg.push_back({item.proto.nameMessage + 1, item.description, {}});
    data.items.push_back(std::move(item));
  }
  // Linking waits until the list is complete, since a weapon's ammunition may come after it.
  LinkAmmo(data.items);
}

// Two numbers are needed because repeated critters share pictures: `position` is unique and gives
// the pid, messages and AI packet, while `artLine` is the line in the critter picture list.
CritterProto CritterProtoOf(int position, size_t artLine, const CatalogCritter& c) {
  CritterProto p;
  p.pid = CritterPid(position);
  p.nameMessage = 100 * (position + 1);
  p.fid = Fid(ArtKind::Critters, static_cast<uint32_t>(artLine));
  p.critterFlags = c.flags;
  auto& base = p.baseStats;
  // The seven primary values fill base[0] to base[6], and the following lines derive others from
  // them. Strength 5 gives 1 in base[11], where the minimum applies, and 150 in base[12]. Slots
  // that are not assigned keep the defaults of CritterProto.
  std::copy(c.special.begin(), c.special.end(), base.begin());
  const int st = c.special[0], pe = c.special[1], en = c.special[2], ch = c.special[3], in = c.special[4],
            ag = c.special[5], lk = c.special[6];
  base[7] = c.hitPoints;
  base[8] = 5 + ag / 2;
  base[9] = c.armorClass;
  base[11] = std::max(1, st - 5);
  base[12] = 25 + 25 * st;
  base[13] = 2 * pe;
  base[14] = std::max(1, en / 3);
  base[15] = lk;
  base[31] = 2 * en;
  base[32] = 5 * en;
  base[33] = 20 + position % 30;
  base[34] = c.killType == 1 ? 1 : 0;
  p.bonusStats[8] = position % 3;
  p.bonusStats[24] = c.armorClass / 2;
  // The order of this list is the skill order, so entries cannot be moved. Agility 6 and strength
  // 5, for example, give 29 for the first skill and 52 for the fourth.
  p.skills = {5 + 4 * ag,
              2 * ag,
              2 * ag,
              30 + 2 * (ag + st),
              20 + 2 * (ag + st),
              4 * ag,
              2 * (pe + in),
              5 + pe + in,
              5 + 3 * ag,
              10 + pe + ag,
              3 * ag,
              10 + pe + ag,
              4 * in,
              3 * in,
              5 * ch,
              4 * ch,
              5 * lk,
              2 * (en + in)};
  p.team = c.humanoid ? 1 : 2;
  p.aiPacket = position;
  p.experience = c.experience;
  p.killType = c.killType;
  return p;
}

void DescribeCritters(GameData& data) {
  const auto catalog = CatalogCritters();
  // The picture list gets a line for the whole catalogue whatever critterCount is, because the fid
  // of a critter is an index into these lines.
  for (const CatalogCritter& c : catalog) data.critterArt.push_back(Str(c.artBase) + (c.humanoid ? ",11,1" : ",12,0"));
  for (int i = 0; i < data.options.critterCount; ++i) {
    const size_t line = static_cast<size_t>(i) % catalog.size();
    const CatalogCritter& c = catalog[line];
    GameCritter critter{CritterProtoOf(i, line, c), EightDigits(i + 1) + ".PRO",
                        Suffixed(c.name, i / static_cast<int>(catalog.size()), " "), Str(c.description)};
    data.proCritMsg.push_back({critter.proto.nameMessage, critter.name, {}});
    data.proCritMsg.push_back({critter.proto.nameMessage + 1, critter.description, {}});
    data.critters.push_back(std::move(critter));
  }
}

}  // namespace

// A size of 0 in the prototype means the usual size for its type; any other value overrides it.
size_t GameItem::ProtoSize() const { return proto.size == 0 ? ItemProtoSize(proto.type) : proto.size; }

// This is the number of variables DescribeGameData() adds before filling up. Asking for fewer does
// not shorten the list, so the result then has this many.
int MinimumGlobalCount() {
  return static_cast<int>(CatalogGlobals().size() + CatalogQuests().size() + CatalogHolodisks().size() +
                          CatalogKarmaTitles().size());
}

// The order of these calls fixes the numbers of the global variables: general ones, then quests,
// holodisks and karma titles, and made-up ones last. Filling up earlier would shift the numbers
// stored in the rows, and Take() has to follow it. Items and critters add no globals.
GameData DescribeGameData(const GameDataOptions& options) {
  GameData data;
  data.options = options;
  GlobalList globals;
  for (const CatalogGlobal& g : CatalogGlobals()) globals.Add(Str(g.name), g.value, g.comment);
  DescribeWorld(data, globals);
  DescribeArchives(data, globals);
  globals.FillTo(options.globalCount);
  data.globals = globals.Take();
  DescribeItems(data);
  DescribeCritters(data);
  for (const CatalogScript& s : CatalogScripts())
    data.scripts.push_back({Str(s.file), Str(s.description), s.localVars});
  data.colorPal = ColorPal();
  return data;
}

// Returns the same description that was put into the archives, so a caller can compare what it
// reads back with it.
GameData AddFullGameData(InstallBuilder& game, const GameDataOptions& options) {
  GameData data = DescribeGameData(options);
  AddGameData(game, data);
  return data;
}

}  // namespace tarnel::kit
