#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "ui_optionsdialog.h"

namespace tarnel {
class GameInstall;
}

namespace tarnel::shell {

// The options dialog: game folder, interface language, message files,
// automatic corrections, integer format and picture brightness. OK stores
// every setting; the main window then initialises anew. Cancel changes
// nothing.
class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsDialog(GameInstall& install, QWidget* parent = nullptr);

  // Fills the controls from the settings and shows the dialog; true after OK.
  bool Run();
  void Fill();
  // The caption of the path box ("Fallout 1 Path:").
  QString PathCaption() const { return ui.lblPath->text(); }
  void SetPathCaption(const QString& caption) { ui.lblPath->setText(caption); }

  // Asked first when OK is pressed, with the game folder the path box names;
  // false keeps the dialog open and stores nothing (the main window asks
  // about unsaved changes here, and about unsaved critters when the game
  // folder changes).
  std::function<bool(const std::string& gameDir)> beforeApply;

 private:
  void FillConversionTables();
  void FillLanguageFiles();
  void FillInstallations();
  bool PathBoxHoldsAGame() const;
  // The path box takes the game folder chosen among those found.
  void UseFoundInstallation(int index);
  // Stores every setting as the controls show it and closes the dialog,
  // unless beforeApply refuses.
  void StoreChoices();
  void BrowseForGameFolder();
  // The language files can be chosen while loading one is checked.
  void EnableLanguageFiles();
  // The example number in eIntExample as the integer format writes it.
  void ShowIntExample();

  Ui::frmOptions ui;
  GameInstall& install_;
};

}  // namespace tarnel::shell
