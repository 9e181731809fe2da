// The editor's start on the demo installation, as a player waits for it:
// from construction to the window on the screen, and to the slot list
// filled. A bare QMainWindow shown the same way is the yardstick. Runs in
// tarnel_gui_bench, on Qt's offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QMainWindow>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "demoinstall.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "tempfiles.h"

namespace {

constexpr int kDemoSlots = 3;

// The demo installation and a program folder of its own whose settings
// point at it.
struct DemoStart {
  tarnel::kit::TempDir game;
  tarnel::kit::TempDir exe;

  DemoStart() {
    tarnel::kit::WriteDemoInstallation(game.path());
    tarnel::kit::WriteFile(exe.Join("portable"), "");
    tarnel::WriteProfileString(exe.Join("Orvane.ini"), "Options", "FalloutDir", game.path());
  }
};

// Runs the event loop until `done` holds; false when ten seconds were not
// enough.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

bool Exposed(QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

std::unique_ptr<tarnel::shell::Program> ShowProgram(const DemoStart& demo) {
  auto program = std::make_unique<tarnel::shell::Program>(demo.exe.path(), std::nullopt,
                                                          tarnel::shell::Program::FirstLoad::AfterFirstPaint);
  program->mainWindow->show();
  return program;
}

bool SlotListFilled(tarnel::shell::Program& program) {
  return program.mainWindow->findChild<QListWidget*>("lbSavegameList")->count() == kDemoSlots;
}

void BM_BareWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    QMainWindow window;
    window.resize(730, 540);
    window.show();
    if (!ProcessEventsUntil([&] { return Exposed(window); })) {
      state.SkipWithError("the window was never exposed");
      break;
    }
    QCoreApplication::processEvents();  // its first paint
  }
}
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond);

void BM_StartToWindowShown(benchmark::State& state) {
  static DemoStart demo;
  for (auto _ : state) {
    auto program = ShowProgram(demo);
    if (!ProcessEventsUntil([&] { return Exposed(*program->mainWindow); })) {
      state.SkipWithError("the window was never exposed");
      break;
    }
    state.PauseTiming();
    // The load that follows the first paint, untimed, before the window goes.
    const bool filled = ProcessEventsUntil([&] { return SlotListFilled(*program); });
    program.reset();
    state.ResumeTiming();
    if (!filled) {
      state.SkipWithError("the slot list was never filled");
      break;
    }
  }
}
BENCHMARK(BM_StartToWindowShown)->Unit(benchmark::kMillisecond);

void BM_StartToFilledSlotList(benchmark::State& state) {
  static DemoStart demo;
  for (auto _ : state) {
    auto program = ShowProgram(demo);
    if (!ProcessEventsUntil([&] { return SlotListFilled(*program); })) {
      state.SkipWithError("the slot list was never filled");
      break;
    }
  }
}
BENCHMARK(BM_StartToFilledSlotList)->Unit(benchmark::kMillisecond);

}  // namespace
