/*
 * Fills the interface texts with English defaults, lets a language file replace them and builds
 * labels from the result. The Default functions supply the initial arrays, ReadFrom overwrites
 * entries by key, and the naming methods read whatever is then held.
 */
#include "session/interfacetexts.h"

#include "savegame/inventory.h"
#include "savegame/sections.h"
#include "session/languagefile.h"

namespace tarnel {

namespace {

// A missing key leaves the text as it was, so reading a second file layers it over the first.
void Replace(const LanguageFile& file, const char* key, std::string& text) {
  if (auto value = file.Get("Text", key)) text = *value;
}

}  // namespace

void InterfaceTexts::ReadFrom(const LanguageFile& file) {
  Replace(file, "CantFind", cantFind);
  Replace(file, "CantOpen", cantOpen);
  Replace(file, "X", x);
  Replace(file, "Y", y);
  Replace(file, "CityState", cityState);
  Replace(file, "CityButton", cityButton);
  Replace(file, "Offset", offset);
  Replace(file, "Size", size);
  Replace(file, "Header", header);
  Replace(file, "Function", function);
  Replace(file, "Entrance", entrance);
  Replace(file, "DeleteMap", deleteMap);
  for (int type = 0; type <= 4; ++type) {
    std::string key = "ScriptType" + std::to_string(type);
    Replace(file, key.c_str(), scriptTypes[static_cast<size_t>(type)]);
  }
  for (size_t s = 0; s < sectionDescriptions.size(); ++s)
    Replace(file, ("Section" + std::to_string(s)).c_str(), sectionDescriptions[s]);
  // Words without a name are not looked up, so a language file cannot name them.
  for (size_t w = 0; w < itemWords.size(); ++w)
    if (!itemWords[w].empty()) Replace(file, ("ItemWord" + std::to_string(w)).c_str(), itemWords[w]);
  Replace(file, "Word", word);
}

std::string InterfaceTexts::SectionLabel(int section) const {
  return section == save::kHeaderSection ? header : FunctionLabel(section - 1);
}

std::string InterfaceTexts::SectionName(int section) const {
  // A section without a description gets its label alone.
  if (section < 0 || static_cast<size_t>(section) >= sectionDescriptions.size()) return SectionLabel(section);
  return SectionLabel(section) + " - " + sectionDescriptions[static_cast<size_t>(section)];
}

// WordBelongsTo takes a byte offset, hence 4 * w: word 5 lies at 20. An index past the table, a
// word foreign to the type and an unnamed word all fall back to the numbered form.
std::string InterfaceTexts::ItemWordName(int32_t type, size_t w) const {
  std::string name = w < itemWords.size() && item::WordBelongsTo(type, 4 * w) ? itemWords[w] : std::string();
  return name.empty() ? word + " " + std::to_string(w) : name;
}

std::array<std::string, 28> InterfaceTexts::DefaultSectionDescriptions() {
  std::array<std::string, 28> texts;
  for (size_t s = 0; s < texts.size(); ++s) texts[s] = save::kSectionDescriptions[s];
  return texts;
}

std::array<std::string, 25> InterfaceTexts::DefaultItemWords() {
  std::array<std::string, 25> names;
  // Byte offsets become word indexes, so they must stay below 100 to fit the 25 names. Words not
  // listed stay empty, which ReadFrom and ItemWordName test for.
  for (const item::NamedWord& named : item::kNamedWords) names[item::PlaceOf(named.value).offset / 4] = named.name;
  return names;
}

}  // namespace tarnel
