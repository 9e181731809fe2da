#pragma once
// The game's text files, written as the game stores them: every line ends
// with CR LF.
//
//   message file   {100}{}{Strength}                          *.msg
//   list file      KNIFE.FRM                                  *.lst
//   comma table    3, 48, 700, 701        (# starts a comment) karmavar.txt,
//                                                             holodisk.txt, quests.txt
//   variable list  GVAR_PLAYER_REPUTATION   :=0;   // comment vault13.gam, maps\*.gam
//   script list    V13ENTRY.INT  ; description  # local_vars=4    scripts.lst
//   INI-style      [Map 000] then key=value lines (; comment)  maps.txt, city.txt,
//                                                             ai.txt, party.txt
#include <string>
#include <string_view>
#include <vector>

#include "installbuilder.h"

namespace tarnel::kit {

// ---- message files

struct Message {
  int number = 0;
  std::string text;
  std::string sound;  // the second brace group, usually empty
};
using Messages = std::vector<Message>;

// Messages numbered from `first` on, one per text.
Messages NumberedMessages(int first, const std::vector<std::string>& texts);

// "{100}{}{Strength}\r\n" per message in the given order, after a
// "# comment\r\n" line when `comment` is not empty.
std::string MessageFileText(const Messages& messages, std::string_view comment = {});

// The text of the first message numbered `number`; "**ERROR**" (what the
// editor shows for a missing number) when there is none.
std::string MessageTextOf(const Messages& messages, int number);

// ---- list files

// One line per entry, each ended by CR LF.
std::string ListFileText(const std::vector<std::string>& lines);

// ---- comma tables

// Comment lines ("# " + text) first, then one line of comma-separated
// numbers per row: "3, 48, 700, 701".
std::string CommaTableText(const std::vector<std::string>& comments, const std::vector<std::vector<int>>& rows);

// data\karmavar.txt, 4 columns.
struct KarmaVar {
  int globalVar = 0;
  int artLine = 0;             // picture, a line of art\intrface\intrface.lst
  int titleMessage = 0;        // game\editor.msg
  int descriptionMessage = 0;  // game\editor.msg
};
std::string KarmaVarText(const std::vector<KarmaVar>& rows);

// data\holodisk.txt, 3 columns.
struct Holodisk {
  int globalVar = 0;
  int nameMessage = 0;  // game\pipboy.msg
  int textMessage = 0;  // game\pipboy.msg, the first line of its text
};
std::string HolodiskText(const std::vector<Holodisk>& rows);

// data\quests.txt, 5 columns.
struct QuestRow {
  int locationMessage = 0;     // game\map.msg
  int descriptionMessage = 0;  // game\quests.msg
  int globalVar = 0;
  int displayThreshold = 0;
  int completedThreshold = 0;
};
std::string QuestsText(const std::vector<QuestRow>& rows);

// ---- variable lists

struct GamVar {
  std::string name;
  int value = 0;
  // Written right after "//", so a reader answers it unchanged (it normally
  // starts with a space); empty: the line has no comment.
  std::string comment;
};

// Two comment lines, a blank line, the heading ("GAME_GLOBAL_VARS:" for
// vault13.gam, "MAP_GLOBAL_VARS:" for a map's), then one declaration per
// variable: the name padded to 32 columns, ":=value;", the comment.
std::string GamFileText(std::string_view heading, const std::vector<GamVar>& vars);

// GVAR_0, GVAR_1 ...: `count` declarations, variable n starting at n * step.
std::vector<GamVar> NumberedGlobals(int count, int step = 0);

// data\vault13.gam declaring `vars`: GamFileText under "GAME_GLOBAL_VARS:".
std::string Vault13GamText(const std::vector<GamVar>& vars);

// Where an installation keeps data\vault13.gam as a loose file.
inline constexpr const char* kLooseVault13Gam = "DATA/DATA/VAULT13.GAM";

// ---- script list

struct ScriptLine {
  std::string file;  // "V13ENTRY.INT"
  std::string description;
  int localVars = 0;
};
// "V13ENTRY.INT  ; Vault 13 entrance          # local_vars=4" per script.
std::string ScriptListText(const std::vector<ScriptLine>& scripts);

// ---- INI-style files

struct IniSection {
  std::string name;  // written between brackets as given
  KeyValues keys;
};
// A "; comment" line when `comment` is not empty, then every section as
// "[name]" and "key=value" lines, sections separated by an empty line.
std::string IniText(const std::vector<IniSection>& sections, std::string_view comment = {});

// data\maps.txt: section "[Map 000]" for map 0, "[Map 001]" ...
struct MapInfo {
  std::string lookupName;  // "Vault 13 Entrance"
  std::string mapName;     // "V13ENT": maps\V13ENT.MAP and maps\V13ENT.GAM
  std::string music;
  bool saved = true;
};
std::string MapsTxtText(const std::vector<MapInfo>& maps);

// data\city.txt: section "[Area 00]" for area 0, "[Area 01]" ... (two
// digits, so that up to 100 areas sort in their numeric order).
struct CityInfo {
  std::string areaName;  // key area_name
  int worldX = 0;
  int worldY = 0;
  std::string size = "Medium";  // Small, Medium or Large
  bool startsKnown = false;
  std::string entranceMap;  // a MapInfo::mapName
};
std::string CityTxtText(const std::vector<CityInfo>& cities);

}  // namespace tarnel::kit
