/*
 * Shows the world map data of the loaded save beside the list of its map save files, and passes
 * edits on to the SaveEditor. Lists are not patched after an edit: the editor reports a SaveChange
 * and Refresh fills again what it touched. A chosen city leads through ChosenRecord to the offset
 * of its record, whose lines ShowCity lists; a line chosen there goes to the value box and from it
 * back to the editor. Map save files go another way: each is opened from disk, handed to the
 * dialog given by SetMapDialog, and written when that is accepted.
 */
#include "views/mapspage.h"

#include <QKeyEvent>
#include <QLayout>
#include <QSignalBlocker>

#include "savegame/sections.h"
#include "savegame/worldmap.h"
#include "session/formatting.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/mapsavewindow.h"
#include "views/namevaluelist.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

// Gives -1 for a current item that is not selected, so that a line that merely has the focus is
// not edited or deleted.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

MapsPage::MapsPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor), binding_(editor) {
  ui.setupUi(this);
  for (QLineEdit* edit : {ui.eXPos, ui.eYPos, ui.eFuel}) binding_.BindInt(edit);
  binding_.BindCombo(ui.cbCarMap);
  ConnectHandlers();
  RefreshOnChanges(editor_, this, &MapsPage::Refresh);
}

// A change of everything is dealt with first and returns. The tests after it are independent of
// each other, as one change may touch bound fields and both sections.
void MapsPage::Refresh(const SaveChange& change) {
  if (change.all && !editor_.save().loaded()) return ClearSaveValues(this);
  if (change.all) {
    ClearListValueBoxes(this);
    return Fill();
  }
  binding_.RefreshChanged(change);
  if (change.TouchesSection(save::kMapListSection)) FillMapList();
  if (change.TouchesSection(save::kWorldMapSection)) ShowCity();
}

void MapsPage::ConnectHandlers() {
  connect(ui.btnEditSAV, &QPushButton::clicked, this, &MapsPage::EditChosenMapSave);
  connect(ui.lbSavFiles, &QListWidget::itemDoubleClicked, this, &MapsPage::EditChosenMapSave);
  connect(ui.btnDelSav, &QPushButton::clicked, this, &MapsPage::DeleteChosenMapName);
  // The filter belongs to the list itself, so Enter and Delete still arrive here while the strip
  // is shown on another page.
  ui.lbSavFiles->installEventFilter(this);
  OnListClick(ui.lbCities, this, [this] { ShowCity(); });
  OnListClick(ui.lbCity, this, [this] { ShowChosenCityValue(); });
  new ListTypingFilter(ui.lbCity, ui.eCityVal);  // owned by the list
  new NameValueList(ui.lbCity, ui.eCityVal, editor_.install());
  AttachIntBox(ui.eCityVal, editor_.install());
  OnIntBoxFinished(ui.eCityVal, [this] { StoreTypedCityValue(); });
  connect(ui.btnRevealWorldmap, &QPushButton::clicked, this, &MapsPage::RevealWorldMap);
}

