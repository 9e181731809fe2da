#include "views/dialogsize.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "session/appsettings.h"

namespace tarnel::views {

namespace {

// `size` no larger than the available part of the screen that `window`
// (or the window it belongs to) is on, less the window's frame.
QSize FitToScreen(const QWidget* window, QSize size) {
  const QWidget* placed = window->parentWidget() ? window->parentWidget()->window() : window;
  const QScreen* screen = placed->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return size;
  const QSize frame = window->frameGeometry().size() - window->size();
  return size.boundedTo(screen->availableGeometry().size() - frame);
}

// Watches its dialog's show and hide; a child of the dialog.
class SizeKeeper : public QObject {
 public:
  SizeKeeper(QDialog* dialog, SizeMemory memory) : QObject(dialog), dialog_(dialog), memory_(std::move(memory)) {
    dialog->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != dialog_ || event->spontaneous()) return false;
    if (event->type() == QEvent::Show) Shown();
    if (event->type() == QEvent::Hide) Store();
    return false;
  }

 private:
  // Runs before QDialog centres itself on its parent, which then places the
  // final size.
  void Shown() {
    if (!restored_) {
      restored_ = true;
      if (const std::optional<DialogSize> stored = ReadDialogSize(memory_.settingsPath, memory_.name))
        dialog_->resize(stored->width, stored->height);
    }
    dialog_->resize(FitToScreen(dialog_, dialog_->size()));
    shownSize_ = dialog_->size();
  }

  // Only a size the user changed is written: closing the dialog as it came
  // leaves the settings file as it was.
  void Store() {
    const bool enlarged = dialog_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QSize size = enlarged ? dialog_->normalGeometry().size() : dialog_->size();
    if (size.isEmpty() || size == shownSize_) return;
    WriteDialogSize(memory_.settingsPath, memory_.name, {size.width(), size.height()});
  }

  QDialog* dialog_;
  const SizeMemory memory_;
  bool restored_ = false;
  QSize shownSize_;
};

}  // namespace

void RememberSize(QDialog* dialog, const SizeMemory& memory) {
  if (!memory.settingsPath.empty()) new SizeKeeper(dialog, memory);
}

}  // namespace tarnel::views
