/*
 * Writes the values of a computed character sheet beside the lines of three lists. Each function
 * walks its entries by index, uses the same index for the sheet and for EntryLine, and skips an
 * entry that has no line. A repeated call replaces what an earlier one left, so the functions can
 * run after any change.
 */
#include "views/sheetnotes.h"

#include <QListWidget>

#include "rules/character.h"
#include "session/sheettext.h"
#include "views/gametext.h"
#include "views/namevaluelist.h"

namespace tarnel::views {

namespace {

// Writes only a tip that differs, so a refresh with unchanged values leaves the line alone; a null
// line is ignored.
void SetTip(QListWidgetItem* line, const QString& tip) {
  if (line && line->toolTip() != tip) line->setToolTip(tip);
}

}  // namespace

void ShowStatsAsShown(QListWidget* baseStats, const rules::CharacterSheet& sheet, const GameTables& tables) {
  for (int s = 0; s < rules::kStatCount; ++s) {
    QListWidgetItem* line = EntryLine(baseStats, s);
    if (!line) continue;
    const rules::StatLine& stat = sheet.stats[static_cast<size_t>(s)];
    const bool differs = stat.shown != stat.base;
    SetLineNote(line, QString::number(stat.shown), differs);
    const std::string reasons = StatReasonsText(stat, tables);
    // An empty tip removes the one left from a time when there were reasons.
    SetTip(line,
           reasons.empty() ? QString() : "The game shows " + QString::number(stat.shown) + ": " + GameText(reasons));
  }
}

void ShowSkillPercents(QListWidget* skills, const rules::CharacterSheet& sheet) {
  for (int s = 0; s < rules::kSkillCount; ++s) {
    QListWidgetItem* line = EntryLine(skills, s);
    if (!line) continue;
    const rules::SkillLine& skill = sheet.skills[static_cast<size_t>(s)];
    SetLineNote(line, QString::number(skill.percent) + "%", skill.tagged);
    // The font is set only when its weight is wrong, which also takes the bold off a skill no
    // longer tagged.
    if (line->font().bold() != skill.tagged) {
      QFont font = line->font();
      font.setBold(skill.tagged);
      line->setFont(font);
    }
    SetTip(line, skill.tagged ? "Tagged: +20%, and each point counts twice" : QString());
  }
}

void ShowPerkRanks(QListWidget* perks, const rules::CharacterSheet& sheet, const GameTables& tables) {
  for (int p = 0; p < rules::kPerkCount; ++p) {
    QListWidgetItem* line = EntryLine(perks, p);
    if (!line) continue;
    const rules::PerkLine& perk = sheet.perks[static_cast<size_t>(p)];
    SetLineNote(line, UiText(PerkNote(perk)), perk.CanPick());
    QString tip = GameText(PerkPickText(perk, tables));
    tip[0] = tip[0].toUpper();
    SetTip(line, tip);
  }
}

}  // namespace tarnel::views
