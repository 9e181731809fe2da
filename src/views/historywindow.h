#pragma once
// "History": the edits of the loaded save, oldest first, below a first line
// for the save as read. The line of the last edit in effect is selected;
// choosing another line undoes or redoes up to it. Edits undone are shown
// greyed until a new edit drops them. The line of the state last written to
// disk ends in kSavedMark. When the oldest steps were dropped, the first
// line stands for the state they led to.
#include <QDialog>
#include <cstddef>
#include <functional>

class QListWidget;

namespace tarnel {
class SaveEditor;
}

namespace tarnel::views {

class HistoryWindow : public QDialog {
 public:
  static constexpr const char* kSavedMark = "  (saved)";

  // `moveTo(done)` takes the save to `done` steps in effect (the pages
  // follow the editor's change by themselves).
  HistoryWindow(const SaveEditor& editor, std::function<void(size_t done)> moveTo, QWidget* parent = nullptr);

  // The lines from the editor's history.
  void Fill();

 private:
  const SaveEditor& editor_;
  std::function<void(size_t)> moveTo_;
  QListWidget* list_;
};

}  // namespace tarnel::views
