#pragma once
// Dialogs keep the size the user gives them from one run to the next, in
// the settings file (keys <name>Width and <name>Height, see appsettings.h).
#include <string>

class QDialog;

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

}  // namespace tarnel::views
