#include "uitestkit.h"

#include "platform/profile.h"
#include "views/uihooks.h"

namespace tarnel::uitest {

MessageRecorder::MessageRecorder() {
  views::SetMessageHook([this](const QString& text) { messages << text; });
}

MessageRecorder::~MessageRecorder() { views::SetMessageHook({}); }

void Workspace::UseGame() const { WriteProfileString(settingsPath(), "Options", "FalloutDir", game.path()); }

std::unique_ptr<shell::Program> StartProgram(const std::string& exeDir) {
  return std::make_unique<shell::Program>(exeDir);
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

}  // namespace tarnel::uitest
