#pragma once
#include <QWidget>
#include <optional>

#include "ui_mapspage.h"
#include "views/binding.h"

class QKeyEvent;

namespace tarnel {
class SaveEditor;
class SaveSection;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

class MapSaveWindow;

// The "Maps" page of the main window. The strip pnlSav on the left lists
// the map save files named by the loaded SAVE.DAT (section 4), with buttons
// to edit one in the map-variables dialog or to drop it from the list. The
// rest is the world map (section 20): the cities with the record of the
// chosen one, the player's position, the car's city and fuel, and a button
// that uncovers the whole map. In Fallout 1 the page is hidden, its saves
// having no world map data; the strip is then shown on another page
// (HostMapList). Shown there by the options, the page says that the save
// holds no world map data and its world map controls are disabled.
class MapsPage : public QWidget {
  Q_OBJECT

 public:
  explicit MapsPage(SaveEditor& editor, QWidget* parent = nullptr);

  // The map-variables dialog, created once by the program.
  void SetMapDialog(MapSaveWindow* dialog) { dialog_ = dialog; }

  // Everything from the loaded save: the bound fields, the map list; no
  // city chosen. Without world map data in the save the world map's
  // controls are disabled, and a line above them says so.
  void Fill();
  // The page from the editor's change: everything anew for another save
  // (empty without one), else the map list, the bound fields and the
  // record of the chosen city as it touched them.
  void Refresh(const SaveChange& change);
  // The world map position and the car.
  void FillBoundFields();
  // The names of section 4.
  void FillMapList();
  // The cities and the car's map selector.
  void FillFixedLists();
  // The map list strip, taken out of the page that shows it, for another
  // page to show (MiscPage::HostMapList).
  QWidget* TakeMapList();
  // Puts the map list strip back on this page.
  void HostMapList();
  // The list of map save files, wherever it is shown.
  QListWidget* MapList() const { return ui.lbSavFiles; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectHandlers();
  // Opens the chosen map save file in the dialog and writes it back on OK.
  void EditChosenMapSave();
  // Drops the chosen name from the map list, after asking when it is the
  // map the player is on.
  void DeleteChosenMapName();
  // Enter edits the chosen map save file, Delete drops its name. Answers
  // whether the key was used.
  bool EditOrDeleteOnKey(QKeyEvent* event);
  // The chosen line's value of the chosen city in eCityVal.
  void ShowChosenCityValue();
  void StoreTypedCityValue();
  void RevealWorldMap();
  void ShowWorldMapHeld();
  const SaveSection& WorldMap() const;
  // The offset of the chosen city's record; nullopt without one.
  std::optional<size_t> ChosenRecord() const;
  // lbCity's lines from the record of the chosen city, or none when the
  // save has no record for it; existing lines are replaced, so the chosen
  // line stays chosen.
  void ShowCity();

  Ui::tsMaps ui;
  SaveEditor& editor_;
  FieldBinding binding_;
  MapSaveWindow* dialog_ = nullptr;
};

}  // namespace tarnel::views