// Answering true keeps the key from the list; keys that are not used go on to it as usual.
bool MapsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui.lbSavFiles && event->type() == QEvent::KeyPress)
    return EditOrDeleteOnKey(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void MapsPage::Fill() {
  FillBoundFields();
  FillMapList();
  // The old record's lines go, since another save starts with no city chosen; ShowCity fills the
  // list at the next choice.
  ui.lbCity->clear();
  ShowWorldMapHeld();
}

void MapsPage::ShowWorldMapHeld() {
  const SaveSection* section = editor_.save().Section(save::kWorldMapSection);
  // A save may lack the section or have one without world map data; both count as not held, and
  // the null test has to come first.
  const bool held = section && HoldsWorldMap(*section);
  ui.lblNoWorldMap->setVisible(!held);
  for (QWidget* control :
       std::initializer_list<QWidget*>{ui.lblCities, ui.lbCities, ui.lblCity, ui.lbCity, ui.lblCityVal, ui.eCityVal,
                                       ui.gbPosition, ui.gbCar, ui.btnRevealWorldmap})
    control->setEnabled(held);
  // This box is looked up by its name and may not be there, hence the null test.
  if (auto* filter = findChild<QLineEdit*>("eFilterCity")) filter->setEnabled(held);
}

void MapsPage::FillBoundFields() {
  for (QLineEdit* edit : {ui.eXPos, ui.eYPos, ui.eFuel}) binding_.FillIntEdit(edit);
  binding_.FillIntCombo(ui.cbCarMap);
}

void MapsPage::FillMapList() { ReplaceItems(ui.lbSavFiles, GameTexts(editor_.MapNames())); }

void MapsPage::FillFixedLists() {
  {
    // A new list chooses no city.
    const QSignalBlocker filling(ui.lbCities);
    ReplaceItems(ui.lbCities, GameTexts(editor_.install().tables().cityLines));
  }
  // The blank first entry shifts the cities by one: city 0 is at index 1 and city j at index j +
  // 1.
  QStringList cities{QString()};
  for (int32_t j = 0; j < editor_.install().tables().cities.CityCount(); ++j)
    cities << GameText(editor_.install().tables().cities.CityName(j));
  ReplaceItems(ui.cbCarMap, cities);
}

// Taking the strip out of the layout leaves its parent as it was; the layout that receives it next
// gives it the new one. The current parent is asked for the layout, as the strip may be on either
// page.
QWidget* MapsPage::TakeMapList() {
  QWidget* strip = ui.pnlSav;
  strip->parentWidget()->layout()->removeWidget(strip);
  return strip;
}

void MapsPage::HostMapList() { ui.mapsLayout->insertWidget(0, ui.pnlSav); }

void MapsPage::EditChosenMapSave() {
  const int line = SelectedRow(ui.lbSavFiles);
  // A local copy of the names, so the reference taken below stays valid while the dialog runs and
  // the editor works.
  const std::vector<std::string> names = editor_.MapNames();
  // Does nothing until SetMapDialog has supplied a dialog, or when the row has no name behind it.
  if (!dialog_ || line < 0 || static_cast<size_t>(line) >= names.size()) return;
  const std::string& name = names[static_cast<size_t>(line)];
  // Reload, after the file changed on disk, opens it again in the dialog.
  for (;;) {
    // Each round starts from a fresh read of the file. Only the choice of Reload leads to another
    // round; all other ways through the loop return.
    SaveEditor::OpenedMap opened = editor_.OpenMapSave(name);
    if (opened.result != SaveEditor::MapOpen::Opened) {
      ShowMessage(this, GameText(opened.problem));
      return;
    }
    // Notes do not stop the edit: they are shown first and the dialog opens after them.
    if (!opened.notes.empty()) ShowMessage(this, GameText(name + ": ") + GameTexts(opened.notes).join('\n'));
    dialog_->Prepare(std::move(opened.map), editor_.install().MapVariableList(name));
    if (dialog_->Run() != QDialog::Accepted) return;
    // dialog_ points to a non-const window, so this calls the Map() that goes through ForWrite.
    Outcome written = editor_.WriteMapSave(dialog_->Map());
    if (written.changedOnDisk()) {
      const ChangedFileChoice choice = AskChangedOnDisk(
          this, GameText(name) + " was changed on disk since it was opened.\n\n" + GameText(written.problem()) +
                    "\n\nOverwrite writes your edits over it (the file on disk is kept in the backup store first); "
                    "Reload opens it again from disk and drops your edits.");
      if (choice == ChangedFileChoice::Reload) continue;
      if (choice == ChangedFileChoice::Cancel) return;
      // The second argument is passed as true only after the user chose to overwrite. The new
      // outcome falls through to the test below, so a second failure is reported and not asked
      // about again.
      written = editor_.WriteMapSave(dialog_->Map(), true);
    }
    if (!written.ok())
      ShowMessage(this, GameText("The map save file was not written: " + written.problem()));
    else
      ShowStatus(GameText("Saved " + name + "; the original is kept in the backup store"));
    return;
  }
}

void MapsPage::DeleteChosenMapName() {
  const int line = SelectedRow(ui.lbSavFiles);
  const std::vector<std::string> names = editor_.MapNames();
  if (line < 0 || static_cast<size_t>(line) >= names.size()) return;
  const size_t k = static_cast<size_t>(line);
  // Asked before the question below, so that the user does not confirm a removal that is then
  // refused.
  if (const Outcome refused = editor_.CheckMapNameRemoval(k); !refused.ok()) {
    ShowMessage(this, GameText("The map was not deleted: " + refused.problem() + "."));
    return;
  }
  if (editor_.IsCurrentMap(names[k]) && !AskYesNo(this, GameText(editor_.install().texts().deleteMap), true)) return;
  // The removal itself can still fail, so its outcome is tested as well.
  if (const Outcome removed = editor_.RemoveMapName(k); !removed.ok()) {
    ShowMessage(this, GameText("The map was not deleted: " + removed.problem() + "."));
    return;
  }
  // The list was filled again (Refresh): the line at the same place is chosen.
  ui.lbSavFiles->setCurrentRow(std::min(line, ui.lbSavFiles->count() - 1));
}

// Enter opens the variables, as a double-click does.
bool MapsPage::EditOrDeleteOnKey(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    EditChosenMapSave();
    return true;
  }
  if (event->key() != Qt::Key_Delete) return false;
  DeleteChosenMapName();
  return true;
}

