#include "views/gvarspage.h"

namespace tarnel::views {

GvarsPage::GvarsPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
