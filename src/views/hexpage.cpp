#include "views/hexpage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "session/gameinstall.h"
#include "session/hexstatus.h"
#include "session/hextext.h"
#include "session/saveeditor.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/savechangenotices.h"
#include "views/uihooks.h"
#include "views/valuelist.h"

namespace tarnel::views {

HexPage::HexPage(SaveEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  ui.setupUi(this);
  panels_ = {ui.sbHexEditPanel0, ui.sbHexEditPanel1, ui.sbHexEditPanel2, ui.sbHexEditPanel3,
             ui.sbHexEditPanel4, ui.sbHexEditPanel5, ui.sbHexEditPanel6, ui.sbHexEditPanel7};
  // The form only creates the panels; the status bar lays them out, in order.
  // Each panel grows in proportion to its design width, like the columns of
  // legendLayout above it (which, as QStatusBar does, starts 2 pixels in and
  // keeps 6 pixels between columns), so every caption stays over its panel.
  constexpr std::array<int, 8> kPanelWidths = {70, 60, 70, 70, 70, 70, 50, 50};
  for (size_t i = 0; i < panels_.size(); ++i) ui.sbHexEdit->addPermanentWidget(panels_[i], kPanelWidths[i]);

  // The captions over the panels are a legend: a size smaller keeps them
  // inside their panels at the page's design width.
  QFont legendFont = font();
  if (legendFont.pointSizeF() > 0)
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.9);
  else
    legendFont.setPixelSize(legendFont.pixelSize() * 9 / 10);
  for (QLabel* label : Captions()) label->setFont(legendFont);
  for (QLabel* panel : panels_) panel->setFont(legendFont);
  ShowPanelsReadOnly();
  FitStatusPanels();
  AddDiscardButton();
  AddFindRow();

  OnListClick(ui.lbFunctions, this, [this] { SwitchToChosenSection(); });
  connect(ui.mpHexEdit, &HexEditor::selectionChanged, this, &HexPage::DescribeSelection);
  connect(ui.btnApplyHex, &QPushButton::clicked, this, &HexPage::ApplyTypedBytes);
  DescribeSelection();
  RefreshOnChanges(editor_, this, &HexPage::Refresh);
}

void HexPage::Refresh(const SaveChange& change) {
  if (change.all) return editor_.save().loaded() ? ShowSelectedSection() : Clear();
  if (change.TouchesSection(shownSection_)) ReloadIfUnedited();
}

// The panels only read the selection: flat, their text selectable for
// copying, and a click on one takes the keys away from the bytes, so
// nothing typed there reaches them.
void HexPage::ShowPanelsReadOnly() {
  for (QLabel* panel : panels_) {
    panel->setFrameShape(QFrame::NoFrame);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panel->setFocusPolicy(Qt::ClickFocus);
    panel->setToolTip(
        "Read only: what the selected bytes (or the byte under the caret) read as. Type over the bytes above to "
        "change them.");
  }
}

void HexPage::AddDiscardButton() {
  discardButton_ = new QPushButton("Discard", this);
  discardButton_->setObjectName("btnDiscardHex");
  discardButton_->setToolTip("Drops the bytes typed below that were not applied: the section's bytes come back");
  discardButton_->setEnabled(false);
  ui.sectionsLayout->insertWidget(ui.sectionsLayout->indexOf(ui.btnApplyHex) + 1, discardButton_);
  connect(discardButton_, &QPushButton::clicked, this, &HexPage::DiscardTypedBytes);
}

void HexPage::AddFindRow() {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  findBox_ = new QLineEdit(this);
  findBox_->setObjectName("eFindHex");
  findBox_->setPlaceholderText("Find bytes: 0A FF, or \"text\" (Ctrl+F)");
  findBox_->setClearButtonEnabled(true);
  findBox_->setToolTip(
      "Hex digits, or text in double quotes; Enter selects the next place that holds them, going round after the "
      "end");
  auto* findButton = new QPushButton("Find next", this);
  findButton->setObjectName("btnFindHex");
  findButton->setToolTip("Selects the next place after the caret that holds the bytes to find");
  row->addWidget(findBox_, 1);
  row->addWidget(findButton);
  ui.hexLayout->insertLayout(0, row);
  connect(findBox_, &QLineEdit::returnPressed, this, &HexPage::FindNext);
  connect(findButton, &QPushButton::clicked, this, &HexPage::FindNext);
}

