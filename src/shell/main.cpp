// tarnel [GAMEDIR]: the editor. A game folder given here is stored as the
// game folder in the settings file. With TARNEL_QUIT_AFTER_FIRST_PAINT set,
// the editor ends as soon as its window has been painted once, so that its
// start can be timed from outside as a player waits for it
// (bench/startpairs.cpp).
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <utility>

#include "session/version.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "views/uihooks.h"

namespace {

bool HasDisplay() {
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

// Runs `then` once, right after `window` has been painted for the first time.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) QTimer::singleShot(0, std::exchange(then_, {}));
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tarnel %s\n", tarnel::kVersion);
    return 0;
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "tarnel: there is no display to open the window on (DISPLAY is not set).\n"
                 "Start it from a desktop session, or without one under a virtual display:\n"
                 "  xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  tarnel::shell::TarnelApplication app(argc, argv);
  try {
    const std::string exeDir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    std::optional<std::string> gameDir;
    if (argc > 1) gameDir = QFile::encodeName(QDir(QFile::decodeName(argv[1])).absolutePath()).toStdString();
    // The window shows first; the game loads right after its first paint.
    tarnel::shell::Program program(exeDir, gameDir, tarnel::shell::Program::FirstLoad::AfterFirstPaint);
    new AfterFirstPaint(program.mainWindow.get(), [&app] { app.ShowIcon(); });
    if (qEnvironmentVariableIsSet("TARNEL_QUIT_AFTER_FIRST_PAINT"))
      new AfterFirstPaint(program.mainWindow.get(), [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    program.mainWindow->show();
    app.exec();
  } catch (const std::exception& e) {
    tarnel::views::ShowMessage(nullptr, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    tarnel::views::ShowMessage(nullptr, QString());
  }
  return 0;
}
