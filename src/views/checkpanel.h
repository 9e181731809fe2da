#pragma once
// "Check": the game check of the loaded save (rules/gamecheck.h) in a dock
// of the main window. The problems are listed under their severity, what
// breaks the game first: where each lies as the pages name it and what the
// game does; those the edits brought in are bold, those the save held as
// loaded or last written plain. The list follows every change of the save.
// A double-click (or Enter) hands a problem to `jump`, which shows its field
// on its page; "Fix" makes the fix of the problem selected, one step of the
// history.
#include <QDockWidget>
#include <functional>
#include <vector>

#include "rules/gamecheck.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnel {
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

class CheckPanel : public QDockWidget {
  Q_OBJECT

 public:
  CheckPanel(SaveEditor& editor, QWidget* parent = nullptr);

  std::function<void(const rules::CheckProblem&)> jump;

  // The problems of the save as it is now.
  void Refresh(const SaveChange& change);
  // The problems listed, in their order.
  const std::vector<rules::CheckProblem>& problems() const { return problems_; }

 private:
  void Fill();
  // The problem of a line; nullptr for a severity's line.
  const rules::CheckProblem* ProblemOf(const QTreeWidgetItem* item) const;
  void JumpToLine(QTreeWidgetItem* item);
  void FixSelected();
  void ShowSelectedFix();

  SaveEditor& editor_;
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QPushButton* fix_ = nullptr;
  std::vector<rules::CheckProblem> problems_;
};

}  // namespace tarnel::views
