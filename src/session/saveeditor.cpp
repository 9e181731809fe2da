/*
 * Opens, writes, reverts and restores one saved game and keeps the undo history of its edits. An
 * edit goes through Recorded, which takes a snapshot, runs the edit, adds a history step and tells
 * the subscribers; while editDepth_ is above zero, the outermost edit does the recording for those
 * inside it. Opening, closing and reverting replace the whole save, so they clear the history and
 * announce that everything changed. Both ways of overwriting a SAVE.DAT put the current file into
 * the backup store first.
 */
#include "session/saveeditor.h"

#include <algorithm>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "savegame/savelayout.h"
#include "savegame/slots.h"

namespace tarnel {

SaveEditor::SaveEditor(GameInstall& install) : install_(install) { install_.LinkToGame(save_); }

SaveEditor::Token SaveEditor::Subscribe(std::function<void(const SaveChange&)> subscriber) {
  return subscribers_.Subscribe(std::move(subscriber));
}

void SaveEditor::Unsubscribe(Token token) { subscribers_.Unsubscribe(token); }

// The two failures end differently: an unknown slot closes the loaded one, while a failed read
// leaves slotFolder_ and savePath_ naming the new slot. Subscribers are told in both cases.
Outcome SaveEditor::OpenSlot(const std::string& slot) {
  const std::optional<std::string> folder = install_.FindSlotFolder(slot);
  if (!folder) {
    CloseSlot();
    return Outcome::Failed("no slot " + slot + " in " + SaveGameFolder(install_.gameDir()));
  }
  history_.Clear();
  slotFolder_ = *folder;
  // Messages show the path as the file system names it (the folder's exact
  // name wins over its case variants there too).
  const std::string path = SaveDatPath(install_.gameDir(), slotFolder_);
  savePath_ = NativePath(path).value_or(path);
  const Outcome read = install_.ReadSave(savePath_, save_);
  // Has to follow the read, since it takes the problems of whatever save_ holds at that moment.
  NoteProblemsAsWritten();
  Tell(SaveChange::All());
  return read;
}

void SaveEditor::CloseSlot() {
  history_.Clear();
  save_.Load("");  // empties the model
  slotFolder_.clear();
  savePath_.clear();
  problemsAsWritten_.clear();
  Tell(SaveChange::All());
}

bool SaveEditor::HasUnsavedEdits() const { return save_.loaded() && save_.Modified(); }

std::vector<LayoutFault> SaveEditor::CheckLoadedSave() const {
  std::vector<LayoutFault> faults = CheckSaveLayout(save_);
  if (std::optional<LayoutFault> readBack = CheckReadsBack(save_)) faults.push_back(*readBack);
  return faults;
}

Outcome SaveEditor::CheckLoadedSaveUnchanged() const { return save_.CheckUnchangedOnDisk(); }

// Every refusal comes before KeepBackup, so a refused write adds no copy to the store.
// `acceptFaults` lifts only the layout check and `overwriteChanged` only the disk check; the size
// limit holds regardless.
Outcome SaveEditor::WriteLoadedSave(bool acceptFaults, bool overwriteChanged) {
  if (!save_.loaded()) return Outcome::Failed("no saved game is loaded");
  if (Outcome fits = CheckSaveSize(save_.ByteCount()); !fits.ok())
    return Outcome::Failed(save_.path + ": not written: " + fits.problem());
  const std::vector<LayoutFault> faults = CheckLoadedSave();
  if (!faults.empty() && !acceptFaults) return Outcome::Failed(save_.path + ": not written: " + DescribeFaults(faults));
  if (!overwriteChanged) {
    // Returned as it is, not wrapped in a new Failed, so that the caller still sees changedOnDisk.
    if (Outcome unchanged = CheckLoadedSaveUnchanged(); !unchanged.ok()) return unchanged;
  }
  if (Outcome kept = install_.KeepBackup(slotFolder_, save_.path); !kept.ok())
    return Outcome::Failed(save_.path + ": not written: " + kept.problem());
  Outcome written = save_.Write(save_.path);
  if (written.ok()) {
    save_.faults = faults;  // the file holds these bytes now
    // The steps stay, so edits made before the write can still be undone after it.
    history_.MarkSaved();
    NoteProblemsAsWritten();
    Tell(SaveChange{});
  }
  return written;
}

void SaveEditor::RevertLoadedSave() {
  save_.Revert();
  history_.Clear();
  NoteProblemsAsWritten();
  Tell(SaveChange::All());
}

namespace {

// The faults of `after` whose rule held in `before`.
std::vector<LayoutFault> NewlyBroken(const std::vector<LayoutFault>& before, const std::vector<LayoutFault>& after) {
  // Faults are matched by rule alone: with A broken before and A and B after, only B is returned,
  // even if A now fails in another place.
  std::vector<LayoutFault> broken;
  for (const LayoutFault& fault : after)
    if (std::none_of(before.begin(), before.end(), [&](const LayoutFault& f) { return f.rule == fault.rule; }))
      broken.push_back(fault);
  return broken;
}

bool BreaksGlobalCopies(const std::vector<LayoutFault>& faults) {
  return std::any_of(faults.begin(), faults.end(),
                     [](const LayoutFault& f) { return f.rule == LayoutRule::GlobalCopies; });
}

}  // namespace

Outcome SaveEditor::ApplySection(int section, std::span<const uint8_t> bytes) {
  return Recorded([&] { return SaveHistory::Label{"Applied the bytes of " + install_.SectionLabel(section)}; },
                  SectionChange({section}), [&] { return ApplySectionUnrecorded(section, bytes); });
}

Outcome SaveEditor::ApplySectionUnrecorded(int section, std::span<const uint8_t> bytes) {
  if (!save_.loaded()) return Outcome::Failed("no saved game is loaded");
  if (!save_.Section(section)) return Outcome::Failed("there is no section " + std::to_string(section));
  const std::string label = install_.SectionLabel(section);
  // The old section's size comes off before the new one is added: a 1000-byte save whose 200-byte
  // section gets 50 bytes counts 850.
  const uint64_t total = save_.ByteCount() - save_.Section(section)->bytes.size() + bytes.size();
  if (Outcome fits = CheckSaveSize(total); !fits.ok())
    return Outcome::Failed(label + " was not applied: the saved game would be " + fits.problem());
  // The bytes are tried on a copy, so a refusal leaves save_ as it was and both layouts can be
  // compared.
  SaveDatFile edited = save_;
  edited.Section(section)->Assign(bytes.data(), bytes.size());
  const std::vector<LayoutFault> broken = NewlyBroken(CheckSaveLayout(save_), CheckSaveLayout(edited));
  if (!broken.empty()) {
    std::string problem =
        label + " was not applied: it would break the layout the game relies on:\n" + DescribeFaults(broken);
    if (BreaksGlobalCopies(broken)) problem += "\n(setting a global variable changes both copies of it together)";
    return Outcome::Failed(problem);
  }
  save_.Section(section)->bytes = std::move(edited.Section(section)->bytes);
  save_.faults = CheckLoadedSave();
  return {};
}

std::vector<BackupEntry> SaveEditor::LoadedSlotBackups() const {
  if (!save_.loaded()) return {};
  return install_.SlotBackups(slotFolder_);
}

// The copy is read and checked before the slot's file is touched, and a refusal up to the write
// keeps the loaded save and its history. The final OpenSlot replaces them, unsaved edits included,
// even when another slot was loaded.
Outcome SaveEditor::RestoreBackup(const std::string& slot, const BackupEntry& entry, bool acceptFaults) {
  const std::optional<std::string> folder = install_.FindSlotFolder(slot);
  if (!folder) return Outcome::Failed("no slot " + slot + " in " + SaveGameFolder(install_.gameDir()));
  SaveDatFile copy;
  const GameInstall::BackupCheck check = install_.ReadBackup(entry, copy);
  if (!check.read.ok()) return check.read;
  if (!check.faults.empty() && !acceptFaults)
    return Outcome::Failed(entry.path + ": not restored: it breaks a layout rule the game relies on:\n" +
                           DescribeFaults(check.faults));
  const std::string target = SaveDatPath(install_.gameDir(), *folder);
  if (Outcome kept = install_.KeepBackup(*folder, target); !kept.ok())
    return Outcome::Failed(target + ": not restored: " + kept.problem());
  // The bytes that were measured, not the file read again.
  if (Outcome written = WriteFileAtomically(target, copy.Bytes()); !written.ok())
    return Outcome::Failed(target + ": not restored: " + written.problem());
  // A slot whose SAVE.DAT was missing or unreadable is a slot again.
  if (!install_.SlotIndex(*folder)) install_.RefreshSlots();
  return OpenSlot(*folder);
}

uint32_t SaveEditor::GlobalCount() const {
  return save_.loaded() ? static_cast<uint32_t>(save_.loadedGlobalCount) : install_.tables().globals.VariableCount();
}

Outcome SaveEditor::Recorded(const std::function<SaveHistory::Label()>& label, const SaveChange& change,
                             const std::function<Outcome()>& edit) {
  if (editDepth_ > 0) return edit();
  const SaveHistory::Snapshot before = SaveHistory::Take(save_);
  // An edit that calls another recorded edit finds the depth at 1, so the inner one runs without a
  // step of its own. The depth is back at 0 before Tell, so a subscriber can edit or undo in
  // response.
  ++editDepth_;
  Outcome result = edit();
  --editDepth_;
  if (result.ok()) {
    // The label is built only after the edit succeeded, so it can describe the result.
    history_.Record(label(), before, save_);
    Tell(change);
  }
  return result;
}

void SaveEditor::BeginEdit(std::string title) {
  // Only the outermost call stores a title and a snapshot; a nested one just raises the depth.
  if (editDepth_++ > 0) return;
  groupTitle_ = std::move(title);
  groupStart_ = SaveHistory::Take(save_);
}

void SaveEditor::EndEdit() {
  // Begin, Begin, End, End takes the depth through 1, 2, 1, 0, and only the last call records. An
  // EndEdit without a BeginEdit returns before the decrement, so the depth never drops below zero.
  if (editDepth_ == 0 || --editDepth_ > 0) return;
  history_.Record(SaveHistory::Label(groupTitle_), groupStart_, save_);
  groupStart_ = {};
  Tell(SaveChange::All());
}

// CanUndo is tested first, so the subtraction is not evaluated when there is no step to undo.
bool SaveEditor::Undo() { return history_.CanUndo() && MoveInHistory(history_.done() - 1); }

bool SaveEditor::Redo() { return history_.CanRedo() && MoveInHistory(history_.done() + 1); }

bool SaveEditor::MoveInHistory(size_t done) {
  // Refused while an edit is open, because its starting snapshot belongs to the present place in
  // the history.
  if (editDepth_ > 0) return false;
  const bool moved = history_.MoveTo(done, save_);
  if (moved) Tell(SaveChange::All());
  return moved;
}

}  // namespace tarnel
