#include "views/statspage.h"

namespace tarnel::views {

StatsPage::StatsPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
