/*
 * Turns parts of a loaded save into JSON text and back, and reads and writes the files that carry
 * it. Export walks the parts in a fixed order, builds an ordered JSON tree from the editor's
 * fields and inventory, and lays it out as text. Import bounds the raw text, parses it, checks the
 * parts into an ImportPlan and then applies that plan through the editor between BeginEdit and
 * EndEdit. Problems in the file are therefore found before the save is touched, and a failure
 * while applying moves the history back to where it stood.
 */
#include "session/savetransfer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "gamedata/prototypecache.h"
#include "platform/fileprobe.h"
#include "platform/textencoding.h"
#include "savegame/fieldcatalog.h"
#include "savegame/itemtree.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

namespace {

// A file written keeps its members in the catalog's order; a file read is
// looked up by key (the ordered kind finds a key by going through them all).
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// Runs parallel to kPartNames: FindPart turns a position among the names into the part at the same
// position here, while SavePartName indexes the names by the part's enum value. A new part has to
// take the same place in both arrays and in the enum. This is also the order in which parts are
// exported and planned.
constexpr std::array<SavePart, kSavePartCount> kParts = {SavePart::Header,   SavePart::Stats,  SavePart::Skills,
                                                         SavePart::Perks,    SavePart::Traits, SavePart::Globals,
                                                         SavePart::Inventory};
constexpr std::array<std::string_view, kSavePartCount> kPartNames = {"header", "stats",   "skills",   "perks",
                                                                     "traits", "globals", "inventory"};

// The members of an inventory entry.
constexpr std::string_view kPidKey = "pid";
constexpr std::string_view kQuantityKey = "quantity";
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kWordsKey = "words";
constexpr std::string_view kContentsKey = "contents";
// The whole set a file may use: PlanEntry refuses an entry with another key, so a member added to
// EntriesJson must be added here too or exported files no longer import.
constexpr std::array<std::string_view, 5> kEntryKeys = {kPidKey, kQuantityKey, kNameKey, kWordsKey, kContentsKey};

// Names from a file shown in messages are cut to this many bytes.
constexpr size_t kShownNameBytes = 40;

// The match is exact, so case and surrounding blanks count; an empty name finds nothing.
std::optional<SavePart> FindPart(std::string_view name) {
  const auto found = std::find(kPartNames.begin(), kPartNames.end(), name);
  if (found == kPartNames.end()) return std::nullopt;
  return kParts[static_cast<size_t>(found - kPartNames.begin())];
}

std::string PartList() {
  std::string list;
  for (const std::string_view name : kPartNames) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// For a file or argument that breaks a rule; Outcome::Failed is used instead where the save as it
// stands or the file system prevents the work.
Outcome Bad(std::string problem) { return Outcome::BadArgument(std::move(problem)); }

// A name or text from the file as a message shows it: quoted, escaped, cut.
std::string Quoted(std::string_view text) {
  // The cut counts bytes, so it can split a UTF-8 character. The replace handler in the dump below
  // turns the broken rest into a replacement character, where the default handler would throw.
  std::string cut(text.substr(0, kShownNameBytes));
  if (text.size() > kShownNameBytes) cut += "...";
  return Json(cut).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// `digits` is a minimum width, filled with zeros: 0xE9 with 4 digits gives "00E9", and 0x1F600
// with 4 digits still gives "1F600". Eight digits at most come of 32 bits, which the buffer holds.
std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// JSON strings are UTF-8, so a text is converted from the save's Latin-1 here; FieldTextFromUtf8
// is the way back.
Json FieldJson(const SaveDatFile& save, const SaveField& field) {
  if (field.kind == FieldKind::Text) return Latin1ToUtf8(ReadFieldText(save, field));
  return ReadFieldInt(save, field);
}

// Calls itself for the contents of containers. The name is there for a reader: import checks that
// it is a text and otherwise ignores it. A container gets a contents list even when it is empty.
Json EntriesJson(const SaveEditor& editor, const std::vector<ItemTree>& items) {
  Json list = Json::array();
  for (const ItemTree& entry : items) {
    const int32_t pid = entry.words.pid();
    Json json = Json::object();
    json[kPidKey] = pid;
    json[kQuantityKey] = entry.words.quantity();
    json[kNameKey] = Latin1ToUtf8(editor.install().ItemName(pid));
    Json words = Json::array();
    for (size_t w = 0; w < entry.words.wordCount(); ++w) words.push_back(entry.words.word(w));
    json[kWordsKey] = std::move(words);
    if (entry.words.type() == item::kContainer) json[kContentsKey] = EntriesJson(editor, entry.contents);
    list.push_back(std::move(json));
  }
  return list;
}

// Objects and lists of objects one member a line, indented two spaces a
// level; a list of plain values (an entry's words) on one line.
void AppendJsonText(const Json& value, size_t indent, std::string& out) {
  // Iterating a single plain value visits that value itself, so this is well defined for non-lists
  // too. Empty objects and lists also take the short way out below and come out as {} or [].
  const bool plain = std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_primitive(); });
  if (value.is_primitive() || value.empty() || (value.is_array() && plain)) {
    out += value.dump();
    return;
  }
  const std::string inner(indent + 2, ' ');
  out += value.is_object() ? '{' : '[';
  // Goes before each member, and gains its comma after the first one, so that no comma follows the
  // last.
  const char* separator = "\n";
  for (auto member = value.begin(); member != value.end(); ++member) {
    out += separator + inner;
    // Dumping the key as a JSON string of its own gives it its quotes and escapes.
    if (value.is_object()) out += Json(member.key()).dump() + ": ";
    AppendJsonText(*member, indent + 2, out);
    separator = ",\n";
  }
  out += "\n" + std::string(indent, ' ') + (value.is_object() ? '}' : ']');
}

// Whether the text is within the bounds of a file to import, found before
// it is parsed: how deep its lists and objects nest, and how many values
// they hold (one more than their commas, and the lists and objects
// themselves).
Outcome CheckBounds(std::string_view text) {
  // Counts without building anything, so an oversized file is refused before the parser allocates
  // for it or a recursive walk goes deep. For {"a":[1,2]} the count starts at 1, the brace makes
  // it 2, the bracket 3 and the comma 4: the object, the list and two numbers. An empty list is
  // counted one too high, as its missing member is counted too.
  size_t depth = 0;
  size_t values = 1;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > static_cast<size_t>(kMostTransferDepth))
        return Bad("the file nests deeper than " + std::to_string(kMostTransferDepth) + " levels");
      ++values;
    } else if (c == ']' || c == '}') {
      // A closing bracket too many leaves the depth at 0 instead of wrapping the unsigned count
      // round; the text is malformed then, and the parser refuses it.
      depth -= depth > 0;
    } else if (c == ',') {
      ++values;
    }
    if (values > kMostTransferValues)
      return Bad("the file holds more than " + std::to_string(kMostTransferValues) + " values");
  }
  return {};
}

