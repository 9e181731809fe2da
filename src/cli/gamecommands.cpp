// tarnel-cli commands that load the game as the editor does: message files,
// pictures, slots, saved games and global variables.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "cliio.h"
#include "gamedata/messagefile.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/textencoding.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"
#include "savegame/slots.h"
#include "session/formatting.h"
#include "session/gamedate.h"
#include "session/lines.h"
#include "session/mapsaveeditor.h"
#include "session/saveeditor.h"
#include "session/savetransfer.h"

namespace tarnel::cli {

// Puts what loading turned up out as notes and stops nothing: a save with layout faults stays open
// and the command goes on. SaveCheck is the command step that turns the same faults into a
// failure.
void NoteLoad(const std::string& path, const SaveDatFile& save, const Io& io) {
  for (const std::string& note : LoadNotes(path, save)) io.Note(note);
  for (const LayoutFault& fault : save.faults) io.Note(path + ": warning: " + fault.text);
}

// Needs a loaded game, so callers write LoadGame || LoadSlot and rely on the short circuit. On
// false the message is already out and the caller has just to return 1.
bool LoadSlot(SaveEditor& editor, const std::string& slot, const Io& io) {
  Outcome loaded = editor.OpenSlot(slot);
  // The slot folder the editor holds after the failed open picks the message: when it is empty the
  // slot counts as not found, otherwise the editor's own problem text is shown.
  if (!loaded.ok()) {
    // No slot of that name: the slots' folder as the file system names it.
    const std::string problem = editor.slotFolder().empty()
                                    ? "no slot " + slot + " in " + ShownPath(SaveGameFolder(editor.install().gameDir()))
                                    : loaded.problem();
    io.Fail("This saved game cannot be opened: " + problem);
    return false;
  }
  NoteLoad(editor.savePath(), editor.save(), io);
  return true;
}

namespace {

Outcome WriteSave(SaveEditor& editor) { return editor.WriteLoadedSave(false); }

// A section's label, offset and size, tab-separated.
std::string SectionLine(const SaveEditor& editor, int section) {
  return editor.install().texts().SectionLabel(section) + '\t' + std::to_string(editor.save().SectionOffset(section)) +
         '\t' + std::to_string(editor.save().size(section));
}

int SaveInfo(SaveEditor& editor, const Io& io) {
  // Ticks are an unsigned count kept in an integer field. The cast makes a value with the top bit
  // set print as a large count, so a stored -1 shows as 4294967295, and DateText gets that same
  // number.
  const uint32_t ticks = static_cast<uint32_t>(editor.FieldInt("header.game_time"));
  io.out << "save name\t" << editor.FieldText("header.save_name") << "\n"
         << "player name\t" << editor.FieldText("header.player_name") << "\n"
         << "ticks\t" << ticks << "\n"
         << "date\t" << DateText(ticks) << "\n"
         << "map\t" << editor.FieldText("header.map_name") << "\n";
  for (int s = 0; s < kSectionCount; ++s) {
    io.out << SectionLine(editor, s) << '\n';
  }
  return 0;
}

int SaveCheck(SaveEditor& editor, const Io& io) {
  // Layout faults are tested first. After that the file is read from disk again and compared byte
  // for byte with what the loaded save would write. A file that cannot be reread ends in the same
  // failure as one that differs.
  if (!editor.save().faults.empty()) return io.Fail(editor.savePath() + ": the layout checks fail");
  auto original = ReadWholeFile(editor.savePath());
  if (!original || *original != editor.save().Bytes())
    return io.Fail(editor.savePath() + ": writing it back would not reproduce the file");
  io.out << "ok\n";
  return 0;
}

int PrintGvars(const SaveEditor& editor, const Io& io) {
  for (uint32_t n = 0; n < editor.GlobalCount(); ++n) io.out << GvarLine(editor, n) << '\n';
  return 0;
}

}  // namespace

// Callers return 1 on false. The two named failures print their own message here, so no caller
// adds another.
bool LoadGame(GameInstall& install, const std::string& gameDir, const Io& io) {
  switch (install.LoadGame(gameDir)) {
    case GameInstall::GameLoad::Loaded: return true;
    case GameInstall::GameLoad::NoConfig:
      io.Fail(install.texts().cantFind + ": " + ShownPath(install.cfgPath()));
      return false;
    case GameInstall::GameLoad::NoGame: io.Fail("no game folder"); return false;
  }
  // Reached by a result that is none of the cases above; it counts as a failure, without a
  // message.
  return false;
}

// The exit codes the commands share: 0 for done, 2 when an argument was at fault, 1 for any other
// failure.
int ExitStatus(const Outcome& result) {
  if (result.ok()) return 0;
  return result.badArgument() ? 2 : 1;
}

// Made for the form "if (const int status = Report(...)) return status;": success gives 0 and the
// command runs on, while a failure prints lead and problem as one note and ends it with the
// matching exit code.
int Report(const Outcome& result, const std::string& lead, const Io& io) {
  if (!result.ok()) io.Note(lead + result.problem());
  return ExitStatus(result);
}

// Leaves value untouched on failure. On success the number fits in 32 signed bits although it is
// held in 64, which is why callers may cast it to int32_t without loss. The text in what begins
// the message, so it is worded as the subject of a sentence.
bool ParseInt32(const std::string& text, const char* what, int64_t& value, const Io& io) {
  const TypedNumber number = ReadTypedNumber(text, {.where = TypedIn::Argument});
  // Tested ahead of ok() so that a well-formed number that is too large, such as 3000000000, is
  // told apart from text that is no number.
  if (number.kind == TypedNumber::Kind::OutOfRange) {
    io.Note(std::string(what) + " is outside the signed 32-bit range: " + text);
    return false;
  }
  if (!number.ok()) {
    io.Note(std::string(what) + " is not a number (decimal or 0x hex, nothing around it): \"" + text + "\"");
    return false;
  }
  value = number.value;
  return true;
}

// Reads the link that Linux keeps to the running executable. The error_code form does not throw
// when the link cannot be read, and the current folder "." then stands in.
std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

int MsgCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 2 && args.size() != 3) return io.Usage();
  int64_t number = 0;
  // Read before the game is loaded, so a mistyped number ends with 2 without any loading. The
  // other commands keep the same order.
  if (args.size() == 3 && !ParseInt32(args[2], "the message number", number, io)) return 2;
  GameInstall install(io.exeDir);
  if (!LoadGame(install, args[0], io)) return 1;
  MessageFile messages;
  messages.notFoundText = std::string(kErrorText);
  if (!install.LoadMessages(messages, args[1])) return io.Fail("not found: " + install.tables().msgDir + args[1]);
  if (args.size() == 3) {
    // ParseInt32 has already held the number to 32 bits, so the cast changes nothing.
    io.out << GetText(messages, static_cast<int32_t>(number)) << '\n';
    return 0;
  }
  for (const MessageRecord& record : messages.records) io.out << record.number << '\t' << record.text << '\n';
  return 0;
}

int ArtCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 4 || args[2] != "-o") return io.Usage();
  // An art id is unsigned: the numbers beyond the signed range are ids too.
  const TypedNumber typed = ReadTypedNumber(args[1], {.where = TypedIn::Argument});
  // An out-of-range result still carries the number as written, and it is taken here along with
  // the ordinary ones. 4294967295 is beyond the signed range yet goes through to the next test; a
  // word gives no value at all.
  const std::optional<int64_t> fid =
      typed.ok() || typed.kind == TypedNumber::Kind::OutOfRange ? std::optional(typed.written) : std::nullopt;
  // The real range test, made in 64 bits before the casts to uint32_t below: -1 and 4294967296 are
  // both refused here, where a cast would have turned them into 4294967295 and 0.
  if (!fid || *fid < 0 || *fid > UINT32_MAX) {
    io.Note("the art id is no number from 0 to 0xFFFFFFFF: " + args[1]);
    return 2;
  }
  GameInstall install(io.exeDir);
  if (!LoadGame(install, args[0], io)) return 1;
  // The picture is fetched before the output file is touched, so an id without a picture leaves a
  // file already at that path as it was.
  const std::optional<std::vector<uint8_t>> bitmap = install.ArtBitmap(static_cast<uint32_t>(*fid));
  if (!bitmap)
    return io.Fail("no picture for art id " + args[1] + " (" +
                   install.tables().art.ArtPath(static_cast<uint32_t>(*fid)).value_or("") + ")");
  return WriteUserFile(args[3], *bitmap, io);
}

int SlotsCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 1) return io.Usage();
  GameInstall install(io.exeDir);
  if (!LoadGame(install, args[0], io)) return 1;
  for (const SaveSlot& slot : install.saveSlots()) io.out << slot.folder << '\t' << slot.saveName << '\n';
  return 0;
}

int SaveCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 3 || (args[0] != "info" && args[0] != "check")) return io.Usage();
  GameInstall install(io.exeDir);
  // The editor is built on an install that has no game yet; the game has to be loaded into that
  // install before a slot is opened. Being declared second, the editor is also destroyed first.
  SaveEditor editor(install);
  if (!LoadGame(install, args[1], io) || !LoadSlot(editor, args[2], io)) return 1;
  return args[0] == "info" ? SaveInfo(editor, io) : SaveCheck(editor, io);
}

int GvarCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() < 2 || args.size() > 4) return io.Usage();
  int64_t index = 0, value = 0;
  // The argument count chooses the action: two list the variables, three print one, four set it
  // and print it. Both numbers are parsed here, before anything is loaded.
  if (args.size() >= 3 && !ParseInt32(args[2], "the variable number", index, io)) return 2;
  if (args.size() == 4 && !ParseInt32(args[3], "the value", value, io)) return 2;
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  if (args.size() == 2) return PrintGvars(editor, io);
  // How many variables there are depends on the saved game, so this test has to wait until the
  // slot is open. It must come before the cast to uint32_t, which would make 4294967295 of -1.
  if (index < 0 || index >= editor.GlobalCount()) {
    io.Note("no global variable " + args[2] + " (there are " + std::to_string(editor.GlobalCount()) + ")");
    return 2;
  }
  const uint32_t n = static_cast<uint32_t>(index);
  if (args.size() == 4) {
    // Setting changes the save held by the editor and WriteSave then puts it on disk. A refused
    // value returns at once, so nothing is written for it.
    if (const int status = Report(editor.SetGlobal(n, value), "", io)) return status;
    if (const int status = Report(WriteSave(editor), "The saved game was not written: ", io)) return status;
  }
  io.out << GvarLine(editor, n) << '\n';
  return 0;
}

// Lists and restores copies without opening the slot: its own SAVE.DAT may
// be missing or damaged, which is when a copy is needed most.
int BackupCommand(const std::vector<std::string>& args, const Io& io) {
  // The verb and the count are matched together. "list A B C --force" makes force true but leaves
  // both list and restore false, so it ends in the usage text.
  const bool list = args.size() == 3 && args[0] == "list";
  const bool force = args.size() == 5 && args[4] == "--force";
  const bool restore = (args.size() == 4 || force) && args[0] == "restore";
  if (!list && !restore) return io.Usage();
  int64_t number = 0;
  if (restore && !ParseInt32(args[3], "the backup number", number, io)) return 2;
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[1], io)) return 1;
  const std::optional<std::string> slot = install.FindSlotFolder(args[2]);
  if (!slot) {
    io.Note("no slot folder " + args[2] + " in " + ShownPath(SaveGameFolder(install.gameDir())));
    return 2;
  }
  const std::vector<BackupEntry> entries = install.SlotBackups(*slot);
  if (list) {
    // Backups are numbered from 1, by their place in a list that each run builds anew. A number is
    // good for a restore as long as the slot's set of backups has not changed since it was listed.
    for (size_t i = 0; i < entries.size(); ++i)
      io.out << i + 1 << '\t' << EscapedField(entries[i].utcTime) << '\t' << entries[i].size << '\t'
             << EscapedField(entries[i].path) << '\n';
    return 0;
  }
  // Values below 1 are caught before the unsigned comparison and before number - 1 is used as an
  // index: 3 picks entries[2], and 0 must not get that far. A slot with no backups refuses every
  // number.
  if (number < 1 || static_cast<uint64_t>(number) > entries.size()) {
    // The summary is read just to name the slot in the message. If SAVE.DAT cannot be read the
    // name stays empty and the message is still given.
    SaveSummary summary;
    const std::string name = ReadSaveSummary(SaveDatPath(install.gameDir(), *slot), summary) ? summary.saveName : "";
    io.Note("no backup " + args[3] + " of " + SlotTitle(*slot, name) + " (there are " + std::to_string(entries.size()) +
            ")");
    return 2;
  }
  const BackupEntry& entry = entries[static_cast<size_t>(number - 1)];
  const GameInstall::BackupCheck check = install.CheckBackup(entry);
  // A backup that cannot be read is refused even with --force. The flag lets through the layout
  // faults tested next, and nothing earlier.
  if (!check.read.ok()) return io.Fail("The backup was not restored: " + check.read.problem());
  if (!check.faults.empty() && !force)
    return io.Fail("The backup was not restored: " + entry.path + " breaks a layout rule the game relies on:\n" +
                   DescribeFaults(check.faults) + "\n(--force restores it all the same)");
  return Report(editor.RestoreBackup(*slot, entry, force), "The backup was not restored: ", io);
}

