#pragma once
// The running editor: the game installation, the editor of its saves and the
// five windows, created in the order the program has always used: the main
// window, the options dialog, the critter editor, the map-variables dialog
// and the item editor, whose creation ends with the first initialisation.
// A window shown at start is shown with its frame and the pages' tabs only:
// its pages, the dialogs and the first initialisation follow its first paint.
#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "session/gameinstall.h"
#include "session/saveeditor.h"

namespace tarnel::views {
class ItemEditor;
class MapSaveWindow;
class CritterEditor;
}  // namespace tarnel::views

namespace tarnel::shell {

class MainWindow;
class OptionsDialog;

class Program {
 public:
  // `exeDir` stands for the program's folder: the settings file and the
  // Language, Msg Conv and Templates folders are found from it. A game
  // folder given on the command line is stored as the game folder first.
  // The rest of the windows and the first initialisation come inside the
  // constructor, or, for a window that is about to be shown, right after the
  // window's first paint (the dialogs are null until then).
  enum class FirstLoad { Now, AfterFirstPaint };
  explicit Program(const std::string& exeDir, const std::optional<std::string>& gameDirArgument = std::nullopt,
                   FirstLoad firstLoad = FirstLoad::Now);
  ~Program();

  GameInstall install;
  SaveEditor editor;
  std::unique_ptr<MainWindow> mainWindow;
  OptionsDialog* optionsDialog = nullptr;
  views::CritterEditor* critterEditor = nullptr;
  views::MapSaveWindow* mapSaveWindow = nullptr;
  views::ItemEditor* itemEditor = nullptr;

 private:
  void BuildRestAndLoad();
};

// Shows an exception that escapes an event handler in a message box instead
// of ending the program.
class TarnelApplication : public QApplication {
 public:
  TarnelApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // The windows' icon, from the icon theme or the installed folder: once
  // the first window is painted, since loading it and handing it to the
  // window system cost the first paint a few ms.
  void ShowIcon();
};

}  // namespace tarnel::shell