// The first key that an object of the file holds twice, seen as the file is
// parsed (the parsed object keeps only the last of them).
class RepeatedKeys {
 public:
  // The parser's callback. Each open object or list has a level in open_, pushed at its start and
  // popped at its end, so the innermost level is the one a key belongs to.
  bool Note(ReadJson::parse_event_t event, const ReadJson& parsed) {
    using Event = ReadJson::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      // Lists get a level as well, to keep starts and ends paired. Their lastKey stays empty,
      // which makes Problem look past them to the member that holds the list.
      open_.push_back({});
    } else if ((event == Event::object_end || event == Event::array_end) && !open_.empty()) {
      open_.pop_back();
    } else if (event == Event::key && !open_.empty() && parsed.is_string()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      // Just the first repeat is kept. Problem has to run while the outer levels are still open,
      // as their lastKey values tell where the object lies.
      if (!open_.back().keys.insert(key).second && found_.ok()) found_ = Bad(Problem(key));
      open_.back().lastKey = key;
    }
    // False would make the parser discard the value, so a repeat is remembered here and refused
    // once parsing is over.
    return true;
  }
  // Refused once a key was met twice.
  const Outcome& found() const { return found_; }

 private:
  struct Open {
    std::set<std::string> keys;
    std::string lastKey;  // of an object: the member being read
  };

  // "the file holds "stat.strength" twice in "stats"": the key and the
  // member holding its object.
  std::string Problem(const std::string& key) const {
    std::string problem = "the file holds " + Quoted(key) + " twice";
    // Starts one level outside the object with the repeat and goes outward. For a repeated "pid"
    // in an inventory entry the levels are root, list, entry: the list has no key, so the root's
    // "inventory" is named.
    for (size_t level = open_.size() - 1; level-- > 0;)
      if (!open_[level].lastKey.empty()) return problem + " in " + Quoted(open_[level].lastKey);
    return problem;
  }

  std::vector<Open> open_;
  Outcome found_;
};