namespace {

int WriteSection(const SaveEditor& editor, int section, const std::string& path, const Io& io) {
  // The file comes first and the section line after it, so the line on the output means that the
  // bytes were written.
  if (const int written = WriteUserFile(path, editor.save().Section(section)->bytes, io); written != 0) return written;
  io.out << SectionLine(editor, section) << '\n';
  return 0;
}

int PutSection(SaveEditor& editor, int section, const std::string& path, bool force, const Io& io) {
  // The user's path as written: no case variant of it stands in.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return io.Fail("cannot read " + path);
  const std::optional<uint64_t> size = FileSize(path);
  // The size is tested before the file is read, which keeps an oversized file out of memory. A
  // size that cannot be found is let through, and the read below decides. A file of exactly
  // kLargestSave bytes passes this test.
  if (size && *size > kLargestSave)
    return io.Fail(path + ": " + std::to_string(*size) + " bytes is too large for a section of a saved game");
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return io.Fail("cannot read " + path);
  // Applies the bytes to the loaded save, then writes it as a separate step, so a section the
  // editor refuses does not reach the disk.
  if (const int status = Report(editor.ApplySection(section, *bytes), "", io)) return status;
  if (const int status = WriteCheckedSave(editor, force, io)) return status;
  // Taken from the editor after the change, so it shows the section's new size and not the one it
  // had when the slot was opened.
  io.out << SectionLine(editor, section) << '\n';
  return 0;
}

}  // namespace

int SectionCommand(const std::vector<std::string>& given, const Io& io) {
  // The flag counts just in sixth place after --put. With -o it is not stripped, the count stays
  // at six and the usage text follows.
  const bool force = given.size() == 6 && given[3] == "--put" && given[5] == "--force";
  const std::vector<std::string> args(given.begin(), given.end() - (force ? 1 : 0));
  if (args.size() != 5 || (args[3] != "-o" && args[3] != "--put")) return io.Usage();
  int64_t section = 0;
  if (!ParseInt32(args[2], "the section number", section, io)) return 2;
  // Tested on the 64-bit value before it is cast to int and used to look up a section.
  if (section < 0 || section >= kSectionCount) {
    io.Note("no section " + args[2] + " (sections are numbered 0 to " + std::to_string(kSectionCount - 1) + ")");
    return 2;
  }
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io)) return 1;
  // Looked up apart from LoadSlot to tell two failures apart: a slot name that matches no folder
  // is a wrong argument and gives 2, while a slot that exists but cannot be opened gives 1.
  if (!install.FindSlotFolder(args[1])) {
    io.Note("no slot " + args[1] + " in " + ShownPath(SaveGameFolder(install.gameDir())));
    return 2;
  }
  if (!LoadSlot(editor, args[1], io)) return 1;
  const int s = static_cast<int>(section);
  return args[3] == "-o" ? WriteSection(editor, s, args[4], io) : PutSection(editor, s, args[4], force, io);
}

