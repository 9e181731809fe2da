#include "views/binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "session/formatting.h"
#include "session/saveeditor.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/uihooks.h"

namespace tarnel::views {

std::string FieldKeyOf(const QWidget* control) { return control->property("field").toString().toStdString(); }

int TagOf(const QWidget* control) { return control->property("tag").toInt(); }

void FieldBinding::BindText(QLineEdit* edit) {
  bound_.push_back(edit);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this, edit] { StoreTypedText(edit); });
}

void FieldBinding::BindInt(QLineEdit* edit) {
  bound_.push_back(edit);
  AttachIntBox(edit, editor_.install());
  OnIntBoxFinished(edit, [this, edit] { StoreTypedInt(edit); });
}

void FieldBinding::BindCombo(QComboBox* combo) {
  bound_.push_back(combo);
  QObject::connect(combo, &QComboBox::activated, combo, [this, combo] { StoreChosenEntry(combo); });
}

void FieldBinding::BindCheck(QCheckBox* box) {
  bound_.push_back(box);
  QObject::connect(box, &QCheckBox::clicked, box, [this, box] { StoreCheck(box); });
}

void FieldBinding::FillText(QLineEdit* edit) const { edit->setText(GameText(editor_.FieldText(FieldKeyOf(edit)))); }

void FieldBinding::FillIntEdit(QLineEdit* edit) const {
  edit->setText(GameText(editor_.install().FormatInt(editor_.FieldInt(FieldKeyOf(edit)))));
}

void FieldBinding::FillIntCombo(QComboBox* combo) const {
  const int64_t entry = int64_t{editor_.FieldInt(FieldKeyOf(combo))} + 1;
  combo->setCurrentIndex(entry >= 0 && entry < combo->count() ? static_cast<int>(entry) : -1);
}

void FieldBinding::FillCheck(QCheckBox* box) const { box->setChecked(editor_.FieldInt(FieldKeyOf(box)) != 0); }

void FieldBinding::RefreshChanged(const SaveChange& change) const {
  for (QWidget* control : bound_)
    if (change.Touches(FieldKeyOf(control))) Refresh(control);
}

void FieldBinding::Refresh(QWidget* control) const {
  const std::string key = FieldKeyOf(control);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return FillIntCombo(combo);
  if (auto* box = qobject_cast<QCheckBox*>(control)) return FillCheck(box);
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (!edit) return;
  const std::optional<SaveField> field = editor_.Field(key);
  if (field && field->kind == FieldKind::Text) {
    if (GameBytes(edit->text()) != editor_.FieldText(key)) FillText(edit);
  } else if (ReadIntBox(edit) != editor_.FieldInt(key)) {
    FillIntEdit(edit);
  }
}

void FieldBinding::StoreTypedText(QLineEdit* edit) {
  if (!Stored(edit, editor_.SetFieldText(FieldKeyOf(edit), GameBytes(edit->text())))) FillText(edit);
}

void FieldBinding::StoreTypedInt(QLineEdit* edit) {
  const std::optional<int32_t> value = ReadIntBox(edit);
  if (!value) return;
  if (!Stored(edit, editor_.SetFieldInt(FieldKeyOf(edit), *value))) FillIntEdit(edit);
}

void FieldBinding::StoreChosenEntry(QComboBox* combo) {
  if (!Stored(combo, editor_.SetFieldInt(FieldKeyOf(combo), combo->currentIndex() - 1))) FillIntCombo(combo);
}

void FieldBinding::StoreCheck(QCheckBox* box) {
  if (!Stored(box, editor_.SetFieldInt(FieldKeyOf(box), box->isChecked() ? 1 : 0))) FillCheck(box);
}

bool FieldBinding::Stored(QWidget* control, const Outcome& result) const {
  if (result.ok()) return true;
  ShowMessage(control->window(), GameText("The value was not stored: " + result.problem() + "."));
  return false;
}

void TypeIntoBox(QLineEdit* box, const QString& text) {
  box->selectAll();
  box->insert(text);  // an edit as typing makes it: textEdited follows
}

namespace {

// The keys that start editing a value: the first character of a number as
// the value box reads it (a hexadecimal digit too under "%x"), or Backspace
// for an empty text.
bool StartsTyping(const QKeyEvent* event, const QLineEdit* valueBox) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return event->key() == Qt::Key_Backspace || BeginsNumberInBox(valueBox, event->text());
}

// Where nothing is chosen, a key that would start typing is used up and the
// status bar says why. Passed on, the control's search by first letters
// would choose the line starting with that digit ("1" finds "100:GVAR_..."
// or "10mm JHP"), and the next digits would replace that line's value.
bool RefuseTypingWithoutChoice(const QKeyEvent* event, const QLineEdit* valueBox) {
  if (!StartsTyping(event, valueBox)) return false;
  ShowStatus("Choose a line first: what you type replaces the value of the chosen line.");
  return true;
}

}  // namespace

bool TypeIntoValueBox(QWidget* origin, QKeyEvent* event, QLineEdit* valueBox, bool chosen) {
  if (!chosen) return RefuseTypingWithoutChoice(event, valueBox);
  if (!StartsTyping(event, valueBox) || !valueBox->isEnabled()) return false;
  valueBox->setFocus(Qt::OtherFocusReason);
  valueBox->selectAll();
  QCoreApplication::sendEvent(valueBox, event);  // typed over the old text
  ReturnFocusAfterTyping(valueBox, origin);
  return true;
}

bool ListTyping(QListWidget* list, QKeyEvent* event, QLineEdit* valueBox) {
  QListWidgetItem* line = list->currentItem();
  if (!line || !line->isSelected()) return RefuseTypingWithoutChoice(event, valueBox);
  if (!StartsTyping(event, valueBox)) return false;
  if ((line->flags() & Qt::ItemIsEditable) && list->editTriggers() != QAbstractItemView::NoEditTriggers) {
    // The line's editor selects the old value as it opens, so the key
    // replaces it; keys reaching the list while it is open go on to it.
    QWidget* editor = list->indexWidget(list->currentIndex());
    if (!editor) {
      list->scrollToItem(line);
      list->editItem(line);
      editor = list->indexWidget(list->currentIndex());
    }
    if (editor) {
      QCoreApplication::sendEvent(editor, event);
      return true;
    }
  }
  return TypeIntoValueBox(list, event, valueBox, true);
}

ListTypingFilter::ListTypingFilter(QListWidget* list, QLineEdit* valueBox)
    : QObject(list), list_(list), box_(valueBox) {
  list->installEventFilter(this);
}

bool ListTypingFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return false;
  // True keeps the key from the list, which would otherwise act on it too.
  return ListTyping(list_, static_cast<QKeyEvent*>(event), box_);
}

}  // namespace tarnel::views
