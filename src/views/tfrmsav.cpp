/*
 * Creates the dialog's widgets and keeps a reference to the session.
 */
#include "views/tfrmsav.h"

namespace tarnel::views {

TfrmSAV::TfrmSAV(GameSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