namespace {

int PrintInventory(const SaveEditor& editor, const Io& io) {
  const SaveSection& player = *editor.save().Section(save::kPlayerSection);
  const InventoryWalk walk = editor.Inventory();
  // k is the index that ParseEntry accepts for remove and qty. Entries inside others take part in
  // the same numbering, and their depth shows as two spaces per level before the name, so depth 2
  // gives four.
  for (size_t k = 0; k < walk.entries.size(); ++k) {
    const InventoryEntry& e = walk.entries[k];
    const ItemWords item = ReadItemWords(player, e);
    const int32_t pid = item.pid();
    const int32_t quantity = item.quantity();
    io.out << k << '\t' << e.offset << '\t' << pid << '\t' << quantity << '\t'
           << std::string(2 * static_cast<size_t>(e.depth), ' ')
           << editor.install().ItemText(pid, e.type, quantity, GameInstall::ItemTextForm::Listed) << '\n';
  }
  // The entries reached before the walk broke off are already printed, so this is a warning and
  // the status stays 0.
  if (!walk.complete) io.Note(editor.savePath() + ": warning: the inventory cannot be walked to its end");
  return 0;
}

// An entry index of the inventory; false with a message.
bool ParseEntry(const SaveEditor& editor, const std::string& text, size_t& index, const Io& io) {
  int64_t value = 0;
  if (!ParseInt32(text, "the entry index", value, io)) return false;
  // Negative values are tested first, because the cast to size_t would make them huge. The limit
  // comes from the inventory as it stands in the loaded save.
  if (value < 0 || static_cast<size_t>(value) >= editor.Inventory().entries.size()) {
    io.Note("no inventory entry " + text);
    return false;
  }
  index = static_cast<size_t>(value);
  return true;
}

}  // namespace

int InventoryCommand(const std::vector<std::string>& given, const Io& io) {
  // More than three arguments are required, so in "GAMEDIR SLOT --force" the flag is not taken
  // off. It becomes the verb, matches none and leads to the usage text.
  const bool force = given.size() > 3 && given.back() == "--force";
  const std::vector<std::string> args(given.begin(), given.end() - (force ? 1 : 0));
  if (args.size() < 2) return io.Usage();
  const std::string verb = args.size() > 2 ? args[2] : "";
  const bool list = args.size() == 2;
  const bool add = verb == "add" && (args.size() == 4 || args.size() == 5);
  const bool remove = verb == "remove" && args.size() == 4;
  const bool quantity = verb == "qty" && args.size() == 5;
  if (!list && !add && !remove && !quantity) return io.Usage();
  int64_t pid = 0, value = 0;
  if (add && !ParseInt32(args[3], "the PID", pid, io)) return 2;
  // Adding may leave the quantity out, while qty must have it. This keeps "not given" apart from a
  // given 0, which value alone could not do as it starts at 0.
  const bool quantityGiven = quantity || (add && args.size() == 5);
  if (quantityGiven && !ParseInt32(args[4], "the quantity", value, io)) return 2;
  if (quantityGiven) {
    // The quantity rule needs no loaded game, so it is applied up front and a breach exits with 2
    // like any other bad argument.
    const Outcome rule = GameInstall::CheckItemQuantity(static_cast<int32_t>(value));
    if (!rule.ok()) {
      io.Note(rule.problem());
      return 2;
    }
  }
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  if (list) return PrintInventory(editor, io);

  if (add) {
    // An omitted quantity is passed on as no value, leaving the choice of count to the editor.
    const auto count = quantityGiven ? std::optional<int32_t>(static_cast<int32_t>(value)) : std::nullopt;
    if (const int status = Report(editor.AddItemOfPrototype(static_cast<int32_t>(pid), count), "", io)) return status;
  } else {
    size_t index = 0;
    if (!ParseEntry(editor, args[3], index, io)) return 2;
    Outcome edited;
    if (remove) {
      edited = editor.RemoveEntry(index);
    } else {
      edited = editor.SetEntryQuantity(index, static_cast<int32_t>(value));
    }
    if (const int status = Report(edited, "", io)) return status;
  }
  // Adding, removing and changing a quantity all meet here, so there is one write for each edit.
  // The listing that follows gives the indexes as they are after it; those from an earlier listing
  // may no longer fit.
  if (const int status = WriteCheckedSave(editor, force, io)) return status;
  return PrintInventory(editor, io);
}

