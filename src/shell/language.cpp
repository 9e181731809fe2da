#include "shell/language.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <optional>

#include "session/languagefile.h"
#include "views/gametext.h"

namespace tarnel::shell {

namespace {

QTabWidget* OwningTabWidget(QWidget* page) {
  QWidget* stack = page->parentWidget();
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The window a control belongs to: its nearest enclosing window, a pop-up
// menu being part of the window that holds it. The dialogs are children of
// the main window, yet their controls are theirs.
QWidget* OwningWindow(QObject* object) {
  for (QObject* parent = object->parent(); parent; parent = parent->parent()) {
    auto* widget = qobject_cast<QWidget*>(parent);
    if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget)) return widget;
  }
  return nullptr;
}

// The named controls of a window, in ownership order.
QList<QObject*> ControlsOf(QWidget* window) {
  QList<QObject*> controls;
  for (QObject* object : window->findChildren<QObject*>())
    if (!object->objectName().isEmpty() && OwningWindow(object) == window) controls.append(object);
  return controls;
}

// A label that is a panel of a status bar shows a value, not a caption.
bool IsStatusPanel(QObject* object) { return qobject_cast<QStatusBar*>(object->parent()) != nullptr; }

// The caption of a translatable control; nullopt for other kinds.
std::optional<QString> CaptionOf(QObject* object) {
  if (IsStatusPanel(object)) return std::nullopt;
  if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(object)) return button->text();
  if (auto* box = qobject_cast<QCheckBox*>(object)) return box->text();
  if (auto* group = qobject_cast<QGroupBox*>(object)) return group->title();
  if (auto* action = qobject_cast<QAction*>(object)) return action->text();
  if (auto* menu = qobject_cast<QMenu*>(object)) return menu->title();
  if (auto* widget = qobject_cast<QWidget*>(object)) {
    if (QTabWidget* tabs = OwningTabWidget(widget)) return tabs->tabText(tabs->indexOf(widget));
  }
  return std::nullopt;
}

// Sets the caption of a translatable control; other kinds are left alone.
void SetCaption(QObject* object, const QString& text) {
  if (IsStatusPanel(object)) return;
  if (auto* label = qobject_cast<QLabel*>(object)) return label->setText(text);
  if (auto* button = qobject_cast<QPushButton*>(object)) return button->setText(text);
  if (auto* box = qobject_cast<QCheckBox*>(object)) return box->setText(text);
  if (auto* group = qobject_cast<QGroupBox*>(object)) return group->setTitle(text);
  if (auto* action = qobject_cast<QAction*>(object)) return action->setText(text);
  if (auto* menu = qobject_cast<QMenu*>(object)) return menu->setTitle(text);
  if (auto* widget = qobject_cast<QWidget*>(object)) {
    if (QTabWidget* tabs = OwningTabWidget(widget)) tabs->setTabText(tabs->indexOf(widget), text);
  }
}

}  // namespace

void ApplyLanguage(QWidget* window, const LanguageFile& file) {
  const std::string section = window->objectName().toStdString();
  if (auto caption = file.Get(section, "Caption")) window->setWindowTitle(views::UiText(*caption));
  for (QObject* object : ControlsOf(window)) {
    if (auto text = file.Get(section, object->objectName().toStdString())) SetCaption(object, views::UiText(*text));
  }
}

QList<Caption> CurrentCaptions(QWidget* window) {
  QList<Caption> captions{{"Caption", window->windowTitle()}};
  for (QObject* object : ControlsOf(window)) {
    if (std::optional<QString> text = CaptionOf(object)) captions.append({object->objectName(), *text});
  }
  return captions;
}

}  // namespace tarnel::shell
