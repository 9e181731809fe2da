/*
 * Fills a modal dialog from the session's settings and copies the controls back when OK is
 * pressed. Run fills first and then blocks in exec, so an opening starts from the settings in
 * force. btnOkClick is where the session changes: it builds a complete copy, stores it together
 * with the game folder, hands both to WriteAppSettings and closes. Leaving the dialog another way
 * skips these steps.
 */
#include "shell/tfrmoptions.h"

#include <algorithm>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "session/appsettings.h"
#include "session/gamesession.h"
#include "views/gametext.h"
#include "views/uihooks.h"

namespace tarnel::shell {

namespace {

// The files of a folder beside the program with the given extension (any
// letter case), in name order.
std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  for (const std::string& name : ListFolder(folder, false)) {
    // The size test comes first so that substr cannot start before the name, and it leaves out a
    // name that is nothing but the extension. Only the name is lowered, so `extension` must be
    // given in lower case: "A.TBL" matches ".tbl".
    if (name.size() > extension.size() && AsciiLower(name.substr(name.size() - extension.size())) == extension)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
  return names;
}

}  // namespace

TfrmOptions::TfrmOptions(GameSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  ui.setupUi(this);
  connect(ui.btnOk, &QPushButton::clicked, this, &TfrmOptions::btnOkClick);
  connect(ui.btnBrowse, &QPushButton::clicked, this, &TfrmOptions::btnBrowseClick);
  connect(ui.cbLoadInterface, &QCheckBox::toggled, this, &TfrmOptions::cbLoadInterfaceClick);
}

bool TfrmOptions::Run() {
  Fill();
  return exec() == QDialog::Accepted;
}

void TfrmOptions::Fill() {
  const AppSettings& s = session_.settings;
  ui.eMsgDir->setText(views::GameText(s.msgDirectory));
  FillConversionTables();
  ui.ePath->setText(QString::fromStdString(session_.gameDir));
  FillLanguageFiles();
  ui.cbLoadInterface->setChecked(s.loadInterfaceFromFile);
  // Set here as well as in cbLoadInterfaceClick, because toggled is not sent when setChecked
  // leaves the box as it was.
  ui.lbLngFiles->setEnabled(s.loadInterfaceFromFile);
  ui.eIntFormat->setText(views::GameText(s.intFormat));
  ui.sbBrightness->setValue(BrightnessToPosition(s.brightness));
  ui.cbCorrectFID->setChecked(s.fidCorrection);
  ui.cbCorrectAmmoT->setChecked(s.ammoTCorrection);
  ui.cbCorrectAmmoQ->setChecked(s.ammoQCorrection);
  ui.cbCorrectPerk->setChecked(s.perkCorrection);
  ui.cbShowWorldMap->setChecked(s.showWorldMapPage);
}

void TfrmOptions::FillConversionTables() {
  ui.cbConversion->clear();
  ui.cbConversion->addItem(QString());
  for (const std::string& name : FilesWithExtension(session_.exeDir + "\\Msg Conv", ".tbl"))
    ui.cbConversion->addItem(views::GameText(name));
  // The stored name goes into the edit text, so one with no matching file in the folder is still
  // shown and survives OK.
  ui.cbConversion->setEditText(views::GameText(session_.settings.msgConvFile));
}

void TfrmOptions::FillLanguageFiles() {
  ui.lbLngFiles->clear();
  for (const std::string& name : FilesWithExtension(session_.exeDir + "\\Language", ".lng")) {
    ui.lbLngFiles->addItem(views::GameText(name));
    // Only the exact name selects its line: another letter case is another file.
    if (name == session_.settings.interfaceFile) ui.lbLngFiles->setCurrentRow(ui.lbLngFiles->count() - 1);
  }
}

void TfrmOptions::btnOkClick() {
  // A false answer from beforeApply leaves the dialog open with nothing stored.
  if (beforeApply && !beforeApply()) return;
  // Starting from a copy keeps the settings that have no control here.
  AppSettings s = session_.settings;
  const std::string gameDir = ui.ePath->text().toStdString();
  s.brightness = PositionToBrightness(ui.sbBrightness->value());
  s.fidCorrection = ui.cbCorrectFID->isChecked();
  s.ammoTCorrection = ui.cbCorrectAmmoT->isChecked();
  s.ammoQCorrection = ui.cbCorrectAmmoQ->isChecked();
  s.perkCorrection = ui.cbCorrectPerk->isChecked();
  s.msgDirectory = views::GameBytes(ui.eMsgDir->text());
  s.msgConvFile = views::GameBytes(ui.cbConversion->currentText());
  s.loadInterfaceFromFile = ui.cbLoadInterface->isChecked();
  QListWidgetItem* language = ui.lbLngFiles->currentItem();
  // A list can have a current line that is not selected, so both are asked; without a selected
  // line the name is stored empty.
  s.interfaceFile = language && language->isSelected() ? views::GameBytes(language->text()) : std::string();
  s.intFormat = views::GameBytes(ui.eIntFormat->text());
  s.showWorldMapPage = ui.cbShowWorldMap->isChecked();
  session_.gameDir = gameDir;
  session_.settings = s;
  WriteAppSettings(session_.settingsPath, gameDir, s);
  accept();
}

void TfrmOptions::btnBrowseClick() {
  if (auto folder = views::ChooseFolder(this, ui.ePath->text())) ui.ePath->setText(*folder);
}

void TfrmOptions::cbLoadInterfaceClick() { ui.lbLngFiles->setEnabled(ui.cbLoadInterface->isChecked()); }

}  // namespace tarnel::shell
