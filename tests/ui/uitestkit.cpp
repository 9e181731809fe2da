#include "uitestkit.h"

#include "platform/profile.h"
#include "shell/tfrmmain.h"
#include "views/uihooks.h"

namespace tarnel::uitest {

namespace {

// No test may block on a modal dialog: a message nobody expected is printed.
void ReportUnexpected(const QString& text) { qWarning("unexpected message: %s", qPrintable(text)); }

}  // namespace

MessageRecorder::MessageRecorder() {
  views::SetMessageHook([this](const QString& text) { messages << text; });
}

MessageRecorder::~MessageRecorder() { views::SetMessageHook(ReportUnexpected); }

void Workspace::UseGame() const { WriteProfileString(settingsPath(), "Options", "FalloutDir", game.path()); }

std::unique_ptr<shell::Program> StartProgram(const std::string& exeDir) {
  static const bool hooked = [] {
    views::SetMessageHook(ReportUnexpected);
    views::SetQuestionHook([](const QString& text) {
      ReportUnexpected(text);
      return false;
    });
    views::SetFolderHook([](const QString&) { return std::optional<QString>(); });
    return true;
  }();
  (void)hooked;
  return std::make_unique<shell::Program>(exeDir);
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

void OpenSlot(shell::TfrmMain* window, int row) {
  QListWidget* slotList = window->ui.lbSavegameList;
  if (slotList->currentRow() == row)
    window->lbSavegameListClick();
  else
    slotList->setCurrentRow(row);
}

}  // namespace tarnel::uitest
