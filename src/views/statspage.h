#pragma once
#include <QWidget>
#include <optional>

#include "ui_statspage.h"
#include "views/valuelist.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Stats" page of the main window: base and bonus values of the 35
// statistics.
class StatsPage : public QWidget {
  Q_OBJECT

 public:
  explicit StatsPage(GameSession& session, QWidget* parent = nullptr);

  // Both statistics lists from section 7.
  void FillStats();

  void lbBaseStatsClick();
  void lbBonusStatsClick();
  void eBaseStatValChange();
  void eBonusStatValChange();

  Ui::tsStats ui;

 private:
  GameSession& session_;
  std::optional<ValueList> baseStats_, bonusStats_;
};

}  // namespace tarnel::views
