#pragma once
// A list with one line per integer of the saved game ("name=value") and the
// value box beside it: a click shows the selected entry's value in the box,
// a change of the box stores the typed value at once and rebuilds the line,
// and digits typed while the list has the focus go to the box.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QObject;
class QString;

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// Where a list's entries lie: entry i is the 32-bit integer at
// firstOffset + 4 * i of the section.
struct ValueListPlace {
  int section;
  size_t firstOffset;
  int count;
};

// One edit that reached the saved game.
struct ValueEdit {
  int entry;
  int32_t before;
  int32_t after;
};

class ValueList {
 public:
  // `names` belongs to the session and is read at every fill; entries
  // without a name show an empty one.
  ValueList(GameSession& session, QListWidget* list, QLineEdit* valueBox, ValueListPlace place,
            const std::vector<std::string>& names);

  // Line i becomes entry i's name, "=" and value; existing lines are
  // replaced, missing ones appended. The caller holds the fill guard.
  void Fill();
  // The selected entry's value into the box, without storing it again.
  void Click();
  // The box's number stored into the selected entry; nothing while filling
  // or without a selected line.
  std::optional<ValueEdit> Edit();

  size_t OffsetOf(int entry) const { return place_.firstOffset + 4 * static_cast<size_t>(entry); }

 private:
  int SelectedLine() const;
  QString Line(int entry, int32_t value) const;

  GameSession& session_;
  QListWidget* list_;
  QLineEdit* box_;
  ValueListPlace place_;
  const std::vector<std::string>& names_;
};

// A list's click: a mouse click on a line, also on the line already
// selected, or the selection moved by the keys or by the program.
void OnListClick(QListWidget* list, QObject* context, const std::function<void()>& handler);

}  // namespace tarnel::views