namespace {

// The map list's spelling of `wanted` (any letter case); false with a
// message when the slot's map list does not name it.
bool FindListedMap(const SaveEditor& editor, const std::string& wanted, std::string& listed, const Io& io) {
  // The first match wins, with both sides lowered for the comparison. The caller goes on with the
  // list's spelling and not the one typed.
  for (const std::string& name : editor.MapNames()) {
    if (AsciiLower(name) != AsciiLower(wanted)) continue;
    listed = name;
    return true;
  }
  io.Note("no map " + wanted + " in the map list of " + LoadedSlotTitle(editor));
  return false;
}

void PrintMapVars(SaveEditor& editor, const std::string& name, const MapSave& map, const Io& io) {
  const std::optional<GamFile> names = editor.install().MapVariableList(name);
  // A missing variable list is a note and not a failure: the command still returns 0, even when it
  // has just set and written a variable.
  if (!names) {
    io.Note(name + ": the game has no variable list for this map, so its variables are not listed");
    return;
  }
  for (size_t i = 0; i < map.mapVars.size(); ++i)
    io.out << MapVarLine(editor.install(), *names, i, map.mapVars[i]) << '\n';
}

void PrintMapScripts(const SaveEditor& editor, const SaveEditor::OpenedMap& opened, const Io& io) {
  for (const std::string& note : opened.notes) io.Note(opened.map.path + ": " + note);
  for (const MapScript& script : opened.map.scripts) {
    io.out << MapScriptLine(editor.install(), script) << '\n';
    // A half-open span: first 4 and end 6 print locals 4 and 5, and equal ends print none.
    const MapSave::LocalSpan shown = opened.map.LocalsShown(script);
    for (int32_t j = shown.first; j < shown.end; ++j)
      io.out << "  " << LocalVarLine(editor.install(), j, opened.map.LocalVar(script, j)) << '\n';
  }
}

}  // namespace

int MapsCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 2) return io.Usage();
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  for (const std::string& name : editor.MapNames()) {
    // A listed map may yield no path at all; that counts as missing, the same as a path with no
    // file behind it.
    const std::optional<std::string> path = editor.MapSavePath(name);
    io.out << name << '\t' << (path && FileExists(*path) ? "present" : "missing") << '\n';
  }
  return 0;
}

int MapvarsCommand(const std::vector<std::string>& args, const Io& io) {
  // Three arguments list the map's variables, four with --scripts show its scripts, and five set
  // one variable and then list them.
  const bool scripts = args.size() == 4 && args[3] == "--scripts";
  const bool set = args.size() == 5;
  if (args.size() != 3 && !scripts && !set) return io.Usage();
  int64_t index = 0, value = 0;
  if (set && (!ParseInt32(args[3], "the variable number", index, io) || !ParseInt32(args[4], "the value", value, io)))
    return 2;
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  std::string name;
  if (!FindListedMap(editor, args[2], name, io)) return 2;
  SaveEditor::OpenedMap opened = editor.OpenMapSave(name);
  // A name that cannot be used is the argument's fault and gives 2; the other ways of not opening
  // the map file give 1.
  if (opened.result == SaveEditor::MapOpen::BadName) {
    io.Note(opened.problem);
    return 2;
  }
  if (opened.result != SaveEditor::MapOpen::Opened) return io.Fail(opened.problem);
  if (scripts) {
    PrintMapScripts(editor, opened, io);
    return 0;
  }
  // The map is moved out of opened here, so the script listing, which reads opened.map, has to be
  // finished before this line.
  MapSaveEditor mapEditor(std::move(opened.map));
  if (set) {
    // Named as the argument wrote it.
    if (!mapEditor.HasMapVariable(index)) {
      io.Note("no map variable " + args[3] + " (there are " + std::to_string(mapEditor.map().mapVars.size()) + ")");
      return 2;
    }
    if (const int status = Report(mapEditor.SetMapVariable(index, value), "", io)) return status;
    // The map has its own file and is written through WriteMapSave; SAVE.DAT is not rewritten by
    // this command.
    const Outcome written = editor.WriteMapSave(mapEditor.ForWrite());
    if (const int status = Report(written, "The map save file was not written: ", io)) return status;
  }
  PrintMapVars(editor, name, mapEditor.map(), io);
  return 0;
}

