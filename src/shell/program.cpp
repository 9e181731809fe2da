/*
 * Puts the editor's windows together over one shared installation and save editor, and supplies
 * the application class that catches what event handlers throw. The main window is built first;
 * BuildRestAndLoad then adds the rest, either at once or as a callback of the main window, and
 * ends with InitAll.
 */
#include "shell/program.h"

#include <QFile>
#include <QIcon>
#include <cstdio>
#include <exception>

#include "platform/gamepath.h"

#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "views/crittereditor.h"
#include "views/dialogsize.h"
#include "views/itemeditor.h"
#include "views/mapsavewindow.h"
#include "views/uihooks.h"

namespace tarnel::shell {

Program::Program(const std::string& exeDir, const std::optional<std::string>& gameDirArgument, FirstLoad firstLoad)
    : install(exeDir), editor(install) {
  // Stored before any window is built, so the windows start with the new folder. With no window to
  // show a message, a failure goes to stderr and the start goes on.
  if (gameDirArgument && !install.StoreGameDir(*gameDirArgument).ok()) {
    const std::string settings = NativePath(install.settingsPath()).value_or(install.settingsPath());
    std::fprintf(stderr, "tarnel: the settings cannot be written to %s; the game folder holds for this run only.\n",
                 settings.c_str());
  }
  mainWindow = std::make_unique<MainWindow>(editor);
  if (firstLoad == FirstLoad::AfterFirstPaint) {
    // The callback holds a bare this, so the Program must stay at the same address until it has
    // run.
    mainWindow->StartAfterFirstPaint([this] { BuildRestAndLoad(); });
    return;
  }
  BuildRestAndLoad();
}

void Program::BuildRestAndLoad() {
  mainWindow->BuildRest();
  // The dialogs belong to the main window and close with it.
  optionsDialog = new OptionsDialog(install, mainWindow.get());
  critterEditor = new views::CritterEditor(install, mainWindow.get());
  mapSaveWindow = new views::MapSaveWindow(install, mainWindow.get());
  itemEditor = new views::ItemEditor(install, mainWindow.get());
  views::RememberSize(optionsDialog, {install.settingsPath(), "Options"});
  views::RememberSize(critterEditor, {install.settingsPath(), "EditCritters"});
  views::RememberSize(mapSaveWindow, {install.settingsPath(), "MapVariables"});
  views::RememberSize(itemEditor, {install.settingsPath(), "EditItem"});
  // The main window gets its dialogs before InitAll runs.
  mainWindow->SetDialogs(optionsDialog, critterEditor, mapSaveWindow, itemEditor);
  mainWindow->InitAll();
}

// Defaulted here because unique_ptr needs the complete MainWindow to delete it. Members go in
// reverse order, so the windows are gone before the editor and the installation they refer to.
Program::~Program() = default;

namespace {

constexpr const char* kDesktopId = "org.tarnel.Tarnel";

// The icon of the icon theme; the one installed beside the program when the
// theme does not know it (an install into a folder of one's own).
QIcon DesktopIcon() {
  QIcon icon = QIcon::fromTheme(kDesktopId);
  if (!icon.isNull()) return icon;
  const QString installed =
      QCoreApplication::applicationDirPath() + "/../share/icons/hicolor/256x256/apps/" + kDesktopId + ".png";
  // QIcon accepts the name of a missing file, so the file is looked for first; without it the
  // result is a null icon.
  return QFile::exists(installed) ? QIcon(installed) : QIcon();
}

}  // namespace

TarnelApplication::TarnelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Tarnel");
  setDesktopFileName(kDesktopId);
}

void TarnelApplication::ShowIcon() { setWindowIcon(DesktopIcon()); }

// Exceptions must not pass through Qt's event loop, so they stop here. The event then counts as
// not handled, and the loop goes on with the next one.
bool TarnelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    views::ShowMessage(activeWindow(), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    views::ShowMessage(activeWindow(), QString());
  }
  return false;
}

}  // namespace tarnel::shell
