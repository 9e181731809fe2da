#pragma once
// An edit box's maximum length limits what the user types, not what the
// program shows: a formatted value or a stored name may be longer.
class QWidget;

namespace tarnel::views {

// Turns the maximum length of every edit box in `window` into a limit on
// typing only.
void LimitTypingOnly(QWidget* window);

}  // namespace tarnel::views
