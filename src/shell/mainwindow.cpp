#include "shell/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/gamepath.h"
#include "platform/profile.h"
#include "savegame/savechecks.h"
#include "savegame/sections.h"
#include "savegame/slots.h"
#include "session/appsettings.h"
#include "session/formatting.h"
#include "session/languagefile.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "session/version.h"
#include "shell/language.h"
#include "shell/optionsdialog.h"
#include "views/crittereditor.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/historywindow.h"
#include "views/intbox.h"
#include "views/inventorypage.h"
#include "views/itemeditor.h"
#include "views/mapsavewindow.h"
#include "views/mapspage.h"
#include "views/miscpage.h"
#include "views/pageclearing.h"
#include "views/savechangenotices.h"
#include "views/skillsperkspage.h"
#include "views/statspage.h"
#include "views/typinglimit.h"
#include "views/uihooks.h"
#include "views/undokeys.h"
#include "views/wheelguard.h"

namespace tarnel::shell {

namespace {

constexpr int kGameNumber = 1;
// Wide enough for most save names; the splitter widens the list further.
constexpr int kSlotListWidth = 140;
// How long a note of what was done stays in the status bar, in ms.
constexpr int kStatusMessageTime = 10000;

// A caption pattern gets the game number when it is an integer pattern;
// anything else is shown as it stands.
QString FormatCaption(const QString& pattern) {
  const std::string bytes = views::GameBytes(pattern);
  return IsIntFormat(bytes) ? views::GameText(FormatInt(bytes, kGameNumber)) : pattern;
}

int ReadPlacement(const std::string& settingsPath, const char* key, int current) {
  return GetProfileInt(settingsPath, "Options", key, current);
}

void WritePlacement(const std::string& settingsPath, const char* key, int value) {
  WriteSettingsKey(settingsPath, key, std::to_string(value));
}

// The share of the screen's width and height the window takes the first
// time, centred; on a small screen it takes the room its pages need
// (kComfortableSize), up to the whole screen, so that they do not scroll.
constexpr double kFirstWindowShare = 0.8;
constexpr QSize kComfortableSize(960, 640);

// A stored placement back on the screen it was on, or on the primary screen
// when that one is gone; never larger than the screen, never outside it.
// `frame` is what the window manager adds around the window (the title bar
// above all), so that the whole frame fits: `placed` is the window's inside.
QRect FitOnScreen(QRect placed, QSize frame) {
  QScreen* screen = QGuiApplication::screenAt(placed.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return placed;
  const QRect room = screen->availableGeometry().adjusted(0, 0, -frame.width(), -frame.height());
  placed.setSize(placed.size().boundedTo(room.size()));
  if (placed.right() > room.right()) placed.moveRight(room.right());
  if (placed.bottom() > room.bottom()) placed.moveBottom(room.bottom());
  if (placed.left() < room.left()) placed.moveLeft(room.left());
  if (placed.top() < room.top()) placed.moveTop(room.top());
  return placed;
}

// The first window on the primary screen, centred.
QRect FirstPlacement(QSize frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return QRect(0, 0, 730, 540);
  const QRect room = screen->availableGeometry().adjusted(0, 0, -frame.width(), -frame.height());
  const QSize share(static_cast<int>(room.width() * kFirstWindowShare),
                    static_cast<int>(room.height() * kFirstWindowShare));
  QRect placed(QPoint(0, 0), share.expandedTo(kComfortableSize).boundedTo(room.size()));
  placed.moveCenter(room.center());
  return placed;
}

// Shows or hides the tab of `page`. Only a change reaches Qt: Qt 6.4's tab bar,
// asked to hide a tab that is already hidden, forgets a relayout still owed
// for an earlier change, made while the tab bar was not on the screen (the
// pages' scroll area shows it a moment after the pages are built), and then
// keeps room for the hidden tab between its neighbours.
void ShowTab(QTabWidget* tabs, QWidget* page, bool shown) {
  const int index = tabs->indexOf(page);
  if (tabs->isTabVisible(index) != shown) tabs->setTabVisible(index, shown);
}

// The tabs of the pages, built after the first paint, in their order, with
// their forms' titles.
constexpr const char* kPageCaptions[] = {"Header", "Global variables", "Maps", "Inventory",
                                         "Stats",  "Skills/Perks",     "Misc", "HEX"};

// Room a window manager takes around a window, before the window is shown
// and the real frame is known: a title bar and thin borders.
constexpr QSize kFrameAllowance(8, 38);

// The status bar's passing messages elided ("...") when they are wider than
// the room left of the game folder and slot fields; the whole text is the
// status bar's tooltip.
class ElidingStatusBar : public QStatusBar {
 public:
  explicit ElidingStatusBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) { setToolTip(text); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QString message = currentMessage();
    if (message.isEmpty()) return QStatusBar::paintEvent(event);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    int right = width() - 12;
    for (QWidget* field : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (field->isVisible() && field->x() > 0) right = std::min(right, field->x() - 2);
    const QRect room(6, 0, std::max(0, right - 6), height());
    painter.setPen(palette().windowText().color());
    painter.drawText(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(message, Qt::ElideRight, room.width()));
  }
};

}  // namespace

MainWindow::MainWindow(SaveEditor& editor, QWidget* parent)
    : QMainWindow(parent), editor_(editor), install_(editor.install()) {
  ui.setupUi(this);
  setStatusBar(new ElidingStatusBar(this));
  designCaption_ = windowTitle();
  caption_ = designCaption_;
  AddPages();
  AddStatusBarFields();
  views::LimitTypingOnly(this);
  ConnectHandlers();
  RestorePlacement();
  FormatCaptions();
}

// The tabs show their captions (the pages' forms' titles) until the pages
// take their places.
void MainWindow::AddPages() {
  for (const char* caption : kPageCaptions) ui.pcMain->addTab(new QWidget, caption);
}

void MainWindow::BuildRest() {
  if (hexPage) return;
  headerPage = new views::HeaderPage(editor_);
  gvarsPage = new views::GvarsPage(editor_);
  mapsPage = new views::MapsPage(editor_);
  inventoryPage = new views::InventoryPage(editor_);
  statsPage = new views::StatsPage(editor_);
  skillsPerksPage = new views::SkillsPerksPage(editor_);
  miscPage = new views::MiscPage(editor_);
  hexPage = new views::HexPage(editor_);
  const int shown = ui.pcMain->currentIndex();
  int index = 0;
  for (QWidget* page : std::initializer_list<QWidget*>{headerPage, gvarsPage, mapsPage, inventoryPage, statsPage,
                                                       skillsPerksPage, miscPage, hexPage}) {
    QWidget* placeholder = ui.pcMain->widget(index);
    ui.pcMain->removeTab(index);
    ui.pcMain->insertTab(index, page, page->windowTitle());
    delete placeholder;
    views::LimitTypingOnly(page);
    ++index;
  }
  ui.pcMain->setCurrentIndex(shown);
  PutPagesInScrollArea();
  // The pages follow the editor's changes themselves; the window, after
  // them, its caption and warnings.
  views::RefreshOnChanges(editor_, this, &MainWindow::FollowSave);
  connect(hexPage, &views::HexPage::pendingBytesChanged, this, &MainWindow::UpdateCaption);
  historyWindow_ = new views::HistoryWindow(
      editor_, [this](size_t done) { MoveInHistory(done); }, this);
  historyWindow_->addActions({miUndo_, miRedo_});
  AddCheckPanel();
  ui.pnlSaveWarning->Build();
  ui.pnlFirstStart->Build();
}

void MainWindow::ConnectHandlers() {
  connect(ui.miExit, &QAction::triggered, this, &MainWindow::ExitAfterAsking);
  connect(ui.miOptions, &QAction::triggered, this, &MainWindow::EditOptions);
  connect(ui.btnRefreshSaveList, &QPushButton::clicked, this, &MainWindow::RefreshSaveListAfterAsking);
  connect(ui.miRestoreBackup, &QAction::triggered, this, &MainWindow::RestoreBackup);
  connect(ui.btnEditCritters, &QPushButton::clicked, this, &MainWindow::EditCritters);
  connect(ui.lbSavegameList, &views::SlotList::slotChosen, this, &MainWindow::OpenChosenSlot);
  connect(ui.pnlSaveWarning, &views::SaveWarningBar::restoreBackupClicked, this, &MainWindow::RestoreBackup);
  connect(ui.pnlSaveWarning, &views::SaveWarningBar::showOnHexPageClicked, this, &MainWindow::ShowFirstFaultOnHexPage);
  connect(ui.pnlFirstStart, &views::FirstStartPanel::gameFolderChosen, this, &MainWindow::UseGameFolder);
  connect(ui.btnSaveSavegame, &QPushButton::clicked, this, &MainWindow::SaveLoadedSlot);
  connect(ui.miSave, &QAction::triggered, this, &MainWindow::SaveLoadedSlot);
  AddTransferEntries();
  views::SetStatusHook([this](const QString& text) { statusBar()->showMessage(text, kStatusMessageTime); });
  AddShortcuts();
  AddEditMenu();
  AddCompareEntry();
  AddHelpMenu();
}

void MainWindow::AddHelpMenu() {
  auto* menu = new QMenu("&Help", this);
  menu->setObjectName("miHelp");
  ui.MainMenu1->addMenu(menu);
  QAction* keys = menu->addAction("&Keyboard shortcuts");
  keys->setObjectName("miShortcuts");
  connect(keys, &QAction::triggered, this, &MainWindow::ShowShortcuts);
  QAction* about = menu->addAction("&About Tarnel");
  about->setObjectName("miAbout");
  connect(about, &QAction::triggered, this, [this] {
    const QString home = QString::fromLatin1(kHomePage);
    views::ShowAbout(this, "About Tarnel",
                     QString("<h3>Tarnel %1</h3><p>Editor for the saved games of Fallout (1997)</p>"
                             "<p><a href=\"%2\">%2</a></p><p>Licence: %3. Tarnel comes with no warranty.</p>")
                         .arg(QString::fromLatin1(kVersion), home, QString::fromLatin1(kLicense)));
  });
}

// Ctrl+Z and Ctrl+Y reach a text box or the hex editor first: there they
// undo typing, unless the box has none to undo (undokeys.h). They work in
// the History window too.
void MainWindow::AddEditMenu() {
  auto* menu = new QMenu("&Edit", this);
  menu->setObjectName("miEdit");
  menu->setToolTipsVisible(true);
  ui.MainMenu1->insertMenu(ui.miOptions, menu);
  miUndo_ = menu->addAction("&Undo");
  miUndo_->setObjectName("miUndo");
  miUndo_->setShortcut(QKeySequence::Undo);
  miRedo_ = menu->addAction("&Redo");
  miRedo_->setObjectName("miRedo");
  miRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  menu->addSeparator();
  QAction* history = menu->addAction("&History...");
  history->setObjectName("miHistory");
  history->setToolTip("The edits of the loaded save; choose one to undo or redo up to it");
  views::PassUndoKeysFromBoxesWithoutTheirOwn(this);
  views::KeepWheelOffUnfocusedChoices(this);
  connect(miUndo_, &QAction::triggered, this, [this] { MoveInHistory(editor_.history().done() - 1); });
  connect(miRedo_, &QAction::triggered, this, [this] { MoveInHistory(editor_.history().done() + 1); });
  connect(history, &QAction::triggered, this, [this] {
    if (!historyWindow_) return;
    historyWindow_->Fill();
    historyWindow_->show();
    historyWindow_->raise();
  });
  UpdateEditMenu();
}

void MainWindow::MoveInHistory(size_t done) {
  const SaveHistory& history = editor_.history();
  if (done > history.steps().size() || done == history.done()) return;
  if (hexPage->HasPendingBytes()) {
    statusBar()->showMessage("Apply or drop the bytes typed on the HEX page first: undo and redo replace them.", 8000);
    UpdateEditMenu();
    return;
  }
  const bool undoing = done < history.done();
  // The step the move ends at, or starts from when it undoes.
  const std::string text = history.steps()[undoing ? done : done - 1].Text();
  if (!editor_.MoveInHistory(done)) return;
  historyNote_ = views::GameText((undoing ? "Undone: " : "Redone: ") + text);
  statusBar()->showMessage(historyNote_, 8000);
}

// The actions' tooltips name the step they would undo or redo.
void MainWindow::UpdateEditMenu() {
  if (!miUndo_) return;
  const SaveHistory& history = editor_.history();
  miUndo_->setEnabled(history.CanUndo());
  miRedo_->setEnabled(history.CanRedo());
  // The captions stay a language file's; the step shows beside them.
  miUndo_->setToolTip(history.CanUndo() ? views::GameText(history.steps()[history.done() - 1].Text()) : QString());
  miRedo_->setToolTip(history.CanRedo() ? views::GameText(history.steps()[history.done()].Text()) : QString());
  // Another save loaded, or the edits dropped: the note spoke of them.
  if (history.steps().empty() && !historyNote_.isEmpty() && statusBar()->currentMessage() == historyNote_)
    statusBar()->clearMessage();
  if (history.dropped() > droppedShown_)
    statusBar()->showMessage(QString("The history is full: its oldest steps were dropped and cannot be undone "
                                     "(%1 since the save was opened).")
                                 .arg(history.dropped()),
                             kStatusMessageTime);
  droppedShown_ = history.dropped();
  if (historyWindow_ && historyWindow_->isVisible()) historyWindow_->Fill();
}

// Ctrl+S saves, Ctrl+R and F5 read the slot list again, Ctrl+E opens the
// critter editor, Ctrl+F goes to the find or filter box of the page shown.
void MainWindow::AddShortcuts() {
  ui.miSave->setShortcut(QKeySequence::Save);
  auto onKeys = [this](const QKeySequence& keys, void (MainWindow::*handler)()) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
  };
  onKeys(QKeySequence(Qt::CTRL | Qt::Key_R), &MainWindow::RefreshSaveListAfterAsking);
  onKeys(QKeySequence(Qt::Key_F5), &MainWindow::RefreshSaveListAfterAsking);
  onKeys(QKeySequence(Qt::CTRL | Qt::Key_E), &MainWindow::EditCritters);
  onKeys(QKeySequence::Find, &MainWindow::FocusFindBox);
}

// The first find or filter box ("eFind...", "eFilter...") of the page shown.
void MainWindow::FocusFindBox() {
  QWidget* page = ui.pcMain->currentWidget();
  if (!page || !ui.pcMain->isEnabled()) return;
  for (QLineEdit* box : page->findChildren<QLineEdit*>()) {
    if (!box->objectName().startsWith("eFind") && !box->objectName().startsWith("eFilter")) continue;
    if (!box->isVisibleTo(page) || !box->isEnabled()) continue;
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
    return;
  }
}

void MainWindow::ShowFirstFaultOnHexPage() {
  const SaveDatFile& save = editor_.save();
  if (!save.loaded() || save.faults.empty()) return;
  ui.pcMain->setCurrentWidget(hexPage);
  hexPage->ChooseSection(SectionAtOffset(save, save.faults.front().offset));
}

void MainWindow::SetDialogs(OptionsDialog* options, views::CritterEditor* critters, views::MapSaveWindow* sav,
                            views::ItemEditor* editItem) {
  optionsDialog_ = options;
  critterEditor_ = critters;
  mapSaveWindow_ = sav;
  itemEditor_ = editItem;
  inventoryPage->SetEditor(editItem);
  mapsPage->SetMapDialog(sav);
  designPathCaption_ = optionsDialog_->PathCaption();
  // Another game folder reads other critters: their edits would be lost.
  optionsDialog_->beforeApply = [this](const std::string& gameDir) {
    if (gameDir != install_.gameDir()) {
      if (!ConfirmUnsavedCritters()) return false;
      install_.DropCritterEdits();  // saved, or dropped by the answer
    }
    return ConfirmUnsavedChanges();
  };
  FormatCaptions();
}

MainWindow::~MainWindow() { views::SetStatusHook({}); }

// Nothing in the working folder is deleted at start: on Linux the logs
// found there belong to other programs.
void MainWindow::RestorePlacement() {
  const std::string& path = install_.settingsPath();
  const QRect first = FirstPlacement(kFrameAllowance);
  const int top = ReadPlacement(path, "MainFormTop", first.y());
  const int left = ReadPlacement(path, "MainFormLeft", first.x());
  const int width = ReadPlacement(path, "MainFormWidth", first.width());
  const int height = ReadPlacement(path, "MainFormHeight", first.height());
  const QRect placed = FitOnScreen(QRect(left, top, width, height), kFrameAllowance);
  move(placed.topLeft());
  resize(placed.size());
  RestoreSlotListWidth();
  const int state = ReadPlacement(path, "MainFormState", isMaximized() ? 1 : 0);
  setWindowState(state != 0 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void MainWindow::StorePlacement() {
  const std::string& path = install_.settingsPath();
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    WritePlacement(path, "MainFormTop", y());
    WritePlacement(path, "MainFormLeft", x());
    WritePlacement(path, "MainFormWidth", width());
    WritePlacement(path, "MainFormHeight", height());
  }
  WritePlacement(path, "MainFormState", isMaximized() ? 1 : 0);
  WritePlacement(path, "MainFormSlotList", ui.Splitter1->sizes().value(0, kSlotListWidth));
}

void MainWindow::RestoreSlotListWidth() {
  const int listWidth =
      std::max(ui.Panel1->minimumWidth(), ReadPlacement(install_.settingsPath(), "MainFormSlotList", kSlotListWidth));
  ui.Splitter1->setStretchFactor(1, 1);
  ui.Splitter1->setSizes({listWidth, std::max(0, width() - listWidth)});
}

// Once shown, the frame the window manager added is known: the whole
// window, frame and all, is brought within the screen.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (std::exchange(placedOnFirstShow_, true) || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const QSize frame = frameGeometry().size() - size();
  const QRect placed = FitOnScreen(QRect(pos(), size()), frame.isValid() ? frame : QSize(0, 0));
  if (placed.size() != size()) resize(placed.size());
  if (placed.topLeft() != pos()) move(placed.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!ConfirmUnsavedCritters() || !ConfirmUnsavedChanges()) {
    event->ignore();
    return;
  }
  StorePlacement();
  event->accept();
}

void MainWindow::ExitAfterAsking() {
  // Ends at once: the placement is not stored.
  if (ConfirmUnsavedCritters() && ConfirmUnsavedChanges()) QCoreApplication::exit(0);
}

void MainWindow::EditOptions() {
  if (!optionsDialog_) return;
  const std::string gameBefore = install_.gameDir();
  const std::string slotBefore = editor_.save().loaded() ? editor_.slotFolder() : "";
  const int pageBefore = ui.pcMain->currentIndex();
  if (!optionsDialog_->Run()) return;
  InitAll();
  if (install_.gameDir() == gameBefore) ReopenSlot(slotBefore, pageBefore);
}

// The slot loaded before the options were applied, loaded again on the page
// that was shown; its edits were saved or dropped when OK asked.
void MainWindow::ReopenSlot(const std::string& slotFolder, int page) {
  const std::optional<size_t> row = install_.SlotIndex(slotFolder);
  if (slotFolder.empty() || !row) return;
  ui.lbSavegameList->setCurrentRow(static_cast<int>(*row));
  LoadSelectedSlot();
  if (ui.pcMain->isTabVisible(page)) ui.pcMain->setCurrentIndex(page);
}

void MainWindow::RefreshSaveListAfterAsking() {
  if (ConfirmUnsavedChanges()) RefreshSaveList();
}

void MainWindow::InitAll() {
  ShowTab(ui.pcMain, mapsPage, false);
  skillsPerksPage->ShowPerkChoice(false);
  ui.btnEditCritters->setVisible(true);
  ui.btnEditCritters->setEnabled(false);
  ClearHeaderPage();
  ui.pcMain->setCurrentIndex(0);
  ui.pcMain->setEnabled(false);

  const GameInstall::GameLoad loaded = install_.LoadGame(std::nullopt, [this](GameInstall::LoadStep step) {
    if (step == GameInstall::LoadStep::FolderChosen) return LeaveSlotOfAnotherGame();
    // The settings are read: the window follows them before the tables load.
    PlaceMapList();
    ApplyLanguageFile();
    FormatCaptions();
    LabelSections();
    ShowSaveList();
  });
  if (loaded == GameInstall::GameLoad::NoGame) return ShowNoGame();
  if (loaded == GameInstall::GameLoad::NoConfig) {
    ShowNoGame();
    views::ShowMessage(this, views::UiText(install_.texts().cantFind + ": ") + views::PathText(install_.cfgPath()));
    return;
  }
  FillFixedLists();
  ShowGameLoaded();
  OpenLastSlot();
}

// The pages' lists that come from the game's tables. A refilled drop-down
// writes nothing into a loaded save: only the user's choices store.
void MainWindow::FillFixedLists() {
  headerPage->FillFixedLists();
  miscPage->FillFixedLists();
  gvarsPage->FillFixedLists();
  skillsPerksPage->FillFixedLists();
  mapsPage->FillFixedLists();
}

// The world map page is hidden in Fallout 1, whose saves have no world map
// section, unless a setting asks for it; its map list then moves to the Misc
// page, so the slot's map save files can always be reached.
void MainWindow::PlaceMapList() {
  const bool worldMapShown = install_.settings().showWorldMapPage;
  ShowTab(ui.pcMain, mapsPage, worldMapShown);
  // The pick-a-perk flag lies in a section this game leaves empty, like the
  // world map's.
  skillsPerksPage->ShowPerkChoice(worldMapShown);
  QWidget* strip = mapsPage->TakeMapList();
  if (worldMapShown)
    mapsPage->HostMapList();
  else
    miscPage->HostMapList(strip);
}

void MainWindow::ApplyLanguageFile() {
  if (!install_.settings().loadInterfaceFromFile || install_.settings().interfaceFile.empty()) return;
  const std::optional<std::string> path = install_.folders().FindFile("Language", install_.settings().interfaceFile);
  const std::optional<LanguageFile> file = path ? LanguageFile::Load(*path) : std::nullopt;
  if (!file) return;
  ApplyLanguage(this, *file);
  designCaption_ = windowTitle();
  for (QWidget* window : std::initializer_list<QWidget*>{optionsDialog_, itemEditor_, mapSaveWindow_, critterEditor_})
    if (window) ApplyLanguage(window, *file);
  if (optionsDialog_) designPathCaption_ = optionsDialog_->PathCaption();
  install_.UseInterfaceTexts(*file);
}

void MainWindow::FormatCaptions() {
  caption_ = FormatCaption(designCaption_);
  UpdateCaption();
  if (optionsDialog_) optionsDialog_->SetPathCaption(FormatCaption(designPathCaption_));
}

void MainWindow::LabelSections() {
  headerPage->LabelSections();
  hexPage->LabelSections();
}

void MainWindow::ClearHeaderPage() { headerPage->Clear(); }

void MainWindow::OpenChosenSlot() {
  const int index = ui.lbSavegameList->currentRow();
  if (index < 0 || static_cast<size_t>(index) >= install_.slotDirs().size()) return;
  if (!ConfirmUnsavedChanges()) {
    SelectLoadedSlot();
    return;
  }
  LoadSelectedSlot();
}

void MainWindow::LoadSelectedSlot(bool quiet) {
  const size_t index = static_cast<size_t>(ui.lbSavegameList->currentRow());
  const Outcome loaded = editor_.OpenSlot(install_.slotDirs()[index]);
  slotGame_ = install_.gameDir();
  if (!loaded.ok()) {
    unreadSlot_ = install_.slotDirs()[index];
    unreadProblem_ = loaded.problem();
    ui.pcMain->setEnabled(false);
    ShowSaveWarnings();
    UpdateCaption();
    if (!quiet)
      views::ShowMessage(this, QString::fromStdString("This saved game cannot be opened: " + loaded.problem()));
    return;
  }
  unreadSlot_.clear();
  WriteSettingsKey(install_.settingsPath(), "LastSlot", editor_.slotFolder());
  WriteSettingsKey(install_.settingsPath(), "LastSlotGame", install_.gameDir());
  for (const std::string& note : LoadNotes(editor_.savePath(), editor_.save()))
    std::fprintf(stderr, "tarnel: %s\n", note.c_str());
  ui.pcMain->setEnabled(true);
  ShowSaveWarnings();
  UpdateCaption();
}

// The slot list's selection back on the slot that is loaded.
void MainWindow::SelectLoadedSlot() {
  const std::optional<size_t> loaded = install_.SlotIndex(editor_.slotFolder());
  if (!editor_.save().loaded() || !loaded) {
    ui.lbSavegameList->setCurrentRow(-1);
    return;
  }
  ui.lbSavegameList->setCurrentRow(static_cast<int>(*loaded));
}

// Nothing of a slot of another game folder stays.
void MainWindow::LeaveSlotOfAnotherGame() {
  if (install_.gameDir() == slotGame_) return;
  editor_.CloseSlot();
  unreadSlot_.clear();
  ShowSaveWarnings();
}

// The pages follow the editor's changes themselves (they subscribe before
// the window); the window follows whether the save differs from its file,
// and what it warns of.
void MainWindow::FollowSave(const SaveChange&) {
  ShowSaveWarnings();
  UpdateCaption();
}

QString MainWindow::SaveName() const {
  return editor_.save().loaded() ? views::GameText(editor_.FieldText("header.save_name")) : QString();
}

void MainWindow::EditCritters() {
  if (critterEditor_) critterEditor_->Open();
}

bool MainWindow::SaveLoadedSlot() {
  if (!editor_.save().loaded()) {
    views::ShowMessage(this, "No saved game is loaded: choose a slot first.");
    return false;
  }
  // A number typed into a box and not yet finished goes in with the rest.
  views::FinishTypingInFocus();
  // Bytes typed on the HEX page go in first, as its Apply puts them.
  if (const Outcome applied = hexPage->ApplyPendingBytes(); !applied.ok()) {
    views::ShowMessage(this, QString::fromStdString("The saved game was not written: " + applied.problem()) +
                                 "\n\nThe bytes stay on the HEX page to be corrected.");
    return false;
  }
  bool overwriteChanged = false;
  if (const Outcome unchanged = editor_.CheckLoadedSaveUnchanged(); !unchanged.ok()) {
    switch (AskAboutChangedSlot(unchanged.problem())) {
      case views::ChangedFileChoice::Overwrite: overwriteChanged = true; break;
      case views::ChangedFileChoice::Reload: ReloadLoadedSlot(); return false;
      case views::ChangedFileChoice::Cancel: return false;
    }
  }
  if (!ConfirmGameCheck()) return false;
  const std::vector<LayoutFault> faults = editor_.CheckLoadedSave();
  if (!faults.empty() &&
      !views::AskYesNo(this,
                       QString::fromStdString("This saved game breaks the layout the game relies on:\n" +
                                              DescribeFaults(faults) + "\n\nWrite it anyway?"),
                       true))
    return false;
  const Outcome written = editor_.WriteLoadedSave(!faults.empty(), overwriteChanged);
  if (!written.ok()) {
    views::ShowMessage(this, QString::fromStdString("The saved game was not written: " + written.problem()));
    return false;
  }
  ShowSaveWarnings();
  UpdateCaption();
  views::ShowStatus(views::GameText(SlotSavedNote(editor_)));
  UpdateLoadedSlotEntry();
  return true;
}

// The game (or anything else) wrote the slot's file after it was opened.
views::ChangedFileChoice MainWindow::AskAboutChangedSlot(const std::string& change) {
  return views::AskChangedOnDisk(
      this, views::GameText(LoadedSlotTitle(editor_)) + " was changed on disk since it was opened.\n\n" +
                views::PathText(change) +
                "\n\nOverwrite writes your edits over it (the file on disk is kept in the backup store first); "
                "Reload opens it again from disk and drops your edits.");
}

// The loaded slot opened again from disk, its edits dropped.
void MainWindow::ReloadLoadedSlot() {
  SelectLoadedSlot();
  if (ui.lbSavegameList->currentRow() < 0) return;
  LoadSelectedSlot();
  UpdateLoadedSlotEntry();
}

bool MainWindow::ConfirmUnsavedChanges() {
  views::FinishTypingInFocus();  // a number typed and not yet finished counts
  if (!HasUnsavedChanges()) return true;
  const QString question = "Save changes to " + views::GameText(LoadedSlotTitle(editor_)) + "?";
  switch (views::AskSaveChanges(this, question)) {
    case views::SaveChoice::Save: return SaveLoadedSlot();
    case views::SaveChoice::Discard: editor_.RevertLoadedSave(); return true;
    case views::SaveChoice::Cancel: return false;
  }
  return false;
}

bool MainWindow::ConfirmUnsavedCritters() {
  const std::vector<int32_t> edited = install_.critters().Edited();
  if (edited.empty()) return true;
  switch (views::AskSaveChanges(this, views::GameText(UnsavedCrittersQuestion(install_, edited)))) {
    case views::SaveChoice::Save:
      for (const int32_t critter : edited) {
        const Outcome saved = install_.SaveCritter(critter);
        if (!saved.ok()) {
          views::ShowError(this,
                           views::GameText(CritterLine(install_, critter) + " was not saved: " + saved.problem()));
          return false;
        }
      }
      return true;
    case views::SaveChoice::Discard: return true;
    case views::SaveChoice::Cancel: return false;
  }
  return false;
}

void MainWindow::RestoreBackup() {
  // The selected slot, loaded or not: a slot that failed to load is where a
  // copy is needed most.
  const int row = ui.lbSavegameList->currentRow();
  const std::string slotFolder = row >= 0 && static_cast<size_t>(row) < install_.slotDirs().size()
                                     ? install_.slotDirs()[static_cast<size_t>(row)]
                                     : (editor_.save().loaded() ? editor_.slotFolder() : "");
  if (slotFolder.empty()) {
    views::ShowMessage(this, "Choose a slot first: the backups of the selected slot are listed.");
    return;
  }
  const QString title = SlotTitleInList(slotFolder);
  const std::vector<BackupEntry> entries = install_.SlotBackups(slotFolder);
  if (entries.empty()) {
    views::ShowMessage(
        this, "There are no backups of " + title + " yet: a copy of the file is kept each time it is replaced.");
    return;
  }
  // Each copy read as the slot would be, and marked when it does not read
  // as a saved game or breaks a layout rule; the newest good one is offered.
  QStringList lines{"Time (UTC)\tSize\tSave name\tDate in the game\tState"};
  std::vector<GameInstall::BackupCheck> checks;
  std::optional<int> newestGood;
  for (const BackupEntry& copy : entries) {
    checks.push_back(install_.CheckBackup(copy));
    const GameInstall::BackupCheck& check = checks.back();
    if (!newestGood && check.read.ok() && check.faults.empty()) newestGood = static_cast<int>(checks.size() - 1);
    lines << views::GameText(BackupLine(copy) + "\t" + BackupCheckMark(check.read, check.faults.size()));
  }
  int selected = newestGood.value_or(0);
  // A copy refused or not wanted after all leads back to the list.
  for (;;) {
    const std::optional<int> chosen = views::ChooseLine(this, "Restore backup of " + title, lines,
                                                        {install_.settingsPath(), "RestoreBackup"}, selected);
    if (!chosen || *chosen < 0 || static_cast<size_t>(*chosen) >= entries.size()) return;
    selected = *chosen;
    const GameInstall::BackupCheck& check = checks[static_cast<size_t>(selected)];
    if (!check.read.ok()) {
      views::ShowMessage(this, QString::fromStdString("This copy cannot be restored: " + check.read.problem()));
      continue;
    }
    if (!check.faults.empty() &&
        !views::AskYesNo(this,
                         QString::fromStdString("This backup breaks the layout the game relies on:\n" +
                                                DescribeFaults(check.faults) + "\n\nRestore it anyway?"),
                         true))
      continue;
    break;
  }
  const BackupEntry& entry = entries[static_cast<size_t>(selected)];
  const GameInstall::BackupCheck& check = checks[static_cast<size_t>(selected)];
  if (!ConfirmUnsavedChanges()) return;
  const Outcome restored = editor_.RestoreBackup(slotFolder, entry, !check.faults.empty());
  slotGame_ = install_.gameDir();
  if (editor_.save().loaded()) unreadSlot_.clear();
  ui.pcMain->setEnabled(editor_.save().loaded());
  ShowSaveWarnings();
  UpdateCaption();
  if (!restored.ok()) {
    views::ShowMessage(this, QString::fromStdString("The backup was not restored: " + restored.problem()));
    return;
  }
  SelectLoadedSlot();
  UpdateLoadedSlotEntry();
  views::ShowStatus("Restored " + views::GameText(LoadedSlotTitle(editor_)) + " from the copy of " +
                    views::GameText(entry.utcTime) + " (UTC); the file it replaced is kept in the backup store");
}

// "SLOT02 (Necropolis)" for a slot of the list, loaded or not.
QString MainWindow::SlotTitleInList(const std::string& slotFolder) const {
  const std::optional<size_t> row = install_.SlotIndex(slotFolder);
  return views::GameText(
      SlotTitle(slotFolder, views::GameBytes(ui.lbSavegameList->SaveNameAt(row ? static_cast<int>(*row) : -1))));
}

// What the load noticed, above the pages until another slot is loaded.
void MainWindow::ShowSaveWarnings() {
  const SaveDatFile& save = editor_.save();
  if (save.loaded())
    ui.pnlSaveWarning->ShowSave(save);
  else if (!unreadSlot_.empty())
    ui.pnlSaveWarning->ShowUnreadSlot(SlotTitleInList(unreadSlot_), unreadProblem_,
                                      !install_.SlotBackups(unreadSlot_).empty());
  else
    ui.pnlSaveWarning->Clear();
  ShowChooseSlotHint();
}

// The loaded save differs from its file, or bytes typed on the HEX page
// wait to be applied.
bool MainWindow::HasUnsavedChanges() const {
  return editor_.HasUnsavedEdits() || (editor_.save().loaded() && hexPage && hexPage->HasPendingBytes());
}

void MainWindow::UpdateCaption() {
  setWindowTitle(HasUnsavedChanges() ? caption_ + " *" : caption_);
  UpdateEditMenu();
  ShowGameAndSlot();
  RefreshComparison();
}

void MainWindow::RefreshSaveList() {
  install_.RefreshSlots();
  ShowSaveList();
}

void MainWindow::ShowSaveList() {
  ui.lbSavegameList->ShowSlots(install_.saveSlots(), install_.gameDir());
  ShowChooseSlotHint();
}

void MainWindow::UpdateLoadedSlotEntry() {
  if (!editor_.save().loaded()) return;
  if (const std::optional<size_t> loaded = install_.SlotIndex(editor_.slotFolder()))
    ui.lbSavegameList->ShowSaveName(static_cast<int>(*loaded), editor_.slotFolder(), SaveName());
}

}  // namespace tarnel::shell

