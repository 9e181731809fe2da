#include "views/comparedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "views/gametext.h"

namespace tarnel::views {

namespace {

// The key and at most four values (an inventory line's PID, two
// quantities and name).
constexpr int kColumns = 5;

}  // namespace

CompareDialog::CompareDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCompare");
  setWindowTitle("Compare");
  lblCompared = new QLabel(this);
  lblCompared->setObjectName("lblCompared");
  lblCompared->setWordWrap(true);
  lblCompared->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tvDifferences = new QTreeWidget(this);
  tvDifferences->setObjectName("tvDifferences");
  tvDifferences->setRootIsDecorated(false);
  tvDifferences->setAllColumnsShowFocus(true);
  tvDifferences->setColumnCount(kColumns);
  tvDifferences->setHeaderLabels({"Key", "Values", "", "", ""});
  tvDifferences->setToolTip(
      "Each line: a key, its value in the loaded save, its value in the other. inventory+ and inventory- lines: "
      "PID, quantity, name; inventory~ lines: PID, both quantities, name. Double-click a line to show it on its "
      "page.");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName("btnCloseCompare");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  connect(tvDifferences, &QTreeWidget::itemActivated, this, &CompareDialog::LineActivated);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblCompared);
  layout->addWidget(tvDifferences, 1);
  layout->addWidget(buttons);
  resize(720, 420);
}

void CompareDialog::ShowDifferences(const QString& caption, std::vector<SaveDifference> differences) {
  differences_ = std::move(differences);
  lblCompared->setText(caption);
  tvDifferences->clear();
  QList<QTreeWidgetItem*> lines;
  for (const SaveDifference& difference : differences_) {
    QStringList columns{GameText(difference.key)};
    for (const std::string& value : difference.values) columns << GameText(value);
    lines << new QTreeWidgetItem(columns);
  }
  tvDifferences->addTopLevelItems(lines);
  for (int c = 0; c < kColumns; ++c) tvDifferences->resizeColumnToContents(c);
  if (!lines.isEmpty()) tvDifferences->setCurrentItem(lines.first());
  show();
  raise();
  activateWindow();
}

void CompareDialog::LineActivated(QTreeWidgetItem* item) {
  const int line = tvDifferences->indexOfTopLevelItem(item);
  if (line < 0 || static_cast<size_t>(line) >= differences_.size() || !jump) return;
  jump(differences_[static_cast<size_t>(line)]);
}

}  // namespace tarnel::views
