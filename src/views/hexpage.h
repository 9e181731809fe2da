#pragma once
#include <QWidget>
#include <array>
#include <vector>

#include "ui_hexpage.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarnel {
class SaveEditor;
struct SaveChange;
class Outcome;
}  // namespace tarnel

namespace tarnel::views {

// The "HEX" page of the main window: the raw bytes of one section of the
// loaded saved game. lbFunctions names the 28 sections, mpHexEdit holds a
// copy of the chosen one, sbHexEdit describes the selection, and "Apply"
// puts the copy back in place of the section, whatever its new length, when
// the save still keeps the layout the game relies on. Bytes typed but not
// applied are pending: choosing another section asks about them first, and
// the main window counts them as unsaved changes; "Discard" drops them.
// The status bar's panels only read the selection. The find box above
// (eFindHex, reached with Ctrl+F) selects the next place holding the bytes
// typed in it.
class HexPage : public QWidget {
  Q_OBJECT

 public:
  explicit HexPage(SaveEditor& editor, QWidget* parent = nullptr);

  // Chooses the line of `section` as the user would: its section is loaded
  // into the editor, after asking whether pending bytes of the section shown
  // are applied, discarded or kept (the choice is then taken back).
  // Choosing the section shown keeps its pending bytes.
  void ChooseSection(int section);
  // Chooses `section` so, then selects `count` bytes from `offset` when it
  // is shown.
  void ShowBytes(int section, int64_t offset, int64_t count);
  // Empties the editor, for a save that is gone.
  void Clear();
  // The page from the editor's change: the section shown anew for another
  // save (nothing without one), else the section shown following the save
  // when the change touched it and no bytes typed here wait.
  void Refresh(const SaveChange& change);

  // Whether bytes were typed that are not applied to the section shown.
  bool HasPendingBytes() const;
  // Applies the pending bytes as Apply does; the rule's refusal leaves them
  // in the editor. Succeeds at once when there are none.
  Outcome ApplyPendingBytes();

  // The section whose line is selected, -1 for none.
  int SelectedSection() const;
  // The section list's lines from the interface texts, each with its whole
  // name as its tooltip; the list takes the width of the longest.
  void LabelSections();

 signals:
  // Bytes typed here became pending, or stopped being so.
  void pendingBytesChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The user chose a line: its section is loaded, after asking about the
  // pending bytes of the section shown; the line shown keeps them.
  void SwitchToChosenSection();
  // Loads the section of the selected line, or empties the editor without
  // one; pending bytes are dropped.
  void ShowSelectedSection();
  // Rewrites the status bar from the editor's selection.
  void DescribeSelection();
  // Puts the editor's bytes in place of the chosen section, or says which
  // layout rule they would break and keeps them in the editor.
  void ApplyTypedBytes();
  // The section's bytes back in the editor in place of those typed.
  void DiscardTypedBytes();
  // Selects the next place after the caret holding the find box's bytes,
  // or says in the status bar that there is none.
  void FindNext();
  void ReloadIfUnedited();
  // The editor's bytes in place of the section shown.
  Outcome ApplyShownSection();
  // Asks what becomes of the pending bytes before another section is shown;
  // false to keep them and the section shown.
  bool SettlePendingBytes();
  void SelectShownSection();
  // pendingBytesChanged when bytes become pending or stop being so.
  void NotePendingChange();
  // The captions of panels 0 to 7, then those over panels 0-1, 2-3 and 4-5.
  std::vector<QLabel*> Captions() const;
  void FitStatusPanels();
  void ShowPanelsReadOnly();
  void AddDiscardButton();
  void AddFindRow();

  Ui::TabSheet1 ui;
  SaveEditor& editor_;
  std::array<QLabel*, 8> panels_{};
  QPushButton* discardButton_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  int shownSection_ = -1;  // the section whose bytes the editor holds
  int lastSection_ = 0;    // the section shown last, shown again after the list is refilled
  bool pendingNoted_ = false;
};

}  // namespace tarnel::views
