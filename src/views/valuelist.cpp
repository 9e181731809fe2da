/*
 * Keeps a list of integer fields and the box beside it in step with the saved game. Values travel
 * from the editor into the lines through Line and into the box through ShowChosenValue, and back
 * from the box through StoreTypedValue. Entries are numbered by their key, not by their row, so
 * lines are found through EntryLine and SelectedEntry.
 */
#include "views/valuelist.h"

#include <QLineEdit>
#include <QListWidget>

#include "session/formatting.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "views/binding.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/namevaluelist.h"
#include "views/uihooks.h"

namespace tarnel::views {

ValueList::ValueList(SaveEditor& editor, QListWidget* list, QLineEdit* valueBox, ValueListKeys keys,
                     const std::vector<std::string>& names)
    : editor_(editor), list_(list), box_(valueBox), keys_(std::move(keys)), names_(names) {
  new ListTypingFilter(list, valueBox);  // owned by the list
  new NameValueList(list, valueBox, editor.install(), NameValueList::Sorting::Sortable);
  AttachIntBox(valueBox, editor.install());
}

void ValueList::Fill() {
  for (int i = 0; i < keys_.count; ++i) {
    const QString line = Line(i, editor_.FieldInt(keys_.key(i)));
    if (QListWidgetItem* item = EntryLine(list_, i))
      item->setText(line);
    else
      list_->addItem(line);
  }
}

void ValueList::RefreshChanged(const SaveChange& change) {
  const int selected = SelectedLine();
  for (int i = 0; i < keys_.count; ++i) {
    const std::string key = keys_.key(i);
    if (!change.Touches(key)) continue;
    const int32_t value = editor_.FieldInt(key);
    if (QListWidgetItem* item = EntryLine(list_, i)) item->setText(Line(i, value));
    // A box without a readable number gives nullopt, which differs from any value, so it is filled
    // again. A box that already holds the value is left alone and keeps its cursor.
    if (i == selected && ReadIntBox(box_) != value) ShowChosenValue();
  }
}

void ValueList::ShowChosenValue() {
  const int entry = SelectedLine();
  if (entry < 0) return;
  box_->setText(GameText(editor_.install().FormatInt(editor_.FieldInt(keys_.key(entry)))));
}

std::optional<ValueEdit> ValueList::StoreTypedValue() {
  const int entry = SelectedLine();
  if (entry < 0) return std::nullopt;
  const std::optional<int32_t> typed = ReadIntBox(box_);
  if (!typed) return std::nullopt;
  const std::string key = keys_.key(entry);
  // The old value has to be read before SetFieldInt replaces it. The edit is returned even when
  // both values are equal.
  const ValueEdit edit{entry, editor_.FieldInt(key), *typed};
  if (const Outcome stored = editor_.SetFieldInt(key, edit.after); !stored.ok()) {
    ShowMessage(list_->window(), GameText("The value was not stored: " + stored.problem() + "."));
    ShowChosenValue();
    return std::nullopt;
  }
  return edit;
}

int ValueList::SelectedLine() const {
  const int entry = SelectedEntry(list_);
  // Lines past the last key count as no selection, so the callers never ask for a key beyond
  // count.
  return entry < keys_.count ? entry : -1;
}

QString ValueList::Line(int entry, int32_t value) const {
  const size_t i = static_cast<size_t>(entry);
  const QString name = i < names_.size() ? GameText(names_[i]) : QString();
  return name + "=" + GameText(ShownValue(editor_.install(), keys_.key(entry), value));
}

void OnListClick(QListWidget* list, QObject* context, const std::function<void()>& handler) {
  QObject::connect(list, &QListWidget::itemSelectionChanged, context, handler);
  // A click that moves the selection raises both signals, so the handler runs twice and must bear
  // repeating.
  QObject::connect(list, &QListWidget::itemClicked, context, handler);
}

}  // namespace tarnel::views
