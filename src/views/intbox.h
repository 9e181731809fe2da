#pragma once
// Integer boxes: a box that edits a 32-bit integer reads its text the way the
// integer format shows numbers (ReadShownInt). While its text is not such a
// number within the box's range, the box has a red frame and a tooltip
// saying what it takes, and its change handler stores nothing. An empty box
// stores nothing either, unmarked.
#include <cstdint>
#include <optional>

class QLineEdit;

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// Makes `box` an integer box that takes numbers from `minimum` on, in the
// integer format of `session`'s settings at the time of reading.
void AttachIntBox(QLineEdit* box, const GameSession& session, int32_t minimum = INT32_MIN);
// Changes the least number an integer box takes.
void SetIntBoxMinimum(QLineEdit* box, int32_t minimum);
// The box's number, or nullopt while it is refused or empty; the mark
// follows. A box that is no integer box reads as a decimal number.
std::optional<int32_t> ReadIntBox(QLineEdit* box);
// Whether the box is marked as refusing its text.
bool IntBoxRefuses(const QLineEdit* box);

}  // namespace tarnel::views
