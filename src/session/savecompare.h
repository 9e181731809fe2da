#pragma once
// Two saved games compared through the field catalog: what `tarnel-cli diff`
// prints and the editor's "Compare with..." lists. Each difference is one
// line of tab-separated columns, A being the first save and B the other:
//
//   stat.strength               6         9             a field: value in A, in B
//   global.23 GVAR_VAULT_WATER  150       120           a global: number and name
//   inventory+   PID  quantity  name                    an entry of B that A lacks
//   inventory-   PID  quantity  name                    an entry of A that B lacks
//   inventory~   PID  qty in A  qty in B  name          an entry of both, other quantity
//   inventory^   PID  index in A  index in B  name      an entry of both that moved in its list
//   map+  NAME   /   map-  NAME                         a map list name of B only / A only
//   section.N    bytes differ                           bytes no line above accounts for
//   mapvar.V13ENT.SAV.3 MVAR_DOOR_OPEN  1  0            a map variable (CompareMapVariables)
//
// Fields come in catalog order (SaveFields: header, player, tag skills,
// traits, statistics, skills, perks, kill counters, globals), then the
// inventory, the map list and the sections. Globals are compared by number,
// whatever each save's count. A value column is empty where a save does not
// hold the field (a global at or beyond its count). Texts are escaped as one
// field of a line (EscapedField); field numbers go through the integer
// format, PIDs and quantities are decimal.
//
// Inventory entries are matched by PID and place: the k-th entry of a PID
// directly inside a container (or at the top level) is matched with the k-th
// entry of that PID inside the matched container of the other save, so that
// removing one entry does not shift the others. An entry added or removed
// brings the entries inside it along. Entries of both saves that stand in
// another order among the entries of their list have an inventory^ line
// each, with their indexes in each save's walk (as `tarnel-cli inventory`
// numbers them): as few as account for the new order, those outside a
// longest run of entries that kept their order.
//
// Every differing byte is accounted for by some line: two saves give no line
// exactly when their sections hold the same bytes (should the lines above
// miss a difference, the sections that differ have their section.N line).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "savegame/savedat.h"

namespace tarnel {

class GameInstall;
class SaveEditor;

enum class DifferenceKind { Field, Inventory, MapList, Section, MapVariable };

struct SaveDifference {
  DifferenceKind kind = DifferenceKind::Field;
  std::string key;                  // the first column
  std::vector<std::string> values;  // the columns after it
  std::string field;                // Field: the catalog key ("global.23")
  int section = -1;                 // Field: the field's section; Section: the section
  int entry = -1;                   // Inventory: the entry's index in A's walk; -1 for B's only
  std::string map;                  // MapList, MapVariable: the map save file's name
};

// The difference as one line, its columns joined by tabs.
std::string DifferenceLine(const SaveDifference& difference);

// What the lines name and how numbers read; unset functions give decimal
// numbers and no names.
struct CompareTexts {
  std::function<std::string(int32_t)> formatInt;
  std::function<std::string(uint32_t)> globalName;
  std::function<std::string(int32_t pid)> itemName;
};

// The differences of `b` from `a`, both loaded (SaveDatFile::Load).
std::vector<SaveDifference> CompareSaves(const SaveDatFile& a, const SaveDatFile& b, const CompareTexts& texts = {});

// The map variables of one map save file in two slots, compared by number;
// `variableName` names variable n ("" for none).
std::vector<SaveDifference> CompareMapVariables(const std::string& mapName, const std::vector<int32_t>& a,
                                                const std::vector<int32_t>& b,
                                                const std::function<std::string(size_t)>& variableName,
                                                const CompareTexts& texts = {});

// The installation's integer format, variable list and item names.
CompareTexts CompareTextsOf(const GameInstall& install);

// Reads the SAVE.DAT at `path` (a native path) as a slot is read:
// with the variable list's count and the game's item prototypes. A damaged
// file leaves `other` empty and answers what is wrong.
Outcome ReadSaveToCompare(const GameInstall& install, const std::string& path, SaveDatFile& other);

// The differences of `other` from the loaded save, named as the installation
// names things.
std::vector<SaveDifference> CompareWithLoaded(const SaveEditor& editor, const SaveDatFile& other);

// A save the loaded one can be compared with: another slot, or a copy of the
// loaded slot in the backup store.
struct CompareChoice {
  std::string path;         // its SAVE.DAT, a native path
  std::string title;        // "SLOT02", or "backup 1 (2026-12-14 09:33:53.123 UTC)" numbered as
                            // tarnel-cli diff numbers backup:N
  std::string columnTitle;  // "SLOT02 (Shady Sands)", or "backup 1, 14 Dec 10:33" in local time
};
// The other slots of the slot list, then the loaded slot's copies, newest
// made first; none without a loaded save.
std::vector<CompareChoice> CompareChoices(const SaveEditor& editor);
// "SLOT02\tBefore the Hub\t10.04.2162 12:00:00.0": the title, the save name
// and the date in the game, "?" for those of a file too short to hold them.
std::string CompareChoiceLine(const CompareChoice& choice);

// ---- the editor's comparison in the player's words ----

// One difference as the comparison window shows it: the field as the pages
// title it, each save's value in words, and a tooltip ("PID 4" for an item).
struct DifferenceView {
  std::string title;
  std::string valueA;
  std::string valueB;
  std::string tip;
};

// The names the window uses; unset functions give the keys' own words and
// decimal numbers.
struct CompareWords {
  std::function<std::string(const std::string& key)> fieldTitle;                 // "Strength"
  std::function<std::string(const std::string& key, int32_t value)> choiceName;  // "Gifted", "Small Guns"
  std::function<std::string(int32_t pid)> itemName;                              // "Knife"
  std::function<std::string(int section)> sectionName;
  std::function<std::string(int32_t)> formatInt;
};

// The installation's field titles, trait and skill names, item names, section
// names and integer format.
CompareWords CompareWordsOf(const GameInstall& install);

// `difference` of `b` from `a` in words: texts as they are, the game time as
// a date, an Enum by its name ("None" for -1), a flag as "yes" or "no", an
// item by its name with "not held" on the side that lacks it, a map name as
// "listed" or "not listed". Lines of other kinds show their key and values.
DifferenceView ViewDifference(const SaveDatFile& a, const SaveDatFile& b, const SaveDifference& difference,
                              const CompareWords& words);

// "backup 2, 14 Dec 10:02": copy `n` of the backup store, made at `utcTime`
// ("2026-12-14 09:33:53.123"), told in local time; the time as it is when
// it does not read as one.
std::string BackupColumnTitle(size_t n, const std::string& utcTime);

}  // namespace tarnel
