/*
 * Shows and edits two lists of statistics, base and bonus, each through its own ValueList, and can
 * have the editor recompute the derived ones. A click shows a line's value in its box, a finished
 * edit stores it, and Refresh carries the editor's changes back into the lists. After a refill or
 * a change the notes beside the base list are written again from a newly computed sheet.
 */
#include "views/statspage.h"

#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"
#include "views/sheetnotes.h"
#include "views/uihooks.h"

namespace tarnel::views {

StatsPage::StatsPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  // The widgets must exist before the lists below take pointers to them.
  ui.setupUi(this);
  baseStats_.emplace(editor_, ui.lbBaseStats, ui.eBaseStatVal, ValueListKeys{StatKey, save::kStatCount},
                     editor_.install().tables().statNames);
  // The names are those of the base list; the key function is what tells the two sets of values
  // apart.
  bonusStats_.emplace(editor_, ui.lbBonusStats, ui.eBonusStatVal, ValueListKeys{BonusKey, save::kStatCount},
                      editor_.install().tables().statNames);
  OnListClick(ui.lbBaseStats, this, [this] { baseStats_->ShowChosenValue(); });
  OnListClick(ui.lbBonusStats, this, [this] { bonusStats_->ShowChosenValue(); });
  OnIntBoxFinished(ui.eBaseStatVal, [this] { baseStats_->StoreTypedValue(); });
  OnIntBoxFinished(ui.eBonusStatVal, [this] { bonusStats_->StoreTypedValue(); });
  connect(ui.btnRecomputeDerived, &QPushButton::clicked, this, &StatsPage::RecomputeDerived);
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
  // Runs whichever statistic changed, because a shown value can differ from its own base value for
  // other reasons.
  ShowAsTheGameShows();
}

std::vector<FieldList> StatsPage::FieldLists() const {
  return {{FieldGroup::Stat, ui.lbBaseStats, ui.eBaseStatVal, ui.lblBaseStat->text()},
          {FieldGroup::Bonus, ui.lbBonusStats, ui.eBonusStatVal, ui.lblBonusStat->text()}};
}

void StatsPage::FillStats() {
  baseStats_->Fill();
  bonusStats_->Fill();
  ShowAsTheGameShows();
}

void StatsPage::ShowAsTheGameShows() {
  // The sheet is computed from the save, so without one the notes are left as they are.
  if (editor_.save().loaded()) ShowStatsAsShown(ui.lbBaseStats, editor_.Sheet().character, editor_.install().tables());
}

void StatsPage::RecomputeDerived() {
  // The editor has done its writes when this returns; each entry keeps the value before and after,
  // which the message below lists.
  const std::vector<SaveEditor::StatWrite> writes = editor_.RecomputeDerived();
  if (writes.empty()) {
    ShowStatus("The derived statistics already hold what the game sets: nothing was changed.");
    return;
  }
  const GameInstall& install = editor_.install();
  QString text = "Set as the game's character screen sets them (Undo takes it back):";
  for (const SaveEditor::StatWrite& write : writes)
    text += "\n" + GameText(install.FieldTitle(write.key)) + ": " + GameText(install.FormatInt(write.before)) +
            " \u2192 " + GameText(install.FormatInt(write.after));
  ShowMessage(this, text);
}

}  // namespace tarnel::views
