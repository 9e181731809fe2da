#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "ui_hexpage.h"

class QLabel;

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "HEX" page of the main window: the raw bytes of one section of the
// loaded saved game. lbFunctions names the 28 sections, mpHexEdit holds a
// copy of the chosen one, sbHexEdit describes the selection, and "Apply"
// puts the copy back in place of the section, whatever its new length, when
// the save still keeps the layout the game relies on.
class HexPage : public QWidget {
  Q_OBJECT

 public:
  explicit HexPage(GameSession& session, QWidget* parent = nullptr);

  Ui::TabSheet1 ui;

  // The eight panels of sbHexEdit, left to right.
  QLabel* statusPanel(int index) const { return panels_.at(index); }

  // Loads the section of the selected line into the editor; unapplied edits
  // are dropped. Nothing without a selected line.
  void lbFunctionsClick();
  // Rewrites the status bar from the editor's selection.
  void mpHexEditSelectionChanged();
  // Puts the editor's bytes in place of the chosen section, or says which
  // layout rule they would break and keeps them in the editor.
  void btnApplyHexClick();
  // Empties the editor, for a save that is gone.
  void Clear();

  // The section whose line is selected, -1 for none.
  int SelectedSection() const;

  // Refills the pages that show a section after its bytes were applied;
  // set by the main window.
  std::function<void(int section)> sectionApplied;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ReloadIfUnedited();
  // The captions of panels 0 to 7, then those over panels 0-1, 2-3 and 4-5.
  std::vector<QLabel*> Captions() const;
  void FitStatusPanels();

  GameSession& session_;
  std::array<QLabel*, 8> panels_{};
};

}  // namespace tarnel::views