// The file's object, its members checked to name parts, no object holding a
// key twice.
Outcome ParseTransfer(std::string_view text, ReadJson& root) {
  // The bounds come first because parsing builds the whole tree in memory, and the planning later
  // calls itself once per container level.
  if (Outcome bounded = CheckBounds(text); !bounded.ok()) return bounded;
  RepeatedKeys repeated;
  try {
    root = ReadJson::parse(text.begin(), text.end(), [&repeated](int, ReadJson::parse_event_t event, ReadJson& parsed) {
      return repeated.Note(event, parsed);
    });
  } catch (const ReadJson::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ..."
    const std::string what = e.what();
    const size_t plain = what.find("] ");
    return Bad("the file is not JSON: " + (plain == std::string::npos ? what : what.substr(plain + 2)));
  }
  // Must be asked here: the parsed tree has already lost the earlier value of a repeated key, so
  // no later check could see it.
  if (!repeated.found().ok()) return repeated.found();
  if (!root.is_object()) return Bad("the file holds no JSON object of parts (" + PartList() + ")");
  for (const auto& [name, value] : root.items())
    if (!FindPart(name))
      return Bad("the file holds " + Quoted(name) + ", which is no part (parts: " + PartList() + ")");
  return {};
}

// A whole number of the file; nullopt for any other value. One above the
// signed 64-bit range answers the largest of it, which no field takes.
std::optional<int64_t> WholeNumber(const ReadJson& value) {
  // The unsigned kind is asked first because is_number_integer holds for it as well, and reading
  // 9223372036854775808 straight into a signed 64-bit number would make it negative. Here it
  // becomes 9223372036854775807.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    return number > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  // Numbers written with a fraction or exponent end here too: the parser keeps 6.0 as floating
  // point, so it is refused although its value is whole.
  return std::nullopt;
}

// Nullopt stands both for a value that is no whole number and for one outside 32 bits; a number
// WholeNumber capped falls under the second.
std::optional<int32_t> Int32(const ReadJson& value) {
  const std::optional<int64_t> number = WholeNumber(value);
  if (!number || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*number);
}

// The field's kind tells which value counts: `text`, already in Latin-1, for a text field, and
// `number` for the others.
struct FieldEdit {
  SaveField field;
  int32_t number = 0;
  std::string text;
};

// Everything an import will write, checked beforehand. An inventory of nullopt leaves the player's
// items alone, while an empty list replaces them with none.
struct ImportPlan {
  std::vector<FieldEdit> fields;
  std::optional<std::vector<ItemTree>> inventory;
  std::vector<PartCount> counts;
};

// A part is checked against the file's rules whether or not it is applied,
// against what the save can take only when it is.
enum class Planned { Applied, CheckedOnly };

Outcome PlanField(const SaveEditor& editor, const SaveField& field, const ReadJson& value, Planned planned,
                  FieldEdit& edit) {
  edit.field = field;
  // Asked just for parts that are applied: a file may carry a field this save is too short for, as
  // long as its part was not chosen.
  if (planned == Planned::Applied && !FieldPresent(editor.save(), field))
    return Outcome::Failed("this saved game does not hold " + field.key + ": its section is too short");
  if (field.kind == FieldKind::Text) {
    if (!value.is_string()) return Bad(field.key + " takes a text (a JSON string)");
    return FieldTextFromUtf8(field, value.get_ref<const std::string&>(), edit.text);
  }
  const std::optional<int64_t> number = WholeNumber(value);
  if (!number) return Bad(field.key + " takes a whole number");
  if (Outcome fits = CheckFieldInt(field, *number); !fits.ok()) return Bad(fits.problem());
  // The narrowing relies on CheckFieldInt having checked the full 64-bit value first.
  edit.number = static_cast<int32_t>(*number);
  return {};
}

