/*
 * Finds a readable title for a catalog key in two stages. FieldTitleOf looks the key up and asks
 * NamedTitle for the game's own name; if the key is unknown, or the name is missing or empty,
 * KeyWords builds a title from the key itself. A title therefore comes out even when the game
 * tables are empty.
 */
#include "session/fieldtitle.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "savegame/fieldcatalog.h"
#include "session/gametables.h"

namespace tarnel {

namespace {

// An entry outside the list gives nullopt, which sends the caller to the key's words.
std::optional<std::string> EntryName(const std::vector<std::string>& names, int entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= names.size()) return std::nullopt;
  return names[static_cast<size_t>(entry)];
}

std::optional<std::string> NamedTitle(const GameTables& tables, const SaveField& field) {
  std::optional<std::string> name;
  switch (field.title) {
    case FieldTitleSource::KeyWords: return std::nullopt;
    case FieldTitleSource::StatName: return EntryName(tables.statNames, field.entry);
    case FieldTitleSource::StatBonusName:
      name = EntryName(tables.statNames, field.entry);
      // Added only to a name that was found; otherwise nullopt must pass through for the fallback
      // to work.
      if (name) *name += " bonus";
      return name;
    case FieldTitleSource::SkillName: return EntryName(tables.skillNames, field.entry);
    case FieldTitleSource::PerkName: return EntryName(tables.perkNames, field.entry);
    case FieldTitleSource::KillTypeName:
      name = EntryName(tables.killTypeNames, field.entry);
      if (name) *name = "Kills of " + *name;
      return name;
    case FieldTitleSource::GlobalName: {
      const uint32_t variable = static_cast<uint32_t>(field.entry);
      const std::string number = std::to_string(variable);
      // The number is kept beside the name, and a variable beyond the list still gets a numbered
      // title rather than the key's words.
      if (variable < tables.globals.VariableCount())
        return tables.globals.Variable(variable).name + " (" + number + ")";
      return "Global variable " + number;
    }
  }
  return std::nullopt;
}

// "player.hit_points" is "Hit points".
std::string KeyWords(std::string_view key) {
  const size_t dot = key.find('.');
  // Only the part up to the first dot is dropped; later dots stay in the title.
  std::string words(dot == std::string_view::npos ? key : key.substr(dot + 1));
  std::replace(words.begin(), words.end(), '_', ' ');
  // Plain ASCII arithmetic, so the result does not depend on the locale.
  if (!words.empty() && words[0] >= 'a' && words[0] <= 'z') words[0] = static_cast<char>(words[0] - 'a' + 'A');
  return words;
}

}  // namespace

std::string FieldTitleOf(const GameTables& tables, std::string_view key) {
  if (const std::optional<SaveField> field = FindSaveField(key, kEveryGlobalVariable)) {
    const std::optional<std::string> named = NamedTitle(tables, *field);
    if (named && !named->empty()) return *named;
  }
  return KeyWords(key);
}

}  // namespace tarnel
