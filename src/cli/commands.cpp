/*
 * Turns a command line into an exit status: the first word picks a handler from a table in RunCli,
 * and the handler gets the remaining words and an Io with the streams and the program's folder.
 * The archive, install-listing and search commands are worked out here, the rest are declared in
 * cliio.h. Results go to out and messages to err; 0 means done, 2 bad usage or a bad argument, 1
 * another failure. Extraction opens the archive, reads an entry whole into memory and only then
 * passes the bytes to WriteUserFile, which checks the path before it writes.
 */
#include "commands.h"

#include "cliio.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "resources/datarchive.h"
#include "resources/discovery.h"
#include "resources/filefinder.h"
#include "session/version.h"

namespace tarnel::cli {

// Judges the text of the path alone, without asking the disk; what already stands at that path is
// left to CheckOutputPath.
Outcome CheckOutputName(const std::string& path) {
  if (path.empty()) return Outcome::BadArgument("no output file given (-o names the file to write)");
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  // "out/a.bin" gives "a.bin", "out/" gives an empty name and "out/.." gives "..", and the last
  // two are refused below.
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name.empty() || name == "." || name == "..")
    return Outcome::BadArgument("cannot write " + path + ": it names a folder, not a file");
  return {};
}

std::string ShownPath(const std::string& gamePath) { return NativePath(gamePath).value_or(gamePath); }

// The steps run from cheap to final: the name as text, then what the path leads to, then the
// write. A path refused by either check never reaches the write. Both single-entry and --all
// extraction end here, so a rule added here holds for both.
int WriteUserFile(const std::string& path, const std::vector<uint8_t>& bytes, const Io& io) {
  if (Outcome named = CheckOutputName(path); !named.ok()) return Report(named, "", io);
  // The status is fixed at 2 here instead of going through ExitStatus, so a target that may not be
  // replaced counts as a bad argument whatever kind of problem the Outcome carries.
  if (Outcome allowed = CheckOutputPath(path); !allowed.ok()) {
    io.Note(allowed.problem());
    return 2;
  }
  if (Outcome written = WriteNativeFileAtomically(path, bytes); !written.ok())
    return io.Fail("cannot write " + path + ": " + written.problem());
  return 0;
}

