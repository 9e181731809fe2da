#pragma once
// Single-value fields bound to the saved game by their control's tag (the
// dynamic property "tag"): text fields, integer edit boxes and integer combo
// boxes whose first, empty entry stands for -1. The change handlers store
// every change straight into the loaded save, except while the program
// itself fills the controls.
#include <QObject>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QWidget;

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

int TagOf(const QWidget* control);

class FieldBinding {
 public:
  explicit FieldBinding(GameSession& session) : session_(session) {}

  void BindText(QLineEdit* edit);
  void BindInt(QLineEdit* edit);
  void BindCombo(QComboBox* combo);

  void FillText(QLineEdit* edit) const;
  void FillIntEdit(QLineEdit* edit) const;
  void FillIntCombo(QComboBox* combo) const;

  void eStringChange(QLineEdit* edit);
  void eInt32Change(QLineEdit* edit);
  void comboInt32Change(QComboBox* combo);

 private:
  GameSession& session_;
};

// A key typed into a list with a value box beside it: digits and "-" are
// appended to the box (replacing a lone "0"), Backspace and "." empty it.
// Answers whether the key was used; other keys go on to the list.
bool ListTyping(QListWidget* list, QKeyEvent* event, QLineEdit* valueBox);

// Installs ListTyping on a list: the list's key presses reach the box.
class ListTypingFilter : public QObject {
 public:
  ListTypingFilter(QListWidget* list, QLineEdit* valueBox);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* list_;
  QLineEdit* box_;
};

}  // namespace tarnel::views
