#pragma once
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "savegame/inventory.h"
#include "savegame/savedat.h"
#include "ui_itemeditor.h"

class QKeyEvent;

namespace tarnel {
class GameInstall;
}

namespace tarnel::views {

class ImageLabel;

// The item editor: the words of one inventory entry (lbOffsets, one line
// "quantity=5" per word shown in two columns, each named as far as its
// meaning is known, the selected word's value in eVal, where Enter stores it)
// and the prototypes of its item type by name (lbItems, narrowed by eFilter),
// with the chosen prototype's picture. Choosing a name writes that
// prototype's PID into the entry. It edits a copy of the words; OK hands them
// to the caller, and a refusal is said over the dialog, which stays open
// with every edit. The caption names the entry.
class ItemEditor : public QDialog {
  Q_OBJECT

 public:
  explicit ItemEditor(GameInstall& install, QWidget* parent = nullptr);

  // Rebuilds the lists for `words` and the item prototypes at the list
  // positions `prototypes`; the name whose prototype carries the entry's PID
  // is selected (the last one when several do).
  void Prepare(const ItemWords& words, const std::vector<int32_t>& prototypes);
  // For a new entry of any type: every item prototype of an inventory type,
  // by name with its type ("Buffout (Drug)"), the first one chosen. Choosing
  // a prototype of another type starts the words from that type's template,
  // keeping the quantity. False when the game has no item prototypes.
  bool PrepareAnyItem();
  // The words as the user left them.
  const ItemWords& Words() const { return words_; }
  // Shows the dialog modally (or hands it to the test hook). OK hands the
  // words to `store`; when it refuses, the dialog says why and stays open.
  // Answers nullopt after Cancel, else what `store` answered (after a test
  // hook's Accepted without OK, the words are stored then and a refusal is
  // answered for the caller to show).
  std::optional<Outcome> Run(const std::function<Outcome(const ItemWords&)>& store);
  void accept() override;

 protected:
  // Enter in the value box stores the value; it does not press OK.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The chosen word's value in eVal.
  void ShowChosenWord();
  void StoreTypedWord();
  // Writes the chosen prototype's PID into the words; for a new entry of any
  // type, a prototype of another type starts them from its template.
  void UseChosenPrototype();
  // Hides the names that do not contain the filter text, in any letter case.
  void ApplyFilter();
  QString WordLine(size_t word) const;
  void FillWords();
  // The prototype at list line `line` and its item type.
  int32_t PrototypePid(int line) const;
  int SelectedWord() const;
  int SelectedPrototype() const;
  // The list line of the prototype carrying `pid`, -1 when none does.
  int LineOfPid(int32_t pid) const;
  void ShowPrototypePicture();

  Ui::frmEditItem ui;
  GameInstall& install_;
  ItemWords words_;
  ItemWords prepared_;  // the words as they came
  std::vector<int32_t> prototypes_;
  bool anyType_ = false;
  std::function<Outcome(const ItemWords&)> store_;
  std::optional<Outcome> stored_;
};

// Replaces exec() of the item editor while set, for tests; the hook answers
// the dialog's result (QDialog::Accepted or Rejected). An empty function
// restores the real dialog.
void SetEditItemHook(std::function<int(ItemEditor&)> hook);

}  // namespace tarnel::views
