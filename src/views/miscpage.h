#pragma once
#include <QWidget>

#include "ui_miscpage.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Misc" page of the main window.
class MiscPage : public QWidget {
  Q_OBJECT

 public:
  explicit MiscPage(GameSession& session, QWidget* parent = nullptr);

  Ui::tsMisc ui;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