namespace {

// A field's value as the command prints it: a text in the locale's encoding,
// escaped as one field of a line; an int through the integer format; an enum
// or a flag as its number. FieldSetting reads each back to the same value.
std::string FieldValue(const SaveEditor& editor, const SaveField& field) {
  switch (field.kind) {
    // The stored text is Latin-1 and goes to UTF-8, then to the locale's encoding, and is escaped
    // last. ReadFieldSetting undoes the same steps in reverse order, so a change to one needs its
    // counterpart in the other.
    case FieldKind::Text: return EscapedField(Utf8ToLocaleText(Latin1ToUtf8(ReadFieldText(editor.save(), field))));
    case FieldKind::Int32: return editor.install().FormatInt(ReadFieldInt(editor.save(), field));
    case FieldKind::Enum:
    case FieldKind::Flag: break;
  }
  return std::to_string(ReadFieldInt(editor.save(), field));
}

int PrintFields(const SaveEditor& editor, const Io& io) {
  // Fields that this save is too short to hold are left out, since there is no value to read for
  // them.
  for (const SaveField& field : editor.Fields())
    if (FieldPresent(editor.save(), field)) io.out << field.key << '\t' << FieldValue(editor, field) << '\n';
  return 0;
}

// A value for the field as given on the command line: what the listing
// shows of it, or for a number also decimal or 0x hex.
struct FieldSetting {
  // The field's kind decides which member counts: text for FieldKind::Text, number for the rest.
  // The other one keeps its default.
  int64_t number = 0;
  std::string text;  // Latin-1
};

// A number as the listing shows it: an int through the integer format (so
// that under "%x" the "10" it shows is 16), an enum or a flag as its
// decimal number, or else decimal or 0x hex. One beyond the signed 32-bit
// range is given as written, for the field's own range to refuse.
std::optional<int64_t> FieldNumber(const SaveEditor& editor, const SaveField& field, const std::string& value) {
  const std::string_view format =
      field.kind == FieldKind::Int32 ? std::string_view(editor.install().settings().intFormat) : std::string_view("%d");
  const TypedNumber typed = ReadTypedNumber(value, {.format = format, .where = TypedIn::Argument});
  // This is why the result has 64 bits: 3000000000 comes back as itself, and CheckFieldInt in
  // SetField then answers with the field's range instead of "not a number".
  if (typed.kind == TypedNumber::Kind::OutOfRange) return typed.written;
  return typed.number();
}

Outcome ReadFieldSetting(const SaveEditor& editor, const SaveField& field, const std::string& value,
                         FieldSetting& setting) {
  if (field.kind != FieldKind::Text) {
    const std::optional<int64_t> number = FieldNumber(editor, field, value);
    if (!number) return Outcome::BadArgument("the value is not a number: \"" + value + "\"");
    setting.number = *number;
    return {};
  }
  // Escapes are undone before the encoding is converted, and a failure in either step names the
  // field. The last step, FieldTextFromUtf8, can still refuse the text for this field.
  const std::optional<std::string> unescaped = UnescapedField(value);
  if (!unescaped)
    return Outcome::BadArgument(field.key + ": a \\ in a text starts \\\\ (for \\ itself), \\t, \\n or \\r: " + value);
  const std::optional<std::string> utf8 = LocaleTextToUtf8(*unescaped);
  if (!utf8)
    return Outcome::BadArgument(field.key + ": the text is not written in the locale's encoding (" + LocaleEncoding() +
                                ")");
  return FieldTextFromUtf8(field, *utf8, setting.text);
}

// Whether the field already holds the value: setting it would change no byte.
bool Holds(const SaveEditor& editor, const SaveField& field, const FieldSetting& setting) {
  if (field.kind == FieldKind::Text) return ReadFieldText(editor.save(), field) == setting.text;
  return ReadFieldInt(editor.save(), field) == setting.number;
}

// Sets the field to `value` unless it holds that value already (`changed`
// says which).
Outcome SetField(SaveEditor& editor, const SaveField& field, const std::string& value, bool& changed) {
  FieldSetting setting;
  if (Outcome read = ReadFieldSetting(editor, field, value, setting); !read.ok()) return read;
  if (field.kind != FieldKind::Text) {
    // The range is checked before the comparison with the stored value, so a number the field does
    // not allow is refused whatever the save holds.
    if (Outcome fits = CheckFieldInt(field, setting.number); !fits.ok()) return fits;
  }
  // A field the save is too short for counts as changed. It is then not read for the comparison,
  // and the setter gets to answer for it instead of the command reporting that the value was
  // already there.
  changed = !FieldPresent(editor.save(), field) || !Holds(editor, field, setting);
  if (!changed) return {};
  if (field.kind == FieldKind::Text) return editor.SetFieldText(field.key, setting.text);
  return editor.SetFieldInt(field.key, setting.number);
}

// Sets the derived statistics as the game's character screen does and saves;
// prints what changed.
int RecomputeDerived(SaveEditor& editor, const Io& io) {
  const std::vector<SaveEditor::StatWrite> writes = editor.RecomputeDerived();
  // The editor has already applied the new values and returns one entry for each statistic it
  // changed. An empty list means that the file need not be written, which is a success.
  if (writes.empty()) {
    io.Note(editor.savePath() + " already holds the derived statistics the game sets: it was not written");
    return 0;
  }
  // Saved before anything is printed, so the before and after values appear just for changes that
  // reached the file.
  if (const int status = Report(WriteSave(editor), "The saved game was not written: ", io)) return status;
  const GameInstall& install = editor.install();
  for (const SaveEditor::StatWrite& write : writes)
    io.out << write.key << '\t' << install.FormatInt(write.before) << '\t' << install.FormatInt(write.after) << '\n';
  return 0;
}

}  // namespace

