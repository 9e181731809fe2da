#pragma once
#include <QWidget>

#include "ui_mapspage.h"
#include "views/binding.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Maps" page of the main window. The strip on the left lists the map
// save files named by the loaded SAVE.DAT, with buttons to edit one in the
// map-variables dialog or to drop it from the list. The rest is the world map:
// the cities with the record of the chosen one, the player's position, the
// car's city and fuel, and a button that uncovers the whole map. The page is
// hidden in this build; it is still filled on every load.
class MapsPage : public QWidget {
  Q_OBJECT

 public:
  explicit MapsPage(GameSession& session, QWidget* parent = nullptr);

  // The world map position and the car. The caller holds the fill guard.
  void FillBoundFields();

  // The cities and the car's map selector.
  void FillFixedLists();

  Ui::tsMaps ui;

 private:
  GameSession& session_;
  FieldBinding binding_;
};

}  // namespace tarnel::views
