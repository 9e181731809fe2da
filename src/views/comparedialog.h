#pragma once
#include <QDialog>
#include <functional>
#include <vector>

#include "session/savecompare.h"

class QLabel;
class QRect;
class QScreen;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnel::views {

// A line as shown: the field's title, its value in each save, a tooltip.
struct CompareRow {
  QString title;
  QString valueA;
  QString valueB;
  QString tip;
};
// The line of a difference shown as `view`, its texts game texts.
CompareRow RowOf(const DifferenceView& view);

// The differences of another save from the loaded one (File > "Compare
// with..."), one line each in the player's words: the field as the pages
// title it, then its value in each save under a column titled with that
// save's name. A double-click (or Enter) on a line hands its difference to
// `jump`, which shows the field on its page; the list stays open beside the
// main window and is listed again after each edit of the loaded save.
class CompareDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CompareDialog(QWidget* parent = nullptr);

  // Lists `differences`, shown as `rows` (one each), under `caption` with
  // the value columns titled `titleA` (the loaded save) and `titleB`. The
  // line selected before stays selected when the same field is listed.
  void ShowDifferences(const QString& caption, const QString& titleA, const QString& titleB,
                       std::vector<SaveDifference> differences, const std::vector<CompareRow>& rows);

  // Moves and shrinks the window, when it covers `keep` (on the screen),
  // into the room of `screen` beside `keep`.
  void MoveAsideFrom(const QRect& keep, const QScreen* screen);

  std::function<void(const SaveDifference&)> jump;
  // Compares again with the loaded save as it is now; set with the lines.
  std::function<void()> refresh;
  // Runs `refresh`; during a jump (whose edits may land first) once the
  // jump is over, so no line is replaced while its double-click runs.
  void Refresh();

 private:
  // The difference of the line jumps to its field.
  void JumpToLine(QTreeWidgetItem* item);

  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;

  std::vector<SaveDifference> differences_;
  bool jumping_ = false;
};

}  // namespace tarnel::views
