#include "views/skillsperkspage.h"

#include "session/gamesession.h"
#include "views/gametext.h"
#include "views/listfill.h"

namespace tarnel::views {

SkillsPerksPage::SkillsPerksPage(GameSession& session, QWidget* parent)
    : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.BindCombo(tag);
}

void SkillsPerksPage::FillBoundFields() {
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) binding_.FillIntCombo(tag);
}

void SkillsPerksPage::FillFixedLists() {
  const QStringList skills = QStringList{QString()} + GameTexts(session_.skillNames);
  for (QComboBox* tag : {ui.cbTag1, ui.cbTag2, ui.cbTag3, ui.cbTag4}) ReplaceItems(tag, skills);
}

}  // namespace tarnel::views
