// tarnel-cli check, and the game check before a command writes a save.
#include <ostream>

#include "cliio.h"
#include "session/lines.h"
#include "session/saveeditor.h"

namespace tarnel::cli {

namespace {

// "player.hit_points: Hit points are -5 ..."
std::string ProblemText(const rules::CheckProblem& problem) { return problem.key + ": " + problem.message; }

}  // namespace

// Status 1 covers both a game or slot that did not load and a save with a breaking problem. A save
// with nothing but "changes" lines gives 0.
int CheckCommand(const std::vector<std::string>& args, const Io& io) {
  if (args.size() != 2) return io.Usage();
  GameInstall install(io.exeDir);
  SaveEditor editor(install);
  // The order matters: the slot is looked up in the loaded game, and the || skips LoadSlot when
  // LoadGame fails.
  if (!LoadGame(install, args[0], io) || !LoadSlot(editor, args[1], io)) return 1;
  const std::vector<rules::CheckProblem> problems = editor.Check();
  for (const rules::CheckProblem& problem : problems)
    io.out << rules::SeverityWord(problem.severity) << '\t' << problem.key << '\t' << EscapedField(problem.message)
           << '\n';
  return rules::BreaksTheGame(problems) ? 1 : 0;
}

int WriteCheckedSave(SaveEditor& editor, bool force, const Io& io) {
  // CheckCommand reports on the whole save, while this takes just what the edits brought in, so an
  // edit is not refused for a problem the slot already had.
  const std::vector<rules::CheckProblem> introduced = editor.IntroducedProblems();
  const bool breaks = rules::BreaksTheGame(introduced);
  for (const rules::CheckProblem& problem : introduced) {
    if (problem.severity == rules::Severity::Breaks)
      io.Note((force ? "warning: this breaks the game: " : "this breaks the game: ") + ProblemText(problem));
    else
      io.Note("warning: the game changes this: " + ProblemText(problem));
  }
  // The refusal waits until the loop is done, so the user sees every reason at once.
  if (breaks && !force)
    return io.Fail("The saved game was not written: the edit breaks the game (--force writes it all the same)");
  return Report(editor.WriteLoadedSave(false), "The saved game was not written: ", io);
}

}  // namespace tarnel::cli
