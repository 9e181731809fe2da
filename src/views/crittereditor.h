#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "session/critters.h"
#include "ui_crittereditor.h"

class QCheckBox;

namespace tarnel {
class GameInstall;
}

namespace tarnel::views {

// The critter prototype editor: the critters by name (lbCritters, narrowed
// by eFilter) with the selected one's picture, its base and bonus
// statistics and skills (one "name=value" line each, the selected line's
// value in the box below), and its eleven behaviour flags, each box
// standing for the bit in its "tag" property. Everything shown comes from
// the installation's critter store, and every edit is its SetCritterValue: one
// it refuses is said in a message and the control shows the value kept.
// "Save file" writes the selected critter's prototype and says in lblStatus
// which critter went to which file, Exit rejects and keeps every edit for
// the next opening (the main window asks about them before the program
// ends). A critter holding edits not saved is marked " *" in its list line
// and in the caption, which names the critter shown. A new opening for the same game keeps the filter and the critter
// chosen; Down in the filter goes to the list, and a filter that leaves one
// critter chooses it.
class CritterEditor : public QDialog {
  Q_OBJECT

 public:
  explicit CritterEditor(GameInstall& install, QWidget* parent = nullptr);

  // The main window's "Edit critters": Prepare, then Run.
  int Open();
  // Reads what the first opening needs (pro_crit.msg and the prototypes),
  // fills the critter list and empties the value lists, boxes and flags.
  void Prepare();
  // Shows the dialog modally (or hands it to the test hook); the dialog's
  // result code.
  int Run();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Ui::frmEditCritters ui;

  // A value list and the box below it.
  struct ValueColumn {
    CritterList kind;
    QListWidget* lines;
    QLineEdit* box;
  };

  // The chosen critter's values, flags and picture, and the caption.
  void ShowChosenCritter();
  void StoreFlag(QCheckBox* box);
  // Writes the chosen critter's prototype and says which file it went to.
  void SaveChosenCritter();
  // Hides the critters whose name and file name both lack the filter text,
  // in any letter case; the selected critter stays shown.
  void ApplyFilter();

  int SelectedCritter() const;
  // Chooses critter `critter` as a click on its line would.
  void ChooseCritter(int critter);
  // The critter's line and the caption after its edits changed.
  void ShowMark(int critter);
  void ShowCaption();
  QList<QCheckBox*> FlagBoxes() const;
  void FillValues(int32_t critter);
  void ShowValue(const ValueColumn& column, int32_t critter, int line);
  void ShowFlags(int32_t critter);
  // The chosen line's value of the chosen critter in the column's box.
  void ShowChosenValue(const ValueColumn& column);
  void StoreTypedValue(const ValueColumn& column);
  // Whether the edit was taken; the message of a refusal shown.
  bool Stored(QWidget* control, const Outcome& result);
  const CritterStore& Store() const;

  GameInstall& install_;
  std::array<ValueColumn, 3> values_;
};

// Replaces exec() of the critter editor while set, for tests; the hook
// answers the dialog's result. An empty function restores the real dialog.
void SetEditCrittersHook(std::function<int(CritterEditor&)> hook);

}  // namespace tarnel::views
