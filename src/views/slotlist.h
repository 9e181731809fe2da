#pragma once
// The main window's list of the game folder's slots: a line a slot,
// "SLOT06  INICIO", the save name kept with it and the slot folder's path as
// its tooltip. A click on a line chooses it, even the line of the slot
// already loaded, and so does moving the current line with the keys; the list
// getting the focus, which makes its first line current, chooses nothing.
#include <QListWidget>
#include <string>
#include <vector>

#include "savegame/slots.h"

namespace tarnel::views {

class SlotList : public QListWidget {
  Q_OBJECT

 public:
  explicit SlotList(QWidget* parent = nullptr);

  // A line for each of `saveSlots`, in their order, of the game folder `gameDir`.
  void ShowSlots(const std::vector<SaveSlot>& saveSlots, const std::string& gameDir);
  // Line `row`, of slot folder `folder`, after the save name became `saveName`.
  void ShowSaveName(int row, const std::string& folder, const QString& saveName);
  // The save name kept with line `row`; empty when there is no such line.
  QString SaveNameAt(int row) const;

 signals:
  void slotChosen();

 protected:
  bool event(QEvent* event) override;

 private:
  void SetLine(QListWidgetItem* line, const std::string& folder, const QString& saveName) const;

  std::string gameDir_;
};

}  // namespace tarnel::views