void HexPage::FindNext() {
  const std::optional<std::vector<uint8_t>> wanted = ParseByteSearch(findBox_->text().toLatin1().toStdString());
  if (!wanted) {
    ShowStatus("Type hex digits (0A FF) or text in double quotes to find.");
    return;
  }
  HexEditor* editor = ui.mpHexEdit;
  const HexSelection selection = editor->selection();
  // From the byte after the match (or the caret) shown.
  const int64_t from = selection.count > 0 ? std::min(selection.start, selection.end) + 1 : selection.end;
  const std::optional<int64_t> found = FindBytes(editor->data(), *wanted, from);
  if (!found) {
    ShowStatus("The bytes are not in this section.");
    return;
  }
  editor->select(*found, *found + static_cast<int64_t>(wanted->size()) - 1);
}

void HexPage::DiscardTypedBytes() {
  if (!HasPendingBytes()) return;
  const SaveSection* bytes = editor_.save().Section(shownSection_);
  ui.mpHexEdit->reloadData(bytes ? std::span<const uint8_t>(bytes->bytes) : std::span<const uint8_t>());
}

std::vector<QLabel*> HexPage::Captions() const {
  return {ui.lblFileOffset, ui.lblFuncOffset, ui.lblUnsigned1, ui.lblSigned1,   ui.lblUnsigned2,   ui.lblSigned2,
          ui.lblSelected,   ui.lblSize,       ui.lblOffset,    ui.lblBigEndian, ui.lblLittleEndian};
}

// Each panel is at least as wide as its caption and as its widest usual
// value, and the caption above it takes the same width, so the two rows stay
// aligned whatever the window's width and the captions' language. The
// captions over two panels wrap rather than widen the page.
void HexPage::FitStatusPanels() {
  constexpr int kPadding = 6;
  static const std::array<const char*, 8> kWidest = {"0x00000",    "0x0000",     "4294967295", "4294967295",
                                                     "4294967295", "4294967295", "00000",      "00000"};
  const std::vector<QLabel*> captions = Captions();
  const QFontMetrics metrics(panels_[0]->font());
  for (size_t i = 0; i < panels_.size(); ++i) {
    const int width = std::max(metrics.horizontalAdvance(QString::fromLatin1(kWidest[i])),
                               metrics.horizontalAdvance(captions[i]->text())) +
                      2 * panels_[i]->frameWidth() + kPadding;
    panels_[i]->setMinimumWidth(width);
    captions[i]->setMinimumWidth(width);
  }
  for (size_t pair = 8; pair < captions.size(); ++pair) captions[pair]->setWordWrap(true);
}

