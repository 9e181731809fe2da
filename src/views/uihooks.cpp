/*
 * Puts messages, questions and choosers before the user, each behind a replaceable function. An
 * operation first looks at its hook: if one is set, the hook's answer is returned and no dialog
 * opens; otherwise a modal dialog runs and its result is turned into an enum, a bool or an
 * optional, where an empty optional means that nothing was chosen. Messages have a second hook
 * further in, which receives the finished dialog in place of running it. The hooks are shared by
 * the whole program and stay set until a setter replaces them.
 */
#include "views/uihooks.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace tarnel::views {

namespace {

// The static lives inside the function, so it is made on first use and a setter may run before
// anything else here. The reference returned lets the setter and the operation work on the same
// object; it starts empty, which means the real dialog.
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

// The second argument is the line selected at the start. SetChooseLineHook wraps hooks that do not
// take it.
std::function<std::optional<int>(const QStringList&, int)>& ChooseLineHook() {
  static std::function<std::optional<int>(const QStringList&, int)> hook;
  return hook;
}

std::function<ChangedFileChoice(const QString&)>& ChangedFileHook() {
  static std::function<ChangedFileChoice(const QString&)> hook;
  return hook;
}

std::function<BrokenSaveChoice(const QString&)>& BrokenSaveHook() {
  static std::function<BrokenSaveChoice(const QString&)> hook;
  return hook;
}

std::function<std::optional<QString>(const QString&)>& TextHook() {
  static std::function<std::optional<QString>(const QString&)> hook;
  return hook;
}

// Serves both ChooseFileToOpen and ChooseFileToSave; only the title passed to it can tell them
// apart.
std::function<std::optional<QString>(const QString&)>& FileHook() {
  static std::function<std::optional<QString>(const QString&)> hook;
  return hook;
}

}  // namespace

namespace {

// A message box shows this many lines at most; longer texts scroll.
constexpr int kMostBoxLines = 15;
// A scrolling message takes at most this share of the screen.
constexpr double kScreenShare = 0.8;
// Room that the buttons, margins and icon of a dialog take besides its text.
constexpr int kDialogChrome = 140;
constexpr int kNarrowestMessage = 480;

// Unlike MessageHook this one gets the dialog already built, so the choice between the plain and
// the scrolling form has been made. It is reached only while MessageHook is empty.
std::function<void(QDialog&)>& MessageDialogHook() {
  static std::function<void(QDialog&)> hook;
  return hook;
}

// Without a parent the primary screen counts. The fixed rectangle stands in when there is no
// screen, and gives messages of at most 640 by 480.
QRect AvailableScreen(const QWidget* parent) {
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// For an available area of 1920 by 1080 this gives 1536 by 864.
QSize LargestMessage(const QRect& screen) {
  return {static_cast<int>(screen.width() * kScreenShare), static_cast<int>(screen.height() * kScreenShare)};
}

// The text laid out at the widest width a message may take.
QSize TextSize(const QFontMetrics& metrics, const QString& text, int width) {
  // The zero height does not cut the text: the rectangle returned grows downwards with the wrapped
  // lines. Its width is that of the longest line laid out, so a short text gives a narrow size.
  return metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text).size();
}

bool NeedsScrolling(const QString& text, const QFontMetrics& metrics, const QSize& largest) {
  // Counts line breaks first, then measures the wrapped text. 14 breaks make 15 lines and may
  // still fit, 15 breaks scroll at once. With a largest size of 1536 by 864 the text is wrapped at
  // 1396 and scrolls when it is taller than 724, even if it is a single long paragraph.
  return text.count('\n') + 1 > kMostBoxLines ||
         TextSize(metrics, text, largest.width() - kDialogChrome).height() + kDialogChrome > largest.height();
}

// A message names what it is about by the window it comes from ("Item
// editor - Knife (Weapon) x 1"), without that window's mark for edits.
QString MessageTitle(const QWidget* parent) {
  if (!parent) return QString();
  QString title = parent->window()->windowTitle();
  // The placeholder goes first, so that a mark standing before it is then at the end: "Stats *[*]"
  // becomes "Stats *" and then "Stats".
  title.remove(QStringLiteral("[*]"));
  if (title.endsWith(QStringLiteral(" *"))) title.chop(2);
  return title;
}

std::unique_ptr<QDialog> PlainMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  return std::make_unique<QMessageBox>(icon, MessageTitle(parent), text, QMessageBox::Ok, parent);
}