Outcome PlanFields(const SaveEditor& editor, SavePart part, const ReadJson& values, Planned planned, ImportPlan& plan) {
  const std::string partName(SavePartName(part));
  if (!values.is_object()) return Bad("\"" + partName + "\" must be an object of keys and their values");
  for (const auto& [key, value] : values.items()) {
    const std::optional<SaveField> field = editor.Field(key);
    // A key that exists but belongs to another part is refused like an unknown one, so a part
    // cannot change fields outside the choice the caller made.
    if (!field || field->part != part) return Bad(partName + ": there is no key " + Quoted(key) + " in this part");
    FieldEdit edit;
    if (Outcome checked = PlanField(editor, *field, value, planned, edit); !checked.ok()) return checked;
    plan.fields.push_back(std::move(edit));
  }
  // Counts the keys the file gives, including those whose value the save already holds and
  // ApplyPlan skips.
  plan.counts.push_back({part, values.size()});
  return {};
}

// What the entries are checked against: the game's prototypes and the
// templates of new items, read once per type.
class EntryPlanner {
 public:
  // Keeps a reference to the editor, which must outlive the planner.
  explicit EntryPlanner(const SaveEditor& editor) : editor_(editor), prototypes_(editor.ItemPrototypes()) {}

  // Works in turns with PlanEntry, which calls back for a container's contents one level deeper.
  // `where` grows on the way, so a message can name "inventory[2].contents[0]". Entries are
  // appended to `items` as they pass, so after a refusal the list is incomplete and must not be
  // used.
  Outcome Plan(const ReadJson& list, const std::string& where, int depth, std::vector<ItemTree>& items) {
    if (!list.is_array()) return Bad(where + " must be a list of entries");
    // An empty list may lie one level past the limit: export writes a contents list for each
    // container, so a container on the deepest level allowed brings such a list with it.
    if (!list.empty() && depth > kMostItemDepth)
      return Bad("the inventory's containers nest deeper than " + std::to_string(kMostItemDepth) + " levels");
    items.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ItemTree entry;
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (Outcome planned = PlanEntry(list[i], at, depth, entry); !planned.ok()) return planned;
      items.push_back(std::move(entry));
    }
    return {};
  }

  const ItemPrototypeLookup& prototypes() const { return prototypes_; }

 private:
  Outcome PlanEntry(const ReadJson& json, const std::string& at, int depth, ItemTree& entry) {
    if (!json.is_object()) return Bad(at + " must be an object (pid, quantity, name, words, contents)");
    for (const auto& [key, value] : json.items())
      if (std::find(kEntryKeys.begin(), kEntryKeys.end(), key) == kEntryKeys.end())
        return Bad(at + ": there is no key " + Quoted(key) + " in an entry (pid, quantity, name, words, contents)");
    // A missing key and a value that does not fit 32 bits both give nullopt, and so the same
    // message.
    const auto number = [&](std::string_view key) { return json.contains(key) ? Int32(json[key]) : std::nullopt; };
    const std::optional<int32_t> pid = number(kPidKey);
    const std::optional<int32_t> quantity = number(kQuantityKey);
    if (!pid) return Bad(at + ": pid must be a whole number of 32 bits");
    if (!quantity) return Bad(at + ": quantity must be a whole number of 32 bits");
    if (json.contains(kNameKey) && !json[kNameKey].is_string()) return Bad(at + ": name must be a text");
    if (Outcome rule = editor_.install().CheckItemPid(*pid); !rule.ok()) return Bad(at + ": " + rule.problem());
    if (Outcome rule = GameInstall::CheckItemQuantity(*quantity); !rule.ok()) return Bad(at + ": " + rule.problem());
    // The type comes from the prototype of the PID, not from the file. It decides how many words
    // are expected, which template is used and whether contents may be held, so the PID has to
    // pass its check first.
    const int32_t type = prototypes_(*pid).type;
    if (json.contains(kWordsKey)) {
      if (Outcome read = ReadWords(json[kWordsKey], at, type, entry.words); !read.ok()) return read;
    } else {
      entry.words = Template(type);
    }
    // Set after the words are read, so the pid and quantity members win over whatever the words
    // list holds for them.
    entry.words.SetPid(*pid);
    entry.words.SetQuantity(*quantity);
    // An entry without words is made as the editor makes a new item.
    if (!json.contains(kWordsKey)) CorrectItemWords(entry.words, editor_.install().Corrections(), prototypes_);
    if (!json.contains(kContentsKey)) return {};
    const ReadJson& contents = json[kContentsKey];
    // An empty contents list is accepted on an entry of another type, as it adds nothing.
    if (type != item::kContainer && !(contents.is_array() && contents.empty()))
      return Bad(at + ": only a container holds entries, and PID 0x" + Hex(static_cast<uint32_t>(*pid), 8) +
                 " is none");
    return Plan(contents, at + ".contents", depth + 1, entry.contents);
  }

  // The words object is made first because its type fixes how many words the list must have. There
  // is no filling up or cutting: one too few or too many is refused.
  Outcome ReadWords(const ReadJson& json, const std::string& at, int32_t type, ItemWords& words) const {
    words = ItemWords(type);
    const size_t count = words.wordCount();
    if (!json.is_array() || json.size() != count)
      return Bad(at + ": words must be a list of the " + std::to_string(count) + " words of an entry of its type");
    for (size_t w = 0; w < count; ++w) {
      const std::optional<int32_t> word = Int32(json[w]);
      if (!word) return Bad(at + ": word " + std::to_string(w) + " must be a whole number of 32 bits");
      words.SetWord(w, *word);
    }
    return {};
  }

  // Loads a type's template at its first use and keeps it for the planner's life, so a file with
  // many new items of one type loads it once. The type is used as an index and must lie within
  // item::kTypeCount.
  const ItemWords& Template(int32_t type) {
    std::optional<ItemWords>& kept = templates_[static_cast<size_t>(type)];
    if (!kept) kept = LoadItemTemplate(type, editor_.install().TemplatesFolder(type));
    return *kept;
  }

  const SaveEditor& editor_;
  ItemPrototypeLookup prototypes_;
  std::array<std::optional<ItemWords>, item::kTypeCount> templates_;
};

