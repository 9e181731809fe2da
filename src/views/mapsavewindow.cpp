/*
 * Fills a dialog from one map save and stores the values typed into its boxes in the copy that
 * editor_ holds, without touching the disk. Prepare comes before Run, because it replaces editor_
 * and names_, which the lists and boxes are filled from. Choosing a line copies its value into a
 * box; finishing the box sends the number back through the editor, and the line is rewritten once
 * the editor has accepted it. Undo and redo answer with the variable they changed, and
 * ShowVariable brings its line and boxes up to date.
 */
#include "views/mapsavewindow.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QShortcut>

#include "session/formatting.h"
#include "session/gameinstall.h"
#include "session/lines.h"
#include "views/binding.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/namevaluelist.h"
#include "views/uihooks.h"
#include "views/valuelist.h"

namespace tarnel::views {

namespace {

// Each line of lbSvar keeps the number j of the local variable it shows.
constexpr int kLocalNumberRole = Qt::UserRole;

// The static inside the function is built at the first call, so the hook can be set before a
// dialog exists. One hook serves all dialogs.
std::function<int(MapSaveWindow&)>& MapVariablesHook() {
  static std::function<int(MapSaveWindow&)> hook;
  return hook;
}

// A list can keep a current item that is not selected; that counts as no choice and gives -1, like
// an empty list.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace

MapSaveWindow::MapSaveWindow(GameInstall& install, QWidget* parent) : QDialog(parent), install_(install) {
  ui.setupUi(this);
  new ListTypingFilter(ui.lbMvar, ui.eMvarVal);  // owned by the list
  new ListTypingFilter(ui.lbSvar, ui.eSvarVal);
  new NameValueList(ui.lbMvar, ui.eMvarVal, install_, NameValueList::Sorting::Sortable);  // owned by the list
  new NameValueList(ui.lbSvar, ui.eSvarVal, install_);
  OnListClick(ui.lbMvar, this, [this] { ShowChosenMapVariable(); });
  OnListClick(ui.lbScripts, this, [this] { ListChosenScriptLocals(); });
  OnListClick(ui.lbSvar, this, [this] { ShowChosenLocal(); });
  for (QLineEdit* box : {ui.eMvarVal, ui.eSvarVal}) AttachIntBox(box, install_);
  OnIntBoxFinished(ui.eMvarVal, [this] { StoreTypedMapVariable(); });
  OnIntBoxFinished(ui.eSvarVal, [this] { StoreTypedLocal(); });
  new QShortcut(QKeySequence::Undo, this, [this] { UndoStored(); });  // owned by the dialog
  auto* redo = new QShortcut(this);
  // Both key pairs are named outright because the keys behind QKeySequence::Redo differ from
  // platform to platform.
  redo->setKeys({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(redo, &QShortcut::activated, this, &MapSaveWindow::RedoStored);
}

void MapSaveWindow::Prepare(MapSave map, std::optional<GamFile> names) {
  // The editor and the names are replaced before any list is filled, since MapVarLine reads both.
  editor_ = MapSaveEditor(std::move(map));
  names_ = names.value_or(GamFile{});
  for (QLineEdit* box : {ui.eMvarVal, ui.eMvarDefVal, ui.eSvarVal, ui.eComment}) box->clear();
  for (QListWidget* list : {ui.lbSvar, ui.lbScripts, ui.lbMvar}) list->clear();
  const MapSave& shown = editor_.map();
  // Without names lbMvar stays empty, so no map variable can be chosen or changed, though the map
  // still holds their values.
  if (names) {
    for (size_t i = 0; i < shown.mapVars.size(); ++i) ui.lbMvar->addItem(MapVarLine(i));
  }
  for (const MapScript& script : shown.scripts) ui.lbScripts->addItem(GameText(MapScriptLine(install_, script)));
  setWindowTitle(GameText(install_.MapCaption(shown)));
  ui.lbMvar->setFocus();
}

int MapSaveWindow::Run() {
  // The hook gets this dialog as Prepare left it and can read or change the values through Map().
  if (MapVariablesHook()) return MapVariablesHook()(*this);
  return exec();
}

// The box stores what was typed on Enter itself; an Enter that reaches the
// dialog found nothing typed and must not close it.
void MapSaveWindow::keyPressEvent(QKeyEvent* event) {
  // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  QWidget* focused = focusWidget();
  if (enter && (focused == ui.eMvarVal || focused == ui.eSvarVal)) {
    // With the text selected, the next digit typed replaces the value. The cast holds because
    // focused was just found equal to one of the two line edits.
    static_cast<QLineEdit*>(focused)->selectAll();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MapSaveWindow::ShowChosenMapVariable() {
  const int line = SelectedMapVar();
  if (line < 0) return;
  const size_t i = static_cast<size_t>(line);
  ui.eMvarVal->setText(GameText(install_.FormatInt(editor_.map().mapVars[i])));
  // A variable beyond the map's list has no default.
  const bool named = i < names_.VariableCount();
  ui.eMvarDefVal->setText(named ? GameText(install_.FormatInt(names_.Variable(static_cast<uint32_t>(i)).value))
                                : QString());
}

void MapSaveWindow::StoreTypedMapVariable() {
  const int line = SelectedMapVar();
  if (line < 0) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eMvarVal);
  // The order matters: without a number the editor is not called, and on a refusal Stored shows
  // the reason and the line keeps its old text.
  if (!value || !Stored(editor_.SetMapVariable(line, *value))) return;
  // The list can be sorted, so the line is found by its entry number through EntryLine and not by
  // its row.
  EntryLine(ui.lbMvar, line)->setText(MapVarLine(static_cast<size_t>(line)));
}

// Clears the value box along with the lines, so that no value of the script chosen before stays in
// it. Without a chosen script everything is left as it was.
void MapSaveWindow::ListChosenScriptLocals() {
  const MapScript* script = SelectedScript();
  if (!script) return;
  ui.lbSvar->clear();
  ui.eSvarVal->clear();
  const MapSave& map = editor_.map();
  // The span leaves out its end: first 5 and end 8 give the numbers 5, 6 and 7 in rows 0, 1 and 2.
  // A row is therefore not the variable's number, which is why each line carries j.
  const MapSave::LocalSpan shown = map.LocalsShown(*script);
  for (int32_t j = shown.first; j < shown.end; ++j) {
    auto* line = new QListWidgetItem(LocalLine(j, map.LocalVar(*script, j)));
    line->setData(kLocalNumberRole, j);
    ui.lbSvar->addItem(line);
  }
  ui.eComment->setText(GameText(install_.tables().scripts.Script(script->ListIndex()).description));
}

void MapSaveWindow::ShowChosenLocal() {
  const std::optional<int32_t> j = SelectedLocal();
  if (!j) return;
  // SelectedLocal answers a number only when a script is chosen, so SelectedScript is not null
  // here.
  ui.eSvarVal->setText(GameText(install_.FormatInt(editor_.map().LocalVar(*SelectedScript(), *j))));
}

void MapSaveWindow::StoreTypedLocal() {
  const std::optional<int32_t> j = SelectedLocal();
  if (!j) return;
  const std::optional<int32_t> value = ReadIntBox(ui.eSvarVal);
  // The row cannot be -1 at this point, since SelectedLocal has already required a chosen script;
  // the cast relies on that.
  const size_t script = static_cast<size_t>(SelectedRow(ui.lbScripts));
  if (!value || !Stored(editor_.SetLocalVariable(script, *j, *value))) return;
  ui.lbSvar->currentItem()->setText(LocalLine(*j, *value));
}

void MapSaveWindow::UndoStored() {
  if (const std::optional<MapVariable> changed = editor_.Undo()) ShowVariable(*changed);
}

void MapSaveWindow::RedoStored() {
  if (const std::optional<MapVariable> changed = editor_.Redo()) ShowVariable(*changed);
}

bool MapSaveWindow::Stored(const Outcome& result) {
  if (result.ok()) return true;
  ShowMessage(this, GameText("The value was not stored: " + result.problem() + "."));
  return false;
}

// A change without a script is a map variable, otherwise script is the row in lbScripts. The boxes
// are filled by the same methods that a click uses.
void MapSaveWindow::ShowVariable(const MapVariable& changed) {
  if (!changed.script) {
    QListWidgetItem* line = EntryLine(ui.lbMvar, changed.number);
    if (!line) return;
    line->setText(MapVarLine(static_cast<size_t>(changed.number)));
    ui.lbMvar->setCurrentItem(line);
    ShowChosenMapVariable();
    return;
  }
  // The script's lines are made again with the value.
  ui.lbScripts->setCurrentRow(static_cast<int>(*changed.script));
  // Called directly, because making a row current that already is so changes nothing in the list,
  // and the old value would stay in lbSvar.
  ListChosenScriptLocals();
  for (int row = 0; row < ui.lbSvar->count(); ++row) {
    if (ui.lbSvar->item(row)->data(kLocalNumberRole).toInt() != changed.number) continue;
    ui.lbSvar->setCurrentRow(row);
    ShowChosenLocal();
  }
}

int MapSaveWindow::SelectedMapVar() const {
  const int line = SelectedEntry(ui.lbMvar);
  return line >= 0 && static_cast<size_t>(line) < editor_.map().mapVars.size() ? line : -1;
}

// The pointer leads into the editor's own map, so it must not be kept past a Prepare, which
// replaces that map.
const MapScript* MapSaveWindow::SelectedScript() const {
  const int line = SelectedRow(ui.lbScripts);
  const std::vector<MapScript>& scripts = editor_.map().scripts;
  return line >= 0 && static_cast<size_t>(line) < scripts.size() ? &scripts[static_cast<size_t>(line)] : nullptr;
}

std::optional<int32_t> MapSaveWindow::SelectedLocal() const {
  const MapScript* script = SelectedScript();
  const int line = SelectedRow(ui.lbSvar);
  if (!script || line < 0) return std::nullopt;
  const int32_t j = ui.lbSvar->item(line)->data(kLocalNumberRole).toInt();
  const MapSave::LocalSpan shown = editor_.map().LocalsShown(*script);
  // Tests the number against the span of the script chosen now: with a span from 3 to 6, a line
  // numbered 12 counts as no choice.
  if (j < shown.first || j >= shown.end) return std::nullopt;
  return j;
}

QString MapSaveWindow::MapVarLine(size_t index) const {
  // The tarnel:: is needed, because the member of the same name hides the free function here.
  return GameText(tarnel::MapVarLine(install_, names_, index, editor_.map().mapVars[index]));
}

QString MapSaveWindow::LocalLine(int32_t j, int32_t value) const { return GameText(LocalVarLine(install_, j, value)); }

void SetMapVariablesHook(std::function<int(MapSaveWindow&)> hook) { MapVariablesHook() = std::move(hook); }

}  // namespace tarnel::views
