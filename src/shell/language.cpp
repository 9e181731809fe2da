#include "shell/language.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "session/languagefile.h"
#include "views/gametext.h"

namespace tarnel::shell {

namespace {

QTabWidget* OwningTabWidget(QWidget* page) {
  QWidget* stack = page->parentWidget();
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// Sets the caption of a translatable control; other kinds are left alone.
void SetCaption(QObject* object, const QString& text) {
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
  if (auto caption = file.Get(section, "Caption")) window->setWindowTitle(views::GameText(*caption));
  for (QObject* object : window->findChildren<QObject*>()) {
    const std::string name = object->objectName().toStdString();
    if (name.empty()) continue;
    if (auto text = file.Get(section, name)) SetCaption(object, views::GameText(*text));
  }
}

}  // namespace tarnel::shell
