/*
 * Holds the save list and the eight pages, and leads the session from finding the game to loading
 * and writing a slot. InitAll prepares settings, language, slot list and game tables and leaves
 * the pages disabled; choosing a slot loads it, enables the pages and fills them. The pages share
 * one session by reference, so a loaded save reaches them through it and not through arguments.
 * SetDialogs is to be called before InitAll if the dialogs are to be translated and given their
 * captions.
 */
#include "shell/tfrmmain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include "platform/fileprobe.h"
#include "platform/profile.h"
#include "session/formatting.h"
#include "session/gamesession.h"
#include "session/languagefile.h"
#include "shell/language.h"
#include "shell/tfrmoptions.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/inventorypage.h"
#include "views/mapspage.h"
#include "views/miscpage.h"
#include "views/skillsperkspage.h"
#include "views/statspage.h"
#include "views/tfrmeditcritters.h"
#include "views/tfrmedititem.h"
#include "views/tfrmsav.h"
#include "views/typinglimit.h"
#include "views/uihooks.h"

namespace tarnel::shell {

namespace {

constexpr int kGameNumber = 1;
// The header and the 27 sections that FunctionLabel names with 0 to 26.
constexpr int kSectionCount = 28;

// A caption pattern gets the game number when it is an integer pattern;
// anything else is shown as it stands.
QString FormatCaption(const QString& pattern) {
  // The check keeps a caption that is no integer pattern, for example one from a language file,
  // away from FormatInt. An accepted "Editor %d" would become "Editor 1".
  const std::string bytes = views::GameBytes(pattern);
  return IsIntFormat(bytes) ? views::GameText(FormatInt(bytes, kGameNumber)) : pattern;
}

// A missing entry gives current, so a first start keeps the window's own placement.
int ReadPlacement(const std::string& settingsPath, const char* key, int current) {
  return GetProfileInt(settingsPath, "Options", key, current);
}

void WritePlacement(const std::string& settingsPath, const char* key, int value) {
  WriteProfileString(settingsPath, "Options", key, std::to_string(value));
}

}  // namespace

// The order matters: setupUi creates the widgets and the title, the title is kept as a pattern
// before FormatCaptions can overwrite it, and the pages are added before LimitTypingOnly is given
// the window.
TfrmMain::TfrmMain(GameSession& session, QWidget* parent) : QMainWindow(parent), session_(session) {
  ui.setupUi(this);
  designCaption_ = windowTitle();
  AddPages();
  views::LimitTypingOnly(this);
  ConnectHandlers();
  FormCreate();
}

// The order of the list is the order of the tabs; InitAll relies on the header page being tab 0.
// addTab makes the tab widget the owner of each page, so they are not deleted here.
void TfrmMain::AddPages() {
  headerPage = new views::HeaderPage(session_);
  gvarsPage = new views::GvarsPage(session_);
  mapsPage = new views::MapsPage(session_);
  inventoryPage = new views::InventoryPage(session_);
  statsPage = new views::StatsPage(session_);
  skillsPerksPage = new views::SkillsPerksPage(session_);
  miscPage = new views::MiscPage(session_);
  hexPage = new views::HexPage(session_);
  for (QWidget* page : std::initializer_list<QWidget*>{headerPage, gvarsPage, mapsPage, inventoryPage, statsPage,
                                                        skillsPerksPage, miscPage, hexPage})
    ui.pcMain->addTab(page, page->windowTitle());
}

void TfrmMain::ConnectHandlers() {
  // Lets the skills and perks page renew the statistics, which live on another page it does not
  // know. The window owns both pages, so this outlives the callback.
  skillsPerksPage->refreshStatsAndSkills = [this] {
    statsPage->FillStats();
    skillsPerksPage->FillSkills();
  };
  connect(ui.miExit, &QAction::triggered, this, &TfrmMain::miExitClick);
  connect(ui.miOptions, &QAction::triggered, this, &TfrmMain::miOptionsClick);
  connect(ui.btnRefreshSaveList, &QPushButton::clicked, this, &TfrmMain::btnRefreshSaveListClick);
  // A click loads the slot, even the one already loaded; moving through the
  // list with the keys loads each slot reached.
  connect(ui.lbSavegameList, &QListWidget::itemClicked, this, &TfrmMain::lbSavegameListClick);
  // A mouse press also changes the row, but with a button held, so it is ignored here and the
  // click that follows does the loading. Without this test a click on another slot would load it
  // twice.
  connect(ui.lbSavegameList, &QListWidget::currentRowChanged, this, [this] {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) lbSavegameListClick();
  });
  connect(ui.btnSaveSavegame, &QPushButton::clicked, this, &TfrmMain::btnSaveSavegameClick);
  connect(ui.miSave, &QAction::triggered, this, &TfrmMain::btnSaveSavegameClick);
}

