#include "views/mapsavewindow.h"

#include <QKeyEvent>
#include <QListWidget>

#include "session/formatting.h"
#include "session/gameinstall.h"
#include "session/lines.h"
#include "views/binding.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/namevaluelist.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

// Each line of lbSvar keeps the number j of the local variable it shows.
constexpr int kLocalNumberRole = Qt::UserRole;

std::function<int(MapSaveWindow&)>& MapVariablesHook() {
  static std::function<int(MapSaveWindow&)> hook;
  return hook;
}

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

class DialogGuard {
 public:
  explicit DialogGuard(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~DialogGuard() { flag_ = previous_; }
  DialogGuard(const DialogGuard&) = delete;
  DialogGuard& operator=(const DialogGuard&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace

MapSaveWindow::MapSaveWindow(GameInstall& install, QWidget* parent) : QDialog(parent), install_(install) {
  ui.setupUi(this);
  new ListTypingFilter(ui.lbMvar, ui.eMvarVal);  // owned by the list
  new ListTypingFilter(ui.lbSvar, ui.eSvarVal);
  new NameValueList(ui.lbMvar, ui.eMvarVal, install_, NameValueList::Sorting::Sortable);  // owned by the list
  new NameValueList(ui.lbSvar, ui.eSvarVal, install_);
  OnListClick(ui.lbMvar, this, [this] { lbMvarClick(); });
  OnListClick(ui.lbScripts, this, [this] { lbScriptsClick(); });
  OnListClick(ui.lbSvar, this, [this] { lbSvarClick(); });
  for (QLineEdit* box : {ui.eMvarVal, ui.eSvarVal}) AttachIntBox(box, install_);
  OnIntBoxFinished(ui.eMvarVal, [this] { eMvarValChange(); });
  OnIntBoxFinished(ui.eSvarVal, [this] { eSvarValChange(); });
}

void MapSaveWindow::Prepare(MapSave map, std::optional<GamFile> names) {
  DialogGuard filling(filling_);
  map_ = std::move(map);
  names_ = names.value_or(GamFile{});
  for (QLineEdit* box : {ui.eMvarVal, ui.eMvarDefVal, ui.eSvarVal, ui.eComment}) box->clear();
  for (QListWidget* list : {ui.lbSvar, ui.lbScripts, ui.lbMvar}) list->clear();
  if (names) {
    for (size_t i = 0; i < map_.mapVars.size(); ++i) ui.lbMvar->addItem(MapVarLine(i));
  }
  for (const MapScript& script : map_.scripts) ui.lbScripts->addItem(GameText(MapScriptLine(install_, script)));
  setWindowTitle(GameText(install_.MapCaption(map_)));
  ui.lbMvar->setFocus();
}

int MapSaveWindow::Run() {
  if (MapVariablesHook()) return MapVariablesHook()(*this);
  return exec();
}

void MapSaveWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  QWidget* focused = focusWidget();
  if (enter && (focused == ui.eMvarVal || focused == ui.eSvarVal)) {
    if (focused == ui.eMvarVal)
      eMvarValChange();
    else
      eSvarValChange();
    static_cast<QLineEdit*>(focused)->selectAll();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MapSaveWindow::lbMvarClick() {
  const int line = SelectedMapVar();
  if (filling_ || line < 0) return;
  DialogGuard filling(filling_);
  const size_t i = static_cast<size_t>(line);
  ui.eMvarVal->setText(GameText(install_.FormatInt(map_.mapVars[i])));
  // A variable beyond the map's list has no default.
  const bool named = i < names_.VariableCount();
  ui.eMvarDefVal->setText(named ? GameText(install_.FormatInt(names_.Variable(static_cast<uint32_t>(i)).value))
                                : QString());
}

void MapSaveWindow::eMvarValChange() {
  const int line = SelectedMapVar();
  if (filling_ || line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eMvarVal);
  if (!value) return;
  const size_t i = static_cast<size_t>(line);
  map_.mapVars[i] = *value;
  EntryLine(ui.lbMvar, line)->setText(MapVarLine(i));
}

void MapSaveWindow::lbScriptsClick() {
  const MapScript* script = SelectedScript();
  if (filling_ || !script) return;
  DialogGuard filling(filling_);
  ui.lbSvar->clear();
  ui.eSvarVal->clear();
  const MapSave::LocalSpan shown = map_.LocalsShown(*script);
  for (int32_t j = shown.first; j < shown.end; ++j) {
    auto* line = new QListWidgetItem(LocalLine(j, map_.LocalVar(*script, j)));
    line->setData(kLocalNumberRole, j);
    ui.lbSvar->addItem(line);
  }
  ui.eComment->setText(GameText(install_.tables().scripts.Script(script->ListIndex()).description));
}

void MapSaveWindow::lbSvarClick() {
  const std::optional<int32_t> j = SelectedLocal();
  if (filling_ || !j) return;
  DialogGuard filling(filling_);
  ui.eSvarVal->setText(GameText(install_.FormatInt(map_.LocalVar(*SelectedScript(), *j))));
}

void MapSaveWindow::eSvarValChange() {
  const std::optional<int32_t> j = SelectedLocal();
  if (filling_ || !j) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eSvarVal);
  if (!value) return;
  map_.LocalVar(*SelectedScript(), *j) = *value;
  ui.lbSvar->currentItem()->setText(LocalLine(*j, *value));
}

int MapSaveWindow::SelectedMapVar() const {
  const int line = SelectedEntry(ui.lbMvar);
  return line >= 0 && static_cast<size_t>(line) < map_.mapVars.size() ? line : -1;
}

const MapScript* MapSaveWindow::SelectedScript() const {
  const int line = SelectedRow(ui.lbScripts);
  return line >= 0 && static_cast<size_t>(line) < map_.scripts.size() ? &map_.scripts[static_cast<size_t>(line)]
                                                                      : nullptr;
}

std::optional<int32_t> MapSaveWindow::SelectedLocal() const {
  const MapScript* script = SelectedScript();
  const int line = SelectedRow(ui.lbSvar);
  if (!script || line < 0) return std::nullopt;
  const int32_t j = ui.lbSvar->item(line)->data(kLocalNumberRole).toInt();
  const MapSave::LocalSpan shown = map_.LocalsShown(*script);
  if (j < shown.first || j >= shown.end) return std::nullopt;
  return j;
}

QString MapSaveWindow::MapVarLine(size_t index) const {
  return GameText(tarnel::MapVarLine(install_, names_, index, map_.mapVars[index]));
}

QString MapSaveWindow::LocalLine(int32_t j, int32_t value) const { return GameText(LocalVarLine(install_, j, value)); }

void SetMapVariablesHook(std::function<int(MapSaveWindow&)> hook) { MapVariablesHook() = std::move(hook); }

}  // namespace tarnel::views
