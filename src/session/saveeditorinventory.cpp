// SaveEditor: the player's inventory in section 6.
#include "savegame/sections.h"
#include "session/saveeditor.h"

namespace tarnel {

namespace {

using save::kPlayerSection;

// What every inventory edit changes: the player's section.
SaveChange InventoryChange() { return SaveChange{false, {}, {kPlayerSection}}; }

// The quantity is looked at only once the PID has passed, so with both wrong the PID's problem is
// reported.
Outcome CheckItemWords(const GameInstall& install, const ItemWords& words) {
  const Outcome pid = install.CheckItemPid(words.pid());
  return pid.ok() ? GameInstall::CheckItemQuantity(words.quantity()) : pid;
}

}  // namespace

// The returned function keeps a pointer to this editor and must not outlive it. The type comes
// from the save, the other values from the install's tables.
ItemPrototypeLookup SaveEditor::ItemPrototypes() const {
  return [this](int32_t pid) {
    const ItemPrototype held = install_.tables().items.ItemOfPid(pid);
    // The type as the save was read, so that entries of PIDs without
    // prototype keep the size the load chose for them.
    return ItemPrototypeValues{held.pid,     save_.ItemTypeOf(pid), held.fid,
                               held.ammoPid, held.ammoCapacity,     held.maxCharges};
  };
}

// Walks the section anew on each call. An index is good only for the bytes it was walked from,
// since an edit can shift the entries after it. Without a player section the walk is empty.
InventoryWalk SaveEditor::Inventory() const {
  const SaveSection* player = save_.Section(kPlayerSection);
  return player ? WalkInventory(*player, ItemPrototypes()) : InventoryWalk{};
}

// Gives an edit a history step with a general label. Methods with a label of their own call
// EditInventoryUnrecorded inside their own Recorded, which keeps each edit to one step.
Outcome SaveEditor::EditInventory(
    const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit) {
  return Recorded([] { return SaveHistory::Label{"Changed the inventory"}; }, InventoryChange(),
                  [&] { return EditInventoryUnrecorded(edit); });
}

// Edits a copy of the player's section and puts it in place only when the edit returned true and
// the result can still be walked. On failure the save's bytes stay as they were. The entries
// passed to the edit describe the section before the edit.
Outcome SaveEditor::EditInventoryUnrecorded(
    const std::function<bool(SaveSection& player, const std::vector<InventoryEntry>& entries)>& edit) {
  SaveSection* player = save_.Section(kPlayerSection);
  if (!save_.loaded() || !player) return Outcome::Failed("no saved game is loaded");
  const InventoryWalk walk = Inventory();
  // Tested before the edit, because entries from a walk that stopped early would be no sound basis
  // for moving bytes.
  if (!InventoryFits(*player, ItemPrototypes()))
    return Outcome::Failed(
        "the player's inventory cannot be walked to its end: repair the player section's bytes first");
  SaveSection edited = *player;
  if (!edit(edited, walk.entries)) return Outcome::Failed("no such inventory entry");
  // The second test catches an edit that itself breaks the inventory; the copy is then dropped.
  if (!InventoryFits(edited, ItemPrototypes()))
    return Outcome::Failed("the edit would leave an inventory that cannot be walked");
  *player = std::move(edited);
  return {};
}

// Words that fail their check leave the created index untouched. Otherwise the insertion sets it,
// before the edited section gets its last test, so use it only when the outcome is ok.
Outcome SaveEditor::AddItem(const ItemWords& words, std::optional<int>* created) {
  if (Outcome rule = CheckItemWords(install_, words); !rule.ok()) return rule;
  const std::string added = "Added " + WordsText(words);
  return Recorded([&] { return SaveHistory::Label{added}; }, InventoryChange(),
                  [&] {
                    return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>&) {
                      const std::optional<int> index =
                          InsertItem(player, words, install_.Corrections(), ItemPrototypes());
                      if (created) *created = index;
                      return index.has_value();
                    });
                  });
}

