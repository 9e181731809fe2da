#pragma once
// While the program itself fills controls, change handlers must not write
// the values back into the saved game. Every fill runs under a FillGuard and
// every change handler returns at once while Filling() is set.

#include <functional>

namespace tarnel::views {

bool& FillingFlag();
inline bool Filling() { return FillingFlag(); }

class FillGuard {
 public:
  FillGuard() : previous_(FillingFlag()) { FillingFlag() = true; }
  ~FillGuard() { FillingFlag() = previous_; }
  FillGuard(const FillGuard&) = delete;
  FillGuard& operator=(const FillGuard&) = delete;

 private:
  bool previous_;
};

// Every handler that changed the saved game says so, so the main window can
// show whether it differs from the file.
void NoteSaveEdited();
void SetSaveEditedHook(std::function<void()> hook);

}  // namespace tarnel::views
