/*
 * Lists the differences between two saves and keeps each line tied to its difference by position:
 * line n of the list stands for differences_[n]. ShowDifferences is handed both sides together,
 * and JumpToLine goes from the line activated back to the difference and passes it to the `jump`
 * callback. While that callback runs, jumping_ is set, and Refresh puts its work off to the event
 * loop. MoveAsideFrom acts on a visible window only, so it has to follow the showing.
 */
#include "views/comparedialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "session/screenplace.h"
#include "views/gametext.h"

namespace tarnel::views {

namespace {

// The field, its value in the loaded save and in the other.
constexpr int kColumns = 3;
// The least room the list keeps when it moves aside.
constexpr int kLeastWidth = 260;
constexpr int kLeastHeight = 180;

ScreenBox BoxOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

CompareRow RowOf(const DifferenceView& view) {
  return {GameText(view.title), GameText(view.valueA), GameText(view.valueB), GameText(view.tip)};
}

CompareDialog::CompareDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmCompare");
  setWindowTitle("Compare");
  summary_ = new QLabel(this);
  summary_->setObjectName("lblCompared");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  list_ = new QTreeWidget(this);
  list_->setObjectName("tvDifferences");
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setColumnCount(kColumns);
  list_->setHeaderLabels({"Field", "", ""});
  list_->setToolTip(
      "Each line: a field, its value in the loaded save and in the other (the column titles name them); an item "
      "one save does not hold shows \"not held\" on its side. Double-click a line to show it on its page.");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName("btnCloseCompare");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  connect(list_, &QTreeWidget::itemActivated, this, &CompareDialog::JumpToLine);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
  setMinimumSize(kLeastWidth, kLeastHeight);
  resize(640, 420);
}

void CompareDialog::ShowDifferences(const QString& caption, const QString& titleA, const QString& titleB,
                                    std::vector<SaveDifference> differences, const std::vector<CompareRow>& rows) {
  // Title and row are both taken before clear(), which deletes the item `chosen` points to.
  QTreeWidgetItem* chosen = list_->currentItem();
  const QString chosenTitle = chosen ? chosen->text(0) : QString();
  const int chosenRow = chosen ? list_->indexOfTopLevelItem(chosen) : 0;
  differences_ = std::move(differences);
  summary_->setText(caption);
  list_->setHeaderLabels({"Field", titleA, titleB});
  list_->clear();
  QList<QTreeWidgetItem*> lines;
  QTreeWidgetItem* again = nullptr;
  for (const CompareRow& row : rows) {
    auto* line = new QTreeWidgetItem(QStringList{row.title, row.valueA, row.valueB});
    for (int c = 0; c < kColumns; ++c) line->setToolTip(c, row.tip.isEmpty() ? line->text(c) : row.tip);
    if (!again && !chosenTitle.isEmpty() && line->text(0) == chosenTitle) again = line;
    lines << line;
  }
  list_->addTopLevelItems(lines);
  for (int c = 0; c < kColumns; ++c) list_->resizeColumnToContents(c);
  // When the title is gone, the old row decides, held within the new list: row 7 chosen before
  // with 5 lines now gives row 4.
  if (!again && !lines.isEmpty()) again = lines.at(std::clamp(chosenRow, 0, static_cast<int>(lines.size()) - 1));
  if (again) list_->setCurrentItem(again);
  // A window already open is neither raised nor activated, so listing again after an edit leaves
  // the focus where it is.
  if (!isVisible()) {
    show();
    raise();
    activateWindow();
  }
}

void CompareDialog::MoveAsideFrom(const QRect& kept, const QScreen* screen) {
  if (!screen || !isVisible() || !frameGeometry().intersects(kept)) return;
  // The frame the window system adds stays outside the room found.
  const QSize frame = frameGeometry().size() - geometry().size();
  const ScreenBox room = BoxOf(screen->availableGeometry());
  const std::optional<ScreenBox> place =
      PlaceBeside(room, BoxOf(kept), {0, 0, width() + frame.width(), height() + frame.height()},
                  {0, 0, minimumWidth() + frame.width(), minimumHeight() + frame.height()});
  if (!place) return;
  // resize() counts without the frame and move() places the frame's corner, so the frame is taken
  // off the size but not off the position.
  resize(place->width - frame.width(), place->height - frame.height());
  move(place->x, place->y);
}

void CompareDialog::Refresh() {
  if (!refresh) return;
  if (!jumping_) return refresh();
  // The queued call enters Refresh again, so if the jump runs an event loop of its own and is
  // still going, the work is put off once more.
  QMetaObject::invokeMethod(
      this, [this] { Refresh(); }, Qt::QueuedConnection);
}

void CompareDialog::JumpToLine(QTreeWidgetItem* item) {
  const int line = list_->indexOfTopLevelItem(item);
  // An activation arriving during a jump is dropped.
  if (line < 0 || static_cast<size_t>(line) >= differences_.size() || !jump || jumping_) return;
  // A copy, so the argument stays valid even if differences_ is replaced while the callback runs.
  const SaveDifference difference = differences_[static_cast<size_t>(line)];
  jumping_ = true;
  jump(difference);
  jumping_ = false;
}

}  // namespace tarnel::views
