#include "views/headerpage.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidgetItem>

#include "gamedata/artloader.h"
#include "platform/bytes.h"
#include "savegame/savedat.h"
#include "savegame/sections.h"
#include "session/formatting.h"
#include "session/gamedate.h"
#include "session/gameinstall.h"
#include "session/saveeditor.h"
#include "views/artimage.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/listfill.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"

namespace tarnel::views {

namespace {

constexpr char kGameTimeKey[] = "header.game_time";

}  // namespace

HeaderPage::HeaderPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor), binding_(editor) {
  ui.setupUi(this);
  binding_.BindText(ui.eSavegameName);
  binding_.BindText(ui.ePlayerName);
  // A date part applies when its typing finishes (Enter, Tab, leaving the
  // box) or a month or year is chosen: applied at each keystroke, the "2" of
  // a "20" typed as the day would wrap the calendar at once. The parts of the
  // date are decimal whatever the integer format, as clocks and calendars
  // are; the ticks follow the format.
  AttachIntBox(ui.eDateInGame, editor_.install());
  for (QLineEdit* part : {ui.eDay, ui.eHour, ui.eMinute, ui.eSecond, ui.eTick}) {
    AttachDecimalBox(part, editor_.install());
    OnIntBoxFinished(part, [this] { StoreTypedDate(); });
  }
  for (QComboBox* part : {ui.cbMonth, ui.cbYear})
    connect(part, &QComboBox::activated, this, &HeaderPage::StoreTypedDate);
  OnIntBoxFinished(ui.eDateInGame, [this] { StoreTypedTicks(); });

  // The section grid: a column of row titles and one for each section, a row
  // each for the sections' titles, offsets and sizes. Its rows and columns
  // come after the form hid its headers: a header shown would measure every
  // section's title first. Every cell holds an item from the start, so the
  // titles, offsets and sizes can simply be set as texts.
  QTableWidget* grid = ui.sgSaveInfo;
  grid->setRowCount(3);
  grid->setColumnCount(kSectionCount + 1);
  for (int row = 0; row < grid->rowCount(); ++row) {
    for (int column = 0; column < grid->columnCount(); ++column) {
      auto* cell = new QTableWidgetItem();
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (row == 0 || column == 0) cell->setBackground(palette().button());
      grid->setItem(row, column, cell);
    }
  }
  // Exactly the three rows and the scroll bar, no more.
  int height = 2 * grid->frameWidth() + grid->horizontalScrollBar()->sizeHint().height();
  for (int row = 0; row < grid->rowCount(); ++row) height += grid->rowHeight(row);
  grid->setFixedHeight(height);
  RefreshOnChanges(editor_, this, &HeaderPage::Refresh);
}

void HeaderPage::Refresh(const SaveChange& change) {
  if (change.all && !editor_.save().loaded()) return Clear();
  if (change.all) {
    Fill();
  } else {
    binding_.RefreshChanged(change);
    if (change.Touches(kGameTimeKey)) RefreshGameTime();
    if (change.TouchesSection(save::kHeaderSection)) ShowThumbnail();
  }
  FillSaveInfo();
}

void HeaderPage::RefreshGameTime() {
  const int32_t ticks = editor_.FieldInt(kGameTimeKey);
  if (ReadIntBox(ui.eDateInGame) == ticks) return;
  ui.eDateInGame->setText(GameText(editor_.install().FormatInt(ticks)));
  ShowDate(static_cast<uint32_t>(ticks));
}

void HeaderPage::Fill() {
  binding_.FillText(ui.eSavegameName);
  binding_.FillText(ui.ePlayerName);
  const int32_t ticks = editor_.FieldInt(kGameTimeKey);
  ui.eDateInGame->setText(GameText(editor_.install().FormatInt(ticks)));
  ShowDate(static_cast<uint32_t>(ticks));
  ShowThumbnail();
}

void HeaderPage::ShowDate(uint32_t ticks) {
  const GameDate date = TicksToDate(ticks);
  ui.cbYear->setCurrentIndex(date.yearIndex < ui.cbYear->count() ? date.yearIndex : -1);
  ui.cbMonth->setCurrentIndex(date.month < ui.cbMonth->count() ? date.month : -1);
  const std::pair<QLineEdit*, int> parts[] = {{ui.eDay, date.day},
                                              {ui.eHour, date.hour},
                                              {ui.eMinute, date.minute},
                                              {ui.eSecond, date.second},
                                              {ui.eTick, date.tick}};
  for (auto [edit, value] : parts) edit->setText(QString::number(value));
}

