#pragma once
#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "savegame/inventory.h"
#include "ui_itemeditor.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

class ImageLabel;

// The item editor: the words of one inventory entry (lbOffsets, one line
// "quantity: 5" per word, each named as far as its meaning is known, the selected word's value in eVal) and the prototypes
// of its item type by name (lbItems, narrowed by eFilter), with the chosen
// prototype's picture. Choosing a name writes that prototype's PID into
// word 12. It edits a copy of the words; the caller applies them on OK.
class ItemEditor : public QDialog {
  Q_OBJECT

 public:
  explicit ItemEditor(GameSession& session, QWidget* parent = nullptr);

  // Rebuilds the lists for `words` and the item prototypes at the list
  // positions `prototypes`; the name whose prototype carries the PID of
  // word 12 is selected (the last one when several do).
  void Prepare(const ItemWords& words, const std::vector<int32_t>& prototypes);
  // The words as the user left them.
  const ItemWords& Words() const { return words_; }
  // Shows the dialog modally (or hands it to the test hook); the dialog's
  // result code.
  int Run();

  void lbOffsetsClick();
  void eValChange();
  void lbItemsClick();
  // Hides the names that do not contain the filter text, in any letter case.
  void eFilterChange();

  Ui::frmEditItem ui;

 private:
  QString WordLine(size_t word) const;
  int SelectedWord() const;
  int SelectedPrototype() const;
  // The list line of the prototype carrying word 12's PID, -1 when none does.
  int LineOfPid(int32_t pid) const;
  void ShowPrototypePicture();

  GameSession& session_;
  ItemWords words_;
  std::vector<int32_t> prototypes_;
};

// Replaces exec() of the item editor while set, for tests; the hook answers
// the dialog's result (QDialog::Accepted or Rejected). An empty function
// restores the real dialog.
void SetEditItemHook(std::function<int(ItemEditor&)> hook);

}  // namespace tarnel::views
