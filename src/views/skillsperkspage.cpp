/*
 * Ties the skills list, the perks list, the four tag boxes and the perk box to the save held by
 * the editor. The constructor connects the widgets; from then on typed values are stored through
 * the two ValueLists, and Refresh brings the editor's changes back into the page. A change of
 * everything refills the page, a smaller one goes to the bindings and lists, and the notes beside
 * the lists are worked out again either way.
 */
#include "views/skillsperkspage.h"

#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"
#include "views/sheetnotes.h"

namespace tarnel::views {

SkillsPerksPage::SkillsPerksPage(SaveEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), binding_(editor) {
  // Must come first: the bindings and lists below take pointers to the widgets it makes.
  ui.setupUi(this);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.BindCombo(tag);
  skills_.emplace(editor_, ui.lbSkills, ui.eSkillVal, ValueListKeys{SkillKey, save::kSkillCount},
                  editor_.install().tables().skillNames);
  perks_.emplace(editor_, ui.lbPerks, ui.ePerkVal, ValueListKeys{PerkKey, save::kPerkCount},
                 editor_.install().tables().perkNames);
  OnListClick(ui.lbSkills, this, [this] { skills_->ShowChosenValue(); });
  OnListClick(ui.lbPerks, this, [this] { perks_->ShowChosenValue(); });
  OnIntBoxFinished(ui.eSkillVal, [this] { skills_->StoreTypedValue(); });
  OnIntBoxFinished(ui.ePerkVal, [this] { perks_->StoreTypedValue(); });
  binding_.BindCheck(ui.cbPerk);
  RefreshOnChanges(editor_, this, &SkillsPerksPage::Refresh);
}

void SkillsPerksPage::Refresh(const SaveChange& change) {
  // A change of everything can also leave no save loaded; the page is then emptied, as there is
  // nothing to fill it from.
  if (change.all && !editor_.save().loaded()) return ClearSaveValues(this);
  if (change.all) {
    ClearListValueBoxes(this);
    FillSkills();
    FillBoundFields();
    FillPerks();
    FillPerkFlag();
    return;
  }
  binding_.RefreshChanged(change);
  skills_->RefreshChanged(change);
  perks_->RefreshChanged(change);
  // The notes come from the whole sheet, so a change to one field can alter lines it does not
  // name.
  ShowAsTheGameShows();
}

void SkillsPerksPage::FillBoundFields() {
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.FillIntCombo(tag);
}

void SkillsPerksPage::FillSkills() {
  skills_->Fill();
  ShowAsTheGameShows();
}

void SkillsPerksPage::FillPerks() {
  perks_->Fill();
  ShowAsTheGameShows();
}

// Writes the notes of both lists, so a full refresh runs it twice; the run after FillPerks finds
// both filled.
void SkillsPerksPage::ShowAsTheGameShows() {
  if (!editor_.save().loaded()) return;
  const PlayerSheet sheet = editor_.Sheet();
  ShowSkillPercents(ui.lbSkills, sheet.character);
  ShowPerkRanks(ui.lbPerks, sheet.character, editor_.install().tables());
}

void SkillsPerksPage::FillPerkFlag() { binding_.FillCheck(ui.cbPerk); }

void SkillsPerksPage::ShowPerkChoice(bool shown) { ui.cbPerk->setVisible(shown); }

std::vector<FieldList> SkillsPerksPage::FieldLists() const {
  return {{FieldGroup::Skill, ui.lbSkills, ui.eSkillVal, ui.lblSkills->text()},
          {FieldGroup::Perk, ui.lbPerks, ui.ePerkVal, ui.lblPerks->text()}};
}

void SkillsPerksPage::FillFixedLists() {
  // The blank first item shifts the names by one: the first skill sits at index 1.
  const QStringList skills = QStringList{QString()} + GameTexts(editor_.install().tables().skillNames);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) ReplaceItems(tag, skills);
}

}  // namespace tarnel::views
