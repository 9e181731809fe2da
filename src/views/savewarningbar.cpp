/*
 * Shows a bar with notes and warnings about a save, and buttons for what can be done about them.
 * ShowSave, ShowUnreadSlot and Clear each compose their lines and pass them to Show, which decides
 * what is visible. The buttons do nothing themselves but pass their clicks on as signals.
 */
#include "views/savewarningbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "savegame/savechecks.h"
#include "savegame/savedat.h"
#include "views/gametext.h"

namespace tarnel::views {

SaveWarningBar::SaveWarningBar(QWidget* parent) : QWidget(parent) { setVisible(false); }

// The widgets are made at the first Show; text_ being set marks them as built, so later calls
// return at once.
void SaveWarningBar::Build() {
  if (text_) return;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  text_ = new QLabel(this);
  text_->setObjectName("lblSaveWarning");
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text_->setStyleSheet("QLabel { background: #fff3c4; color: #3d2e00; border: 1px solid #d9b84a; padding: 4px; }");
  actions_ = new QWidget(this);
  actions_->setObjectName("pnlSaveWarningActions");
  auto* row = new QHBoxLayout(actions_);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  auto* restore = new QPushButton("Restore backup...", actions_);
  restore->setObjectName("btnWarningRestoreBackup");
  restore->setToolTip("Puts an earlier copy of this slot from the backup store back in its place.");
  showHex_ = new QPushButton("Show on the HEX page", actions_);
  showHex_->setObjectName("btnWarningShowHex");
  showHex_->setToolTip("Opens the HEX page on the first section that breaks the layout.");
  row->addWidget(restore);
  row->addWidget(showHex_);
  column->addWidget(text_);
  column->addWidget(actions_);
  connect(restore, &QPushButton::clicked, this, &SaveWarningBar::restoreBackupClicked);
  connect(showHex_, &QPushButton::clicked, this, &SaveWarningBar::showOnHexPageClicked);
  text_->setVisible(false);
  actions_->setVisible(false);
}

// A save with notes but no faults shows them without buttons; one with neither hides the bar.
void SaveWarningBar::ShowSave(const SaveDatFile& save) {
  QStringList lines;
  if (!save.countNote.empty())
    lines << QString::fromStdString("Note: " + save.countNote +
                                    "; the variables beyond the named ones are listed with their numbers only.");
  for (const std::string& note : save.itemNotes) lines << QString::fromStdString("Note: " + note + ".");
  const bool damaged = !save.faults.empty();
  if (damaged) {
    QStringList faults{
        "This save is damaged: the game may crash or lose data when it loads it. Restore backup... puts back an "
        "earlier copy; Save asks before writing it as it is. What is wrong:"};
    for (const LayoutFault& fault : save.faults) faults << QString::fromStdString("Warning: " + fault.text);
    // Faults go above the notes, so the damage is read first.
    lines = faults + lines;
  }
  Show(lines, damaged, damaged);
}

// Restoring is offered only when copies exist, and the HEX page never, as that button is for a
// save that was read and found damaged.
void SaveWarningBar::ShowUnreadSlot(const QString& slotTitle, const std::string& problem, bool hasCopies) {
  Show({slotTitle + " cannot be opened: " + PathText(problem) +
        (hasCopies ? "\nRestore backup... puts back an earlier copy of it from the backup store." : "")},
       hasCopies, false);
}

// An empty list of lines is what hides the whole bar.
void SaveWarningBar::Clear() { Show({}, false, false); }

void SaveWarningBar::Show(const QStringList& lines, bool offerRestore, bool offerHexPage) {
  Build();
  // Replaces the text of the call before, so nothing of an earlier slot stays in the bar.
  text_->setText(lines.join('\n'));
  text_->setVisible(!lines.isEmpty());
  actions_->setVisible(offerRestore);
  showHex_->setVisible(offerHexPage);
  // Hidden as a whole, the bar leaves no gap above the pages.
  setVisible(!lines.isEmpty());
}

}  // namespace tarnel::views
