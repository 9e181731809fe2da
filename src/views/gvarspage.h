#pragma once
#include <QWidget>
#include <cstdint>
#include <string>

#include "ui_gvarspage.h"
#include "views/fieldlist.h"

class QKeyEvent;
class QListWidget;

namespace tarnel {
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

// The "GVARS" page of the main window: one line per global variable of the
// loaded saved game (number, name and value) with a value box and a search
// box, and beside it the holodisk, karma and quest lists that lead to the
// variable behind each entry. The values are read from section 3; an edit
// writes both copies, sections 3 and 5.
class GvarsPage : public QWidget {
  Q_OBJECT

 public:
  explicit GvarsPage(SaveEditor& editor, QWidget* parent = nullptr);

  // Holodisks, karma titles and quest locations.
  void FillFixedLists();
  // Line n of lbGvar becomes the line of variable n, for every name of the
  // variable list; lines past the names are left as they are. Writes
  // nothing and moves no selection.
  void FillVariables();

  // The page from the editor's change: the variables anew for another save
  // (none without one), else the lines of the variables it touched and the
  // value box when it shows another value of the selected one.
  void Refresh(const SaveChange& change);

  // The global variables.
  std::vector<FieldList> FieldLists() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectHandlers();
  // The chosen variable's value in eGvarVal.
  void ShowChosenValue();
  // Writes the value box into both copies of the chosen variable.
  void StoreTypedValue();
  // Chooses the next line, after the chosen one and round to it, that
  // holds the search text, ignoring ASCII case.
  void FindNextMatch();
  // Enter in the search box searches. Answers whether the key was used.
  bool SearchOnEnter(QKeyEvent* event);
  // A key pressed in lbGvar, lbHolodisks or lbKarmas: a digit, "-", "+" or
  // Backspace starts typing the variable's new value (ListTyping). Answers
  // whether the key was used.
  bool StartTypingValue(QListWidget* list, QKeyEvent* event);
  void ShowHolodiskVariable();
  void ShowKarmaVariable();
  // The quests of the chosen location in cbQDesc.
  void ListLocationQuests();
  // Shows the chosen quest's thresholds and chooses its variable.
  void ShowQuestVariable();
  // Typing into eGvarVal while a quest is chosen (TypeIntoValueBox).
  bool TypeQuestValue(QKeyEvent* event);
  // The line `index` of lbGvar, selected, scrolled into view and shown; an
  // index that is no line leaves no line selected.
  void ShowVariable(int32_t index);

  Ui::tsGVARS ui;
  SaveEditor& editor_;
};

}  // namespace tarnel::views