void TfrmMain::SetDialogs(TfrmOptions* options, views::TfrmEditCritters* critters, views::TfrmSAV* sav,
                          views::TfrmEditItem* editItem) {
  frmOptions_ = options;
  frmEditCritters_ = critters;
  frmSAV_ = sav;
  frmEditItem_ = editItem;
  // Keeps the label's pattern before FormatCaptions replaces it. options must not be null here,
  // while the other three pointers are only stored.
  designPathCaption_ = frmOptions_->ui.lblPath->text();
}

void TfrmMain::FormCreate() {
  // Stale logs of the program's predecessors; the program writes none.
  for (const char* log : {"Debug.log", "Error.log", "Warning.log"}) RemoveFile(log);
  RestorePlacement();
}

// Position and size are set before the window state, so that a window restored as maximised has a
// normal size to return to. Any state other than 0 means maximised.
void TfrmMain::RestorePlacement() {
  const std::string& path = session_.settingsPath;
  const int top = ReadPlacement(path, "MainFormTop", y());
  const int left = ReadPlacement(path, "MainFormLeft", x());
  const int width = ReadPlacement(path, "MainFormWidth", this->width());
  const int height = ReadPlacement(path, "MainFormHeight", this->height());
  move(left, top);
  resize(width, height);
  const int state = ReadPlacement(path, "MainFormState", isMaximized() ? 1 : 0);
  setWindowState(state != 0 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void TfrmMain::StorePlacement() {
  const std::string& path = session_.settingsPath;
  // A maximised, minimised or full-screen window does not report its normal geometry, so the
  // entries of the last normal placement are left standing. The state is written in each case.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
    WritePlacement(path, "MainFormTop", y());
    WritePlacement(path, "MainFormLeft", x());
    WritePlacement(path, "MainFormWidth", width());
    WritePlacement(path, "MainFormHeight", height());
  }
  WritePlacement(path, "MainFormState", isMaximized() ? 1 : 0);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  StorePlacement();
  event->accept();
}

void TfrmMain::miExitClick() {
  // Ends at once: the placement is not stored.
  QCoreApplication::exit(0);
}

void TfrmMain::miOptionsClick() {
  // After OK everything is set up anew, since the game folder, language and message files may have
  // changed. Cancel skips this.
  if (frmOptions_ && frmOptions_->Run()) InitAll();
}

void TfrmMain::btnRefreshSaveListClick() { RefreshSaveList(); }

// Can run repeatedly. It first returns the window to its empty state, so the early returns below
// leave a cleared header page and disabled pages; only a successful load in lbSavegameListClick
// enables them again.
void TfrmMain::InitAll() {
  ui.pcMain->setTabVisible(ui.pcMain->indexOf(mapsPage), false);
  ui.btnEditCritters->setVisible(true);
  // Makes the critter editor's messages count as not loaded, so those of an earlier game folder
  // are not taken as current.
  if (frmEditCritters_) frmEditCritters_->messagesLoaded = false;
  ClearHeaderPage();
  ui.pcMain->setCurrentIndex(0);
  ui.pcMain->setEnabled(false);

  // A game that is not found ends this silently; a failed CheckConfig names the configuration
  // file.
  if (!session_.FindGame()) return;
  if (!session_.CheckConfig()) {
    views::ShowMessage(this, views::GameText(session_.texts.cantFind + ": " + session_.cfgPath));
    return;
  }
  session_.DeriveCritterDirectory();
  if (frmEditCritters_) frmEditCritters_->critterDirectory = session_.critterDirectory;
  // The steps from here build on each other: the language file is chosen by the settings, captions
  // and section labels use the texts it may replace, and the fixed lists need the game tables.
  session_.ReadSettings();
  ApplyLanguageFile();
  FormatCaptions();
  LabelSections();
  RefreshSaveList();
  session_.BuildSearchPath();
  session_.LoadConversionTable();
  session_.LoadGameTables();
  FillFixedLists();
}

// The pages' lists that come from the game's tables. Filled under the guard:
// a refilled drop-down must not write into a loaded save.
void TfrmMain::FillFixedLists() {
  views::FillGuard filling;
  headerPage->FillFixedLists();
  miscPage->FillFixedLists();
  gvarsPage->FillFixedLists();
  skillsPerksPage->FillFixedLists();
  mapsPage->FillFixedLists();
}

void TfrmMain::ApplyLanguageFile() {
  if (!session_.settings.loadInterfaceFromFile) return;
  auto file = LanguageFile::Load(session_.exeDir + "\\Language\\" + session_.settings.interfaceFile);
  // Without a readable file or a chosen name, the captions and texts stay as they are.
  if (!file || session_.settings.interfaceFile.empty()) return;
  ApplyLanguage(this, *file);
  // The translated title becomes the new pattern, which FormatCaptions fills in afterwards. The
  // path label is treated the same way below.
  designCaption_ = windowTitle();
  for (QWidget* window : std::initializer_list<QWidget*>{frmOptions_, frmEditItem_, frmSAV_, frmEditCritters_})
    if (window) ApplyLanguage(window, *file);
  if (frmOptions_) designPathCaption_ = frmOptions_->ui.lblPath->text();
  session_.texts.ReadFrom(*file);
}

// Formats the kept patterns and not the visible texts, so the number can be put in again on a
// later run.
void TfrmMain::FormatCaptions() {
  setWindowTitle(FormatCaption(designCaption_));
  if (frmOptions_) frmOptions_->ui.lblPath->setText(FormatCaption(designPathCaption_));
}

// The same labels go to two places with different offsets. FunctionLabel(0) lands in grid column 2
// and list row 1, FunctionLabel(26) in column 28 and row 27, because the header comes first and
// the grid's column 0 holds the row names. The grid needs existing items in these cells, since
// item() gives null for an empty one.
void TfrmMain::LabelSections() {
  QTableWidget* grid = headerPage->ui.sgSaveInfo;
  QListWidget* functions = hexPage->ui.lbFunctions;
  auto setCell = [grid](int row, int column, const std::string& text) {
    grid->item(row, column)->setText(views::GameText(text));
  };
  setCell(1, 0, session_.texts.offset);
  setCell(2, 0, session_.texts.size);
  setCell(0, 1, session_.texts.header);
  functions->clear();
  functions->addItem(views::GameText(session_.texts.header));
  for (int n = 0; n < kSectionCount - 1; ++n) {
    const std::string label = session_.texts.FunctionLabel(n);
    functions->addItem(views::GameText(label));
    setCell(0, n + 2, label);
  }
  grid->resizeColumnsToContents();
}

void TfrmMain::ClearHeaderPage() {
  views::FillGuard filling;
  headerPage->Clear();
}

void TfrmMain::lbSavegameListClick() {
  const int index = ui.lbSavegameList->currentRow();
  // Clearing the list can lead here with row -1, and a row beyond slotDirs has no folder to load.
  if (index < 0 || static_cast<size_t>(index) >= session_.slotDirs.size()) return;
  session_.savePath = SaveDatPath(session_.gameDir, session_.slotDirs[static_cast<size_t>(index)]);
  const SaveResult loaded = session_.save.Load(session_.savePath, 1);
  if (!loaded.ok()) {
    // After a failed load the header page is emptied and the pages are locked, so values of the
    // slot shown before are not left open to editing.
    ClearHeaderPage();
    ui.pcMain->setEnabled(false);
    views::ShowMessage(this, QString::fromStdString("This saved game cannot be opened: " + loaded.problem));
    return;
  }
  ui.pcMain->setEnabled(true);
  FillPages();
  ui.pcMain->setEnabled(true);
}

// Every page from the loaded save, in the order the pages depend on.
void TfrmMain::FillPages() {
  // One guard covers the whole refill, as the controls on all these pages are set by code here.
  views::FillGuard filling;
  headerPage->Fill();
  gvarsPage->FillVariables();
  miscPage->FillBoundFields();  // hit points, radiation and poison come with the player object
  miscPage->FillBody();
  statsPage->FillStats();
  skillsPerksPage->FillSkills();
  miscPage->FillKills();
  skillsPerksPage->FillBoundFields();
  skillsPerksPage->FillPerks();
  skillsPerksPage->FillPerkFlag();
  mapsPage->FillBoundFields();
  // The header page is filled in two steps, its fields first and the section table last.
  headerPage->FillSaveInfo();
}

void TfrmMain::btnSaveSavegameClick() {
  if (!session_.save.loaded()) return;
  QListWidgetItem* entry = ui.lbSavegameList->currentItem();
  const bool selected = entry && entry->isSelected();
  // The target is the path held by the loaded save; the selection in the list has no say in it.
  const SaveResult written = session_.save.Write(session_.save.path);
  if (!written.ok()) {
    views::ShowMessage(this, QString::fromStdString("The saved game was not written: " + written.problem));
    return;
  }
  // The file is written by now. Without a selected entry only the renaming in the list is skipped.
  if (!selected) return;
  const size_t index = static_cast<size_t>(ui.lbSavegameList->row(entry));
  const QString name = headerPage->ui.eSavegameName->text();
  // A save without a name is listed under its folder, so an empty name field in SLOT01 shows
  // SLOT01 instead of a blank line.
  if (name.isEmpty() && index < session_.slotDirs.size())
    entry->setText(QString::fromStdString(session_.slotDirs[index]));
  else
    entry->setText(name);
}

// Rows must stay in the order of session_.slotDirs, because lbSavegameListClick uses the row
// number as an index into it.
void TfrmMain::RefreshSaveList() {
  ui.lbSavegameList->clear();
  for (const SaveSlot& slot : session_.RefreshSlots()) ui.lbSavegameList->addItem(views::GameText(slot.saveName));
}

}  // namespace tarnel::shell
