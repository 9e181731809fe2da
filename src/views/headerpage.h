#pragma once
#include <QWidget>
#include <cstdint>

#include "ui_headerpage.h"
#include "views/binding.h"

namespace tarnel {
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

// The "Header" page of the main window: the save name, the player's name,
// the game time both as a tick count and as a calendar date, the save's
// thumbnail, and at the bottom the grid of section offsets and sizes of the
// loaded SAVE.DAT (row 0 the section titles, row 1 the offsets, row 2 the
// sizes; column 0 the row titles).
class HeaderPage : public QWidget {
  Q_OBJECT

 public:
  explicit HeaderPage(SaveEditor& editor, QWidget* parent = nullptr);

  // Empties the names, the date, the picture and the offsets and sizes of
  // the grid.
  void Clear();

  // Shows the loaded header: names, game time, date and thumbnail.
  void Fill();
  // The game time as the date parts, year, month and the five boxes.
  void ShowDate(uint32_t ticks);
  // The offsets and sizes of the 28 sections.
  void FillSaveInfo();

  // The page from the editor's change: everything anew for another save
  // (empty without one), else the names, the game time and the picture it
  // touched; the offsets and sizes after every change.
  void Refresh(const SaveChange& change);

  // The years 2161 to 2175 and the month names.
  void FillFixedLists();
  // The titles of the section grid's rows and columns from the interface
  // texts.
  void LabelSections();

  // The caption beside the box of the field of `key`; empty for a field
  // this page shows in no box.
  QString FieldCaption(const std::string& key) const;
  // The box of the game time in ticks.
  QWidget* GameTimeBox() const { return ui.eDateInGame; }

 private:
  // The game time from the date parts typed or chosen, the parts then
  // shown normalised.
  void StoreTypedDate();
  // The game time from the ticks typed, the date following it.
  void StoreTypedTicks();
  void StoreGameTime(int32_t ticks);
  // The ticks box and the date from the save, unless the box shows its
  // value already.
  void RefreshGameTime();
  void ShowThumbnail();

  Ui::tsHeader ui;
  SaveEditor& editor_;
  FieldBinding binding_;
};

}  // namespace tarnel::views