// One string serves two cases: Io::Usage sends it to err with status 2, and --help sends it to out
// with status 0. A new command needs its lines here as well as its entry in the table of RunCli.
// Backslashes and quotes are escaped for C++, so "\\t" in the source reads as \t on the screen.
const char* const kUsage =
    "Usage: tarnel-cli COMMAND ...\n"
    "\n"
    "  dat list ARCHIVE                  list the entries of a DAT archive: name, tab, size\n"
    "  dat extract ARCHIVE NAME -o FILE  write one entry (NAME in any letter case) to FILE\n"
    "  dat extract ARCHIVE --all -o DIR  write every entry under DIR\n"
    "  installs                          the game folders found on this computer, one a line,\n"
    "                                    the one the editor takes when none is set first\n"
    "  find GAMEDIR RELPATH              which location of the game's search path holds\n"
    "                                    RELPATH: its path, tab, size\n"
    "  msg GAMEDIR RELPATH [NUMBER]      the records of a message file (number, tab, text), or\n"
    "                                    one number's text; RELPATH below Text\\english\\\n"
    "  art GAMEDIR FID -o FILE.bmp       the picture of an art id (decimal or 0x hex)\n"
    "  slots GAMEDIR                     the save slots: folder, tab, save name\n"
    "  save info GAMEDIR SLOT            names, time, map and the 28 sections of a slot\n"
    "  save check GAMEDIR SLOT           \"ok\" when the slot passes the layout checks and writes\n"
    "                                    back byte for byte; exit status 1 otherwise\n"
    "  gvar GAMEDIR SLOT [N [VALUE]]     global variables of a slot; with VALUE, set and save\n"
    "  field GAMEDIR SLOT [KEY [VALUE [--force]]]\n"
    "                                    the slot's fields by key (README lists the keys): every\n"
    "                                    field the save holds, key, tab, value; with KEY its\n"
    "                                    value; with VALUE, set it and save (exit status 2 for\n"
    "                                    an unknown key or a value out of the field's range)\n"
    "  field GAMEDIR SLOT --recompute-derived\n"
    "                                    set the derived statistics to what the game's character\n"
    "                                    screen sets them to when it opens, and save; prints each\n"
    "                                    changed: key, tab, value before, tab, value after\n"
    "  sheet GAMEDIR SLOT [--json]       the character as the game shows it (README shows the\n"
    "                                    lines): key, tab, value; a tagged skill's line ends\n"
    "                                    with tab, \"tagged\"; --json gives one object\n"
    "  check GAMEDIR SLOT                the game check: what breaks the game and what the game\n"
    "                                    changes, \"breaks\" or \"changes\", tab, key, tab, what\n"
    "                                    happens; exit status 1 when something breaks the game\n"
    "  backup list GAMEDIR SLOT          the slot's copies in the backup store, newest made\n"
    "                                    first: number, tab, UTC time, tab, size, tab, path\n"
    "                                    (tab, newline and \\ in a field written \\t, \\n, \\\\)\n"
    "  backup restore GAMEDIR SLOT N [--force]\n"
    "                                    put copy N back over the slot's SAVE.DAT; refused\n"
    "                                    (exit status 1) when the copy does not read as a save,\n"
    "                                    and without --force when it breaks a layout rule\n"
    "  inventory GAMEDIR SLOT            the player's inventory: index, tab, offset in the player\n"
    "                                    section, tab, PID, tab, quantity, tab, the entry's text\n"
    "                                    indented two spaces per level\n"
    "  inventory GAMEDIR SLOT add PID [QUANTITY]\n"
    "                                    a new top-level entry from the template of PID's type;\n"
    "                                    PID names an item prototype of the game (0x00......)\n"
    "  inventory GAMEDIR SLOT remove INDEX   an entry with everything inside it\n"
    "  inventory GAMEDIR SLOT qty INDEX N    an entry's quantity (quantities are at least 1)\n"
    "                                    (add, remove and qty take --force, as field does)\n"
    "  export GAMEDIR SLOT [--only PARTS] -o FILE.json\n"
    "                                    write parts of the slot as JSON (README shows the shape):\n"
    "                                    PARTS is a comma-separated list of header, stats,\n"
    "                                    skills, perks, traits, globals, inventory (default all);\n"
    "                                    prints each part, tab, how many values it holds\n"
    "  import GAMEDIR SLOT FILE.json [--only PARTS]\n"
    "                                    apply the parts the file holds and save; keys the file\n"
    "                                    lacks stay, its inventory replaces the slot's; nothing\n"
    "                                    changes when any value is refused (exit status 2 for\n"
    "                                    an unknown key or a value out of its field's range);\n"
    "                                    --force as field takes it\n"
    "  section GAMEDIR SLOT N -o FILE    write section N (0 to 27, numbered as save info lists\n"
    "                                    them) to FILE; prints its label, offset and size\n"
    "  section GAMEDIR SLOT N --put FILE [--force]\n"
    "                                    replace section N with FILE's bytes and save; refused\n"
    "                                    (exit status 1) when the save would break a layout rule\n"
    "  A command that writes a save refuses (exit status 1) an edit that breaks the game\n"
    "  (tarnel-cli check lists how) unless --force is given; what the game changes by\n"
    "  itself is a warning on stderr and the save is written.\n"
    "  critter GAMEDIR                   the critter prototypes: index, tab, file name, tab, name\n"
    "  critter GAMEDIR INDEX             one critter's values, one \"name=value\" a line: statistics,\n"
    "                                    \"bonus \" and the statistics, skills, then flags\n"
    "  critter GAMEDIR INDEX set NAME VALUE\n"
    "                                    set one of them and save the prototype into the game's\n"
    "                                    critter folder, as the editor's \"Save file\" does\n"
    "  maps GAMEDIR SLOT                 the map list of a slot: name, tab, \"present\" or\n"
    "                                    \"missing\" for its file in the slot folder\n"
    "  mapvars GAMEDIR SLOT MAP          the map variables of a map save file: \"i:NAME=VALUE\"\n"
    "  mapvars GAMEDIR SLOT MAP N VALUE  set map variable N and write the file back\n"
    "  mapvars GAMEDIR SLOT MAP --scripts    its scripts, \"name[type]\", each followed by\n"
    "                                    its \"LVAR_j=VALUE\" lines indented two spaces\n"
    "  diff GAMEDIR SLOT_A SLOT_B [--maps]\n"
    "                                    the differences of SLOT_B (a slot, backup:N for copy N\n"
    "                                    of SLOT_A in the backup store, or the path of any\n"
    "                                    SAVE.DAT) from SLOT_A, one a line: key, tab, value in A,\n"
    "                                    tab, value in B (README lists the lines); exit status\n"
    "                                    0 when equal, 1 when they differ; --maps also compares\n"
    "                                    the map variables of the map save files both slots hold\n"
    "  --help                            this text\n"
    "  --version                         the version\n";

