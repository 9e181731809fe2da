#include "views/mapspage.h"

namespace tarnel::views {

MapsPage::MapsPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
