#include "views/binding.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

#include "session/formatting.h"
#include "session/gamesession.h"
#include "session/tags.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"

namespace tarnel::views {

int TagOf(const QWidget* control) { return control->property("tag").toInt(); }

void FieldBinding::BindText(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] { eStringChange(edit); });
}

void FieldBinding::BindInt(QLineEdit* edit) {
  AttachIntBox(edit, session_);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit] { eInt32Change(edit); });
}

void FieldBinding::BindCombo(QComboBox* combo) {
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, combo] { comboInt32Change(combo); });
}

void FieldBinding::FillText(QLineEdit* edit) const {
  const TextField field = DecodeTextTag(TagOf(edit));
  const SaveSection* section = session_.save.Section(field.section);
  std::string text;
  if (section && field.offset < section->bytes.size()) {
    const size_t end = std::min(field.offset + field.length, section->bytes.size());
    auto first = section->bytes.begin() + static_cast<ptrdiff_t>(field.offset);
    text.assign(first, std::find(first, section->bytes.begin() + static_cast<ptrdiff_t>(end), 0));
  }
  edit->setText(GameText(text));
}

void FieldBinding::FillIntEdit(QLineEdit* edit) const {
  const IntField field = DecodeIntTag(TagOf(edit));
  edit->setText(GameText(session_.FormatInt(session_.save.GetInt(field.section, field.offset))));
}

void FieldBinding::FillIntCombo(QComboBox* combo) const {
  const IntField field = DecodeIntTag(TagOf(combo));
  const int64_t entry = int64_t{session_.save.GetInt(field.section, field.offset)} + 1;
  combo->setCurrentIndex(entry >= 0 && entry < combo->count() ? static_cast<int>(entry) : -1);
}

void FieldBinding::eStringChange(QLineEdit* edit) {
  if (Filling()) return;
  const TextField field = DecodeTextTag(TagOf(edit));
  const std::string text = GameBytes(edit->text());
  for (size_t i = 0; i < field.length; ++i)
    session_.save.SetByte(field.section, field.offset + i, i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  NoteSaveEdited();
}

void FieldBinding::eInt32Change(QLineEdit* edit) {
  if (Filling()) return;
  const std::optional<int32_t> value = ReadIntBox(edit);
  if (!value) return;
  const IntField field = DecodeIntTag(TagOf(edit));
  session_.save.SetInt(field.section, field.offset, *value);
  NoteSaveEdited();
}

void FieldBinding::comboInt32Change(QComboBox* combo) {
  if (Filling()) return;
  const IntField field = DecodeIntTag(TagOf(combo));
  session_.save.SetInt(field.section, field.offset, combo->currentIndex() - 1);
  NoteSaveEdited();
}

bool ListTyping(QListWidget* list, QKeyEvent* event, QLineEdit* valueBox) {
  if (!list->currentItem() || !list->currentItem()->isSelected()) return false;
  const QString key = event->text();
  if (event->key() == Qt::Key_Backspace || key == ".") {
    valueBox->clear();
    return true;
  }
  if (key.size() == 1 && ((key[0] >= u'0' && key[0] <= u'9') || key == "-")) {
    valueBox->setText(valueBox->text() == "0" ? key : valueBox->text() + key);
    return true;
  }
  return false;
}

ListTypingFilter::ListTypingFilter(QListWidget* list, QLineEdit* valueBox) : QObject(list), list_(list), box_(valueBox) {
  list->installEventFilter(this);
}

bool ListTypingFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return false;
  return ListTyping(list_, static_cast<QKeyEvent*>(event), box_);
}

}  // namespace tarnel::views
