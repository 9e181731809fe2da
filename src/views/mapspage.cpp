#include "views/mapspage.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "savegame/sections.h"
#include "savegame/worldmap.h"
#include "session/formatting.h"
#include "session/gamesession.h"
#include "session/lines.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/mapsavewindow.h"
#include "views/namevaluelist.h"
#include "views/uihooks.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

MapsPage::MapsPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session), binding_(session) {
  ui.setupUi(this);
  for (QLineEdit* edit : {ui.eXPos, ui.eYPos, ui.eFuel}) binding_.BindInt(edit);
  binding_.BindCombo(ui.cbCarMap);
  ConnectHandlers();
}

void MapsPage::ConnectHandlers() {
  connect(ui.btnEditSAV, &QPushButton::clicked, this, &MapsPage::btnEditSAVClick);
  connect(ui.lbSavFiles, &QListWidget::itemDoubleClicked, this, &MapsPage::lbSavFilesDblClick);
  connect(ui.btnDelSav, &QPushButton::clicked, this, &MapsPage::btnDelSavClick);
  ui.lbSavFiles->installEventFilter(this);
  OnListClick(ui.lbCities, this, [this] { lbCitiesClick(); });
  OnListClick(ui.lbCity, this, [this] { lbCityClick(); });
  new ListTypingFilter(ui.lbCity, ui.eCityVal);  // owned by the list
  new NameValueList(ui.lbCity, ui.eCityVal, session_);
  AttachIntBox(ui.eCityVal, session_);
  OnIntBoxFinished(ui.eCityVal, [this] { eCityValChange(); });
  connect(ui.btnRevealWorldmap, &QPushButton::clicked, this, &MapsPage::btnRevealWorldmapClick);
}

bool MapsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui.lbSavFiles && event->type() == QEvent::KeyPress)
    return lbSavFilesKeyDown(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void MapsPage::Fill() {
  FillBoundFields();
  FillMapList();
  ui.lbCity->clear();
  ShowWorldMapHeld();
}

void MapsPage::ShowWorldMapHeld() {
  const SaveSection* section = session_.save().Section(save::kWorldMapSection);
  const bool held = section && HoldsWorldMap(*section);
  ui.lblNoWorldMap->setVisible(!held);
  for (QWidget* control :
       std::initializer_list<QWidget*>{ui.lblCities, ui.lbCities, ui.lblCity, ui.lbCity, ui.lblCityVal, ui.eCityVal,
                                       ui.gbPosition, ui.gbCar, ui.btnRevealWorldmap})
    control->setEnabled(held);
  if (auto* filter = findChild<QLineEdit*>("eFilterCity")) filter->setEnabled(held);
}

void MapsPage::FillBoundFields() {
  for (QLineEdit* edit : {ui.eXPos, ui.eYPos, ui.eFuel}) binding_.FillIntEdit(edit);
  binding_.FillIntCombo(ui.cbCarMap);
}

void MapsPage::FillMapList() { ReplaceItems(ui.lbSavFiles, GameTexts(session_.MapNames())); }

void MapsPage::FillFixedLists() {
  {
    // A new list chooses no city.
    const QSignalBlocker filling(ui.lbCities);
    ReplaceItems(ui.lbCities, GameTexts(session_.tables().cityLines));
  }
  QStringList cities{QString()};
  for (int32_t j = 0; j < session_.tables().cities.CityCount(); ++j)
    cities << GameText(session_.tables().cities.CityName(j));
  ReplaceItems(ui.cbCarMap, cities);
}

void MapsPage::HostMapList() { ui.mapsLayout->insertWidget(0, ui.pnlSav); }

void MapsPage::btnEditSAVClick() {
  const int line = SelectedRow(ui.lbSavFiles);
  const std::vector<std::string> names = session_.MapNames();
  if (!dialog_ || line < 0 || static_cast<size_t>(line) >= names.size()) return;
  const std::string& name = names[static_cast<size_t>(line)];
  // Reload, after the file changed on disk, opens it again in the dialog.
  for (;;) {
    GameSession::OpenedMap opened = session_.OpenMapSave(name);
    if (opened.result != GameSession::MapOpen::Opened) {
      ShowMessage(this, GameText(opened.problem));
      return;
    }
    if (!opened.notes.empty()) ShowMessage(this, GameText(name + ": ") + GameTexts(opened.notes).join('\n'));
    dialog_->Prepare(std::move(opened.map), session_.MapVariableList(name));
    if (dialog_->Run() != QDialog::Accepted) return;
    SaveResult written = session_.WriteMapSave(dialog_->Map());
    if (written.changedOnDisk) {
      const ChangedFileChoice choice = AskChangedOnDisk(
          this, GameText(name) + " was changed on disk since it was opened.\n\n" + GameText(written.problem) +
                    "\n\nOverwrite writes your edits over it (the file on disk is kept in the backup store first); "
                    "Reload opens it again from disk and drops your edits.");
      if (choice == ChangedFileChoice::Reload) continue;
      if (choice == ChangedFileChoice::Cancel) return;
      written = session_.WriteMapSave(dialog_->Map(), true);
    }
    if (!written.ok())
      ShowMessage(this, GameText("The map save file was not written: " + written.problem));
    else
      ShowStatus(GameText("Saved " + name + "; the original is kept in the backup store"));
    return;
  }
}

void MapsPage::btnDelSavClick() {
  const int line = SelectedRow(ui.lbSavFiles);
  const std::vector<std::string> names = session_.MapNames();
  if (line < 0 || static_cast<size_t>(line) >= names.size()) return;
  const size_t k = static_cast<size_t>(line);
  if (const SaveResult refused = session_.CheckMapNameRemoval(k); !refused.ok()) {
    ShowMessage(this, GameText("The map was not deleted: " + refused.problem + "."));
    return;
  }
  if (session_.IsCurrentMap(names[k]) && !AskYesNo(this, GameText(session_.texts.deleteMap), true)) return;
  if (const SaveResult removed = session_.RemoveMapName(k); !removed.ok()) {
    ShowMessage(this, GameText("The map was not deleted: " + removed.problem + "."));
    return;
  }
  FillMapList();
  ui.lbSavFiles->setCurrentRow(std::min(line, ui.lbSavFiles->count() - 1));
  NoteSaveEdited();
  if (sectionsResized) sectionsResized();
}

// Delete drops the selected name; Enter opens its variables, as a
// double-click does.
bool MapsPage::lbSavFilesKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    btnEditSAVClick();
    return true;
  }
  if (event->key() != Qt::Key_Delete) return false;
  btnDelSavClick();
  return true;
}