Outcome PlanInventory(const SaveEditor& editor, const ReadJson& list, Planned planned, ImportPlan& plan) {
  EntryPlanner planner(editor);
  std::vector<ItemTree> items;
  if (Outcome checked = planner.Plan(list, "inventory", 0, items); !checked.ok()) return checked;
  // What follows looks at the save itself, which does not matter for a part that is not applied.
  if (planned == Planned::CheckedOnly) return {};
  const SaveSection& player = *editor.save().Section(save::kPlayerSection);
  // Has to pass before the walk below, whose end is taken as the end of the entries.
  if (!InventoryFits(player, planner.prototypes()))
    return Outcome::Failed(
        "the player's inventory cannot be walked to its end: repair the player section's bytes first");
  // The bytes the present entries take up, nested ones included in the walk's stretch from the
  // first entry to its end. A save of 50000 bytes with 2000 bytes of entries, given 2600 bytes of
  // new ones, is checked as 50600.
  const size_t entriesNow = WalkInventory(player, planner.prototypes()).end - save::kPlayerFirstEntry;
  const uint64_t size = editor.save().ByteCount() - entriesNow + ItemBytes(items);
  if (Outcome fits = CheckSaveSize(size); !fits.ok())
    return Outcome::Failed("the inventory would make the save too large: " + fits.problem());
  plan.counts.push_back({SavePart::Inventory, CountItems(items)});
  plan.inventory = std::move(items);
  return {};
}

// Every part the file holds is checked; those of `parts` are planned.
Outcome PlanImport(const SaveEditor& editor, const ReadJson& root, const SaveParts& parts, ImportPlan& plan) {
  // Goes by the order of kParts, not the file's, so with several problems the one in the earliest
  // part is reported. A part the file lacks is passed over even if it was chosen.
  for (const SavePart part : kParts) {
    const std::string_view name = SavePartName(part);
    if (!root.contains(name)) continue;
    const Planned planned = parts.Has(part) ? Planned::Applied : Planned::CheckedOnly;
    // Takes the edits and counts of a part that is checked but not chosen, and is thrown away with
    // them.
    ImportPlan unused;
    ImportPlan& into = planned == Planned::Applied ? plan : unused;
    const Outcome checked = part == SavePart::Inventory ? PlanInventory(editor, root[name], planned, into)
                                                        : PlanFields(editor, part, root[name], planned, into);
    if (!checked.ok()) return checked;
  }
  return {};
}

