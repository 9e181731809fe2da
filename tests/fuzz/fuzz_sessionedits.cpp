// A loaded save edited through the editor as the pages and tarnel-cli edit
// it. Input: byte 0 chooses the count of global variables the variable list
// names (twice the byte, as in fuzz_saveload), byte 1 the number of edits
// (up to 32), four bytes per edit, then the SAVE.DAT (a header holding only
// the signature is put in front of a file shorter than one). Item PIDs 1 to
// 1000 have prototypes, their types taking turns through the 7; every other
// PID has none.
//
// After each edit: a refused edit changed no byte; an accepted inventory
// edit changed section 6 only, an accepted section apply its own section
// only; a write of a save without layout faults gave a file that loads into
// the same bytes and section sizes, and a refused write left the file as it
// was. Each input starts with an empty history (as when a slot is opened);
// at the end the history, undone to its start, gives the bytes loaded and,
// redone, the edited ones.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../sessionaccess.h"
#include "fuzzscratch.h"
#include "platform/fileprobe.h"
#include "savegame/inventory.h"
#include "savegame/savechecks.h"
#include "savegame/savedat.h"
#include "session/saveeditor.h"

namespace {

constexpr int kPlayerSection = 6;
constexpr size_t kMostEdits = 32;

void Require(bool holds) {
  if (!holds) std::abort();
}

bool HasPrototype(int32_t pid) { return pid >= 1 && pid <= 1000; }
int32_t TypeOf(int32_t pid) { return HasPrototype(pid) ? (pid - 1) % 7 : 0; }

void LinkItems(tarnel::SaveDatFile& save) {
  save.itemTypeOf = TypeOf;
  save.hasItemPrototype = HasPrototype;
}

using Sections = std::vector<std::vector<uint8_t>>;

Sections SectionsOf(const tarnel::SaveDatFile& save) {
  Sections sections;
  for (const tarnel::SaveSection& b : save.sections) sections.push_back(b.bytes);
  return sections;
}

// Every section but `changed` (-1: none) is as it was.
void OnlyChanged(const Sections& before, const tarnel::SaveDatFile& save, int changed) {
  const Sections after = SectionsOf(save);
  for (size_t s = 0; s < before.size(); ++s)
    if (static_cast<int>(s) != changed) Require(before[s] == after[s]);
}

struct Edit {
  uint8_t kind, a, b, c;
};

tarnel::Outcome EditInventory(tarnel::SaveEditor& editor, const Edit& e) {
  const tarnel::ItemPrototypeLookup prototypes = editor.ItemPrototypes();
  switch (e.kind % 3) {
    case 0:
      return editor.EditInventory([&](tarnel::SaveSection& player, const std::vector<tarnel::InventoryEntry>& entries) {
        if (e.a >= entries.size()) return false;
        return tarnel::SetItemQuantity(player, entries[e.a], static_cast<int8_t>(e.b) * 257 + e.c);
      });
    case 1:
      return editor.EditInventory([&](tarnel::SaveSection& player, const std::vector<tarnel::InventoryEntry>& entries) {
        return tarnel::RemoveItem(player, entries, e.a);
      });
    default: {
      tarnel::ItemWords words(e.a % 8);  // 7 is no item type
      words.SetQuantity(1);
      words.SetPid(e.b * 8 + e.c % 8);  // some with prototypes, some without
      return editor.EditInventory([&](tarnel::SaveSection& player, const std::vector<tarnel::InventoryEntry>&) {
        return tarnel::InsertItem(player, words, editor.install().Corrections(), prototypes).has_value();
      });
    }
  }
}

// The section's bytes changed as `e` says: some bytes off its end, some
// added, one flipped or an int of the section replaced.
std::vector<uint8_t> ChangedSection(const tarnel::SaveDatFile& save, int section, const Edit& e) {
  std::vector<uint8_t> bytes =
      section < tarnel::kSectionCount ? save.sections[static_cast<size_t>(section)].bytes : std::vector<uint8_t>{};
  switch (e.b % 4) {
    case 0: bytes.resize(bytes.size() - std::min<size_t>(bytes.size(), e.c)); break;
    case 1: bytes.insert(bytes.end(), e.c, e.c); break;
    case 2:
      if (!bytes.empty()) bytes[e.c * 4 % bytes.size()] ^= 0x01;
      break;
    default:
      if (bytes.size() >= 4) std::memset(bytes.data() + (e.c * 4 % (bytes.size() - 3)), e.c & 1 ? 0xFF : 0, 4);
      break;
  }
  return bytes;
}

void WriteAndReadBack(tarnel::SaveEditor& editor, const Edit& e) {
  const bool accept = e.a & 1;
  const std::vector<tarnel::LayoutFault> faults = editor.CheckLoadedSave();
  const auto onDisk = tarnel::ReadWholeFile(editor.save().path);
  const tarnel::Outcome written = editor.WriteLoadedSave(accept);
  if (!written.ok()) {
    Require(tarnel::ReadWholeFile(editor.save().path) == onDisk);
    Require(!faults.empty() && !accept);
    return;
  }
  if (!faults.empty()) return;
  tarnel::SaveDatFile again;
  again.globalVariableCount = editor.save().loadedGlobalCount;
  LinkItems(again);
  Require(again.Load(editor.save().path).ok());
  Require(again.Bytes() == editor.save().Bytes());
  for (int s = 0; s < tarnel::kSectionCount; ++s) Require(again.size(s) == editor.save().size(s));
  Require(again.faults.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t edits = std::min<size_t>(data[1], kMostEdits);
  if (size < 2 + 4 * edits) return 0;
  const uint8_t* file = data + 2 + 4 * edits;
  const size_t fileSize = size - 2 - 4 * edits;
  std::vector<uint8_t> bytes;
  if (fileSize < tarnel::kHeaderSize) {
    bytes.assign(tarnel::kHeaderSize, 0);
    std::memcpy(bytes.data(), "FALLOUT SAVE FILE", 17);
  }
  bytes.insert(bytes.end(), file, file + fileSize);

  static const std::string game = fuzz::ScratchDir() + "/game";
  static const std::string path = game + "/SLOT01/SAVE.DAT";
  fuzz::WriteFile(path, bytes);
  static tarnel::TestEditor editor(fuzz::ScratchDir() + "/program");
  tarnel::SessionTestAccess::SetGameDir(editor.install(), game);
  tarnel::SessionTestAccess::PointAt(editor, "SLOT01", path);  // an empty history, as a slot opened
  tarnel::EditableBackups(editor.install()).root = fuzz::ScratchDir() + "/backups";
  tarnel::EditableBackups(editor.install()).keep = 2;
  tarnel::SaveDatFile& save = tarnel::EditableSave(editor);
  save.globalVariableCount = data[0] * 2;
  LinkItems(save);
  if (!save.Load(path).ok()) return 0;
  const Sections loaded = SectionsOf(editor.save());

  for (size_t i = 0; i < edits; ++i) {
    const Edit e{data[2 + 4 * i], data[3 + 4 * i], data[4 + 4 * i], data[5 + 4 * i]};
    const Sections before = SectionsOf(editor.save());
    switch (e.kind % 4) {
      case 0:
      case 1: {
        const bool done = EditInventory(editor, e).ok();
        OnlyChanged(before, editor.save(), done ? kPlayerSection : -1);
        if (done) Require(tarnel::InventoryFits(*editor.save().Section(kPlayerSection), editor.ItemPrototypes()));
        break;
      }
      case 2: {
        const int section = e.a % (tarnel::kSectionCount + 1);  // 28 is no section
        const std::vector<uint8_t> changed = ChangedSection(editor.save(), section, e);
        const bool done = editor.ApplySection(section, changed).ok();
        OnlyChanged(before, editor.save(), done ? section : -1);
        if (done) Require(editor.save().sections[static_cast<size_t>(section)].bytes == changed);
        break;
      }
      default:
        WriteAndReadBack(editor, e);
        OnlyChanged(before, editor.save(), -1);
        break;
    }
  }

  const tarnel::SaveHistory& history = editor.history();
  Require(history.steps().size() <= 1 || history.ByteCount() <= history.byteLimit);
  const Sections edited = SectionsOf(editor.save());
  const size_t steps = history.steps().size();
  editor.MoveInHistory(0);
  if (history.dropped() == 0) Require(SectionsOf(editor.save()) == loaded);
  editor.MoveInHistory(steps);
  Require(SectionsOf(editor.save()) == edited);
  return 0;
}
