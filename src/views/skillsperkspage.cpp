#include "views/skillsperkspage.h"

#include "session/gamesession.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/listfill.h"

namespace tarnel::views {

namespace {

constexpr int kStatsSection = 7;
constexpr size_t kFirstBonusStat = 148;
constexpr int kPerkFlagSection = 19;
constexpr size_t kPerkFlagOffset = 4;

}  // namespace

SkillsPerksPage::SkillsPerksPage(GameSession& session, QWidget* parent)
    : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.BindCombo(tag);
  skills_.emplace(session_, ui.lbSkills, ui.eSkillVal, ValueListPlace{kStatsSection, 288, 18}, session_.skillNames);
  perks_.emplace(session_, ui.lbPerks, ui.ePerkVal, ValueListPlace{11, 0, 64}, session_.perkNames);
  OnListClick(ui.lbSkills, this, [this] { lbSkillsClick(); });
  OnListClick(ui.lbPerks, this, [this] { lbPerksClick(); });
  connect(ui.eSkillVal, &QLineEdit::textChanged, this, &SkillsPerksPage::eSkillValChange);
  connect(ui.ePerkVal, &QLineEdit::textChanged, this, &SkillsPerksPage::ePerkValChange);
  connect(ui.cbPerk, &QCheckBox::toggled, this, &SkillsPerksPage::cbPerkClick);
}

void SkillsPerksPage::FillBoundFields() {
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.FillIntCombo(tag);
}

void SkillsPerksPage::FillSkills() { skills_->Fill(); }

void SkillsPerksPage::FillPerks() { perks_->Fill(); }

void SkillsPerksPage::FillPerkFlag() {
  ui.cbPerk->setChecked(session_.save.GetByte(kPerkFlagSection, kPerkFlagOffset) != 0);
}

void SkillsPerksPage::FillFixedLists() {
  const QStringList skills = QStringList{QString()} + GameTexts(session_.skillNames);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) ReplaceItems(tag, skills);
}

void SkillsPerksPage::lbSkillsClick() { skills_->Click(); }
void SkillsPerksPage::lbPerksClick() { perks_->Click(); }
void SkillsPerksPage::eSkillValChange() { skills_->Edit(); }

void SkillsPerksPage::ePerkValChange() {
  const std::optional<ValueEdit> perk = perks_->Edit();
  if (perk && session_.settings.perkCorrection) CorrectBonusForPerk(*perk);
}

void SkillsPerksPage::cbPerkClick() {
  if (Filling()) return;
  session_.save.SetByte(kPerkFlagSection, kPerkFlagOffset, ui.cbPerk->isChecked() ? 1 : 0);
  NoteSaveEdited();
}

// The bonus a perk gives follows its level.
void SkillsPerksPage::CorrectBonusForPerk(const ValueEdit& perk) {
  const PerkEffect effect = kPerkEffects.at(static_cast<size_t>(perk.entry));
  const size_t offset = kFirstBonusStat + 4 * static_cast<size_t>(effect.statistic);
  // Unsigned arithmetic wraps like the game's 32-bit integers.
  const uint32_t change = (static_cast<uint32_t>(perk.after) - static_cast<uint32_t>(perk.before)) *
                          static_cast<uint32_t>(effect.amount);
  const uint32_t bonus = static_cast<uint32_t>(session_.save.GetInt(kStatsSection, offset)) + change;
  session_.save.SetInt(kStatsSection, offset, static_cast<int32_t>(bonus));
  NoteSaveEdited();
  if (!refreshStatsAndSkills) return;
  FillGuard filling;
  refreshStatsAndSkills();
}

}  // namespace tarnel::views
