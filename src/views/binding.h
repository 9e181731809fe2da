#pragma once
// Single-value fields bound to the saved game by the key their control names
// in its "field" property ("player.hit_points", "header.save_name"; see
// savegame/fieldcatalog.h): text fields, integer edit boxes and integer combo
// boxes whose first, empty entry stands for -1, and check boxes of flags. The
// handlers listen to the user's edits only (textEdited, the typing finished
// in an integer box, activated), so filling a control never stores anything;
// an edit goes through SaveEditor's field operations, and one they refuse
// is said in a message and the control shows the save's value again. A
// control follows the changes of its field that the editor tells
// (RefreshChanged).
#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QWidget;

namespace tarnel {
class SaveEditor;
struct SaveChange;
class Outcome;
}  // namespace tarnel

namespace tarnel::views {

// The key of the save field `control` is bound to; empty for none.
std::string FieldKeyOf(const QWidget* control);
// The integer in the control's "tag" property (a prototype flag bit, an
// item type).
int TagOf(const QWidget* control);

class FieldBinding {
 public:
  explicit FieldBinding(SaveEditor& editor) : editor_(editor) {}

  void BindText(QLineEdit* edit);
  void BindInt(QLineEdit* edit);
  void BindCombo(QComboBox* combo);
  void BindCheck(QCheckBox* box);

  void FillText(QLineEdit* edit) const;
  void FillIntEdit(QLineEdit* edit) const;
  void FillIntCombo(QComboBox* combo) const;
  void FillCheck(QCheckBox* box) const;
  // Every bound control whose field `change` touches shows the save's value,
  // unless it shows that value already (so a box keeps what was typed into
  // it, and its undo steps).
  void RefreshChanged(const SaveChange& change) const;

 private:
  // The user's edit of a bound control stored into its field.
  void StoreTypedText(QLineEdit* edit);
  void StoreTypedInt(QLineEdit* edit);
  void StoreChosenEntry(QComboBox* combo);
  void StoreCheck(QCheckBox* box);
  // Notes the edit, or shows why it was refused; answers whether it was
  // stored.
  bool Stored(QWidget* control, const Outcome& result) const;
  // The bound control showing the save's value, unless it does already.
  void Refresh(QWidget* control) const;

  SaveEditor& editor_;
  std::vector<QWidget*> bound_;
};

// Puts `text` into a box as typing would: the box's textEdited handlers run.
void TypeIntoBox(QLineEdit* box, const QString& text);

// A key typed on the selected line of a list with a value box beside it, as
// in a spreadsheet: a digit, "+" or "-" (also "a" to "f" while the box reads
// hexadecimal numbers) starts editing the line with that key as its new
// text, Backspace with an empty text; the old value is replaced, not added
// to. A line that can be edited in place opens its editor; otherwise the
// typing goes on in the value box. Nothing is stored until Enter or the
// focus leaving (see intbox.h). With no line selected such a key is used up
// and the status bar asks to choose a line: the list's search by first
// letters would choose one by the digit. Answers whether the key was used;
// other keys go on to the list.
bool ListTyping(QListWidget* list, QKeyEvent* event, QLineEdit* valueBox);
// The value box's part of it, for a control that edits no line in place (a
// tree, a drop-down): the key replaces the box's text and the focus moves to
// the box, coming back to `origin` after Enter or Escape. `chosen` says
// whether `origin` has an entry chosen; without one the key is used up, as
// on a list without a selected line.
bool TypeIntoValueBox(QWidget* origin, QKeyEvent* event, QLineEdit* valueBox, bool chosen);

// Installs ListTyping on a list: the list's key presses reach the box.
class ListTypingFilter : public QObject {
 public:
  ListTypingFilter(QListWidget* list, QLineEdit* valueBox);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* list_;
  QLineEdit* box_;
};

}  // namespace tarnel::views
