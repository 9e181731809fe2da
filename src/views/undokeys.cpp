#include "views/undokeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

#include "views/hexeditor.h"

namespace tarnel::views {

namespace {

enum class UndoKey { None, Undo, Redo };

UndoKey KeyOf(QKeyEvent* key) {
  if (key->matches(QKeySequence::Undo)) return UndoKey::Undo;
  if (key->matches(QKeySequence::Redo)) return UndoKey::Redo;
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_Y) return UndoKey::Redo;
  if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_Z) return UndoKey::Redo;
  return UndoKey::None;
}

struct OwnHistory {
  bool undo = false;
  bool redo = false;
};

// What a box that keeps its own undo history could undo or redo now; nullopt
// for any other widget (which leaves the keys as they are).
std::optional<OwnHistory> OwnHistoryOf(QObject* object) {
  QLineEdit* line = qobject_cast<QLineEdit*>(object);
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(object)) line = spin->findChild<QLineEdit*>();
  if (auto* combo = qobject_cast<QComboBox*>(object)) {
    if (!combo->isEditable()) return std::nullopt;
    line = combo->lineEdit();
  }
  if (line)
    return OwnHistory{!line->isReadOnly() && line->isUndoAvailable(), !line->isReadOnly() && line->isRedoAvailable()};
  if (auto* text = qobject_cast<QTextEdit*>(object))
    return OwnHistory{!text->isReadOnly() && text->document()->isUndoAvailable(),
                      !text->isReadOnly() && text->document()->isRedoAvailable()};
  if (auto* text = qobject_cast<QPlainTextEdit*>(object))
    return OwnHistory{!text->isReadOnly() && text->document()->isUndoAvailable(),
                      !text->isReadOnly() && text->document()->isRedoAvailable()};
  if (auto* hex = qobject_cast<HexEditor*>(object)) return OwnHistory{hex->model().CanUndo(), hex->model().CanRedo()};
  return std::nullopt;
}

// A box claims these keys before the window's shortcuts see them (the
// shortcut override); a box with nothing of its own to undo is not let claim
// them.
class UndoKeyFilter : public QObject {
 public:
  explicit UndoKeyFilter(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const UndoKey key = KeyOf(static_cast<QKeyEvent*>(event));
    if (key == UndoKey::None) return false;
    const std::optional<OwnHistory> own = OwnHistoryOf(watched);
    if (!own || (key == UndoKey::Undo ? own->undo : own->redo)) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

void PassUndoKeysFromBoxesWithoutTheirOwn(QObject* owner) { qApp->installEventFilter(new UndoKeyFilter(owner)); }

}  // namespace tarnel::views
