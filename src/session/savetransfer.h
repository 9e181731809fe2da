#pragma once
// Parts of the loaded save written to a JSON file and applied from one, so
// that a character, its gear or the state of the world can move from one
// save to another. The file is one object with a member per part:
//
//   {
//     "header": {"header.player_name": "Aradesh's Friend", ...},
//     "stats": {"stat.strength": 5, ..., "player.level": 3, ...},
//     "skills": {"skill.small_guns": 40, ..., "player.tag1": 0, ...},
//     "perks": {"perk.awareness": 0, ...},
//     "traits": {"player.trait1": -1, "player.trait2": -1},
//     "globals": {"global.0": 0, ...},
//     "inventory": [{"pid": 33554433, "quantity": 1, "name": "Bag",
//                    "words": [1, ...], "contents": [...]}, ...]
//   }
//
// A part's members are the keys of the catalog's fields it carries
// (SaveField::part, fieldcatalog.h) with their values: numbers, and texts as
// strings (the save's Latin-1 bytes as Unicode). An inventory entry holds
// its PID, quantity, item name (for people; ignored when read), every word
// of the entry for exactness and, for a container, the entries inside it. An
// entry read without words is made as a new item of its PID is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savegame/fieldcatalog.h"
#include "savegame/savedat.h"

namespace tarnel {

class SaveEditor;

// The parts in file order.
std::span<const SavePart> AllSaveParts();
// "header", "stats", "skills", "perks", "traits", "globals", "inventory".
std::string_view SavePartName(SavePart part);

// Which parts an export or import carries.
class SaveParts {
 public:
  static SaveParts All();
  bool Has(SavePart part) const { return chosen_[static_cast<size_t>(part)]; }
  void Set(SavePart part, bool on = true) { chosen_[static_cast<size_t>(part)] = on; }
  bool Empty() const;
  bool operator==(const SaveParts&) const = default;

 private:
  std::array<bool, kSavePartCount> chosen_{};
};

// "stats,skills" (names in any order, each once or more); a bad argument
// naming the parts for an empty list or a name that is no part.
Outcome ParseSaveParts(std::string_view list, SaveParts& parts);

// How many values (keys, or inventory entries at every depth) a part carried.
struct PartCount {
  SavePart part;
  size_t count = 0;
};

// Bounds of a file an import reads: its size, the values it holds at most
// and how deep they nest (an inventory nested kMostItemDepth deep fits).
inline constexpr uint64_t kLargestTransferFile = 16 << 20;
inline constexpr size_t kMostTransferValues = 1 << 20;
inline constexpr int kMostTransferDepth = 80;

// The chosen parts of the loaded save as edited, as the text of a JSON file.
// Refused when no save is loaded, and for the inventory when it cannot be
// walked to its end or nests deeper than kMostItemDepth.
Outcome ExportSave(const SaveEditor& editor, const SaveParts& parts, std::string& json,
                   std::vector<PartCount>* counts = nullptr);

// The parts a JSON file holds; a bad argument when the text is no such file
// (not JSON, not an object, a key an object holds twice, a member that
// names no part).
Outcome PartsInTransfer(std::string_view json, SaveParts& held);

// Applies the chosen parts that `json` holds to the loaded save through the
// editor's edits, as one step of its history titled `title`: every value
// of a part, each inventory entry (its PID one of an item prototype of this
// game), and a part's inventory replacing the save's whole. A key the file
// lacks stays as it is. All or nothing: the file is checked whole (every
// part it holds, chosen or not) before anything changes, and any problem
// leaves the save as it was. A bad argument for what is wrong in the file
// (not JSON or beyond the bounds above, a key an object holds twice, a part
// or key that names nothing, a value of the wrong type or
// outside its field's range, a text with a character Latin-1 lacks, an
// unknown PID); a failure for what the save cannot take (a field its
// sections do not hold, an inventory that cannot be walked, a save that
// would grow too large).
Outcome ImportSave(SaveEditor& editor, std::string_view json, const SaveParts& parts, const std::string& title,
                   std::vector<PartCount>* counts = nullptr);

// A text for `field` given as UTF-8, as an import and `tarnel-cli field`
// take it: its Latin-1 bytes, checked to fit the field. A bad argument for
// text that is not well-formed UTF-8, holds a character Latin-1 lacks (named
// as U+XXXX) or does not fit.
Outcome FieldTextFromUtf8(const SaveField& field, std::string_view utf8, std::string& latin1);

// The text of a file an import reads, given as the file system names it: a
// bad argument when it is missing, no regular file (a folder, device or
// FIFO), or larger than kLargestTransferFile; a failure when it cannot be
// read.
Outcome ReadTransferFile(const std::string& nativePath, std::string& json);
// Writes an export through the safe write: a bad argument for a path that
// is never replaced (a folder, device, FIFO or socket, a link that leads
// nowhere), a failure when the write fails.
Outcome WriteTransferFile(const std::string& nativePath, const std::string& json);

}  // namespace tarnel
