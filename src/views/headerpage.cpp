#include "views/headerpage.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidgetItem>

namespace tarnel::views {

HeaderPage::HeaderPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);

  // Every cell of the section grid holds an item from the start, so the
  // titles, offsets and sizes can simply be set as texts.
  QTableWidget* grid = ui.sgSaveInfo;
  for (int row = 0; row < grid->rowCount(); ++row) {
    for (int column = 0; column < grid->columnCount(); ++column) {
      auto* cell = new QTableWidgetItem();
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (row == 0 || column == 0) cell->setBackground(palette().button());
      grid->setItem(row, column, cell);
    }
  }
  // Exactly the three rows and the scroll bar, no more.
  int height = 2 * grid->frameWidth() + grid->horizontalScrollBar()->sizeHint().height();
  for (int row = 0; row < grid->rowCount(); ++row) height += grid->rowHeight(row);
  grid->setFixedHeight(height);
}

void HeaderPage::Clear() {
  for (QLineEdit* edit : {ui.eSavegameName, ui.ePlayerName, ui.eDateInGame, ui.eDay, ui.eHour, ui.eMinute,
                          ui.eSecond, ui.eTick})
    edit->clear();
  ui.cbYear->setCurrentIndex(-1);
  ui.cbMonth->setCurrentIndex(-1);
  ui.imgHeader->clear();
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column < ui.sgSaveInfo->columnCount(); ++column) ui.sgSaveInfo->item(row, column)->setText(QString());
}

}  // namespace tarnel::views