const SaveSection& MapsPage::WorldMap() const { return *session_.save().Section(save::kWorldMapSection); }

std::optional<size_t> MapsPage::ChosenRecord() const {
  const int city = SelectedRow(ui.lbCities);
  const WorldMapLayout layout = MeasureWorldMap(WorldMap());
  if (city < 0 || static_cast<size_t>(city) >= layout.records.size()) return std::nullopt;
  return layout.records[static_cast<size_t>(city)];
}

void MapsPage::lbCitiesClick() { ShowCity(); }

void MapsPage::ShowCity() {
  const std::optional<size_t> record = ChosenRecord();
  // Lines dropped from the end move no selection to another line.
  const QSignalBlocker filling(ui.lbCity);
  if (!record) {
    // The save holds no record for this city (Fallout 1's never do).
    ui.lbCity->clear();
    ui.eCityVal->clear();
    return;
  }
  const std::vector<std::string> lines = CityRecordLines(session_, CityRecordValues(WorldMap(), *record));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (QListWidgetItem* item = ui.lbCity->item(static_cast<int>(i)))
      item->setText(GameText(lines[i]));
    else
      ui.lbCity->addItem(GameText(lines[i]));
  }
  while (ui.lbCity->count() > static_cast<int>(lines.size())) delete ui.lbCity->takeItem(ui.lbCity->count() - 1);
}

void MapsPage::lbCityClick() {
  const std::optional<size_t> record = ChosenRecord();
  const int line = SelectedRow(ui.lbCity);
  if (!record || line < 0) return;
  const int32_t value = session_.CityLineValue(*record, static_cast<size_t>(line));
  ui.eCityVal->setText(GameText(session_.FormatInt(value)));
}

void MapsPage::eCityValChange() {
  const std::optional<size_t> record = ChosenRecord();
  const int line = SelectedRow(ui.lbCity);
  if (!record || line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eCityVal);
  if (!value) return;
  if (!session_.SetCityLineValue(*record, static_cast<size_t>(line), *value).ok()) return;
  NoteSaveEdited();
  ShowCity();
}

void MapsPage::btnRevealWorldmapClick() {
  if (session_.RevealWorldMap() > 0) {
    NoteSaveEdited();
    return;
  }
  ShowStatus("The world map of this save holds no city states to uncover: nothing was changed.");
}

}  // namespace tarnel::views