namespace tarnel::shell {

// The game folder and the loaded slot, kept apart from the messages that
// come and go on the left of the status bar.
void MainWindow::AddStatusBarFields() {
  lblGameFolder_ = new QLabel(this);
  lblGameFolder_->setObjectName("lblGameFolder");
  lblLoadedSlot_ = new QLabel(this);
  lblLoadedSlot_->setObjectName("lblLoadedSlot");
  lblLoadedSlot_->setToolTip("The slot loaded: its folder and, in brackets, its save name.");
  lblLoadedSlot_->setContentsMargins(0, 0, 8, 0);
  statusBar()->addPermanentWidget(lblLoadedSlot_);
  statusBar()->addPermanentWidget(lblGameFolder_);
}

void MainWindow::ShowNoGame() {
  FormatCaptions();
  ui.pnlFirstStart->ShowNoGame(install_.gameDir());
  ShowGameAndSlot();
}

void MainWindow::ShowGameLoaded() {
  ui.pnlFirstStart->HideNoGame();
  ui.btnEditCritters->setEnabled(true);
  ShowGameAndSlot();
}

void MainWindow::ShowGameAndSlot() {
  if (!lblGameFolder_) return;
  const std::string& dir = install_.gameDir();
  lblGameFolder_->setText(dir.empty() ? QString("No game folder") : views::PathText(NativePath(dir).value_or(dir)));
  lblGameFolder_->setToolTip("The game folder in use; Options changes it.");
  if (!editor_.save().loaded()) {
    // A slot that failed to load stays named, with what became of it.
    lblLoadedSlot_->setText(unreadSlot_.empty() ? QString() : SlotTitleInList(unreadSlot_) + " - cannot be opened");
    lblLoadedSlot_->setVisible(!unreadSlot_.empty());
    return;
  }
  const QString slot = QString::fromStdString(editor_.slotFolder());
  const QString name = SaveName();
  lblLoadedSlot_->setText(name.isEmpty() || name == slot ? slot : slot + " (" + name + ")");
  lblLoadedSlot_->setVisible(true);
}

// The folder stored as OK in Options stores it, then the game loaded from it.
void MainWindow::UseGameFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  install_.ReadSettings();
  if (!install_.StoreSettings(views::PathBytes(folder), install_.settings()).ok())
    views::ShowMessage(this,
                       "The settings cannot be written to " +
                           views::PathText(NativePath(install_.settingsPath()).value_or(install_.settingsPath())) +
                           ". The game folder holds until the editor is closed.");
  InitAll();
}

