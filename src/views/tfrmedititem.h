#pragma once
#include <QDialog>

#include "ui_tfrmedititem.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The item editor: the words of one inventory entry and the prototypes of
// its item type. OK accepts, Cancel (and Escape) rejects.
class TfrmEditItem : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmEditItem(GameSession& session, QWidget* parent = nullptr);

  Ui::frmEditItem ui;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
