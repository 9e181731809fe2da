#include "views/filling.h"

namespace tarnel::views {

namespace {

std::function<void()>& SaveEditedHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void NoteSaveEdited() {
  if (SaveEditedHook()) SaveEditedHook()();
}

void SetSaveEditedHook(std::function<void()> hook) { SaveEditedHook() = std::move(hook); }

}  // namespace tarnel::views
