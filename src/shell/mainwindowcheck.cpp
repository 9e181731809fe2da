// MainWindow: the Check panel, the way from a problem to its field, and the
// question before a save that breaks the game.
#include <QMenu>
#include <algorithm>

#include "savegame/fieldcatalog.h"
#include "session/checktexts.h"
#include "session/savecompare.h"
#include "session/saveeditor.h"
#include "shell/mainwindow.h"
#include "views/checkpanel.h"
#include "views/gametext.h"
#include "views/hexpage.h"
#include "views/uihooks.h"

namespace tarnel::shell {

namespace {

// The panel's first height: its summary and four lines.
constexpr int kCheckPanelHeight = 120;
// The bytes of a value the check reads.
constexpr int64_t kValueBytes = 4;

// The place of a problem as a comparison names it, for its jump.
SaveDifference PlaceOf(const rules::CheckProblem& problem) {
  SaveDifference place;
  place.section = problem.section;
  if (problem.entry >= 0) {
    place.kind = DifferenceKind::Inventory;
    place.entry = problem.entry;
  } else if (FindSaveField(problem.key, kEveryGlobalVariable)) {
    place.kind = DifferenceKind::Field;
    place.field = problem.key;
  } else {
    place.kind = DifferenceKind::Section;
  }
  return place;
}

std::vector<rules::CheckProblem> Breaking(std::vector<rules::CheckProblem> problems) {
  std::erase_if(problems, [](const rules::CheckProblem& p) { return p.severity != rules::Severity::Breaks; });
  return problems;
}

}  // namespace

void MainWindow::AddCheckPanel() {
  checkPanel_ = new views::CheckPanel(editor_, this);
  checkPanel_->jump = [this](const rules::CheckProblem& problem) { ShowProblem(problem); };
  addDockWidget(Qt::BottomDockWidgetArea, checkPanel_);
  // A few lines below the pages, which keep the window's room.
  resizeDocks({checkPanel_}, {kCheckPanelHeight}, Qt::Vertical);
  QAction* shown = checkPanel_->toggleViewAction();
  shown->setObjectName("miCheck");
  shown->setText("Game &check");
  shown->setToolTip("The panel listing what breaks the game and what the game changes in the loaded save");
  if (auto* menu = findChild<QMenu*>("miEdit")) menu->addAction(shown);
}

void MainWindow::ShowProblem(const rules::CheckProblem& problem) {
  if (!editor_.save().loaded() || !ui.pcMain->isEnabled()) return;
  const SaveDifference place = PlaceOf(problem);
  ShowDifferenceOnPage(place);
  if (place.kind == DifferenceKind::Section)
    hexPage->ShowBytes(problem.section, static_cast<int64_t>(problem.offset), kValueBytes);
}

bool MainWindow::ConfirmGameCheck() {
  const std::vector<rules::CheckProblem> breaking = Breaking(editor_.IntroducedProblems());
  if (breaking.empty()) return true;
  const bool canFix = EachHasAFix(breaking);
  switch (views::AskAboutBrokenSave(this, views::GameText(BrokenSaveQuestion(editor_, breaking)), canFix)) {
    case views::BrokenSaveChoice::SaveAnyway: return true;
    case views::BrokenSaveChoice::Cancel: return false;
    case views::BrokenSaveChoice::FixAndSave: break;
  }
  editor_.ApplyFixes(breaking);
  const std::vector<rules::CheckProblem> left = Breaking(editor_.IntroducedProblems());
  if (left.empty()) return true;
  std::string text = "The saved game was not written: these still break the game:\n";
  for (const rules::CheckProblem& problem : left) text += "\n- " + problem.message;
  views::ShowMessage(this, views::GameText(text));
  return false;
}

}  // namespace tarnel::shell