// Compares in the save's own form, as the plan's texts are Latin-1 already.
bool Holds(const SaveEditor& editor, const FieldEdit& edit) {
  if (edit.field.kind == FieldKind::Text) return ReadFieldText(editor.save(), edit.field) == edit.text;
  return ReadFieldInt(editor.save(), edit.field) == edit.number;
}

Outcome ApplyPlan(SaveEditor& editor, const ImportPlan& plan, const std::string& title) {
  // Taken before BeginEdit, so that it names the state without the import, to which a failure
  // returns.
  const size_t done = editor.history().done();
  Outcome result;
  editor.BeginEdit(title);
  for (const FieldEdit& edit : plan.fields) {
    // A value the save already holds keeps its bytes (a text's after its NUL).
    if (Holds(editor, edit)) continue;
    result = edit.field.kind == FieldKind::Text ? editor.SetFieldText(edit.field.key, edit.text)
                                                : editor.SetFieldInt(edit.field.key, edit.number);
    if (!result.ok()) break;
  }
  if (result.ok() && plan.inventory) {
    const ItemPrototypeLookup prototypes = editor.ItemPrototypes();
    result = editor.EditInventory([&](SaveSection& player, const std::vector<InventoryEntry>&) {
      return ReplaceItems(player, *plan.inventory, prototypes);
    });
  }
  // Reached on success and failure alike, since a failed write leaves the loop by break and not by
  // return; the edit begun above must not stay open.
  editor.EndEdit();
  // The plan was checked whole, so this is a safety net: nothing half done.
  if (!result.ok()) editor.MoveInHistory(done);
  return result;
}

}  // namespace

std::span<const SavePart> AllSaveParts() { return kParts; }

// The view points at a string literal, so it stays valid for the whole run.
std::string_view SavePartName(SavePart part) { return kPartNames[static_cast<size_t>(part)]; }

SaveParts SaveParts::All() {
  SaveParts parts;
  parts.chosen_.fill(true);
  return parts;
}

bool SaveParts::Empty() const {
  return std::none_of(chosen_.begin(), chosen_.end(), [](bool on) { return on; });
}

// On a refusal `parts` keeps the names accepted before the bad one. A name given twice just sets
// its part again.
Outcome ParseSaveParts(std::string_view list, SaveParts& parts) {
  parts = SaveParts();
  size_t start = 0;
  // The end itself is still a start, so an empty list or a trailing comma yields an empty name and
  // is refused. "stats,perks" takes bytes 0 to 4, goes on at 6, and ends with start at 12, past
  // the length of 11.
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, comma - start);
    const std::optional<SavePart> part = FindPart(name);
    if (!part) return Bad("no part " + Quoted(name) + " (parts: " + PartList() + ")");
    parts.Set(*part);
    start = comma + 1;
  }
  return {};
}

// `json` and `counts` are written after all chosen parts were read, so a refusal leaves both as
// they were.
Outcome ExportSave(const SaveEditor& editor, const SaveParts& parts, std::string& json,
                   std::vector<PartCount>* counts) {
  if (!editor.save().loaded()) return Outcome::Failed("no saved game is loaded");
  Json root = Json::object();
  std::vector<PartCount> carried;
  for (const SavePart part : kParts) {
    if (!parts.Has(part)) continue;
    const std::string name(SavePartName(part));
    if (part == SavePart::Inventory) {
      const std::optional<std::vector<ItemTree>> items =
          ReadItemTrees(*editor.save().Section(save::kPlayerSection), editor.Inventory());
      if (!items)
        return Outcome::Failed(
            "the player's inventory cannot be walked to its end, or its containers nest deeper than " +
            std::to_string(kMostItemDepth) + " levels: it cannot be exported");
      root[name] = EntriesJson(editor, *items);
      carried.push_back({part, CountItems(*items)});
      continue;
    }
    Json values = Json::object();
    for (const SaveField& field : editor.Fields())
      if (field.part == part && FieldPresent(editor.save(), field)) values[field.key] = FieldJson(editor.save(), field);
    carried.push_back({part, values.size()});
    root[name] = std::move(values);
  }
  json.clear();
  AppendJsonText(root, 0, json);
  json += '\n';
  if (counts) *counts = std::move(carried);
  return {};
}

