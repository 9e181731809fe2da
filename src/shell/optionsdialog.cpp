/*
 * Copies the settings of the game installation into the dialog's controls and, on OK, copies the
 * controls back in one go. Run calls Fill before exec, so edits left over from a cancelled showing
 * are overwritten. The other handlers change only controls; StoreChoices alone writes to the
 * installation. Text crosses between Qt strings and bytes through PathText/PathBytes for the game
 * folder and the listed file names, and through GameText/GameBytes for the message directory and
 * the integer format; a setting must use the same pair in both directions.
 */
#include "shell/optionsdialog.h"

#include <QAbstractItemView>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "resources/discovery.h"
#include "session/appsettings.h"
#include "session/formatting.h"
#include "session/gameinstall.h"
#include "views/gametext.h"
#include "views/uihooks.h"

namespace tarnel::shell {

namespace {
// The number lblIntExample names: 0xBEEF, telling hexadecimal formats apart.
constexpr int32_t kIntExample = 48879;
}  // namespace

OptionsDialog::OptionsDialog(GameInstall& install, QWidget* parent) : QDialog(parent), install_(install) {
  ui.setupUi(this);
  connect(ui.btnOk, &QPushButton::clicked, this, &OptionsDialog::StoreChoices);
  connect(ui.btnBrowse, &QPushButton::clicked, this, &OptionsDialog::BrowseForGameFolder);
  connect(ui.cbLoadInterface, &QCheckBox::toggled, this, &OptionsDialog::EnableLanguageFiles);
  // activated follows a choice by the user only, so the setCurrentIndex(-1) calls below never run
  // UseFoundInstallation.
  connect(ui.cbInstallations, &QComboBox::activated, this, &OptionsDialog::UseFoundInstallation);
  connect(ui.eIntFormat, &QLineEdit::textChanged, this, &OptionsDialog::ShowIntExample);
}

bool OptionsDialog::Run() {
  Fill();
  return exec() == QDialog::Accepted;
}

void OptionsDialog::Fill() {
  const AppSettings& s = install_.settings();
  ui.eMsgDir->setText(views::GameText(s.msgDirectory));
  FillConversionTables();
  // Must come before FillInstallations, which reads the path box to word its summary.
  ui.ePath->setText(views::PathText(install_.gameDir()));
  FillInstallations();
  FillLanguageFiles();
  ui.cbLoadInterface->setChecked(s.loadInterfaceFromFile);
  // Set directly because toggled is emitted only when the check state changes, and setChecked
  // above may change nothing.
  ui.lbLngFiles->setEnabled(s.loadInterfaceFromFile);
  ui.eIntFormat->setText(views::GameText(s.intFormat));
  ui.sbBrightness->setValue(BrightnessToPosition(s.brightness));
  ui.cbCorrectFID->setChecked(s.fidCorrection);
  ui.cbCorrectAmmoT->setChecked(s.ammoTCorrection);
  ui.cbCorrectAmmoQ->setChecked(s.ammoQCorrection);
  ui.cbShowWorldMap->setChecked(s.showWorldMapPage);
}

void OptionsDialog::FillConversionTables() {
  ui.cbConversion->clear();
  ui.cbConversion->addItem(QString());
  for (const std::string& name : install_.folders().ListFiles("Msg Conv", ".tbl"))
    ui.cbConversion->addItem(views::PathText(name));
  // The stored name goes in as text, not by looking up its entry, so a name whose file is not
  // listed still shows and is kept by StoreChoices, which reads the text too. The box has to be
  // editable: setEditText does nothing otherwise.
  ui.cbConversion->setEditText(views::PathText(install_.settings().msgConvFile));
}

void OptionsDialog::FillLanguageFiles() {
  ui.lbLngFiles->clear();
  for (const std::string& name : install_.folders().ListFiles("Language", ".lng")) {
    ui.lbLngFiles->addItem(views::PathText(name));
    // Only the exact name selects its line: another letter case is another file.
    if (name == install_.settings().interfaceFile) ui.lbLngFiles->setCurrentRow(ui.lbLngFiles->count() - 1);
  }
}

// The game folders found on this computer, offered for the path box. The
// box itself shows how many there are: a path cut to its width says little.
void OptionsDialog::FillInstallations() {
  ui.cbInstallations->clear();
  for (const std::string& folder : FindInstallations(InstallationSearch::FromEnvironment())) {
    ui.cbInstallations->addItem(views::PathText(folder));
    ui.cbInstallations->setItemData(ui.cbInstallations->count() - 1, views::PathText(folder), Qt::ToolTipRole);
  }
  const int found = ui.cbInstallations->count();
  QString summary = QString("Games found: %1").arg(found);
  // With nothing found, the wording depends on whether the path box already names a game folder:
  // "No other game found" if it does, "No game found" if not.
  if (found == 0) summary = PathBoxHoldsAGame() ? "No other game found" : "No game found";
  ui.cbInstallations->setPlaceholderText(summary);
  // The placeholder shows only while no entry is current, and adding entries can make the first
  // one current.
  ui.cbInstallations->setCurrentIndex(-1);
  ui.cbInstallations->setEnabled(found > 0);
  ui.cbInstallations->view()->setMinimumWidth(ui.cbInstallations->view()->sizeHintForColumn(0) + 8);
}

// The folder in the path box holds fallout.cfg.
bool OptionsDialog::PathBoxHoldsAGame() const {
  const std::string folder = views::PathBytes(ui.ePath->text());
  return !folder.empty() && FileExists(CfgPathFor(folder));
}

void OptionsDialog::UseFoundInstallation(int index) {
  ui.ePath->setText(ui.cbInstallations->itemText(index));
  ui.cbInstallations->setCurrentIndex(-1);
}

void OptionsDialog::StoreChoices() {
  const std::string gameDir = views::PathBytes(ui.ePath->text());
  if (beforeApply && !beforeApply(gameDir)) return;
  // Starts from a copy, so a setting without a control here keeps its value. It is taken after
  // beforeApply, so it includes whatever that call may have changed in the settings.
  AppSettings s = install_.settings();
  s.brightness = PositionToBrightness(ui.sbBrightness->value());
  s.fidCorrection = ui.cbCorrectFID->isChecked();
  s.ammoTCorrection = ui.cbCorrectAmmoT->isChecked();
  s.ammoQCorrection = ui.cbCorrectAmmoQ->isChecked();
  s.msgDirectory = views::GameBytes(ui.eMsgDir->text());
  s.msgConvFile = views::PathBytes(ui.cbConversion->currentText());
  s.loadInterfaceFromFile = ui.cbLoadInterface->isChecked();
  QListWidgetItem* language = ui.lbLngFiles->currentItem();
  // A list can have a current line that is not selected, for instance after merely taking the
  // focus, so both are asked. Without a selected line an empty name is stored.
  s.interfaceFile = language && language->isSelected() ? views::PathBytes(language->text()) : std::string();
  s.intFormat = views::GameBytes(ui.eIntFormat->text());
  s.showWorldMapPage = ui.cbShowWorldMap->isChecked();
  // A failed write does not keep the dialog open: after the message it is still accepted, and Run
  // returns true.
  if (!install_.StoreSettings(gameDir, s).ok())
    views::ShowMessage(this,
                       "The settings cannot be written to " +
                           views::PathText(NativePath(install_.settingsPath()).value_or(install_.settingsPath())) +
                           ". The changes hold until the editor is closed.");
  accept();
}

void OptionsDialog::BrowseForGameFolder() {
  if (auto folder = views::ChooseFolder(this, ui.ePath->text())) ui.ePath->setText(*folder);
}

void OptionsDialog::ShowIntExample() {
  // Reads the format from the box, not from the settings, so the example follows typing before OK.
  ui.eIntExample->setText(views::GameText(IntFormatExample(views::GameBytes(ui.eIntFormat->text()), kIntExample)));
}

void OptionsDialog::EnableLanguageFiles() { ui.lbLngFiles->setEnabled(ui.cbLoadInterface->isChecked()); }

}  // namespace tarnel::shell
