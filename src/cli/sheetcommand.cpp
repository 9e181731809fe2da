// tarnel-cli sheet: the character as the game's character screen shows it,
// keyed as the field catalog keys the stored values.
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "cliio.h"
#include "savegame/fieldcatalog.h"
#include "session/saveeditor.h"

namespace tarnel::cli {

namespace {

using Json = nlohmann::ordered_json;

// One line of the sheet: a number, a name or nothing (null).
struct SheetValue {
  std::string key;
  Json value;
  bool tagged = false;
};

// A trait slot by the catalog's name of the trait; null for none, the
// number for one the game has no name for.
Json TraitValue(int32_t trait) {
  if (trait == -1) return nullptr;
  const auto names = TraitKeyNames();
  if (trait >= 0 && static_cast<size_t>(trait) < names.size()) return std::string(names[static_cast<size_t>(trait)]);
  return trait;
}

std::vector<SheetValue> SheetValues(const SaveEditor& editor) {
  const PlayerSheet sheet = editor.Sheet();
  const rules::CharacterSheet& c = sheet.character;
  std::vector<SheetValue> values;
  for (int s = 0; s < rules::kStatCount; ++s) values.push_back({StatKey(s), c.stats[static_cast<size_t>(s)].shown});
  for (int s = 0; s < rules::kSkillCount; ++s) {
    const rules::SkillLine& skill = c.skills[static_cast<size_t>(s)];
    values.push_back({SkillKey(s), skill.percent, skill.tagged});
  }
  for (int p = 0; p < rules::kPerkCount; ++p) {
    const int32_t rank = c.perks[static_cast<size_t>(p)].rank;
    if (rank > 0) values.push_back({PerkKey(p), rank});
  }
  values.push_back({"player.trait1", TraitValue(editor.FieldInt("player.trait1"))});
  values.push_back({"player.trait2", TraitValue(editor.FieldInt("player.trait2"))});
  values.push_back({"player.level", c.level.level});
  values.push_back({"player.experience", c.level.experience});
  const std::optional<int64_t> next = c.level.nextLevelExperience;
  values.push_back({"player.next_level_experience", next ? Json(*next) : Json(nullptr)});
  values.push_back({"player.hit_points", c.condition.hitPoints});
  values.push_back({"player.max_hit_points", c.condition.maxHitPoints});
  values.push_back({"player.carry_weight", c.stats[rules::stat::kCarryWeight].shown});
  values.push_back({"inventory.weight", sheet.inventoryWeight});
  return values;
}

void PrintLines(const std::vector<SheetValue>& values, const Io& io) {
  for (const SheetValue& v : values) {
    io.out << v.key << '\t';
    if (v.value.is_string())
      io.out << v.value.get<std::string>();
    else if (!v.value.is_null())
      io.out << v.value.dump();
    if (v.tagged) io.out << "\ttagged";
    io.out << '\n';
  }
}

// The same as one object; a skill is {"percent": N, "tagged": true or false}.
void PrintJson(const std::vector<SheetValue>& values, const Io& io) {
  Json object = Json::object();
  for (const SheetValue& v : values) {
    if (v.key.starts_with("skill."))
      object[v.key] = {{"percent", v.value}, {"tagged", v.tagged}};
    else
      object[v.key] = v.value;
  }
  io.out << object.dump() << '\n';
}

}  // namespace

int SheetCommand(const std::vector<std::string>& args, const Io& io) {
  const bool json = args.size() == 3 && args[2] == "--json";
  if (args.size() != 2 && !json) return io.Usage();
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  const std::vector<SheetValue> values = SheetValues(editor);
  if (json)
    PrintJson(values, io);
  else
    PrintLines(values, io);
  return 0;
}

}  // namespace tarnel::cli
