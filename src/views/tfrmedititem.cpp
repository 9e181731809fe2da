/*
 * Creates the dialog's widgets and keeps a reference to the session.
 */
#include "views/tfrmedititem.h"

namespace tarnel::views {

TfrmEditItem::TfrmEditItem(GameSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