// Checks the text and the part names but not the values within the parts, and needs no save. After
// a refusal `held` is empty.
Outcome PartsInTransfer(std::string_view json, SaveParts& held) {
  held = SaveParts();
  ReadJson root;
  if (Outcome parsed = ParseTransfer(json, root); !parsed.ok()) return parsed;
  // FindPart cannot come back empty here, as ParseTransfer refuses a file with an unknown part
  // name.
  for (const auto& [name, value] : root.items()) held.Set(*FindPart(name));
  return {};
}

// Nothing is written to the save until parsing and planning have both passed. `counts` is filled
// on success alone and covers the parts that were both chosen and held by the file.
Outcome ImportSave(SaveEditor& editor, std::string_view json, const SaveParts& parts, const std::string& title,
                   std::vector<PartCount>* counts) {
  if (!editor.save().loaded()) return Outcome::Failed("no saved game is loaded");
  ReadJson root;
  if (Outcome parsed = ParseTransfer(json, root); !parsed.ok()) return parsed;
  ImportPlan plan;
  if (Outcome planned = PlanImport(editor, root, parts, plan); !planned.ok()) return planned;
  if (Outcome applied = ApplyPlan(editor, plan, title); !applied.ok()) return applied;
  if (counts) *counts = std::move(plan.counts);
  return {};
}

Outcome FieldTextFromUtf8(const SaveField& field, std::string_view utf8, std::string& latin1) {
  uint32_t refused = 0;
  const std::optional<std::string> bytes = Utf8ToLatin1(utf8, &refused);
  // A refused character of 0 means the bytes themselves could not be decoded; otherwise it is the
  // character to name in the message.
  if (!bytes && refused == 0) return Bad(field.key + ": the text is not well-formed UTF-8");
  if (!bytes)
    return Bad(field.key + ": " + Quoted(utf8) + " holds the character U+" + Hex(refused, 4) +
               ", which a saved game cannot hold (only Latin-1 characters)");
  if (Outcome fits = CheckFieldText(field, *bytes); !fits.ok()) return Bad(fits.problem());
  // Set last, so the caller's text is unchanged after a refusal.
  latin1 = *bytes;
  return {};
}

Outcome ReadTransferFile(const std::string& nativePath, std::string& json) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(nativePath, ec);
  if (!std::filesystem::exists(status)) return Bad("no such file: " + nativePath);
  if (!std::filesystem::is_regular_file(status)) return Bad(nativePath + " is no regular file");
  const uintmax_t size = std::filesystem::file_size(nativePath, ec);
  if (ec) return Outcome::Failed("cannot read " + nativePath + ": " + ec.message());
  // Measured before the string is sized, so a huge file costs no memory.
  if (size > kLargestTransferFile)
    return Bad(nativePath + ": " + std::to_string(size) + " bytes is more than a file to import may hold (at most " +
               std::to_string(kLargestTransferFile) + ")");
  std::ifstream in(nativePath, std::ios::binary);
  if (!in) return Outcome::Failed("cannot read " + nativePath);
  // No further than the size measured, should the file grow meanwhile.
  json.resize(static_cast<size_t>(size));
  in.read(json.data(), static_cast<std::streamsize>(size));
  // A file that shrank since it was measured sets the end and fail flags but not this one, so it
  // passes and the string is cut to the bytes that came.
  if (in.bad()) return Outcome::Failed("cannot read " + nativePath);
  json.resize(static_cast<size_t>(in.gcount()));
  return {};
}

Outcome WriteTransferFile(const std::string& nativePath, const std::string& json) {
  // A path that may not be written to is the argument's fault, while a write that goes wrong is
  // reported as a failure.
  if (Outcome allowed = CheckOutputPath(nativePath); !allowed.ok()) return Bad(allowed.problem());
  if (Outcome written = WriteNativeFileAtomically(nativePath, std::vector<uint8_t>(json.begin(), json.end()));
      !written.ok())
    return Outcome::Failed("cannot write " + nativePath + ": " + written.problem());
  return {};
}

}  // namespace tarnel
