/*
 * Fills the tables that the pages read from the game's data, then answers item lookups by PID or
 * list position. Load runs in dependency order: message files and text tables come first, then the
 * lists of lines that join a number from a table to its text in a message file. Two message files
 * are local to Load, so the texts needed from them are copied into the lists before it ends. Load
 * results are not tested, so a file that fails to load does not by itself end the sequence.
 */
#include "session/gametables.h"

#include "resources/filefinder.h"
#include "savegame/fieldcatalog.h"
#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/appsettings.h"

namespace tarnel {

namespace {

// Passes on a reference, not a copy; the callers below copy the text at once by push_back or
// concatenation.
const std::string& Text(const MessageFile& messages, int32_t number) { return GetText(messages, number); }

}  // namespace

void GameTables::Load(FileFinder& finder, const AppSettings& settings, const ConversionTable* conversion) {
  items.LoadPrototypes(0, finder);

  LoadGamFile(globals, finder, "data\\vault13.gam");
  LoadScriptList(scripts, finder);
  LoadIniFile(aiTxt, finder, "data\\ai.txt");
  LoadIniFile(partyTxt, finder, "data\\party.txt");

  // The art loader keeps this pointer, so the finder must outlive its use of it. Path and
  // brightness are both set before Prepare.
  art.searchPath = &finder;
  art.SetBrightness(settings.brightness);
  art.Prepare();

  // Set before the first message file is read, since their paths all start with it: a setting of
  // "english" makes stat.msg load from Text\english\game\stat.msg.
  msgDir = "Text\\" + settings.msgDirectory + "\\";
  LoadNameTable(statNames, save::kStatCount, finder, msgDir + "game\\stat.msg", 100, conversion);
  LoadNameTable(perkNames, save::kPerkCount, finder, msgDir + "game\\perk.msg", 101, conversion);
  LoadNameTable(skillNames, save::kSkillCount, finder, msgDir + "game\\skill.msg", 100, conversion);
  LoadNameTable(traitNames, save::kTraitCount, finder, msgDir + "game\\trait.msg", 100, conversion);

  // proto.msg and then pipboy.msg share one temporary file, as does editor.msg.
  MessageFile protoThenPipboy, editor;
  protoThenPipboy.notFoundText = std::string(kErrorText);
  LoadMessageFile(protoThenPipboy, finder, msgDir + "game\\proto.msg", conversion);
  FillNameTable(killTypeNames, save::kKillTypeCount, protoThenPipboy, 450);
  FillNameTable(itemTypeNames, 7, protoThenPipboy, 150);
  LoadMessageFile(editor, finder, msgDir + "game\\editor.msg", conversion);
  FillNameTable(monthNames, 12, editor, 500);
  crippledNames.clear();
  // Body part j takes message 314 + j, so part 2 reads 316, and the list stays as long as
  // BodyPartKeyNames.
  for (size_t j = 0; j < BodyPartKeyNames().size(); ++j)
    crippledNames.push_back(Text(editor, 314 + static_cast<int32_t>(j)));

  // mapMsg must be loaded by this loop before the quest locations and city lines below look up
  // their texts in it.
  for (auto [messages, file] : {std::pair{&proItemMsg, "pro_item.msg"},
                                {&mapMsg, "map.msg"},
                                {&worldmapMsg, "worldmap.msg"},
                                {&questsMsg, "quests.msg"}}) {
    LoadMessageFile(*messages, finder, msgDir + "game\\" + file, conversion);
    messages->notFoundText = std::string(kErrorText);
  }

  LoadDataTxtFile(karmaVars, finder, "data\\karmavar.txt", 4);
  LoadDataTxtFile(holodisks, finder, "data\\holodisk.txt", 3);
  LoadQuests(quests, finder);

  // Kill and item type names were already copied out of this object, so it can now be loaded
  // again.
  LoadMessageFile(protoThenPipboy, finder, msgDir + "game\\pipboy.msg", conversion);
  // Load can run more than once, and without clearing first push_back would add the new lines
  // after the old ones.
  holodiskNames.clear();
  for (int32_t row = 0; row < holodisks.RowCount(); ++row)
    holodiskNames.push_back(Text(protoThenPipboy, holodisks.Value(row, 1)));
  karmaNames.clear();
  for (int32_t row = 0; row < karmaVars.RowCount(); ++row) karmaNames.push_back(Text(editor, karmaVars.Value(row, 2)));
  questLocationNames.clear();
  // One line per group rather than per row: column 0 of the group's first row gives the message
  // number.
  for (int32_t g = 0; g < quests.GroupCount(); ++g)
    questLocationNames.push_back(Text(mapMsg, quests.Value(quests.Group(g).firstRow, 0)));

  IniFile cityFile;
  LoadIniFile(cityFile, finder, "data\\city.txt");
  BuildCities(cities, cityFile);
  cityLines.clear();
  // City 3 reads message 1503 and appends its area name in brackets, with no space between.
  for (int32_t j = 0; j < cities.CityCount(); ++j)
    cityLines.push_back(Text(mapMsg, 1500 + j) + "(" + cities.CityName(j) + ")");

  LoadIniFile(mapsTxt, finder, "data\\maps.txt");
  mapsTxt.notFoundValue.clear();
}

// The prototype's `name` is a message number, which pro_item.msg turns into text.
std::string GameTables::ItemName(int32_t pid) const { return GetText(proItemMsg, items.ItemOfPid(pid).name); }

std::string GameTables::ItemNameAt(int32_t position) const { return GetText(proItemMsg, items.Item(position).name); }

// The type is looked up only when the PID yields a list position; without one the answer is false.
bool GameTables::HoldsItemPrototype(int32_t pid) const {
  const std::optional<int32_t> position = PidListPosition(pid);
  return position && items.HoldsItemType(*position);
}

int32_t GameTables::ItemTypeOf(int32_t pid) const { return items.ItemOfPid(pid).type; }

std::vector<int32_t> GameTables::ItemPrototypesOfType(int32_t type) const {
  // The item editor offers the prototypes of at least this many bytes.
  constexpr int32_t kOfferedSize = 56;
  return items.ItemsOfType(type, kOfferedSize);
}

}  // namespace tarnel
