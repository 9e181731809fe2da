#include "views/mapspage.h"

#include "session/gamesession.h"
#include "views/gametext.h"
#include "views/listfill.h"

namespace tarnel::views {

MapsPage::MapsPage(GameSession& session, QWidget* parent)
    : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QLineEdit* edit : {ui.eXPos, ui.eYPos, ui.eFuel}) binding_.BindInt(edit);
  binding_.BindCombo(ui.cbCarMap);
}

void MapsPage::FillBoundFields() {
  for (QLineEdit* edit : {ui.eXPos, ui.eYPos, ui.eFuel}) binding_.FillIntEdit(edit);
  binding_.FillIntCombo(ui.cbCarMap);
}

void MapsPage::FillFixedLists() {
  ReplaceItems(ui.lbCities, GameTexts(session_.cityLines));
  QStringList cities{QString()};
  for (int32_t j = 0; j < session_.cities.CityCount(); ++j) cities << GameText(session_.cities.CityName(j));
  ReplaceItems(ui.cbCarMap, cities);
}

}  // namespace tarnel::views
