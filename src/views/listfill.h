/*
 * Converts game strings for display and swaps the whole contents of a list or drop-down; signals
 * are not blocked here, so callers whose handlers must stay quiet block them first.
 */
#pragma once
// Replacing the entries of the pages' lists and drop-downs.
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <string>
#include <vector>

#include "views/gametext.h"

namespace tarnel::views {

inline QStringList GameTexts(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list << GameText(text);
  return list;
}

inline void ReplaceItems(QComboBox* combo, const QStringList& items) {
  combo->clear();
  combo->addItems(items);
  // Adding entries to an empty combo box makes the first one current; -1 leaves none chosen.
  combo->setCurrentIndex(-1);
}

inline void ReplaceItems(QListWidget* list, const QStringList& items) {
  list->clear();
  list->addItems(items);
}

}  // namespace tarnel::views
