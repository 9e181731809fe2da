#pragma once
// A list of "name=value" lines shown as two columns: the name on the left,
// cut with "..." when the list is narrow, and the value right-aligned in a
// column as wide as the widest value, so a value is never cut. Above the list
// sit a filter box (and, for long lists, an order chooser). The value of a
// line can be typed in place (Enter, F2, a double click, or a digit typed on
// the line, which starts the new text): Enter or leaving the editor hands the
// typed number to the list's value box as if typed there and finished, so the
// box's own handler stores it; Escape stores nothing.
//
// Each line keeps the number of the entry it shows (its row in file order),
// so an order that moves lines never changes which value a line edits.
#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace tarnel {
class GameInstall;
enum class ListOrder;
}  // namespace tarnel

namespace tarnel::views {

class NameValueDelegate;

// The entry a line shows; the line showing an entry (nullptr for none); the
// entry of the selected line (-1 for none).
int LineEntry(const QListWidget* list, const QListWidgetItem* line);
QListWidgetItem* EntryLine(const QListWidget* list, int entry);
int SelectedEntry(const QListWidget* list);
// What `line` shows after its value, in a column of its own as wide as the
// widest note (the value as the game shows it, a perk's highest rank):
// marked in bold and the link colour, else muted; an empty note shows none.
// The line's text, and so its value, order and filtering, stay as they are.
void SetLineNote(QListWidgetItem* line, const QString& note, bool marked);
QString LineNote(const QListWidgetItem* line);
bool LineNoteMarked(const QListWidgetItem* line);
// When `focus` is the editor open over a line, its typing is finished as
// Enter finishes it, and the editor stays open: for the actions that take
// the save as it is (Save).
void FinishTypingOnLine(QWidget* focus);

class NameValueList : public QObject {
 public:
  enum class Sorting { Fixed, Sortable };

  // Belongs to `list`. The filter box is named "eFilter" and the order
  // chooser "cbOrder", each followed by the list's name without its "lb"
  // ("eFilterGvar" for lbGvar).
  NameValueList(QListWidget* list, QLineEdit* valueBox, const GameInstall& install, Sorting sorting = Sorting::Fixed);

  // The lines are put in `order` now and kept in it as values change.
  void SetOrder(ListOrder order);
  // Hides the lines that do not contain `text`, ignoring case; the selected
  // line stays shown.
  void SetFilter(const QString& text);
  // The list's way to the value box: selects `line`, types `text` there and
  // finishes the typing.
  void StoreTyped(QListWidgetItem* line, const QString& text);

  QLineEdit* filterBox() const { return filter_; }
  QComboBox* orderBox() const { return order_; }

  // The order, filter and column width follow the lines after a fill; runs
  // by itself once the program is idle again.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceControlsAbove(bool sortable);
  void TagNewLines(int first, int last);
  void ScheduleRefresh();
  void ApplyOrder();
  void ApplyFilter();
  void MeasureValues();

  QListWidget* list_;
  QLineEdit* box_;
  const GameInstall& install_;
  NameValueDelegate* delegate_;
  QLineEdit* filter_ = nullptr;
  QComboBox* order_ = nullptr;
  ListOrder shownOrder_;
  bool refreshPending_ = false;
  bool ordering_ = false;
};

}  // namespace tarnel::views
