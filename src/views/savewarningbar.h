#pragma once
// Above the pages: what the load of the save noticed, the layout rules it
// breaks, or why the slot chosen cannot be opened. While a backup can help,
// "Restore backup..." shows below the text, and for a damaged save "Show on
// the HEX page" too. The bar is hidden while it has nothing to say. Its
// controls are made by Build, or by the first of the operations below.
#include <QStringList>
#include <QWidget>
#include <string>

class QLabel;
class QPushButton;

namespace tarnel {
class SaveDatFile;
}

namespace tarnel::views {

class SaveWarningBar : public QWidget {
  Q_OBJECT

 public:
  explicit SaveWarningBar(QWidget* parent = nullptr);

  void Build();
  // The notes and faults of the loaded save `save`.
  void ShowSave(const SaveDatFile& save);
  // The slot `slotTitle` failed to load for `problem`; `hasCopies`: the
  // backup store holds copies of it.
  void ShowUnreadSlot(const QString& slotTitle, const std::string& problem, bool hasCopies);
  void Clear();

 signals:
  void restoreBackupClicked();
  void showOnHexPageClicked();

 private:
  void Show(const QStringList& lines, bool offerRestore, bool offerHexPage);

  QLabel* text_ = nullptr;
  QWidget* actions_ = nullptr;
  QPushButton* showHex_ = nullptr;
};

}  // namespace tarnel::views
