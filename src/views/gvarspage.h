#pragma once
#include <QWidget>

#include "ui_gvarspage.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "GVARS" page of the main window: one line per global variable of the
// loaded saved game (number, name and value) with a value box and a search
// box, and beside it the holodisk, karma and quest lists that lead to the
// variable behind each entry.
class GvarsPage : public QWidget {
  Q_OBJECT

 public:
  explicit GvarsPage(GameSession& session, QWidget* parent = nullptr);

  // Holodisks, karma titles and quest locations.
  void FillFixedLists();

  Ui::tsGVARS ui;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
