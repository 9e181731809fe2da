/*
 * Parses the script list into records paired with their line index and finds them by that index.
 * Lines that do not read as a script are left out but still counted, and Script answers the shared
 * error record for them. Parsing adds the pairs in ascending index order, which the binary search
 * in Script needs.
 */
#include "gamedata/scriptlst.h"

#include <algorithm>
#include <optional>

#include "gamedata/stringlist.h"

namespace tarnel {

namespace {

const ScriptRec& ErrorRecord() {
  static const ScriptRec record{"!ERROR!", "!ERROR!", 0};
  return record;
}

// The first ";" and the last "#" and "=" count, so a description may hold more of them:
// "a.int;Door #2 # n=3" gives "a.int", "Door #2" and 3.
std::optional<ScriptRec> ParseScriptLine(std::string_view line) {
  constexpr size_t npos = std::string_view::npos;
  const size_t semicolon = line.find(';');
  const size_t hash = line.rfind('#');
  const size_t equals = line.rfind('=');
  if (semicolon == npos || hash == npos || equals == npos) return std::nullopt;
  const std::string_view afterName = line.substr(semicolon + 1);
  // With the "#" before the ";" the subtraction would wrap round, so the whole rest of the line is
  // the description.
  const std::string_view description = hash < semicolon ? afterName : afterName.substr(0, hash - semicolon - 1);
  return ScriptRec{TrimText(line.substr(0, semicolon)), TrimText(description), ReadLeadingInt(line.substr(equals + 1))};
}

}  // namespace

const ScriptRec& ScriptLst::Script(int32_t index) const {
  const auto found = std::lower_bound(scripts.begin(), scripts.end(), index,
                                      [](const auto& script, int32_t wanted) { return script.first < wanted; });
  return found != scripts.end() && found->first == index ? found->second : ErrorRecord();
}

void ParseScriptList(ScriptLst& list, std::string_view text) {
  StringList lines;
  SplitLines(lines, text);
  list.scripts.clear();
  for (const StringList::NumberedLine& line : lines.FilledLines()) {
    if (std::optional<ScriptRec> script = ParseScriptLine(line.text))
      list.scripts.emplace_back(static_cast<int32_t>(line.index), std::move(*script));
  }
  list.lineCount = lines.lineCount();
}

void ParseScriptList(ScriptLst& list, std::span<const uint8_t> data) {
  ParseScriptList(list, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Outcome LoadScriptList(ScriptLst& list, FileFinder& finder) {
  constexpr std::string_view kPath = "scripts\\scripts.lst";
  const auto bytes = finder.LoadFile(kPath);
  if (!bytes) return MissingDataFile(kPath);
  ParseScriptList(list, *bytes);
  return {};
}

}  // namespace tarnel
