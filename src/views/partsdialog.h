#pragma once
// Which parts of a save an export writes or an import applies: a check box
// per part (File > Export... and Import...).
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "session/savetransfer.h"

class QCheckBox;
class QDialogButtonBox;

namespace tarnel::views {

class SavePartsDialog : public QDialog {
  Q_OBJECT

 public:
  // The parts of `offered` ticked, the others greyed out; OK needs one
  // ticked.
  SavePartsDialog(const QString& title, const SaveParts& offered, QWidget* parent = nullptr);

  SaveParts Chosen() const;
  QCheckBox* Box(SavePart part) const { return boxes_[static_cast<size_t>(part)]; }

 private:
  void UpdateOk();

  std::array<QCheckBox*, kSavePartCount> boxes_{};
  QDialogButtonBox* buttons_ = nullptr;
};

// The dialog, modal; nullopt when the user cancels.
std::optional<SaveParts> ChooseSaveParts(QWidget* parent, const QString& title, const SaveParts& offered);
// A replacement for tests; an empty function restores the dialog.
void SetSavePartsHook(std::function<std::optional<SaveParts>(const QString& title, const SaveParts& offered)> hook);

}  // namespace tarnel::views
