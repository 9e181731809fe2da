#include "views/pageclearing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace tarnel::views {

namespace {

// Lists whose lines show values of the saved game.
bool ShowsSaveValues(const QListWidget* list) {
  static const QStringList kValueLists = {"lbGvar",  "lbBaseStats", "lbBonusStats", "lbSkills",
                                          "lbPerks", "lbKills",     "lbSavFiles",   "lbCity"};
  return kValueLists.contains(list->objectName());
}

// "eGvarVal", "eBaseStatVal": the boxes that show a list's selected value.
bool IsListValueBox(const QLineEdit* edit) {
  const QString name = edit->objectName();
  return name.startsWith('e') && name.endsWith("Val");
}

void ClearSelection(QListWidget* list) {
  list->clearSelection();
  list->setCurrentRow(-1);
}

}  // namespace

void ClearSaveValues(QWidget* page) {
  for (QLineEdit* edit : page->findChildren<QLineEdit*>())
    if (!edit->objectName().startsWith("eFind")) edit->clear();
  for (QComboBox* combo : page->findChildren<QComboBox*>())
    if (combo->property("field").isValid()) combo->setCurrentIndex(-1);
  for (QCheckBox* box : page->findChildren<QCheckBox*>()) box->setChecked(false);
  for (QListWidget* list : page->findChildren<QListWidget*>()) {
    if (ShowsSaveValues(list)) {
      list->clear();
      continue;
    }
    ClearSelection(list);
    // A check mark set reports the item as changed, like a click would.
    const QSignalBlocker clearing(list);
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->flags() & Qt::ItemIsUserCheckable) list->item(i)->setCheckState(Qt::Unchecked);
  }
}

void ClearListValueBoxes(QWidget* page) {
  for (QLineEdit* edit : page->findChildren<QLineEdit*>())
    if (IsListValueBox(edit)) edit->clear();
  for (QListWidget* list : page->findChildren<QListWidget*>()) ClearSelection(list);
}

}  // namespace tarnel::views
