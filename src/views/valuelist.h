#pragma once
// A list with one line per integer of the saved game ("name=value", shown in
// two columns by NameValueList, which may reorder the lines) and the value
// box beside it: a click shows the selected entry's value in the box; a
// number typed into the box, or on the selected line (see ListTyping), is
// stored through the editor when the typing finishes, and rebuilds the line.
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
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

// A list's entries: `count` integer fields of the saved game, entry i the
// field of key(i) (StatKey, SkillKey...).
struct ValueListKeys {
  std::function<std::string(int entry)> key;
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
  // `names` belongs to the editor and is read at every fill; entries
  // without a name show an empty one.
  ValueList(SaveEditor& editor, QListWidget* list, QLineEdit* valueBox, ValueListKeys keys,
            const std::vector<std::string>& names);

  // Entry i's line becomes its name, "=" and value; existing lines are
  // replaced, missing ones appended.
  void Fill();
  // The lines of the entries whose fields `change` touches, and the box when
  // it shows another value of the selected one.
  void RefreshChanged(const SaveChange& change);
  // The selected entry's value into the box, without storing it again.
  void ShowChosenValue();
  // The box's number stored into the selected entry; nothing without a
  // selected line. Runs when the typing in the box finishes, never on its
  // filling.
  std::optional<ValueEdit> StoreTypedValue();

 private:
  int SelectedLine() const;
  QString Line(int entry, int32_t value) const;

  SaveEditor& editor_;
  QListWidget* list_;
  QLineEdit* box_;
  ValueListKeys keys_;
  const std::vector<std::string>& names_;
};

// A list's click: a mouse click on a line, also on the line already
// selected, or the selection moved by the keys or by the program.
void OnListClick(QListWidget* list, QObject* context, const std::function<void()>& handler);

}  // namespace tarnel::views
