/*
 * Lets the user choose which parts of a save to transfer, with one check box per part. The
 * constructor fills the boxes from the offered parts, each toggle updates the OK button, and
 * Chosen reads the result back from the boxes. ChooseSaveParts runs the dialog unless a hook has
 * been set, in which case the hook answers instead.
 */
#include "views/partsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnel::views {

namespace {

// The '&' in a caption marks the letter that works as its keyboard shortcut.
struct PartText {
  const char* caption;
  const char* tooltip;
};

// In the order of AllSaveParts.
constexpr std::array<PartText, kSavePartCount> kPartTexts = {{
    {"&Header: names, time in the game, map",
     "header.player_name, header.save_name, header.game_time, header.map_name"},
    {"&Statistics: level, experience, hit points, kills",
     "stat.*, bonus.*, kills.* and player.* (hit points, radiation, poison, crippled body parts, skill points, level, "
     "experience)"},
    {"S&kills and tag skills", "skill.*, player.tag1 to player.tag4"},
    {"&Perks", "perk.*"},
    {"&Traits", "player.trait1, player.trait2"},
    {"&Global variables", "global.0, global.1, ..."},
    {"&Inventory: replaces the whole inventory on import",
     "Every entry with its PID, quantity and words, containers with what they hold"},
}};

// Returns a reference to one shared function, so SetSavePartsHook can assign through it; it starts
// out empty.
std::function<std::optional<SaveParts>(const QString&, const SaveParts&)>& SavePartsHook() {
  static std::function<std::optional<SaveParts>(const QString&, const SaveParts&)> hook;
  return hook;
}

}  // namespace

SavePartsDialog::SavePartsDialog(const QString& title, const SaveParts& offered, QWidget* parent) : QDialog(parent) {
  setObjectName("frmSaveParts");
  setWindowTitle(title);
  auto* column = new QVBoxLayout(this);
  for (const SavePart part : AllSaveParts()) {
    // The part's enum value is the index here and in boxes_, so the texts have to follow the
    // enum's order.
    const PartText& text = kPartTexts[static_cast<size_t>(part)];
    auto* box = new QCheckBox(text.caption, this);
    box->setObjectName("cbPart_" + QString::fromLatin1(SavePartName(part).data(), SavePartName(part).size()));
    box->setToolTip(text.tooltip);
    box->setChecked(offered.Has(part));
    box->setEnabled(offered.Has(part));
    // Connected after the box is ticked: UpdateOk uses buttons_, which is still null during this
    // loop.
    connect(box, &QCheckBox::toggled, this, &SavePartsDialog::UpdateOk);
    boxes_[static_cast<size_t>(part)] = box;
    column->addWidget(box);
  }
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons_);
  UpdateOk();
}

SaveParts SavePartsDialog::Chosen() const {
  SaveParts parts;
  // A greyed box never counts, even if code ticks it.
  for (const SavePart part : AllSaveParts()) parts.Set(part, Box(part)->isEnabled() && Box(part)->isChecked());
  return parts;
}

void SavePartsDialog::UpdateOk() { buttons_->button(QDialogButtonBox::Ok)->setEnabled(!Chosen().Empty()); }

std::optional<SaveParts> ChooseSaveParts(QWidget* parent, const QString& title, const SaveParts& offered) {
  if (SavePartsHook()) return SavePartsHook()(title, offered);
  SavePartsDialog dialog(title, offered, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

void SetSavePartsHook(std::function<std::optional<SaveParts>(const QString&, const SaveParts&)> hook) {
  SavePartsHook() = std::move(hook);
}

}  // namespace tarnel::views
