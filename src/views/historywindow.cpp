/*
 * Shows a save's history as a list in which a row's number is the count of steps in effect there:
 * row 0 is the state before the first kept step. Fill builds the rows and has to be called again
 * after a history change, as nothing here listens for one. Picking a row only passes its number to
 * the callback given at construction.
 */
#include "views/historywindow.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <optional>

#include "session/saveeditor.h"
#include "views/gametext.h"

namespace tarnel::views {

HistoryWindow::HistoryWindow(const SaveEditor& editor, std::function<void(size_t done)> moveTo, QWidget* parent)
    : QDialog(parent), editor_(editor), moveTo_(std::move(moveTo)), list_(new QListWidget(this)) {
  setObjectName("frmHistory");
  setWindowTitle("History");
  auto* column = new QVBoxLayout(this);
  auto* hint = new QLabel(QString("Choose a line to undo or redo every edit up to it. Save writes the save as it is "
                                  "then; the line marked \"%1\" is what the file on disk holds.")
                              .arg(QString(kSavedMark).trimmed()),
                          this);
  hint->setObjectName("lblHistory");
  hint->setWordWrap(true);
  column->addWidget(hint);
  list_->setObjectName("lbHistory");
  list_->setToolTip("The edits of the loaded save, oldest first; greyed lines are undone");
  column->addWidget(list_, 1);
  resize(420, 360);
  // The move refills this list: it runs once the list's own signal is done.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means no current line; cast to size_t it would become a huge step count.
    if (row < 0) return;
    QMetaObject::invokeMethod(
        this, [this, row] { moveTo_(static_cast<size_t>(row)); }, Qt::QueuedConnection);
  });
}

void HistoryWindow::Fill() {
  // Without the blocker, setCurrentRow below would emit currentRowChanged and queue a move that
  // the user did not choose.
  const QSignalBlocker filling(list_);
  list_->clear();
  const SaveHistory& history = editor_.history();
  if (history.dropped() == 0)
    list_->addItem("As read from the file");
  else
    list_->addItem(QString("Before the steps below (%1 older ones dropped)").arg(history.dropped()));
  for (size_t n = 0; n < history.steps().size(); ++n) {
    auto* line = new QListWidgetItem(GameText(history.steps()[n].Text()), list_);
    // Step n ends in row n + 1: with two steps done, steps 0 and 1 keep the normal colour, step 2
    // is greyed and row 2 is selected.
    if (n >= history.done()) line->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
  }
  if (const std::optional<size_t> saved = history.saved()) {
    QListWidgetItem* line = list_->item(static_cast<int>(*saved));
    line->setText(line->text() + kSavedMark);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    line->setToolTip("The save as last written to disk");
  }
  list_->setCurrentRow(static_cast<int>(history.done()));
}

}  // namespace tarnel::views