namespace {

// An archive whose directory was read whole; damage is reported, not hidden.
bool OpenArchive(const std::string& path, FilesLocation& archive, const Io& io) {
  // The user's path as written: no case variant of it stands in.
  std::error_code ec;
  // The error_code form of exists does not throw, so a path that cannot be examined is reported
  // like one that is missing.
  if (!std::filesystem::exists(path, ec) || !FileSize(path)) {
    io.Fail("cannot read archive: " + path);
    return false;
  }
  // The path has to be set first, because the location is all that ReadArchiveDirectory is given.
  // The entries it fills in are what the list and extract commands go through.
  archive.path = path;
  if (Outcome read = ReadArchiveDirectory(archive); !read.ok()) {
    io.Fail("damaged archive: " + path + ": " + read.problem());
    return false;
  }
  return true;
}

// The entry's bytes; false (with a message) when the archive cannot supply
// them all.
bool ExtractWhole(const FilesLocation& archive, const FileRec& entry, std::vector<uint8_t>& bytes, const Io& io) {
  // The buffer is sized from the directory's entry before the read, since ExtractEntry gets no
  // separate length. assign also clears what an earlier entry left, as DatExtractAll passes the
  // same vector for each entry.
  bytes.assign(entry.size, 0);
  const std::optional<size_t> delivered = ExtractEntry(archive.path, entry.entryOffset, bytes);
  // A short read is a failure, not a smaller file: with size 1000 and 600 bytes delivered, the
  // message says "600 of 1000" and the caller writes nothing. An entry of size 0 passes with 0
  // bytes delivered and becomes an empty file.
  if (!delivered || *delivered < entry.size) {
    io.Fail("damaged entry " + entry.name + ": " + std::to_string(delivered.value_or(0)) + " of " +
            std::to_string(entry.size) + " bytes could be read");
    return false;
  }
  return true;
}

// Prints the directory in its own order with repeated names kept, so the list can be longer than
// the set of files that extracting with --all writes.
int DatList(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 1) return io.Usage();
  FilesLocation archive;
  if (!OpenArchive(args[0], archive, io)) return 1;
  for (const FileRec& entry : archive.entries) io.out << entry.name << '\t' << entry.size << '\n';
  return 0;
}

int DatExtractOne(const FilesLocation& archive, const std::string& name, const std::string& outFile, const Io& io) {
  // The name is lowered before the lookup so that NAME can be typed in any letter case; the
  // messages keep it as the user typed it.
  const std::optional<size_t> index = FindEntry(archive.entries, AsciiLower(name));
  if (!index) return io.Fail("no entry " + name + " in " + archive.path);
  std::vector<uint8_t> bytes;
  // The entry is complete in memory before the output path is touched, so a damaged entry leaves
  // an existing output file as it was.
  if (!ExtractWhole(archive, archive.entries[*index], bytes, io)) return 1;
  return WriteUserFile(outFile, bytes, io);
}

// Where an entry lands below `dir`; empty when its name would leave it.
std::filesystem::path EntryTarget(const std::filesystem::path& dir, const std::string& name) {
  // The name comes from the archive, not from the user, so it is tested as a whole before any part
  // is joined to dir. The loop below then refuses the shapes that would make the target unclear.
  if (!IsSafeRelativePath(name)) return {};
  std::filesystem::path target = dir;
  size_t start = 0;
  // The bound is <= so that a trailing separator is noticed: for "art\" the second round starts at
  // 4, the size of the name, finds an empty part and refuses it. For "art\a.frm" the rounds take
  // "art" and "a.frm", then start becomes 10, past the size of 9, and the loop ends.
  while (start <= name.size()) {
    // Both separators split the name, and joining with /= puts in the platform's own, so an entry
    // named with backslashes lands in real subfolders.
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    // An empty part comes from a doubled, leading or trailing separator. The empty path returned
    // here is the caller's sign to refuse the entry.
    if (part.empty() || part == ".") return {};
    target /= part;
    start = end + 1;
  }
  return target;
}

// Goes on after a bad entry, so one damaged or refused entry does not cost the user the others.
// Each failure prints its own message.
int DatExtractAll(const FilesLocation& archive, const std::string& outDir, const Io& io) {
  int status = 0;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < archive.entries.size(); ++i) {
    const FileRec& entry = archive.entries[i];
    // Of several entries with one name, the one a lookup answers is written.
    if (FindEntry(archive.entries, entry.name) != i) continue;
    std::filesystem::path target = EntryTarget(outDir, entry.name);
    if (target.empty()) {
      status = io.Fail("refused entry " + entry.name + ": it would land outside " + outDir);
      continue;
    }
    std::error_code ec;
    // A failure is not reported here: ec keeps it from throwing, and the write into the folder
    // that is not there then fails with its own message.
    std::filesystem::create_directories(target.parent_path(), ec);
    // ExtractWhole has already printed its message when it fails, so only the status 1 is supplied
    // here and no file is written.
    const int written = ExtractWhole(archive, entry, bytes, io) ? WriteUserFile(target.string(), bytes, io) : 1;
    // max keeps an earlier failure when a later entry succeeds: after a 1, a 0 leaves the status
    // at 1.
    status = std::max(status, written);
  }
  return status;
}

