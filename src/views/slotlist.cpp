#include "views/slotlist.h"

#include <QEvent>

#include "platform/gamepath.h"
#include "session/lines.h"
#include "views/gametext.h"

namespace tarnel::views {

SlotList::SlotList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemClicked, this, &SlotList::slotChosen);
}

void SlotList::ShowSlots(const std::vector<SaveSlot>& saveSlots, const std::string& gameDir) {
  gameDir_ = gameDir;
  clear();
  for (const SaveSlot& slot : saveSlots) SetLine(new QListWidgetItem(this), slot.folder, GameText(slot.saveName));
}

void SlotList::ShowSaveName(int row, const std::string& folder, const QString& saveName) {
  if (QListWidgetItem* line = item(row)) SetLine(line, folder, saveName);
}

QString SlotList::SaveNameAt(int row) const {
  const QListWidgetItem* line = item(row);
  return line ? line->data(Qt::UserRole).toString() : QString();
}

void SlotList::SetLine(QListWidgetItem* line, const std::string& folder, const QString& saveName) const {
  line->setText(GameText(SlotListLine(folder, GameBytes(saveName))));
  line->setData(Qt::UserRole, saveName);
  const std::string path = SaveGameFolder(gameDir_) + "\\" + folder;
  // The whole line too: a narrow list cuts long names.
  line->setToolTip(line->text() + "\n" + PathText(NativePath(path).value_or(path)));
}

// Every key goes to the list, which moves as usual; one that moved the
// current line chooses the slot reached.
bool SlotList::event(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QListWidget::event(event);
  const int before = currentRow();
  QListWidget::event(event);
  if (currentRow() != before) emit slotChosen();
  return true;
}

}  // namespace tarnel::views
