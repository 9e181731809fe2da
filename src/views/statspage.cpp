#include "views/statspage.h"

#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "views/intbox.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"

namespace tarnel::views {

StatsPage::StatsPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  ui.setupUi(this);
  baseStats_.emplace(editor_, ui.lbBaseStats, ui.eBaseStatVal, ValueListKeys{StatKey, save::kStatCount},
                     editor_.install().tables().statNames);
  bonusStats_.emplace(editor_, ui.lbBonusStats, ui.eBonusStatVal, ValueListKeys{BonusKey, save::kStatCount},
                      editor_.install().tables().statNames);
  OnListClick(ui.lbBaseStats, this, [this] { baseStats_->ShowChosenValue(); });
  OnListClick(ui.lbBonusStats, this, [this] { bonusStats_->ShowChosenValue(); });
  OnIntBoxFinished(ui.eBaseStatVal, [this] { baseStats_->StoreTypedValue(); });
  OnIntBoxFinished(ui.eBonusStatVal, [this] { bonusStats_->StoreTypedValue(); });
  RefreshOnChanges(editor_, this, &StatsPage::Refresh);
}

void StatsPage::Refresh(const SaveChange& change) {
  if (change.all && !editor_.save().loaded()) return ClearSaveValues(this);
  if (change.all) {
    ClearListValueBoxes(this);
    return FillStats();
  }
  baseStats_->RefreshChanged(change);
  bonusStats_->RefreshChanged(change);
}

std::vector<FieldList> StatsPage::FieldLists() const {
  return {{FieldGroup::Stat, ui.lbBaseStats, ui.eBaseStatVal, ui.lblBaseStat->text()},
          {FieldGroup::Bonus, ui.lbBonusStats, ui.eBonusStatVal, ui.lblBonusStat->text()}};
}

void StatsPage::FillStats() {
  baseStats_->Fill();
  bonusStats_->Fill();
}

}  // namespace tarnel::views
