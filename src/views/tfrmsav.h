#pragma once
#include <QDialog>

#include "ui_tfrmsav.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The map-variables dialog: map variables of one map save file and the
// local variables of the scripts stored in it. OK accepts, Cancel rejects.
class TfrmSAV : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmSAV(GameSession& session, QWidget* parent = nullptr);

  Ui::frmSAV ui;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
