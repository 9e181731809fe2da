#pragma once
// The main window: the slot list, the page control and the menus. It owns
// only its controls; the game lives in the GameInstall, the loaded save in
// the SaveEditor.
#include <QMainWindow>
#include <QRect>
#include <functional>
#include <string>

#include "ui_mainwindow.h"
#include "views/uihooks.h"

namespace tarnel {
class GameInstall;
class SaveEditor;
class SaveDatFile;
struct SaveChange;
struct SaveDifference;
namespace rules {
struct CheckProblem;
}
}  // namespace tarnel

namespace tarnel::views {
class HeaderPage;
class GvarsPage;
class MapsPage;
class InventoryPage;
class StatsPage;
class SkillsPerksPage;
class MiscPage;
class HexPage;
class ItemEditor;
class MapSaveWindow;
class CritterEditor;
class HistoryWindow;
class CompareDialog;
class CheckPanel;
}  // namespace tarnel::views

namespace tarnel::shell {

class OptionsDialog;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(SaveEditor& editor, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The other windows, created after this one.
  void SetDialogs(OptionsDialog* options, views::CritterEditor* critters, views::MapSaveWindow* sav,
                  views::ItemEditor* editItem);

  // The pages, in their tabs, the History window and the controls of the
  // damaged-save bar and the first-start panel: the window is shown with
  // the tabs' captions only. Runs once, after the first paint of a window
  // shown at start, before the first InitAll (whose language file reaches
  // the controls there are).
  void BuildRest();
  // Finds the game, loads what the pages need and fills their fixed lists.
  // Runs at start and after the options dialog's OK; safe to repeat.
  void InitAll();
  // The start of a shown window: "Loading <folder>..." in the status bar,
  // and right after the window's first paint `start` (the rest of the
  // windows and the first InitAll) under a busy cursor.
  void StartAfterFirstPaint(std::function<void()> start);
  // The slot list read again and shown.
  void RefreshSaveList();
  // The slot list as the installation last read it.
  void ShowSaveList();
  // Loads the selected slot and fills every page from it, after asking
  // about unsaved changes of the slot loaded before.
  void OpenChosenSlot();
  // Opens the critter prototype editor.
  void EditCritters();
  // Shows the field of a difference on its page, selected, and moves the
  // comparison off it.
  void ShowDifference(const SaveDifference& difference);
  // The comparison still open listed again for the loaded save as it is now.
  void RefreshComparison();
  // Asks "Save changes to SLOTnn?" when the loaded save differs from its
  // file or the HEX page holds bytes not applied; false when the user
  // cancels (or a chosen save failed). Discard puts the save back as it was
  // read and drops the HEX page's bytes.
  bool ConfirmUnsavedChanges();
  // Asks "Save changes to 2 critters: ...?" when the critter editor holds
  // edits not written with "Save file"; false when the user cancels (or a
  // chosen save failed). Discard leaves the edits in memory.
  bool ConfirmUnsavedCritters();

  // Built by BuildRest.
  views::HeaderPage* headerPage = nullptr;
  views::GvarsPage* gvarsPage = nullptr;
  views::MapsPage* mapsPage = nullptr;
  views::InventoryPage* inventoryPage = nullptr;
  views::StatsPage* statsPage = nullptr;
  views::SkillsPerksPage* skillsPerksPage = nullptr;
  views::MiscPage* miscPage = nullptr;
  views::HexPage* hexPage = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // File > Export... and Import...: parts of the loaded save to a JSON
  // file and back (see mainwindowtransfer.cpp).
  void ExportParts();
  void ImportParts();
  // Puts a copy from the backup store back over the loaded slot.
  void RestoreBackup();
  // Lists the differences of another slot or of a backup copy from the
  // loaded save, as edited (see mainwindowcompare.cpp).
  void CompareWithAnotherSave();
  void RestorePlacement();
  void RestoreSlotListWidth();
  void StorePlacement();
  void AddPages();
  void ConnectHandlers();
  void ApplyLanguageFile();
  void FormatCaptions();
  void LabelSections();
  void ClearHeaderPage();
  void LeaveSlotOfAnotherGame();
  void FollowSave(const SaveChange& change);
  // The loaded save's name, empty without one.
  QString SaveName() const;
  // `quiet`: a slot that cannot be opened shows only on the warning bar.
  void LoadSelectedSlot(bool quiet = false);
  // Writes the loaded slot back to its SAVE.DAT; false when it was not
  // written.
  bool SaveLoadedSlot();
  views::ChangedFileChoice AskAboutChangedSlot(const std::string& change);
  void ReloadLoadedSlot();
  void SelectLoadedSlot();
  void ShowSaveWarnings();
  bool HasUnsavedChanges() const;
  void UpdateCaption();
  void FillFixedLists();
  void PlaceMapList();
  void AddTransferEntries();
  void AddShortcuts();
  // Edit > Undo, Redo and History..., and taking the save to a point of
  // its history.
  void AddEditMenu();
  void MoveInHistory(size_t done);
  void UpdateEditMenu();
  void FocusFindBox();
  void AddCompareEntry();
  void ShowComparison(const SaveDatFile& other, const QString& otherName, const QString& otherColumn);
  void ShowDifferenceOnPage(const SaveDifference& difference);
  // The Check panel, docked below the pages, and its entry in the Edit menu
  // (see mainwindowcheck.cpp).
  void AddCheckPanel();
  // Shows where a problem of the game check lies: its field on its page,
  // its inventory entry, or its bytes on the HEX page.
  void ShowProblem(const rules::CheckProblem& problem);
  // Before a write: when the edits brought in problems that break the game,
  // asks whether to fix them and save, save anyway or cancel; false to stop
  // the write.
  bool ConfirmGameCheck();
  void AddHelpMenu();
  void ShowFirstFaultOnHexPage();
  void ReopenSlot(const std::string& slotFolder, int page);
  QString SlotTitleInList(const std::string& slotFolder) const;
  // The slot list's line of the loaded slot, after its save name changed.
  void UpdateLoadedSlotEntry();
  // The pages in a scroll area: they keep their minimum size when the
  // window is small or the warning bar takes room, and scroll instead. The
  // tabs without their pages need none.
  void PutPagesInScrollArea();
  // At start: the slot loaded last time, or a line asking to choose one.
  void OpenLastSlot();
  void ShowChooseSlotHint();
  void ShowShortcuts();
  // The status bar naming the game folder and the loaded slot.
  void AddStatusBarFields();
  void ShowNoGame();
  void ShowGameLoaded();
  void ShowGameAndSlot();
  void UseGameFolder(const QString& folder);

  // Ends the program at once, after asking about unsaved edits.
  void ExitAfterAsking();
  // The options dialog; after OK the window initialises anew and the slot
  // loaded before comes back on the page shown.
  void EditOptions();
  void RefreshSaveListAfterAsking();

  Ui::frmMain ui;
  SaveEditor& editor_;
  GameInstall& install_;
  OptionsDialog* optionsDialog_ = nullptr;
  views::CritterEditor* critterEditor_ = nullptr;
  views::MapSaveWindow* mapSaveWindow_ = nullptr;
  views::ItemEditor* itemEditor_ = nullptr;
  views::HistoryWindow* historyWindow_ = nullptr;
  views::CheckPanel* checkPanel_ = nullptr;
  QAction* miUndo_ = nullptr;
  QAction* miRedo_ = nullptr;
  // The last "Undone: ..." or "Redone: ..." shown, which goes with the
  // history it speaks of; the dropped steps the status bar has told of.
  QString historyNote_;
  size_t droppedShown_ = 0;
  QString designCaption_;
  QString caption_;
  QString designPathCaption_;
  QLabel* lblGameFolder_ = nullptr;
  QLabel* lblLoadedSlot_ = nullptr;
  std::function<void()> startAfterPaint_;
  // The slot whose file failed to load, and why; empty while a slot is
  // loaded or none was chosen.
  std::string unreadSlot_;
  std::string unreadProblem_;
  bool placedOnFirstShow_ = false;
  bool startSlotTried_ = false;
  // The game folder of the slot loaded or tried last.
  std::string slotGame_;
  views::CompareDialog* compareDialog_ = nullptr;
};

}  // namespace tarnel::shell
