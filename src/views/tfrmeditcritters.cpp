/*
 * Creates the dialog's widgets and keeps a reference to the session.
 */
#include "views/tfrmeditcritters.h"

namespace tarnel::views {

TfrmEditCritters::TfrmEditCritters(GameSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
