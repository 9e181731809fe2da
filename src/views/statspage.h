#pragma once
#include <QWidget>
#include <optional>

#include "ui_statspage.h"
#include "views/fieldlist.h"
#include "views/valuelist.h"

namespace tarnel {
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

// The "Stats" page of the main window: base and bonus values of the 35
// statistics, beside each base the value the game shows, and "Recompute as
// the game does" for the derived ones.
class StatsPage : public QWidget {
  Q_OBJECT

 public:
  explicit StatsPage(SaveEditor& editor, QWidget* parent = nullptr);

  // Both statistics lists from section 7, and what the game shows.
  void FillStats();
  // The page from the editor's change: everything anew for another save,
  // else the lines of the statistics it touched.
  void Refresh(const SaveChange& change);

  // The statistics and the bonus values.
  std::vector<FieldList> FieldLists() const;

 private:
  // Beside each stored base statistic the value the game shows.
  void ShowAsTheGameShows();
  // Sets the derived statistics as the game's character screen does and
  // says what changed.
  void RecomputeDerived();

  Ui::tsStats ui;
  SaveEditor& editor_;
  std::optional<ValueList> baseStats_, bonusStats_;
};

}  // namespace tarnel::views
