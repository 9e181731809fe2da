#include "views/miscpage.h"

#include "session/gamesession.h"
#include "views/gametext.h"
#include "views/listfill.h"

#include <QListWidget>

namespace tarnel::views {

MiscPage::MiscPage(GameSession& session, QWidget* parent)
    : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QLineEdit* edit : {ui.eSkillPoints, ui.eLevel, ui.eExperience, ui.eCurHitPoints, ui.eRadLevel, ui.ePoisonLevel})
    binding_.BindInt(edit);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) binding_.BindCombo(trait);
  // The five body parts are shown whole, without a scroll bar or blank rows.
  QListWidget* parts = ui.clbCripled;
  parts->setFixedHeight(parts->sizeHintForRow(0) * parts->count() + 2 * parts->frameWidth() + 4);
}

void MiscPage::FillBoundFields() {
  for (QLineEdit* edit : {ui.eSkillPoints, ui.eLevel, ui.eExperience}) binding_.FillIntEdit(edit);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) binding_.FillIntCombo(trait);
  for (QLineEdit* edit : {ui.eCurHitPoints, ui.eRadLevel, ui.ePoisonLevel}) binding_.FillIntEdit(edit);
}

void MiscPage::FillFixedLists() {
  for (int j = 0; j < ui.clbCripled->count() && static_cast<size_t>(j) < session_.crippledNames.size(); ++j)
    ui.clbCripled->item(j)->setText(GameText(session_.crippledNames[static_cast<size_t>(j)]));
  const QStringList traits = QStringList{QString()} + GameTexts(session_.traitNames);
  for (QComboBox* trait : {ui.cbTrait1, ui.cbTrait2}) ReplaceItems(trait, traits);
}

}  // namespace tarnel::views
