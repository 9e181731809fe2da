#include "views/miscpage.h"

#include <QListWidget>

namespace tarnel::views {

MiscPage::MiscPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
  // The five body parts are shown whole, without a scroll bar or blank rows.
  QListWidget* parts = ui.clbCripled;
  parts->setFixedHeight(parts->sizeHintForRow(0) * parts->count() + 2 * parts->frameWidth() + 4);
}

}  // namespace tarnel::views