int FieldCommand(const std::vector<std::string>& given, const Io& io) {
  const bool force = given.size() == 5 && given[4] == "--force";
  const std::vector<std::string> args(given.begin(), given.end() - (force ? 1 : 0));
  if (args.size() < 2 || args.size() > 4) return io.Usage();
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  if (args.size() == 2) return PrintFields(editor, io);
  // Recognised before the catalog lookup, which would otherwise take the option for a field key.
  if (args.size() == 3 && args[2] == "--recompute-derived") return RecomputeDerived(editor, io);
  const std::optional<SaveField> field = editor.Field(args[2]);
  if (!field) {
    io.Note("no field " + args[2] + " (tarnel-cli field GAMEDIR SLOT lists them)");
    return 2;
  }
  if (args.size() == 4) {
    bool changed = false;
    if (const int status = Report(SetField(editor, *field, args[3], changed), "", io)) return status;
    // Setting a value the field already holds leaves the file alone, yet the command succeeds and
    // still prints the value below.
    if (!changed) {
      io.Note(editor.savePath() + " already holds this value: it was not written");
    } else if (const int status = WriteCheckedSave(editor, force, io)) {
      return status;
    }
  } else if (!FieldPresent(editor.save(), *field)) {
    return io.Fail(editor.savePath() + ": this saved game does not hold " + field->key + ": its section is too short");
  }
  // Read back from the save and not echoed from the argument, so both reading and setting end with
  // the form the listing uses: an int given in hex comes out in the integer format.
  io.out << FieldValue(editor, *field) << '\n';
  return 0;
}

}  // namespace tarnel::cli
