/*
 * Lists the problems that a check of the loaded save reports, in one group per severity, and
 * offers to jump to a problem or fix it. Fill does the main work, at construction and after each
 * change the editor tells: it replaces problems_ and rebuilds the tree. The lines hold only an
 * index into problems_, so both must be replaced together, and a pointer from ProblemOf is good
 * only until the next Fill. A fix goes through the editor, whose change notice brings the list up
 * to date.
 */
#include "views/checkpanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "session/checktexts.h"
#include "session/saveeditor.h"
#include "views/gametext.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"

namespace tarnel::views {

namespace {

// Where the problem lies, what the game does.
constexpr int kPlace = 0;
constexpr int kWhat = 1;
// The problem's index in problems_, on its line.
constexpr int kIndexRole = Qt::UserRole;

// A problem counts as held by the save when no introduced one has the same rule and key. The
// message is not compared, so a problem that is merely worded differently after an edit still
// matches.
bool Held(const std::vector<rules::CheckProblem>& introduced, const rules::CheckProblem& problem) {
  return std::none_of(introduced.begin(), introduced.end(),
                      [&](const rules::CheckProblem& p) { return p.rule == problem.rule && p.key == problem.key; });
}

QString Count(size_t n, const char* one, const char* many) { return QString::number(n) + " " + (n == 1 ? one : many); }

}  // namespace

CheckPanel::CheckPanel(SaveEditor& editor, QWidget* parent) : QDockWidget("Check", parent), editor_(editor) {
  setObjectName("dkCheck");
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* body = new QWidget(this);
  summary_ = new QLabel(body);
  summary_->setObjectName("lblCheckSummary");
  summary_->setWordWrap(true);
  fix_ = new QPushButton("Fix", body);
  fix_->setObjectName("btnFixProblem");
  fix_->setEnabled(false);
  list_ = new QTreeWidget(body);
  list_->setObjectName("tvProblems");
  list_->setColumnCount(2);
  list_->setHeaderLabels({"Where", "What the game does"});
  list_->setHeaderHidden(true);  // the lines say it; the room goes to the pages
  list_->setAllColumnsShowFocus(true);
  list_->setWordWrap(true);
  list_->header()->setStretchLastSection(true);
  list_->setToolTip(
      "What the game does with the loaded save: what breaks the game (a crash, the game over at once), then what "
      "the game changes by itself. Bold lines your edits brought in. Double-click a line to show it on its page.");
  auto* top = new QHBoxLayout;
  top->addWidget(summary_, 1);
  top->addWidget(fix_);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  setWidget(body);
  connect(list_, &QTreeWidget::itemActivated, this, &CheckPanel::JumpToLine);
  connect(list_, &QTreeWidget::currentItemChanged, this, &CheckPanel::ShowSelectedFix);
  connect(fix_, &QPushButton::clicked, this, &CheckPanel::FixSelected);
  RefreshOnChanges(editor_, this, &CheckPanel::Refresh);
  // Comes last, since it uses the label, the button and the tree made above.
  Fill();
}

void CheckPanel::Refresh(const SaveChange&) { Fill(); }

void CheckPanel::Fill() {
  // The line selected stays selected when its problem is listed again.
  const rules::CheckProblem* chosen = ProblemOf(list_->currentItem());
  // Taken before problems_ is replaced, which ends the life of what chosen points to. The key is
  // copied; the rule stays a view, so its text has to outlive the list.
  const std::pair<std::string_view, std::string> again =
      chosen ? std::pair{chosen->rule, chosen->key} : std::pair<std::string_view, std::string>{};
  problems_ = editor_.Check();
  const std::vector<rules::CheckProblem> introduced = editor_.IntroducedProblems();
  list_->clear();
  size_t counts[2] = {0, 0};
  QTreeWidgetItem* select = nullptr;
  // One pass for each severity puts what breaks the game first and keeps the checker's order
  // within a group.
  for (const rules::Severity severity : {rules::Severity::Breaks, rules::Severity::Changes}) {
    auto* group = new QTreeWidgetItem(list_, QStringList{UiText(SeverityTitle(severity))});
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(kPlace);
    bold.setBold(true);
    group->setFont(kPlace, bold);
    // Enabled but not selectable: a group title is no problem to choose.
    group->setFlags(Qt::ItemIsEnabled);
    for (size_t i = 0; i < problems_.size(); ++i) {
      const rules::CheckProblem& problem = problems_[i];
      if (problem.severity != severity) continue;
      ++counts[severity == rules::Severity::Breaks ? 0 : 1];
      auto* line =
          new QTreeWidgetItem(group, QStringList{GameText(ProblemPlace(editor_, problem)), GameText(problem.message)});
      // The index counts in the whole of problems_, not within the group. If entries 0 and 2 are
      // changes and entry 1 breaks the game, the two lines of the second group hold 0 and 2.
      line->setData(kPlace, kIndexRole, static_cast<int>(i));
      const bool held = Held(introduced, problem);
      if (!held)
        for (const int c : {kPlace, kWhat}) line->setFont(c, bold);
      QString tip = GameText(problem.key) + "\n" + GameText(problem.message);
      if (const std::string fix = FixText(editor_, problem); !fix.empty()) tip += "\nFix: " + GameText(fix);
      tip += held ? "\nThe save held it before your edits." : "\nYour edits brought it in.";
      for (const int c : {kPlace, kWhat}) line->setToolTip(c, tip);
      // The first match wins when several problems share a rule and key.
      if (!select && problem.rule == again.first && problem.key == again.second) select = line;
    }
    // The count can be added only now that the group has its lines; a group without lines is
    // hidden.
    group->setText(kPlace, group->text(kPlace) + " (" + QString::number(group->childCount()) + ")");
    group->setHidden(group->childCount() == 0);
  }
  list_->expandAll();
  list_->resizeColumnToContents(kPlace);
  // Whether a save is loaded is asked first, because an empty list says something about the save
  // only then. Counts of 2 and 0 read "2 problems break the game."; 0 and 3 read "Nothing breaks
  // the game; the game changes 3 values."
  if (!editor_.save().loaded())
    summary_->clear();  // the pages ask for a slot
  else if (problems_.empty())
    summary_->setText("The game takes this save as it is.");
  else
    summary_->setText(
        (counts[0] == 0 ? QString("Nothing breaks the game")
                        : Count(counts[0], "problem breaks", "problems break") + " the game") +
        (counts[1] == 0 ? QString(".") : "; the game changes " + Count(counts[1], "value", "values") + "."));
  if (select) list_->setCurrentItem(select);
  // Called directly as well, because with no line to select again currentItemChanged may not come,
  // and the button would keep its earlier state.
  ShowSelectedFix();
}

const rules::CheckProblem* CheckPanel::ProblemOf(const QTreeWidgetItem* item) const {
  // Group titles carry no index and so give null, as does no item at all; callers rely on this to
  // ignore them.
  if (!item || !item->data(kPlace, kIndexRole).isValid()) return nullptr;
  const int index = item->data(kPlace, kIndexRole).toInt();
  return index >= 0 && static_cast<size_t>(index) < problems_.size() ? &problems_[static_cast<size_t>(index)] : nullptr;
}

void CheckPanel::JumpToLine(QTreeWidgetItem* item) {
  // jump is optional: while it is unset, activating a line does nothing.
  if (const rules::CheckProblem* problem = ProblemOf(item); problem && jump) jump(*problem);
}

void CheckPanel::ShowSelectedFix() {
  const rules::CheckProblem* problem = ProblemOf(list_->currentItem());
  const std::string fix = problem ? FixText(editor_, *problem) : std::string();
  // An empty fix text means the problem has no fix, which disables the button.
  fix_->setEnabled(!fix.empty());
  fix_->setToolTip(fix.empty() ? QString("Choose a problem that has a fix") : "Fix: " + GameText(fix));
}

void CheckPanel::FixSelected() {
  const rules::CheckProblem* problem = ProblemOf(list_->currentItem());
  if (!problem) return;
  const rules::CheckProblem chosen = *problem;  // the list is filled again by the fix
  // Only a refusal needs handling here; after a success the refilled list shows the result.
  if (const Outcome fixed = editor_.ApplyFix(chosen); !fixed.ok())
    ShowMessage(this, GameText("The problem was not fixed: " + fixed.problem()));
}

}  // namespace tarnel::views
