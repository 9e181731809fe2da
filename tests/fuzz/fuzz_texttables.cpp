// Feeds arbitrary text to the readers of the game's text files: the integer
// tables (karmavar.txt's 4 columns, quests.txt's 5 with its grouping), the
// script list, the line splitter and its helpers, variable lists, and the
// INI reader with the city table built from it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "gamedata/datatxt.h"
#include "gamedata/gamfile.h"
#include "gamedata/inifile.h"
#include "gamedata/scriptlst.h"
#include "gamedata/stringlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  tarnel::DataTxtFile table;
  table.columns = 4;
  tarnel::ParseDataTxt(table, bytes);
  if (table.values.size() != static_cast<size_t>(table.rows) * 4) std::abort();
  table.SwapRows(0, table.rows - 1);
  table.SortByColumn(3);
  table.SetValue(table.rows - 1, 3, table.Value(0, 0));

  // Groups are runs of equal locations that cover the sorted table.
  tarnel::QuestsTxt quests;
  quests.table.columns = tarnel::QuestsTxt::kColumns;
  tarnel::ParseDataTxt(quests.table, bytes);
  tarnel::ParseQuests(quests);
  int32_t covered = 0;
  for (int32_t g = 0; g < quests.GroupCount(); ++g) {
    const tarnel::QuestRec group = quests.Group(g);
    if (group.firstRow != covered || group.rowCount < 1) std::abort();
    if (g > 0 && quests.Value(covered - 1, 0) >= quests.Value(covered, 0)) std::abort();
    covered += group.rowCount;
  }
  if (covered != quests.RowCount()) std::abort();

  tarnel::StringList lines;
  tarnel::SplitLines(lines, bytes);
  tarnel::ScriptLst scripts;
  tarnel::ParseScriptList(scripts, bytes);
  if (scripts.ScriptCount() != lines.lineCount()) std::abort();
  tarnel::CutAtMarker(lines, ";");
  for (const tarnel::StringList::NumberedLine& line : lines.FilledLines()) {
    std::string trimmed = tarnel::TrimText(line.text);
    tarnel::LowerText(trimmed);
    tarnel::ReadLeadingInt(trimmed);
  }

  tarnel::GamFile gam;
  tarnel::ParseGam(gam, bytes);
  if (gam.VariableCount() != gam.vars.size()) std::abort();

  // Every key read is found again in its section.
  tarnel::IniFile ini;
  tarnel::ParseIni(ini, bytes);
  for (int32_t s = 0; s < ini.SectionCount(); ++s)
    for (const tarnel::IniKey& key : ini.sections[static_cast<size_t>(s)].keys)
      if (!ini.Value(s, key.name)) std::abort();
  tarnel::CityTxt cities;
  tarnel::BuildCities(cities, ini);
  if (cities.CityCount() != ini.SectionCount()) std::abort();
  return 0;
}
