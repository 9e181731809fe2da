// tarnel-cli export and import: parts of a slot written to a JSON file and
// applied from one (savetransfer.h).
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cliio.h"
#include "session/saveeditor.h"
#include "session/savetransfer.h"

namespace tarnel::cli {

namespace {

// The arguments without their options: `--only LIST`, for an export
// `-o FILE` and for an import `--force`, anywhere after the command. False
// for an option without its value, one given twice or one the command does
// not take.
struct TransferArgs {
  // What SplitArgs leaves here in order: a game, a slot and, for an import, the transfer file. The
  // commands check the count themselves.
  std::vector<std::string> positional;
  std::optional<std::string> only;
  std::optional<std::string> output;
  bool force = false;  // an import's --force
};

// Fills `split` as it goes, so after a false return it holds only what came before the refused
// argument and must not be used.
bool SplitArgs(const std::vector<std::string>& args, bool takesOutput, TransferArgs& split) {
  for (size_t i = 0; i < args.size(); ++i) {
    // A second --force, or one given to an export, fails this test, matches no option below and is
    // then refused for its leading dash.
    if (args[i] == "--force" && !takesOutput && !split.force) {
      split.force = true;
      continue;
    }
    std::optional<std::string>* option = args[i] == "--only"              ? &split.only
                                         : args[i] == "-o" && takesOutput ? &split.output
                                                                          : nullptr;
    if (!option) {
      // A lone "-" is kept as a positional. Longer words with a dash are refused here, which
      // covers -o in an import.
      if (args[i].starts_with("-") && args[i].size() > 1) return false;
      split.positional.push_back(args[i]);
      continue;
    }
    // A filled optional means the option came before. The word after an option is taken as its
    // value even when it starts with a dash.
    if (*option || i + 1 == args.size()) return false;
    *option = args[++i];
  }
  return true;
}

// Every part without --only.
bool ChosenParts(const TransferArgs& split, SaveParts& parts, const Io& io) {
  parts = SaveParts::All();
  return !split.only || Report(ParseSaveParts(*split.only, parts), "--only: ", io) == 0;
}

// One line for each part: its name, a tab and its count.
void PrintCounts(const std::vector<PartCount>& counts, const Io& io) {
  for (const PartCount& count : counts) io.out << SavePartName(count.part) << '\t' << count.count << '\n';
}

}  // namespace

// The name, the parts and the arguments are checked before the game is loaded, so a mistake in
// them ends the command early. A bad --only list gives status 2, a game or slot that does not load
// gives 1.
int ExportCommand(const std::vector<std::string>& args, const Io& io) {
  TransferArgs split;
  if (!SplitArgs(args, true, split) || split.positional.size() != 2 || !split.output) return io.Usage();
  if (Outcome named = CheckOutputName(*split.output); !named.ok()) return Report(named, "", io);
  SaveParts parts;
  if (!ChosenParts(split, parts, io)) return 2;
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, split.positional[0], io) || !LoadSlot(editor, split.positional[1], io)) return 1;
  std::string json;
  std::vector<PartCount> counts;
  // The whole JSON text is built in memory first, so a failed export leaves the output file
  // unwritten. Counts are printed only once the file is written.
  if (const int status = Report(ExportSave(editor, parts, json, &counts), "Nothing was exported: ", io)) return status;
  if (const int status = WriteUserFile(*split.output, std::vector<uint8_t>(json.begin(), json.end()), io))
    return status;
  PrintCounts(counts, io);
  return 0;
}

// The transfer file is read before the game and slot are loaded, and the save is written only
// after the whole import has succeeded in the editor.
int ImportCommand(const std::vector<std::string>& args, const Io& io) {
  TransferArgs split;
  if (!SplitArgs(args, false, split) || split.positional.size() != 3) return io.Usage();
  SaveParts parts;
  if (!ChosenParts(split, parts, io)) return 2;
  const std::string& file = split.positional[2];
  std::string json;
  if (const int status = Report(ReadTransferFile(file, json), "", io)) return status;
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  if (!LoadGame(install, split.positional[0], io) || !LoadSlot(editor, split.positional[1], io)) return 1;
  const std::string title = "Imported " + std::filesystem::path(file).filename().string();
  std::vector<PartCount> counts;
  if (const int status =
          Report(ImportSave(editor, json, parts, title, &counts), "Nothing was imported from " + file + ": ", io))
    return status;
  // Only parts asked for by name are missed aloud. Without --only every part is chosen, and one
  // that the file lacks passes without a note.
  if (split.only)
    for (const SavePart part : AllSaveParts())
      if (parts.Has(part) &&
          std::none_of(counts.begin(), counts.end(), [&](const PartCount& c) { return c.part == part; }))
        io.Note(file + " holds no " + std::string(SavePartName(part)));
  // An import whose values match the slot leaves no unsaved edits. The save is then not written,
  // yet the counts are still printed and the status is 0.
  if (editor.HasUnsavedEdits()) {
    if (const int status = WriteCheckedSave(editor, split.force, io)) return status;
  } else {
    io.Note(editor.savePath() + " already holds these values: it was not written");
  }
  PrintCounts(counts, io);
  return 0;
}

}  // namespace tarnel::cli
