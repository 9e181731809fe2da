#include "views/statspage.h"

#include "savegame/sections.h"
#include "session/gamesession.h"
#include "views/intbox.h"

namespace tarnel::views {

StatsPage::StatsPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
  baseStats_.emplace(session_, ui.lbBaseStats, ui.eBaseStatVal, ValueListKeys{StatKey, save::kStatCount},
                     session_.tables().statNames);
  bonusStats_.emplace(session_, ui.lbBonusStats, ui.eBonusStatVal, ValueListKeys{BonusKey, save::kStatCount},
                      session_.tables().statNames);
  OnListClick(ui.lbBaseStats, this, [this] { lbBaseStatsClick(); });
  OnListClick(ui.lbBonusStats, this, [this] { lbBonusStatsClick(); });
  OnIntBoxFinished(ui.eBaseStatVal, [this] { eBaseStatValChange(); });
  OnIntBoxFinished(ui.eBonusStatVal, [this] { eBonusStatValChange(); });
}

void StatsPage::FillStats() {
  baseStats_->Fill();
  bonusStats_->Fill();
}

void StatsPage::lbBaseStatsClick() { baseStats_->Click(); }
void StatsPage::lbBonusStatsClick() { bonusStats_->Click(); }
void StatsPage::eBaseStatValChange() { baseStats_->Edit(); }
void StatsPage::eBonusStatValChange() { bonusStats_->Edit(); }

}  // namespace tarnel::views