// Dereferences without a test: callers need a loaded save that has this section.
const SaveSection& MapsPage::WorldMap() const { return *editor_.save().Section(save::kWorldMapSection); }

// The row in lbCities is used directly as the index into the records, so both must keep the same
// order. The layout is measured at each call, so no offset is kept across an edit. A city beyond
// the last record gives nullopt.
std::optional<size_t> MapsPage::ChosenRecord() const {
  const int city = SelectedRow(ui.lbCities);
  const WorldMapLayout layout = MeasureWorldMap(WorldMap());
  if (city < 0 || static_cast<size_t>(city) >= layout.records.size()) return std::nullopt;
  return layout.records[static_cast<size_t>(city)];
}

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
  const std::vector<std::string> lines = CityRecordLines(editor_.install(), CityRecordValues(WorldMap(), *record));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (QListWidgetItem* item = ui.lbCity->item(static_cast<int>(i)))
      item->setText(GameText(lines[i]));
    else
      ui.lbCity->addItem(GameText(lines[i]));
  }
  while (ui.lbCity->count() > static_cast<int>(lines.size())) delete ui.lbCity->takeItem(ui.lbCity->count() - 1);
}

void MapsPage::ShowChosenCityValue() {
  const std::optional<size_t> record = ChosenRecord();
  const int line = SelectedRow(ui.lbCity);
  if (!record || line < 0) return;
  // The row doubles as the index of the value in the record, so lbCity must keep the order in
  // which CityRecordLines made the lines.
  const int32_t value = editor_.CityLineValue(*record, static_cast<size_t>(line));
  ui.eCityVal->setText(GameText(editor_.install().FormatInt(value)));
}

void MapsPage::StoreTypedCityValue() {
  const std::optional<size_t> record = ChosenRecord();
  const int line = SelectedRow(ui.lbCity);
  if (!record || line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eCityVal);
  if (!value) return;
  // The line in lbCity is not rewritten here; that happens in ShowCity, when Refresh hears that
  // the world map section was touched.
  editor_.SetCityLineValue(*record, static_cast<size_t>(line), *value);
}

void MapsPage::RevealWorldMap() {
  // The answer is a count; above zero the change itself is what the user sees, and no message is
  // shown.
  if (editor_.RevealWorldMap() > 0) return;
  ShowStatus("The world map of this save holds no city states to uncover: nothing was changed.");
}

}  // namespace tarnel::views
