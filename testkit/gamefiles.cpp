/*
 * Turns messages, rows, variables and sections into the text of the game's files, each function
 * returning a new string and sharing no state with the others. The specific writers lead to a few
 * general ones: the karma, holodisk and quest tables become rows of numbers for CommaTableText,
 * while maps and cities become sections for IniText. Input order is kept throughout, and where a
 * format has no explicit number the position is the number. Texts are written as given, without
 * escaping, so braces and line ends have to stay out of them.
 */
#include "gamefiles.h"

#include <cstdio>

namespace tarnel::kit {
namespace {

// A plain pointer, so the other side of a + must be a std::string; that is why views and literals
// are wrapped or appended first.
constexpr const char* kLineEnd = "\r\n";

// `text` followed by spaces up to `width` columns, and at least one space.
std::string PaddedTo(std::string_view text, size_t width) {
  // Never shortens the text. A name of 32 characters or more, padded to 32, still gets one space,
  // so what follows stays apart from it.
  std::string out(text);
  out.append(out.size() < width ? width - out.size() : 1, ' ');
  return out;
}

// `format` must hold exactly one size_t conversion, such as %03zu. The width is a minimum: "Map
// %03zu" gives "Map 007" for 7 and "Map 1000" for 1000.
std::string Numbered(const char* format, size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

}  // namespace

Messages NumberedMessages(int first, const std::vector<std::string>& texts) {
  Messages messages;
  // `first` is a copy and serves as the counter: starting at 100, three texts get 100, 101 and
  // 102. An empty text still uses up a number.
  for (const std::string& text : texts) messages.push_back({first++, text, {}});
  return messages;
}

std::string MessageFileText(const Messages& messages, std::string_view comment) {
  std::string text;
  if (!comment.empty()) text += "# " + std::string(comment) + kLineEnd;
  for (const Message& m : messages) {
    // The sound stands between number and text in the file, though it is the last member of
    // Message.
    text += "{" + std::to_string(m.number) + "}{" + m.sound + "}{" + m.text + "}" + kLineEnd;
  }
  return text;
}

std::string MessageTextOf(const Messages& messages, int number) {
  // A duplicate number is answered with its earliest message, so the order of the list decides.
  for (const Message& m : messages) {
    if (m.number == number) return m.text;
  }
  return "**ERROR**";
}

std::string ListFileText(const std::vector<std::string>& lines) {
  std::string text;
  // An empty entry still writes its line end, which keeps the line numbers of the entries after
  // it.
  for (const std::string& line : lines) text += line + kLineEnd;
  return text;
}

std::string CommaTableText(const std::vector<std::string>& comments, const std::vector<std::vector<int>>& rows) {
  std::string text;
  for (const std::string& comment : comments) text += "# " + comment + kLineEnd;
  for (const std::vector<int>& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      // The separator goes before each number but the first, so no line ends in a comma.
      if (i > 0) text += ", ";
      text += std::to_string(row[i]);
    }
    text += kLineEnd;
  }
  return text;
}

std::string KarmaVarText(const std::vector<KarmaVar>& rows) {
  std::vector<std::vector<int>> table;
  // The columns have no names in the file, so this order is the format; it must match the column
  // comment below.
  for (const KarmaVar& r : rows) table.push_back({r.globalVar, r.artLine, r.titleMessage, r.descriptionMessage});
  return CommaTableText(
      {"Karma variables", "global variable, picture (intrface.lst), title (editor.msg), description (editor.msg)"},
      table);
}

std::string HolodiskText(const std::vector<Holodisk>& rows) {
  std::vector<std::vector<int>> table;
  for (const Holodisk& r : rows) table.push_back({r.globalVar, r.nameMessage, r.textMessage});
  return CommaTableText({"Holodisks", "global variable, name (pipboy.msg), first line of text (pipboy.msg)"}, table);
}

std::string QuestsText(const std::vector<QuestRow>& rows) {
  std::vector<std::vector<int>> table;
  for (const QuestRow& r : rows) {
    // The location comes first here and the variable third, unlike the other two tables, which
    // start with the variable.
    table.push_back({r.locationMessage, r.descriptionMessage, r.globalVar, r.displayThreshold, r.completedThreshold});
  }
  return CommaTableText({"Quests",
                         "location (map.msg), description (quests.msg), global variable, display threshold, "
                         "completed threshold"},
                        table);
}

std::string GamFileText(std::string_view heading, const std::vector<GamVar>& vars) {
  std::string text = "//\r\n// Variables and their starting values; the position is the number.\r\n\r\n";
  text += std::string(heading) + kLineEnd;
  for (const GamVar& v : vars) {
    std::string line = PaddedTo(v.name, 32) + ":=" + std::to_string(v.value) + ";";
    // With a one-digit value the declaration is 32 + 2 + 1 + 1 = 36 characters, so 8 spaces bring
    // the comment to a common column. A longer declaration pushes its comment to the right.
    if (!v.comment.empty()) line = PaddedTo(line, 44) + "//" + v.comment;
    text += line + kLineEnd;
  }
  return text;
}

std::vector<GamVar> NumberedGlobals(int count, int step) {
  std::vector<GamVar> vars;
  // With step 5 the values are 0, 5, 10 and so on, which lets a value tell its variable's number.
  // With step 0 they are all 0.
  for (int n = 0; n < count; ++n) vars.push_back({"GVAR_" + std::to_string(n), n * step, ""});
  return vars;
}

std::string Vault13GamText(const std::vector<GamVar>& vars) { return GamFileText("GAME_GLOBAL_VARS:", vars); }

std::string ScriptListText(const std::vector<ScriptLine>& scripts) {
  std::string text;
  for (const ScriptLine& s : scripts) {
    text += PaddedTo(s.file, 14) + "; " + PaddedTo(s.description, 36) + "# local_vars=" + std::to_string(s.localVars) +
            kLineEnd;
  }
  return text;
}

std::string IniText(const std::vector<IniSection>& sections, std::string_view comment) {
  std::string text;
  if (!comment.empty()) text += "; " + std::string(comment) + kLineEnd + kLineEnd;
  for (size_t i = 0; i < sections.size(); ++i) {
    // Only between sections: neither before the first nor after the last.
    if (i > 0) text += kLineEnd;
    text += "[" + sections[i].name + "]" + kLineEnd;
    for (const auto& [key, value] : sections[i].keys) text += key + "=" + value + kLineEnd;
  }
  return text;
}

std::string MapsTxtText(const std::vector<MapInfo>& maps) {
  std::vector<IniSection> sections;
  for (size_t i = 0; i < maps.size(); ++i) {
    const MapInfo& m = maps[i];
    // The number is the position in `maps`, so removing or moving a map renumbers those behind it.
    sections.push_back({Numbered("Map %03zu", i),
                        {{"lookup_name", m.lookupName},
                         {"map_name", m.mapName},
                         {"music", m.music},
                         {"saved", m.saved ? "Yes" : "No"},
                         {"dead_bodies_age", "Yes"},
                         {"can_rest_here", "No,No,No"}}});
  }
  return IniText(sections, "Maps of the game: [Map nnn] is map number nnn");
}

std::string CityTxtText(const std::vector<CityInfo>& cities) {
  std::vector<IniSection> sections;
  for (size_t i = 0; i < cities.size(); ++i) {
    const CityInfo& c = cities[i];
    sections.push_back({Numbered("Area %02zu", i),
                        {{"area_name", c.areaName},
                         {"world_pos", std::to_string(c.worldX) + "," + std::to_string(c.worldY)},
                         {"start_state", c.startsKnown ? "On" : "Off"},
                         {"size", c.size},
                         {"entrance_0", "On,350,250," + c.entranceMap + ",-1,-1,0"}}});
  }
  return IniText(sections, "Areas of the world map");
}

}  // namespace tarnel::kit
