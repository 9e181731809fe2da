#pragma once
#include <QDialog>
#include <string>

#include "ui_tfrmeditcritters.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The critter prototype editor: statistics, skills and behaviour flags of
// the critter prototypes. Each flag box carries its bit in the "tag"
// property; Exit rejects.
class TfrmEditCritters : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmEditCritters(GameSession& session, QWidget* parent = nullptr);

  Ui::frmEditCritters ui;

  // Cleared by every initialisation, so that the critter names are read
  // again when the editor next opens.
  bool messagesLoaded = false;
  // Where saved prototypes go: the game's master_patches folder, then
  // proto\critters.
  std::string critterDirectory;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
