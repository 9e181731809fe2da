#include "views/uihooks.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tarnel::views {

namespace {

std::function<void(const QString&)>& MessageHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

std::function<bool(const QString&)>& QuestionHook() {
  static std::function<bool(const QString&)> hook;
  return hook;
}

std::function<std::optional<QString>(const QString&)>& FolderHook() {
  static std::function<std::optional<QString>(const QString&)> hook;
  return hook;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
  if (MessageHook()) return MessageHook()(text);
  QMessageBox::information(parent, QString(), text);
}

bool AskYesNo(QWidget* parent, const QString& text) {
  if (QuestionHook()) return QuestionHook()(text);
  return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> ChooseFolder(QWidget* parent, const QString& start) {
  if (FolderHook()) return FolderHook()(start);
  QString folder = QFileDialog::getExistingDirectory(parent, QString(), start);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void SetMessageHook(std::function<void(const QString&)> hook) { MessageHook() = std::move(hook); }
void SetQuestionHook(std::function<bool(const QString&)> hook) { QuestionHook() = std::move(hook); }
void SetFolderHook(std::function<std::optional<QString>(const QString&)> hook) { FolderHook() = std::move(hook); }

}  // namespace tarnel::views