void HexPage::LabelSections() {
  QListWidget* functions = ui.lbFunctions;
  functions->clear();
  for (int section = 0; section < kSectionCount; ++section) {
    const QString name = UiText(editor_.install().texts().SectionName(section));
    functions->addItem(name);
    functions->item(section)->setToolTip(name);
  }
  // The section list takes a third of the page's width (the bytes the
  // rest), up to the width of its longest label; a label cut in a narrow
  // window is whole in its tooltip.
  functions->setMaximumWidth(functions->sizeHintForColumn(0) + 2 * functions->frameWidth() +
                             functions->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

int HexPage::SelectedSection() const {
  const QList<QListWidgetItem*> selected = ui.lbFunctions->selectedItems();
  return selected.isEmpty() ? -1 : ui.lbFunctions->row(selected.first());
}

void HexPage::ChooseSection(int section) {
  {
    const QSignalBlocker choosing(ui.lbFunctions);
    ui.lbFunctions->setCurrentRow(section);
  }
  SwitchToChosenSection();
}

void HexPage::ShowBytes(int section, int64_t offset, int64_t count) {
  ChooseSection(section);
  if (shownSection_ == section && count > 0) ui.mpHexEdit->select(offset, offset + count - 1);
}

void HexPage::SwitchToChosenSection() {
  const int section = SelectedSection();
  if (section < 0 || (section == shownSection_ && HasPendingBytes())) return;
  if (HasPendingBytes() && !SettlePendingBytes()) {
    SelectShownSection();
    return;
  }
  ShowSelectedSection();
}

void HexPage::ShowSelectedSection() {
  int section = SelectedSection();
  // A list filled again (the options applied) has no line chosen: the
  // section shown before comes back, the header the first time.
  if (section < 0 && editor_.save().loaded() && ui.lbFunctions->count() > 0) {
    section = std::clamp(lastSection_, 0, ui.lbFunctions->count() - 1);
    const QSignalBlocker quiet(ui.lbFunctions);
    ui.lbFunctions->setCurrentRow(section);
  }
  if (section < 0) {
    Clear();
    return;
  }
  const SaveSection* bytes = editor_.save().Section(section);
  shownSection_ = lastSection_ = section;
  ui.mpHexEdit->loadData(bytes ? std::span<const uint8_t>(bytes->bytes) : std::span<const uint8_t>());
}

bool HexPage::SettlePendingBytes() {
  const QListWidgetItem* line = ui.lbFunctions->item(shownSection_);
  const QString question = (line ? line->text() : QString("The section")) +
                           " has bytes typed on the HEX page that were not applied. Apply them?";
  switch (AskApplyChanges(this, question)) {
    case ApplyChoice::Apply:
      if (const Outcome applied = ApplyShownSection(); !applied.ok()) {
        ShowMessage(this, QString::fromStdString(applied.problem()) + "\n\nThe bytes stay here to be corrected.");
        return false;
      }
      return true;
    case ApplyChoice::Discard: return true;
    case ApplyChoice::Cancel: return false;
  }
  return false;
}

void HexPage::SelectShownSection() {
  const QSignalBlocker quiet(ui.lbFunctions);
  ui.lbFunctions->setCurrentRow(shownSection_);
}

bool HexPage::HasPendingBytes() const { return shownSection_ >= 0 && ui.mpHexEdit->model().HasPendingEdits(); }

Outcome HexPage::ApplyPendingBytes() { return HasPendingBytes() ? ApplyShownSection() : Outcome{}; }

void HexPage::NotePendingChange() {
  if (HasPendingBytes() == pendingNoted_) return;
  pendingNoted_ = !pendingNoted_;
  emit pendingBytesChanged();
}

void HexPage::DescribeSelection() {
  const int section = SelectedSection();
  const std::optional<int64_t> offset =
      section < 0 ? std::nullopt : std::optional<int64_t>(editor_.save().SectionOffset(section));
  const HexStatusPanels texts = DescribeHexSelection(ui.mpHexEdit->data(), ui.mpHexEdit->selection(), offset);
  for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(QString::fromStdString(texts[i]));
  if (discardButton_) discardButton_->setEnabled(HasPendingBytes());
  NotePendingChange();
}

void HexPage::ApplyTypedBytes() {
  if (shownSection_ < 0) return;
  const Outcome applied = ApplyShownSection();
  if (!applied.ok())
    ShowMessage(this, QString::fromStdString(applied.problem()) + "\n\nThe bytes stay here to be corrected.");
}

Outcome HexPage::ApplyShownSection() {
  const int section = shownSection_;
  Outcome applied = editor_.ApplySection(section, ui.mpHexEdit->data());
  if (!applied.ok()) return applied;
  ui.mpHexEdit->markApplied();
  pendingNoted_ = false;
  discardButton_->setEnabled(false);
  emit pendingBytesChanged();
  return applied;
}

void HexPage::Clear() {
  shownSection_ = -1;
  ui.mpHexEdit->loadData({});
}

// Another page may have changed the section since it was loaded here; a
// copy without edits of its own follows it.
void HexPage::ReloadIfUnedited() {
  const SaveSection* bytes = editor_.save().Section(shownSection_);
  if (!bytes || HasPendingBytes() || ui.mpHexEdit->data() == bytes->bytes) return;
  ui.mpHexEdit->reloadData(bytes->bytes);
}

void HexPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitStatusPanels();  // a language file may have changed the captions
  ReloadIfUnedited();
}

}  // namespace tarnel::views
