#pragma once
// While the program itself fills controls, change handlers must not write
// the values back into the saved game. Every fill runs under a FillGuard and
// every change handler returns at once while Filling() is set.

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

}  // namespace tarnel::views
