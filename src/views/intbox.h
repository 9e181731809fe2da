#pragma once
// Integer boxes: a box that edits a 32-bit integer reads its text the way the
// integer format shows numbers (ReadTypedNumber), or always as a decimal number
// (the parts of a date). While its text is not such a number within the
// box's range, the box has a red frame and a tooltip saying what it takes.
//
// What is typed into an integer box is stored when the typing finishes, as
// in a spreadsheet: Enter, or the focus leaving the box, runs the box's
// finish handlers once for the text typed since the program last filled it.
// Escape gives back the text the box showed before the typing began. A
// refused text stores nothing: it stays in the box, marked, and the status
// bar says what the box takes; an empty box stores nothing and shows its old
// value again. Enter and Escape with nothing typed go on to the window (a
// dialog's default button).
#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace tarnel {
class GameInstall;
}

namespace tarnel::views {

// Makes `box` an integer box that takes numbers from `minimum` on, in the
// integer format of `install`'s settings at the time of reading.
void AttachIntBox(QLineEdit* box, const GameInstall& install, int32_t minimum = INT32_MIN);
// Makes `box` an integer box that reads and takes decimal numbers whatever
// the integer format (a day, an hour).
void AttachDecimalBox(QLineEdit* box, const GameInstall& install, int32_t minimum = INT32_MIN);
// Changes the least number an integer box takes.
void SetIntBoxMinimum(QLineEdit* box, int32_t minimum);
// The box's number, or nullopt while it is refused or empty; the mark
// follows. A box that is no integer box reads as a decimal number.
std::optional<int32_t> ReadIntBox(QLineEdit* box);
// Whether typing `key` into the empty box begins a number there (see
// BeginsTypedNumber): a digit, "-" or "+", and "a" to "f" while the box
// reads hexadecimal numbers.
bool BeginsNumberInBox(const QLineEdit* box, const QString& key);
// Whether the box is marked as refusing its text.
bool IntBoxRefuses(const QLineEdit* box);

// Runs `handler` each time the typing in the integer box `box` finishes with
// a number (the handler reads it with ReadIntBox).
void OnIntBoxFinished(QLineEdit* box, std::function<void()> handler);
// Finishes the typing in an integer box as Enter does; nothing when nothing
// was typed since the box was filled.
void FinishTyping(QLineEdit* box);
// Gives back the text the box showed before the typing began, as Escape
// does.
void DropTyping(QLineEdit* box);
// Finishes the typing in the focused control when it is an integer box or
// the editor over a list's line: for the actions that take the save as it
// is (Save) while the focus stays.
void FinishTypingInFocus();
// Typing that began in `origin` (a list whose line the box edits) goes back
// there once Enter or Escape finished it.
void ReturnFocusAfterTyping(QLineEdit* box, QWidget* origin);

}  // namespace tarnel::views
