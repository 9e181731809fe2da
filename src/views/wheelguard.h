#pragma once
// The mouse wheel changes a drop-down or a number box only while it has the
// focus. Without this, scrolling a page whose drop-downs pass under the
// pointer (traits, tag skills, the car's city) would store whatever value the
// wheel lands on; the wheel scrolls the page instead.
class QObject;

namespace tarnel::views {

// Watches the wheel of the whole application for as long as `owner` lives.
void KeepWheelOffUnfocusedChoices(QObject* owner);

}  // namespace tarnel::views
