#pragma once
#include <QDialog>
#include <functional>
#include <vector>

#include "session/savecompare.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnel::views {

// The differences of another save from the loaded one (File > "Compare
// with..."), one line each as tarnel-cli diff prints them: the key, then the
// values. A double-click (or Enter) on a line hands its difference to
// `jump`, which shows the field on its page; the list stays open beside the
// main window.
class CompareDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CompareDialog(QWidget* parent = nullptr);

  // Lists `differences` under `caption`, replacing what was listed.
  void ShowDifferences(const QString& caption, std::vector<SaveDifference> differences);

  std::function<void(const SaveDifference&)> jump;

  QLabel* lblCompared = nullptr;
  QTreeWidget* tvDifferences = nullptr;

 private:
  void LineActivated(QTreeWidgetItem* item);

  std::vector<SaveDifference> differences_;
};

}  // namespace tarnel::views