// The text in a read-only text area that scrolls, beside the message's
// icon, the OK button below: the dialog is as large as the text needs up
// to `largest`.
std::unique_ptr<QDialog> ScrollingMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                          const QSize& largest) {
  // The unique_ptr owns the dialog, and the widgets below are its children, so they go with it,
  // also when the hook is what handles the dialog.
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(MessageTitle(parent));
  auto* picture = new QLabel(dialog.get());
  // Only Critical has its own picture here; any other icon is shown as information.
  const QStyle::StandardPixmap pixmap =
      icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
  const int iconSize = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, dialog.get());
  picture->setPixmap(dialog->style()->standardIcon(pixmap, nullptr, dialog.get()).pixmap(iconSize, iconSize));
  picture->setAlignment(Qt::AlignTop);
  auto* area = new QPlainTextEdit(dialog.get());
  area->setObjectName("eMessage");
  area->setReadOnly(true);
  area->setPlainText(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog.get());
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
  // Made without a parent; addLayout below hands it to the dialog's layout.
  auto* row = new QHBoxLayout;
  row->addWidget(picture);
  row->addWidget(area, 1);
  auto* layout = new QVBoxLayout(dialog.get());
  layout->addLayout(row, 1);
  layout->addWidget(buttons);
  // Measured again with the text area's own font, which can differ from the one NeedsScrolling was
  // given.
  const QSize needed = TextSize(area->fontMetrics(), text, largest.width() - kDialogChrome);
  // The room for buttons and icon is added before the limits apply. With a largest size of 1536 by
  // 864, a text of 300 by 1000 asks for 440 by 1140 and gets 480 by 864.
  dialog->resize(std::clamp(needed.width() + kDialogChrome, kNarrowestMessage, largest.width()),
                 std::min(needed.height() + kDialogChrome, largest.height()));
  // The button takes the focus instead of the text area, so that the keyboard can close the
  // message at once.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
  return dialog;
}

// Builds one of the two forms and either runs it or hands it to the hook. The dialog is destroyed
// on return, so a hook must finish with it before it returns and must not keep the reference.
void ShowMessageDialog(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  const QSize largest = LargestMessage(AvailableScreen(parent));
  const QFontMetrics metrics(parent ? parent->font() : QApplication::font());
  const std::unique_ptr<QDialog> dialog = NeedsScrolling(text, metrics, largest)
                                              ? ScrollingMessage(parent, text, icon, largest)
                                              : PlainMessage(parent, text, icon);
  if (MessageDialogHook())
    MessageDialogHook()(*dialog);
  else
    dialog->exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
  if (MessageHook()) return MessageHook()(text);
  ShowMessageDialog(parent, text, QMessageBox::Information);
}

// Shares the hook with ShowMessage and ShowAbout, so a hook sees the text but not whether it was
// an error.
void ShowError(QWidget* parent, const QString& text) {
  if (MessageHook()) return MessageHook()(text);
  ShowMessageDialog(parent, text, QMessageBox::Critical);
}

void ShowAbout(QWidget* parent, const QString& title, const QString& text) {
  if (MessageHook()) return MessageHook()(text);
  QMessageBox::about(parent, title, text);
}

