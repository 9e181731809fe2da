#pragma once
#include <QWidget>
#include <array>

#include "ui_hexpage.h"

class QLabel;

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "HEX" page of the main window: the raw bytes of one section of the
// loaded saved game.
class HexPage : public QWidget {
  Q_OBJECT

 public:
  explicit HexPage(GameSession& session, QWidget* parent = nullptr);

  Ui::TabSheet1 ui;

  // The eight panels of sbHexEdit, left to right.
  QLabel* statusPanel(int index) const { return panels_.at(index); }

 private:
  GameSession& session_;
  std::array<QLabel*, 8> panels_{};
};

}  // namespace tarnel::views