// The template supplies every word the caller does not give. The PID is always set over it, the
// quantity only when one is passed; without one the template's quantity stays. AddItem then checks
// the finished words.
Outcome SaveEditor::AddItemOfPrototype(int32_t pid, std::optional<int32_t> quantity) {
  if (Outcome rule = install_.CheckItemPid(pid); !rule.ok()) return rule;
  // The type picks both the template and its folder, so the PID has to pass its check first.
  const int32_t type = install_.tables().ItemTypeOf(pid);
  ItemWords words = LoadItemTemplate(type, install_.TemplatesFolder(type));
  words.SetPid(pid);
  if (quantity) words.SetQuantity(*quantity);
  return AddItem(words);
}

// An index past the end gives no words, so the label falls back to a plain title. The edit itself
// then fails with no such inventory entry.
Outcome SaveEditor::SetEntryQuantity(size_t index, int32_t quantity) {
  if (Outcome rule = GameInstall::CheckItemQuantity(quantity); !rule.ok()) return rule;
  const std::optional<ItemWords> before = EntryWords(index);
  const std::string title = before ? "Quantity of " + install_.ItemName(before->pid()) : "Quantity";
  const std::string from = before ? install_.FormatInt(before->quantity()) : std::string();
  return Recorded(
      [&] {
        // The last part names the value by its entry: index 3 gives quantity.3, so quantities of
        // different entries stay apart.
        return SaveHistory::Label{title, from, install_.FormatInt(quantity), "quantity." + std::to_string(index)};
      },
      InventoryChange(),
      [&] {
        return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>& entries) {
          // The bounds test must stand first, as it guards the access to the entry.
          return index < entries.size() && SetItemQuantity(player, entries[index], quantity);
        });
      });
}

Outcome SaveEditor::RemoveEntry(size_t index) {
  // The words are read before the edit, because the label needs them after the entry is gone.
  const std::optional<ItemWords> before = EntryWords(index);
  const std::string removed = before ? "Removed " + WordsText(*before) : "Removed an inventory entry";
  return Recorded(
      [&] { return SaveHistory::Label{removed}; }, InventoryChange(),
      [&] {
        return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>& entries) {
          return RemoveItem(player, entries, static_cast<int>(index));
        });
      });
}

Outcome SaveEditor::ApplyEntryWords(size_t index, const ItemWords& words) {
  if (Outcome rule = CheckItemWords(install_, words); !rule.ok()) return rule;
  // A new prototype is named with the one it replaces.
  const std::optional<ItemWords> before = EntryWords(index);
  // With an equal PID the label names only the new words; with another PID it reads as changed
  // from the old item to the new one.
  const bool replaced = before && before->pid() != words.pid();
  const std::string changed = "Changed " + (replaced ? WordsText(*before) + " to " : std::string()) + WordsText(words);
  return Recorded(
      [&] { return SaveHistory::Label{changed}; }, InventoryChange(),
      [&] {
        return EditInventoryUnrecorded([&](SaveSection& player, const std::vector<InventoryEntry>& entries) {
          // A false result, from the bounds test or from ApplyItemWords, makes
          // EditInventoryUnrecorded drop the copy.
          return index < entries.size() &&
                 ApplyItemWords(player, entries[index], words, install_.Corrections(), ItemPrototypes());
        });
      });
}

std::optional<ItemWords> SaveEditor::EntryWords(size_t index) const {
  const InventoryWalk walk = Inventory();
  if (index >= walk.entries.size()) return std::nullopt;
  // The section exists at this point: without one the walk is empty and the method has already
  // returned.
  return ReadItemWords(*save_.Section(kPlayerSection), walk.entries[index]);
}

// Takes the type from the save, as ItemPrototypes does, so labels and the walk agree on what an
// item is.
std::string SaveEditor::WordsText(const ItemWords& words) const {
  return install_.ItemText(words.pid(), save_.ItemTypeOf(words.pid()), words.quantity());
}

}  // namespace tarnel
