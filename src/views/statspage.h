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
// statistics.
class StatsPage : public QWidget {
  Q_OBJECT

 public:
  explicit StatsPage(SaveEditor& editor, QWidget* parent = nullptr);

  // Both statistics lists from section 7.
  void FillStats();
  // The page from the editor's change: everything anew for another save,
  // else the lines of the statistics it touched.
  void Refresh(const SaveChange& change);

  // The statistics and the bonus values.
  std::vector<FieldList> FieldLists() const;

  Ui::tsStats ui;

 private:
  SaveEditor& editor_;
  std::optional<ValueList> baseStats_, bonusStats_;
};

}  // namespace tarnel::views