void MainWindow::StartAfterFirstPaint(std::function<void()> start) {
  if (install_.FindGame())
    statusBar()->showMessage("Loading " + views::PathText(NativePath(install_.gameDir()).value_or(install_.gameDir())) +
                             "...");
  startAfterPaint_ = std::move(start);
  update();
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (!startAfterPaint_) return;
  // The busy cursor from here on: before the window is on the screen it has
  // nowhere to show, and loading it costs the first paint a few ms.
  QTimer::singleShot(0, this, [this, start = std::exchange(startAfterPaint_, {})] {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct BusyCursorEnd {
      ~BusyCursorEnd() { QGuiApplication::restoreOverrideCursor(); }
    } end;
    start();
    statusBar()->clearMessage();
  });
}

}  // namespace tarnel::shell

namespace tarnel::shell {

void MainWindow::PutPagesInScrollArea() {
  auto* scroll = new QScrollArea(ui.pnlPages);
  scroll->setObjectName("scrPages");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  const int at = ui.pagesLayout->indexOf(ui.pcMain);
  ui.pagesLayout->removeWidget(ui.pcMain);
  scroll->setWidget(ui.pcMain);
  ui.pagesLayout->insertWidget(at, scroll, 1);
  // Shown at once, not when the layout gets to it: a tab hidden while the
  // tab bar is off the screen keeps its room in the bar.
  scroll->show();
}

// At the program's start, the slot chosen last in this game folder (stored
// as LastSlot and LastSlotGame when it loaded), opened again without a
// message box when it no longer reads: the warning bar says so.
void MainWindow::OpenLastSlot() {
  if (std::exchange(startSlotTried_, true)) return ShowChooseSlotHint();
  const std::string& path = install_.settingsPath();
  const std::string last = GetProfileString(path, "Options", "LastSlot", "");
  const std::optional<size_t> row = install_.SlotIndex(last);
  if (last.empty() || !row || GetProfileString(path, "Options", "LastSlotGame", "") != install_.gameDir())
    return ShowChooseSlotHint();
  ui.lbSavegameList->setCurrentRow(static_cast<int>(*row));
  LoadSelectedSlot(true);
}

// Over the greyed pages while a game is loaded but no slot: where to start.
void MainWindow::ShowChooseSlotHint() {
  // The critter editor's button is enabled once a game is loaded.
  const bool waiting = ui.btnEditCritters->isEnabled() && !editor_.save().loaded() && unreadSlot_.empty();
  ui.pnlFirstStart->ShowChooseSlot(waiting, ui.lbSavegameList->count() > 0);
}

void MainWindow::ShowShortcuts() {
  const std::pair<const char*, const char*> keys[] = {
      {"Ctrl+S", "Save the loaded slot"},
      {"Ctrl+Z", "Undo: the typing of the box being edited, else the save's last edit"},
      {"Ctrl+Y, Ctrl+Shift+Z", "Redo"},
      {"Ctrl+R, F5", "Read the slot list again"},
      {"Ctrl+E", "Open the critter editor"},
      {"Ctrl+F", "Go to the find or filter box of the page shown"},
      {"Up, Down, Home, End", "In the slot list: open the slot reached"},
      {"Enter", "On a map save's name: open its variables"},
  };
  QString rows;
  for (const auto& [key, what] : keys)
    rows += QString("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>").arg(key, what);
  views::ShowAbout(this, "Keyboard shortcuts", "<h3>Keyboard shortcuts</h3><table>" + rows + "</table>");
}

}  // namespace tarnel::shell