void HeaderPage::ShowThumbnail() {
  const std::vector<uint8_t> bitmap =
      BuildBitmap(save::kThumbnailWidth, save::kThumbnailHeight, editor_.ThumbnailPixels(),
                  editor_.install().tables().art.CurrentColourTable());
  ui.imgHeader->setImage(BitmapImage(bitmap, false));
}

void HeaderPage::StoreTypedDate() {
  const std::optional<int32_t> tick = ReadIntBox(ui.eTick), second = ReadIntBox(ui.eSecond),
                               minute = ReadIntBox(ui.eMinute), hour = ReadIntBox(ui.eHour), day = ReadIntBox(ui.eDay);
  if (!tick || !second || !minute || !hour || !day) return;
  GameDate date;
  date.tick = *tick;
  date.second = *second;
  date.minute = *minute;
  date.hour = *hour;
  date.day = *day;
  date.month = ui.cbMonth->currentIndex();
  date.yearIndex = ui.cbYear->currentIndex();
  const uint32_t ticks = DateToTicks(date);
  // The date is shown again from the ticks, so the parts come out
  // normalised (day 32 of January becomes 1 February).
  ui.eDateInGame->setText(GameText(editor_.install().FormatInt(static_cast<int32_t>(ticks))));
  ShowDate(ticks);
  StoreGameTime(static_cast<int32_t>(ticks));
}

void HeaderPage::StoreTypedTicks() {
  const std::optional<int32_t> typed = ReadIntBox(ui.eDateInGame);
  if (!typed) return;
  ShowDate(static_cast<uint32_t>(*typed));
  StoreGameTime(*typed);
}

void HeaderPage::StoreGameTime(int32_t ticks) {
  if (const Outcome stored = editor_.SetFieldInt(kGameTimeKey, ticks); !stored.ok())
    ShowMessage(this, GameText("The game time was not stored: " + stored.problem() + "."));
}

void HeaderPage::FillSaveInfo() {
  for (int s = 0; s < kSectionCount; ++s) {
    ui.sgSaveInfo->item(1, s + 1)->setText(GameText(editor_.install().FormatInt(editor_.save().SectionOffset(s))));
    ui.sgSaveInfo->item(2, s + 1)->setText(GameText(editor_.install().FormatInt(editor_.save().size(s))));
  }
}

void HeaderPage::Clear() {
  for (QLineEdit* edit :
       {ui.eSavegameName, ui.ePlayerName, ui.eDateInGame, ui.eDay, ui.eHour, ui.eMinute, ui.eSecond, ui.eTick})
    edit->clear();
  ui.cbYear->setCurrentIndex(-1);
  ui.cbMonth->setCurrentIndex(-1);
  ui.imgHeader->clear();
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column < ui.sgSaveInfo->columnCount(); ++column)
      ui.sgSaveInfo->item(row, column)->setText(QString());
}

void HeaderPage::LabelSections() {
  QTableWidget* grid = ui.sgSaveInfo;
  const auto setCell = [grid](int row, int column, const std::string& text) {
    grid->item(row, column)->setText(UiText(text));
  };
  setCell(1, 0, editor_.install().texts().offset);
  setCell(2, 0, editor_.install().texts().size);
  for (int section = 0; section < kSectionCount; ++section)
    setCell(0, section + 1, editor_.install().texts().SectionName(section));
  grid->resizeColumnsToContents();
}

QString HeaderPage::FieldCaption(const std::string& key) const {
  if (key == "header.save_name") return ui.lblSavegameName->text();
  if (key == "header.player_name") return ui.lblPlayerName->text();
  if (key == kGameTimeKey) return ui.lblDateInGame->text();
  return {};
}

void HeaderPage::FillFixedLists() {
  QStringList years;
  for (int year = kFirstYear; year < kFirstYear + kYearCount; ++year) years << QString::number(year);
  ReplaceItems(ui.cbYear, years);
  ReplaceItems(ui.cbMonth, GameTexts(editor_.install().tables().monthNames));
}

}  // namespace tarnel::views
