// tarnel-cli diff: the differences of a slot from another slot, from a copy
// of it in the backup store or from any SAVE.DAT (savecompare.h).
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "cliio.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "savegame/maplist.h"
#include "savegame/mapsave.h"
#include "savegame/sections.h"
#include "savegame/slots.h"
#include "session/lines.h"
#include "session/savecompare.h"
#include "session/saveeditor.h"

namespace tarnel::cli {

namespace {

constexpr std::string_view kBackupPrefix = "backup:";

// What a save's load noticed, on stderr.
// The other save: its SAVE.DAT and the folder that holds its map save files
// (none for a backup copy). Exit status 2 with a message when the argument
// names nothing.
struct OtherSave {
  std::string path;
  std::string folder;
};

int FindBackup(const SaveEditor& editor, const std::string& arg, OtherSave& other, const Io& io) {
  int64_t number = 0;
  if (!ParseInt32(arg.substr(kBackupPrefix.size()), "the backup number", number, io)) return 2;
  const std::vector<BackupEntry> entries = editor.LoadedSlotBackups();
  if (number < 1 || static_cast<uint64_t>(number) > entries.size()) {
    io.Note("no backup " + std::to_string(number) + " of " + LoadedSlotTitle(editor) + " (there are " +
            std::to_string(entries.size()) + ")");
    return 2;
  }
  const BackupEntry& entry = entries[static_cast<size_t>(number - 1)];
  if (!BackupStore::IsCopy(entry)) return io.Fail(entry.path + ": the backup is not a regular file");
  other.path = entry.path;
  return 0;
}

int FindOther(const SaveEditor& editor, const std::string& arg, OtherSave& other, const Io& io) {
  if (arg.starts_with(kBackupPrefix)) return FindBackup(editor, arg, other, io);
  if (const std::optional<std::string> slot = editor.install().FindSlotFolder(arg)) {
    other.path = NativePath(SaveDatPath(editor.install().gameDir(), *slot))
                     .value_or(SaveDatPath(editor.install().gameDir(), *slot));
    other.folder = std::filesystem::path(other.path).parent_path().string();
    return 0;
  }
  // A path is taken as written: no case variant of it stands in.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arg, ec)) {
    io.Note("no slot or SAVE.DAT file " + arg + " (slots are folders of " +
            ShownPath(SaveGameFolder(editor.install().gameDir())) + ")");
    return 2;
  }
  other.path = arg;
  other.folder = std::filesystem::path(arg).parent_path().string();
  if (other.folder.empty()) other.folder = ".";
  return 0;
}

// A map save file of the other save's folder; nullopt when it has none.
std::optional<std::string> OtherMapFile(const OtherSave& other, const std::string& name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  std::optional<std::string> path = ExistingPathBelow(other.folder, name);
  if (!path || !FileExists(*path)) return std::nullopt;
  return path;
}

// The map variables of the map save files both slots hold, in the loaded
// slot's list order; false when one of them cannot be read.
bool CompareMaps(SaveEditor& editor, const OtherSave& other, const std::vector<std::string>& otherNames,
                 std::vector<SaveDifference>& out, const Io& io) {
  bool read = true;
  for (const std::string& name : editor.MapNames()) {
    const bool listedThere = std::any_of(otherNames.begin(), otherNames.end(),
                                         [&](const std::string& n) { return AsciiLower(n) == AsciiLower(name); });
    const std::optional<std::string> there = OtherMapFile(other, name);
    if (!listedThere || !there || IsAutomapName(name)) continue;
    const SaveEditor::OpenedMap here = editor.OpenMapSave(name);
    if (here.result == SaveEditor::MapOpen::Missing) continue;
    MapSave map;
    const Outcome loaded =
        here.result == SaveEditor::MapOpen::Opened ? map.Load(*there) : Outcome::Failed(here.problem);
    if (!loaded.ok()) {
      io.Note(name + " was not compared: " + loaded.problem());
      read = false;
      continue;
    }
    const std::optional<GamFile> names = editor.install().MapVariableList(name);
    const auto variableName = [&names](size_t n) {
      return names && n < names->VariableCount() ? names->Variable(static_cast<uint32_t>(n)).name : std::string();
    };
    for (SaveDifference& d :
         CompareMapVariables(name, here.map.mapVars, map.mapVars, variableName, CompareTextsOf(editor.install())))
      out.push_back(std::move(d));
  }
  return read;
}

}  // namespace

int DiffCommand(const std::vector<std::string>& args, const Io& io) {
  const bool maps = args.size() == 4 && args[3] == "--maps";
  if (args.size() != 3 && !maps) return io.Usage();
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, args[0], io)) return 1;
  const std::optional<std::string> slot = install.FindSlotFolder(args[1]);
  if (!slot) {
    io.Note("no slot " + args[1] + " in " + ShownPath(SaveGameFolder(install.gameDir())));
    return 2;
  }
  if (maps && args[2].starts_with(kBackupPrefix)) {
    io.Note("--maps compares the map save files of two slot folders; a backup holds SAVE.DAT alone");
    return 2;
  }
  if (const Outcome opened = editor.OpenSlot(*slot); !opened.ok())
    return io.Fail("This saved game cannot be opened: " + opened.problem());
  NoteLoad(editor.savePath(), editor.save(), io);
  OtherSave other;
  if (const int status = FindOther(editor, args[2], other, io)) return status;
  SaveDatFile otherSave;
  if (const Outcome read = ReadSaveToCompare(install, other.path, otherSave); !read.ok())
    return io.Fail("This saved game cannot be opened: " + read.problem());
  NoteLoad(other.path, otherSave, io);

  std::vector<SaveDifference> differences = CompareWithLoaded(editor, otherSave);
  const bool mapsRead =
      !maps || CompareMaps(editor, other, MapListNames(*otherSave.Section(save::kMapListSection)), differences, io);
  for (const SaveDifference& difference : differences) io.out << DifferenceLine(difference) << '\n';
  return differences.empty() && mapsRead ? 0 : 1;
}

}  // namespace tarnel::cli
