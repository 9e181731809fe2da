#pragma once
#include <QWidget>

#include "ui_statspage.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Stats" page of the main window.
class StatsPage : public QWidget {
  Q_OBJECT

 public:
  explicit StatsPage(GameSession& session, QWidget* parent = nullptr);

  Ui::tsStats ui;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
