#pragma once
#include <QString>

#include "savegame/fieldcatalog.h"

class QListWidget;
class QWidget;

namespace tarnel::views {

// A page's list of one group of fields (the statistics, the skills, the
// kill counters...): line n shows entry n of the group, in whatever order
// the lines are shown.
struct FieldList {
  FieldGroup group;
  QListWidget* lines = nullptr;
  // The box showing the chosen line's value; none beside check marks.
  QWidget* valueBox = nullptr;
  // The caption above the list, as shown.
  QString caption;
};

}  // namespace tarnel::views
