#include "views/uihooks.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QTreeWidget>
#include <QVBoxLayout>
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

std::function<SaveChoice(const QString&)>& SaveChoiceHook() {
  static std::function<SaveChoice(const QString&)> hook;
  return hook;
}

std::function<ApplyChoice(const QString&)>& ApplyChoiceHook() {
  static std::function<ApplyChoice(const QString&)> hook;
  return hook;
}

std::function<std::optional<int>(const QStringList&)>& ChooseLineHook() {
  static std::function<std::optional<int>(const QStringList&)> hook;
  return hook;
}

std::function<std::optional<QString>(const QString&)>& TextHook() {
  static std::function<std::optional<QString>(const QString&)> hook;
  return hook;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
  if (MessageHook()) return MessageHook()(text);
  QMessageBox::information(parent, QString(), text);
}

void ShowError(QWidget* parent, const QString& text) {
  if (MessageHook()) return MessageHook()(text);
  QMessageBox::critical(parent, QString(), text);
}

bool AskYesNo(QWidget* parent, const QString& text, bool defaultNo) {
  if (QuestionHook()) return QuestionHook()(text);
  return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No,
                               defaultNo ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

SaveChoice AskSaveChanges(QWidget* parent, const QString& text) {
  if (SaveChoiceHook()) return SaveChoiceHook()(text);
  const auto answer = QMessageBox::question(parent, QString(), text,
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save);
  return answer == QMessageBox::Save ? SaveChoice::Save : answer == QMessageBox::Discard ? SaveChoice::Discard
                                                                                        : SaveChoice::Cancel;
}

ApplyChoice AskApplyChanges(QWidget* parent, const QString& text) {
  if (ApplyChoiceHook()) return ApplyChoiceHook()(text);
  const auto answer = QMessageBox::question(parent, QString(), text,
                                            QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Apply);
  return answer == QMessageBox::Apply ? ApplyChoice::Apply : answer == QMessageBox::Discard ? ApplyChoice::Discard
                                                                                          : ApplyChoice::Cancel;
}

std::optional<int> ChooseLine(QWidget* parent, const QString& title, const QStringList& lines) {
  if (ChooseLineHook()) return ChooseLineHook()(lines);
  if (lines.size() < 2) return std::nullopt;
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* table = new QTreeWidget(&dialog);
  table->setObjectName("lbChoices");
  table->setRootIsDecorated(false);
  table->setAllColumnsShowFocus(true);
  table->setHeaderLabels(lines.first().split('\t'));
  for (qsizetype i = 1; i < lines.size(); ++i) table->addTopLevelItem(new QTreeWidgetItem(lines[i].split('\t')));
  table->setCurrentItem(table->topLevelItem(0));
  for (int c = 0; c < table->columnCount(); ++c) table->resizeColumnToContents(c);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(table, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(table);
  layout->addWidget(buttons);
  dialog.resize(640, 320);
  if (dialog.exec() != QDialog::Accepted || !table->currentItem()) return std::nullopt;
  return table->indexOfTopLevelItem(table->currentItem());
}

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label, const QString& text) {
  if (TextHook()) return TextHook()(label);
  bool ok = false;
  const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return answer;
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
void SetSaveChoiceHook(std::function<SaveChoice(const QString&)> hook) { SaveChoiceHook() = std::move(hook); }
void SetApplyChoiceHook(std::function<ApplyChoice(const QString&)> hook) { ApplyChoiceHook() = std::move(hook); }
void SetTextHook(std::function<std::optional<QString>(const QString&)> hook) { TextHook() = std::move(hook); }
void SetChooseLineHook(std::function<std::optional<int>(const QStringList&)> hook) { ChooseLineHook() = std::move(hook); }

}  // namespace tarnel::views
