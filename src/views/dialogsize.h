#pragma once
// Dialogs keep the size the user gives them from one run to the next, in
// the settings file (keys <name>Width and <name>Height, see appsettings.h).
#include <QSize>
#include <string>

class QDialog;
class QWidget;

namespace tarnel::views {

// Where a dialog's size is kept; an empty settings path keeps nothing.
struct SizeMemory {
  std::string settingsPath;
  std::string name;
};

// The first time `dialog` is shown it takes the stored size (its own size
// from the form while none is stored); each time it is hidden its size is
// stored. Whenever it is shown it is shrunk to the room its screen offers.
void RememberSize(QDialog* dialog, const SizeMemory& memory);

// `size` no larger than the available part of the screen `window` is on,
// less the window's frame.
QSize FitToScreen(const QWidget* window, QSize size);

}  // namespace tarnel::views
