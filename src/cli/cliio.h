#pragma once
// What every command of tarnel-cli shares: its output streams and the folder
// standing for the program's own (settings file beside it).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/outcome.h"

namespace tarnel {
class GameInstall;
class SaveDatFile;
class SaveEditor;
}  // namespace tarnel

namespace tarnel::cli {

extern const char* const kUsage;

struct Io {
  std::ostream& out;
  std::ostream& err;
  std::string exeDir;

  int Fail(const std::string& message) const {
    err << "tarnel-cli: " << message << "\n";
    return 1;
  }
  void Note(const std::string& message) const { err << "tarnel-cli: " << message << "\n"; }
  int Usage() const {
    err << kUsage;
    return 2;
  }
};

// A path of the game's notation ("\\" separating) as the file system names
// it, for messages; as written when it names nothing.
std::string ShownPath(const std::string& gamePath);

// The folder of the running program.
std::string ProgramFolder();

// The game at `gameDir` loaded as the editor loads it, with the settings
// of the folder standing for the program's; false with a message.
bool LoadGame(GameInstall& install, const std::string& gameDir, const Io& io);
// The slot folder named `slot` (any letter case) opened as the editor opens
// it; what the load noticed goes to stderr (NoteLoad). False with a message when it
// cannot be opened.
bool LoadSlot(SaveEditor& editor, const std::string& slot, const Io& io);
// What reading the saved game at `path` noticed (LoadNotes) and the layout
// rules it breaks, a line each on stderr.
void NoteLoad(const std::string& path, const SaveDatFile& save, const Io& io);
// Whether `path` can name a file to write; a bad argument when it is empty
// or ends in "/", "." or "..".
Outcome CheckOutputName(const std::string& path);
// Writes `bytes` through the safe write to a native path the user gave,
// taken exactly as written (links followed to their file): 0 when written;
// 2 with a message when the path names no file (CheckOutputName) or
// something never replaced (a folder,
// device, FIFO or socket, or a link that leads nowhere); 1 with a message
// when the write failed.
int WriteUserFile(const std::string& path, const std::vector<uint8_t>& bytes, const Io& io);
// A signed 32-bit number as ReadTypedNumber reads a command's argument
// (decimal or 0x hex, nothing around it); false with a message.
bool ParseInt32(const std::string& text, const char* what, int64_t& value, const Io& io);
// The exit status of an edit's or a write's result: 0 done, 2 a bad
// argument, 1 any other problem.
int ExitStatus(const Outcome& result);
// ExitStatus, with the problem after `lead` on stderr when there is one.
int Report(const Outcome& result, const std::string& lead, const Io& io);

// Writes the loaded save's edits (WriteLoadedSave) after the game check:
// the problems they bring in that break the game refuse the write (1, each on
// stderr) unless `force`; those the game only changes are warnings on stderr.
int WriteCheckedSave(SaveEditor& editor, bool force, const Io& io);

int MsgCommand(const std::vector<std::string>& args, const Io& io);
int ArtCommand(const std::vector<std::string>& args, const Io& io);
int SlotsCommand(const std::vector<std::string>& args, const Io& io);
int SaveCommand(const std::vector<std::string>& args, const Io& io);
int GvarCommand(const std::vector<std::string>& args, const Io& io);
int BackupCommand(const std::vector<std::string>& args, const Io& io);
int InventoryCommand(const std::vector<std::string>& args, const Io& io);
int ExportCommand(const std::vector<std::string>& args, const Io& io);
int ImportCommand(const std::vector<std::string>& args, const Io& io);
int SectionCommand(const std::vector<std::string>& args, const Io& io);
int CritterCommand(const std::vector<std::string>& args, const Io& io);
int MapsCommand(const std::vector<std::string>& args, const Io& io);
int MapvarsCommand(const std::vector<std::string>& args, const Io& io);
int FieldCommand(const std::vector<std::string>& args, const Io& io);
int DiffCommand(const std::vector<std::string>& args, const Io& io);
int SheetCommand(const std::vector<std::string>& args, const Io& io);
int CheckCommand(const std::vector<std::string>& args, const Io& io);

}  // namespace tarnel::cli