// `defaultNo` only chooses the button that Enter presses. Escape counts as No, so only a real Yes
// gives true.
bool AskYesNo(QWidget* parent, const QString& text, bool defaultNo) {
  if (QuestionHook()) return QuestionHook()(text);
  return QMessageBox::question(parent, MessageTitle(parent), text, QMessageBox::Yes | QMessageBox::No,
                               defaultNo ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

SaveChoice AskSaveChanges(QWidget* parent, const QString& text) {
  if (SaveChoiceHook()) return SaveChoiceHook()(text);
  const auto answer =
      QMessageBox::question(parent, MessageTitle(parent), text,
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  // Whatever is neither Save nor Discard, closing the box included, ends as Cancel, so the caller
  // goes on only after an explicit answer.
  return answer == QMessageBox::Save      ? SaveChoice::Save
         : answer == QMessageBox::Discard ? SaveChoice::Discard
                                          : SaveChoice::Cancel;
}

ChangedFileChoice AskChangedOnDisk(QWidget* parent, const QString& text) {
  if (ChangedFileHook()) return ChangedFileHook()(text);
  QMessageBox box(QMessageBox::Warning, MessageTitle(parent), text, QMessageBox::NoButton, parent);
  QPushButton* overwrite = box.addButton("Overwrite", QMessageBox::DestructiveRole);
  QPushButton* reload = box.addButton("Reload", QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  // With Cancel as the default, a hasty Enter neither overwrites nor reloads.
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  // Buttons added by text have no standard code to compare, so the answer is found by the pointer
  // of the button clicked.
  return box.clickedButton() == overwrite ? ChangedFileChoice::Overwrite
         : box.clickedButton() == reload  ? ChangedFileChoice::Reload
                                          : ChangedFileChoice::Cancel;
}

// `canFix` decides whether "Fix and save" is offered at all. The hook is not told about it and
// gets the text alone.
BrokenSaveChoice AskAboutBrokenSave(QWidget* parent, const QString& text, bool canFix) {
  if (BrokenSaveHook()) return BrokenSaveHook()(text);
  QMessageBox box(QMessageBox::Warning, MessageTitle(parent), text, QMessageBox::NoButton, parent);
  QPushButton* fix = canFix ? box.addButton("Fix and save", QMessageBox::AcceptRole) : nullptr;
  QPushButton* anyway = box.addButton("Save anyway", QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  // `fix` is null when it was not offered; the test keeps that null from matching when no button
  // was clicked.
  if (fix && box.clickedButton() == fix) return BrokenSaveChoice::FixAndSave;
  return box.clickedButton() == anyway ? BrokenSaveChoice::SaveAnyway : BrokenSaveChoice::Cancel;
}

// Works as AskSaveChanges does, with Apply in place of Save: closing the box is a Cancel.
ApplyChoice AskApplyChanges(QWidget* parent, const QString& text) {
  if (ApplyChoiceHook()) return ApplyChoiceHook()(text);
  const auto answer =
      QMessageBox::question(parent, MessageTitle(parent), text,
                            QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Apply);
  return answer == QMessageBox::Apply     ? ApplyChoice::Apply
         : answer == QMessageBox::Discard ? ApplyChoice::Discard
                                          : ApplyChoice::Cancel;
}

// The first of `lines` is the header and tabs separate the columns. `selected` and the result
// count from 0 without the header: for "Name\tSize", "a\t1", "b\t2", choosing the last line gives
// 1.
std::optional<int> ChooseLine(QWidget* parent, const QString& title, const QStringList& lines, const SizeMemory& size,
                              int selected) {
  if (ChooseLineHook()) return ChooseLineHook()(lines, selected);
  // A header alone leaves nothing to choose, so no dialog opens. The hook comes before this check
  // and also gets such short lists.
  if (lines.size() < 2) return std::nullopt;
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* table = new QTreeWidget(&dialog);
  table->setObjectName("lbChoices");
  table->setRootIsDecorated(false);
  table->setAllColumnsShowFocus(true);
  table->setHeaderLabels(lines.first().split('\t'));
  for (qsizetype i = 1; i < lines.size(); ++i) table->addTopLevelItem(new QTreeWidgetItem(lines[i].split('\t')));
  // A `selected` outside the lines, such as -1, falls back to the first line.
  const int first = selected >= 0 && selected < table->topLevelItemCount() ? selected : 0;
  table->setCurrentItem(table->topLevelItem(first));
  // Only now, with the lines in place, do the widths follow the contents.
  for (int c = 0; c < table->columnCount(); ++c) table->resizeColumnToContents(c);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(table, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(table);
  layout->addWidget(buttons);
  table->setMinimumSize(360, 140);  // a few lines of every column in view
  dialog.resize(640, 320);
  // Comes after the default size, which would otherwise replace a size set here.
  RememberSize(&dialog, size);
  // Accepting with no current line counts as cancelling, since there is no index to return.
  if (dialog.exec() != QDialog::Accepted || !table->currentItem()) return std::nullopt;
  return table->indexOfTopLevelItem(table->currentItem());
}

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label, const QString& text) {
  if (TextHook()) return TextHook()(label);
  bool ok = false;
  const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
  // `ok` tells a cancelled box from an empty text that was accepted; the latter is returned as an
  // empty string, not as nullopt.
  if (!ok) return std::nullopt;
  return answer;
}

std::optional<QString> ChooseFolder(QWidget* parent, const QString& start) {
  if (FolderHook()) return FolderHook()(start);
  QString folder = QFileDialog::getExistingDirectory(parent, "Choose the Fallout folder", start);
  // Qt returns an empty path when the user cancels; the file choosers below turn it into nullopt
  // the same way.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start) {
  if (FileHook()) return FileHook()(title);
  // Qt takes the start path before the filter, the reverse of this function's own order; both are
  // strings, so a swap would compile.
  const QString file = QFileDialog::getOpenFileName(parent, title, start, filter);
  if (file.isEmpty()) return std::nullopt;
  return file;
}

std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start) {
  if (FileHook()) return FileHook()(title);
  // The file need not exist. Qt's dialog itself asks before an existing one is accepted, so the
  // caller gets a path the user has confirmed.
  const QString file = QFileDialog::getSaveFileName(parent, title, start, filter);
  if (file.isEmpty()) return std::nullopt;
  return file;
}

// As with the setters below, an empty function brings the real dialog back.
void SetMessageHook(std::function<void(const QString&)> hook) { MessageHook() = std::move(hook); }
void SetMessageDialogHook(std::function<void(QDialog&)> hook) { MessageDialogHook() = std::move(hook); }
void SetQuestionHook(std::function<bool(const QString&)> hook) { QuestionHook() = std::move(hook); }
void SetFolderHook(std::function<std::optional<QString>(const QString&)> hook) { FolderHook() = std::move(hook); }
void SetSaveChoiceHook(std::function<SaveChoice(const QString&)> hook) { SaveChoiceHook() = std::move(hook); }
void SetApplyChoiceHook(std::function<ApplyChoice(const QString&)> hook) { ApplyChoiceHook() = std::move(hook); }
void SetTextHook(std::function<std::optional<QString>(const QString&)> hook) { TextHook() = std::move(hook); }
void SetChooseLineHook(std::function<std::optional<int>(const QStringList&)> hook) {
  // An empty hook must not be wrapped: the lambda below would count as set, and ChooseLine would
  // call the empty function inside it, which throws std::bad_function_call.
  if (!hook) {
    ChooseLineHook() = {};
    return;
  }
  ChooseLineHook() = [hook = std::move(hook)](const QStringList& lines, int) { return hook(lines); };
}
// Fills the same slot as SetChooseLineHook, so the later call of the two wins.
void SetChooseSelectedLineHook(std::function<std::optional<int>(const QStringList&, int selected)> hook) {
  ChooseLineHook() = std::move(hook);
}
void SetChangedFileHook(std::function<ChangedFileChoice(const QString&)> hook) { ChangedFileHook() = std::move(hook); }
void SetBrokenSaveHook(std::function<BrokenSaveChoice(const QString&)> hook) { BrokenSaveHook() = std::move(hook); }
void SetFileHook(std::function<std::optional<QString>(const QString&)> hook) { FileHook() = std::move(hook); }

}  // namespace tarnel::views
