#include "views/skillsperkspage.h"

#include "savegame/sections.h"
#include "session/gamesession.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"

namespace tarnel::views {

SkillsPerksPage::SkillsPerksPage(GameSession& session, QWidget* parent)
    : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.BindCombo(tag);
  skills_.emplace(session_, ui.lbSkills, ui.eSkillVal, ValueListKeys{SkillKey, save::kSkillCount},
                  session_.tables().skillNames);
  perks_.emplace(session_, ui.lbPerks, ui.ePerkVal, ValueListKeys{PerkKey, save::kPerkCount},
                 session_.tables().perkNames);
  OnListClick(ui.lbSkills, this, [this] { lbSkillsClick(); });
  OnListClick(ui.lbPerks, this, [this] { lbPerksClick(); });
  OnIntBoxFinished(ui.eSkillVal, [this] { eSkillValChange(); });
  OnIntBoxFinished(ui.ePerkVal, [this] { ePerkValChange(); });
  binding_.BindCheck(ui.cbPerk);
}

void SkillsPerksPage::FillBoundFields() {
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.FillIntCombo(tag);
}

void SkillsPerksPage::FillSkills() { skills_->Fill(); }

void SkillsPerksPage::FillPerks() { perks_->Fill(); }

void SkillsPerksPage::FillPerkFlag() { binding_.FillCheck(ui.cbPerk); }

void SkillsPerksPage::FillFixedLists() {
  const QStringList skills = QStringList{QString()} + GameTexts(session_.tables().skillNames);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) ReplaceItems(tag, skills);
}

void SkillsPerksPage::lbSkillsClick() { skills_->Click(); }
void SkillsPerksPage::lbPerksClick() { perks_->Click(); }
void SkillsPerksPage::eSkillValChange() { skills_->Edit(); }
void SkillsPerksPage::ePerkValChange() { perks_->Edit(); }

}  // namespace tarnel::views
