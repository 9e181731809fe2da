/*
 * Passes status texts on to one function set for the whole program; while none is set, they are
 * dropped.
 */
#include "views/filling.h"

namespace tarnel::views {

namespace {

std::function<void(const QString&)>& StatusHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

}  // namespace

void ShowStatus(const QString& text) {
  if (StatusHook()) StatusHook()(text);
}

void SetStatusHook(std::function<void(const QString&)> hook) { StatusHook() = std::move(hook); }

}  // namespace tarnel::views
