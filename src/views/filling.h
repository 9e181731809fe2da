#pragma once
// Filling a control never stores anything: the change handlers listen to the
// user's edits only (QLineEdit::textEdited, QComboBox::activated,
// QAbstractButton::clicked), and a fill that would report a change (a list's
// check marks) blocks the list's signals while it runs.

#include <QString>
#include <functional>

namespace tarnel::views {

// A short note of what an action did ("Saved ...", "Not found: ..."), shown
// for a while in the main window's status bar.
void ShowStatus(const QString& text);
void SetStatusHook(std::function<void(const QString&)> hook);

}  // namespace tarnel::views