// The places are fixed: archive, name or --all, -o, target. In the second place --all is always
// the option, so an entry of that very name cannot be asked for singly.
int DatExtract(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 4 || args[2] != "-o") return io.Usage();
  // An empty folder joined with an entry's path gives a path relative to the current folder, so
  // the entries would be spread there. The single-entry form needs no such test, because
  // CheckOutputName refuses an empty file name.
  if (args[1] == "--all" && args[3].empty()) {
    io.Note("no folder given (-o names the folder to write the entries into)");
    return 2;
  }
  FilesLocation archive;
  if (!OpenArchive(args[0], archive, io)) return 1;
  if (args[1] == "--all") return DatExtractAll(archive, args[3], io);
  return DatExtractOne(archive, args[1], args[3], io);
}

int Dat(const std::vector<std::string>& args, const Io& io) {
  // This has to come before the next line, where begin() + 1 would step past the end of an empty
  // list.
  if (args.empty()) return io.Usage();
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "list") return DatList(rest, io);
  if (args[0] == "extract") return DatExtract(rest, io);
  return io.Usage();
}

// The folders are printed in the order the search gives them, which the usage text relies on when
// it says that the editor's choice comes first. Finding none is status 1, not an empty list with
// 0.
int Installs(const std::vector<std::string>& args, const Io& io) {
  if (!args.empty()) return io.Usage();
  const std::vector<std::string> found = FindInstallations(InstallationSearch::FromEnvironment());
  if (found.empty()) return io.Fail("no game folder found (Wine prefixes, Steam libraries, GOG folders)");
  for (const std::string& folder : found) io.out << folder << '\n';
  return 0;
}

int Find(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 2) return io.Usage();
  const std::string& gameDir = args[0];
  // The configuration file is the test for a game folder. Without it the command stops here, so a
  // mistyped folder is not reported as a missing RELPATH.
  if (!FileExists(CfgPathFor(gameDir))) return io.Fail("Can't find: " + ShownPath(CfgPathFor(gameDir)));
  // The command sets up the lookup itself instead of calling LoadGame: drives for this folder,
  // then the search path, then the search. It therefore needs no GameInstall and reads no
  // settings.
  MapDrivesForGameFolder(gameDir);
  FileFinder finder;
  BuildSearchPath(finder, gameDir);
  const std::optional<FoundFile> found = finder.FindFile(args[1]);
  // A file that is in no location of the search path gives status 1, which lets a script tell it
  // from the 2 of wrong usage.
  if (!found) return io.Fail("not found: " + args[1]);
  // The location as the file system names it, not in the game's notation.
  const std::string location = NativePath(found->location).value_or(found->location);
  io.out << location << '\t' << found->size << '\n';
  return 0;
}

}  // namespace

// The streams are passed in and held by reference in Io, so they must outlive the call. The
// handlers get them through Io, which lets a caller collect the output instead of printing it.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  Io io{out, err, exeDir.empty() ? ProgramFolder() : exeDir};
  if (args.empty()) return io.Usage();
  // Help and version are answered before the table is searched and go to out with status 0,
  // whereas a missing or unknown command prints the usage text to err with status 2.
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    out << kUsage;
    return 0;
  }
  if (args[0] == "--version") {
    out << "tarnel-cli " << kVersion << '\n';
    return 0;
  }
  using Command = std::function<int(const std::vector<std::string>&, const Io&)>;
  // Built on the first call and kept for later ones. It holds only functions, and the Io is handed
  // over with each call, so nothing of one run stays in it. The names are matched exactly, letter
  // case included.
  static const std::map<std::string, Command> commands = {{"dat", Dat},
                                                          {"installs", Installs},
                                                          {"find", Find},
                                                          {"msg", MsgCommand},
                                                          {"art", ArtCommand},
                                                          {"slots", SlotsCommand},
                                                          {"export", ExportCommand},
                                                          {"import", ImportCommand},
                                                          {"save", SaveCommand},
                                                          {"gvar", GvarCommand},
                                                          {"backup", BackupCommand},
                                                          {"inventory", InventoryCommand},
                                                          {"section", SectionCommand},
                                                          {"critter", CritterCommand},
                                                          {"maps", MapsCommand},
                                                          {"mapvars", MapvarsCommand},
                                                          {"field", FieldCommand},
                                                          {"diff", DiffCommand},
                                                          {"sheet", SheetCommand},
                                                          {"check", CheckCommand}};
  auto it = commands.find(args[0]);
  if (it == commands.end()) return io.Usage();
  // Last stop for exceptions derived from std::exception, such as a failed allocation: they become
  // a message and status 1 instead of ending the program. Handlers report the failures they expect
  // through their own return values.
  try {
    return it->second(std::vector<std::string>(args.begin() + 1, args.end()), io);
  } catch (const std::exception& e) {
    return io.Fail(e.what());
  }
}

}  // namespace tarnel::cli
