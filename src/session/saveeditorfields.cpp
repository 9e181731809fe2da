// SaveEditor: the fields of the catalog, the global variables, combat, the
// thumbnail and the world map.
#include <algorithm>

#include "savegame/sections.h"
#include "savegame/worldmap.h"
#include "session/saveeditor.h"

namespace tarnel {

// Asks for the number of globals on each call, so the lookup follows the save that is loaded now.
std::optional<SaveField> SaveEditor::Field(std::string_view key) const { return FindSaveField(key, GlobalCount()); }

std::vector<SaveField> SaveEditor::Fields() const { return SaveFields(GlobalCount()); }

// An unknown key reads as 0, the same as a field that holds 0; Field tells the two apart.
int32_t SaveEditor::FieldInt(std::string_view key) const {
  const std::optional<SaveField> field = Field(key);
  return field ? ReadFieldInt(save_, *field) : 0;
}

// An unknown key reads as empty text, just like a field whose text is empty.
std::string SaveEditor::FieldText(std::string_view key) const {
  const std::optional<SaveField> field = Field(key);
  return field ? ReadFieldText(save_, *field) : std::string();
}

// A negative copySection means the field has no second copy. A field in section 5 with its copy in
// 6 gives sections 5 and 6; with a copySection of -1 it gives only 5.
SaveChange SaveEditor::FieldChange(const SaveField& field) {
  SaveChange change{false, {field.key}, {field.section}};
  if (field.copySection >= 0) change.sections.push_back(field.copySection);
  return change;
}

// Works the other way round from FieldChange: starts from the sections and collects the keys of
// the fields stored there. It is for edits that write section bytes without going through a field.
// A field also counts when only its copy lies in one of the sections.
SaveChange SaveEditor::SectionChange(std::vector<int> sections) const {
  SaveChange change{false, {}, std::move(sections)};
  for (const SaveField& field : Fields())
    if (change.TouchesSection(field.section) || (field.copySection >= 0 && change.TouchesSection(field.copySection)))
      change.keys.push_back(field.key);
  return change;
}

namespace {

// The field of `key` when an edit of the loaded save may write it.
Outcome EditableField(const SaveEditor& editor, std::string_view key, std::optional<SaveField>& field) {
  if (!editor.save().loaded()) return Outcome::Failed("no saved game is loaded");
  field = editor.Field(key);
  if (!field) return Outcome::BadArgument("there is no field " + std::string(key));
  if (!FieldPresent(editor.save(), *field))
    return Outcome::Failed("this saved game does not hold " + field->key + ": its section is too short");
  return {};
}

}  // namespace

// All checks come before Recorded, so a refused value changes nothing and leaves no history step.
Outcome SaveEditor::SetFieldInt(std::string_view key, int64_t value) {
  std::optional<SaveField> field;
  if (Outcome editable = EditableField(*this, key, field); !editable.ok()) return editable;
  // The check must see the full 64-bit value. After the cast to 32 bits 4294967296 would be 0 and
  // could pass as a valid number.
  if (Outcome fits = CheckFieldInt(*field, value); !fits.ok()) return fits;
  const std::string before = install_.FormatInt(ReadFieldInt(save_, *field));
  return Recorded(
      [&] {
        // The last part of the label names the edited value. ApplyFix leaves it out to keep its
        // step from being merged with such an edit.
        return SaveHistory::Label{install_.FieldTitle(key), before, install_.FormatInt(static_cast<int32_t>(value)),
                                  field->key};
      },
      FieldChange(*field),
      [&] {
        WriteFieldInt(save_, *field, static_cast<int32_t>(value));
        return Outcome{};
      });
}

// Follows the same order as SetFieldInt. The label puts both texts in quotes, so that an empty
// text still shows.
Outcome SaveEditor::SetFieldText(std::string_view key, std::string_view text) {
  std::optional<SaveField> field;
  if (Outcome editable = EditableField(*this, key, field); !editable.ok()) return editable;
  if (Outcome fits = CheckFieldText(*field, text); !fits.ok()) return fits;
  const std::string before = "\"" + ReadFieldText(save_, *field) + "\"";
  return Recorded(
      [&] {
        return SaveHistory::Label{install_.FieldTitle(key), before, "\"" + std::string(text) + "\"", field->key};
      },
      FieldChange(*field),
      [&] {
        WriteFieldText(save_, *field, text);
        return Outcome{};
      });
}

// Goes through the field route, so a global gets the same checks, change list and history as other
// fields. A variable whose key is not in the catalog is a bad argument.
Outcome SaveEditor::SetGlobal(uint32_t variable, int64_t value) { return SetFieldInt(GlobalKey(variable), value); }

// A combat section longer than its fixed state counts as being in combat. Clearing cuts it back to
// that state and marks the state as outside combat; with 40 bytes after the state, exactly those
// 40 go.
Outcome SaveEditor::ClearCombat() {
  if (!save_.loaded()) return Outcome::Failed("no saved game is loaded");
  SaveSection* combat = save_.Section(save::kCombatSection);
  // A section of exactly the state's size is refused too, so the erase below has at least one byte
  // to remove.
  if (combat->bytes.size() <= save::kCombatStateSize) return Outcome::Failed("the saved game is not in combat");
  return Recorded([] { return SaveHistory::Label{"Cleared combat"}; }, SectionChange({save::kCombatSection}),
                  [&] {
                    combat->Erase(save::kCombatStateSize, combat->bytes.size() - save::kCombatStateSize);
                    combat->SetInt(0, save::kCombatStateOutside);
                    return Outcome{};
                  });
}

// The result has the full width times height whatever the header holds. Pixels the header is too
// short for stay 0.
std::vector<uint8_t> SaveEditor::ThumbnailPixels() const {
  std::vector<uint8_t> pixels(size_t{save::kThumbnailWidth} * save::kThumbnailHeight, 0);
  const std::vector<uint8_t>& header = save_.Section(save::kHeaderSection)->bytes;
  // This test must come before the subtraction, which is unsigned and would wrap to a huge count
  // for a shorter header.
  if (header.size() > save::kThumbnailOffset) {
    const size_t available = std::min(pixels.size(), header.size() - save::kThumbnailOffset);
    std::copy_n(header.begin() + save::kThumbnailOffset, available, pixels.begin());
  }
  return pixels;
}

int32_t SaveEditor::CityLineValue(size_t record, size_t line) const {
  return save_.GetInt(save::kWorldMapSection, CityLineOffset(record, line));
}

Outcome SaveEditor::SetCityLineValue(size_t record, size_t line, int32_t value) {
  const SaveSection& section = *save_.Section(save::kWorldMapSection);
  // All four bytes of the value must fit. In a section of 100 bytes offset 96 is accepted and 97
  // is refused.
  if (CityLineOffset(record, line) + 4 > section.bytes.size())
    return Outcome::Failed("the world map holds no such value");
  const std::string title = "City " + std::to_string(record) + " line " + std::to_string(line);
  const std::string before = install_.FormatInt(CityLineValue(record, line));
  return Recorded(
      [&] {
        // City values have no catalog key here, so the title also serves as the label's last part.
        // Record and line in it keep the values apart.
        return SaveHistory::Label{title, before, install_.FormatInt(value), title};
      },
      SaveChange{false, {}, {save::kWorldMapSection}},
      [&] {
        save_.SetInt(save::kWorldMapSection, CityLineOffset(record, line), value);
        return Outcome{};
      });
}

// Returns the count from the free function of the same name, or 0 if the edit did not run.
size_t SaveEditor::RevealWorldMap() {
  SaveSection& section = *save_.Section(save::kWorldMapSection);
  size_t written = 0;
  Recorded([] { return SaveHistory::Label{"Revealed the world map"}; }, SaveChange{false, {}, {save::kWorldMapSection}},
           [&] {
             // The namespace is needed: inside the class the plain name would find this method,
             // which takes no arguments.
             written = tarnel::RevealWorldMap(section, MeasureWorldMap(section));
             return Outcome{};
           });
  return written;
}

}  // namespace tarnel
