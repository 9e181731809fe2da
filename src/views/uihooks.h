#pragma once
// Every message box, question and folder chooser of the program goes through
// these functions, so that tests can answer them in advance instead of
// blocking on a modal dialog.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "views/dialogsize.h"

class QDialog;
class QWidget;

namespace tarnel::views {

// A plain modal message with an OK button. A text of more than 15 lines,
// or taller than the screen allows, is shown in a read-only scrollable text
// area (eMessage) of a dialog no larger than 80% of the screen, its OK
// button always in view.
void ShowMessage(QWidget* parent, const QString& text);
// The same with the error icon, for a failure; the message hook sees it too.
void ShowError(QWidget* parent, const QString& text);
// The About box: `text` is rich text (links open in the browser); the
// message hook sees it too.
void ShowAbout(QWidget* parent, const QString& title, const QString& text);
// A Yes/No question; true for Yes. Enter answers No when `defaultNo`.
bool AskYesNo(QWidget* parent, const QString& text, bool defaultNo = false);

enum class SaveChoice { Save, Discard, Cancel };
// "Save changes to ...?" with Save, Discard and Cancel.
SaveChoice AskSaveChanges(QWidget* parent, const QString& text);

enum class ChangedFileChoice { Overwrite, Reload, Cancel };
// "... was changed on disk since it was opened." with Overwrite, Reload and
// Cancel.
ChangedFileChoice AskChangedOnDisk(QWidget* parent, const QString& text);

enum class ApplyChoice { Apply, Discard, Cancel };
// "Apply the bytes typed ...?" with Apply, Discard and Cancel.
ApplyChoice AskApplyChanges(QWidget* parent, const QString& text);

enum class BrokenSaveChoice { FixAndSave, SaveAnyway, Cancel };
// Before a save whose edits break the game: "Fix and save" (offered when
// `canFix`), "Save anyway" and Cancel, the default.
BrokenSaveChoice AskAboutBrokenSave(QWidget* parent, const QString& text, bool canFix);

// One line of a list to choose from, its columns separated by tabs; the
// first line holds the column titles. nullopt when the user cancels. The
// dialog keeps its size in `size`; line `selected` (0 the first line after
// the titles) is chosen when it opens.
std::optional<int> ChooseLine(QWidget* parent, const QString& title, const QStringList& lines,
                              const SizeMemory& size = {}, int selected = 0);
// One line of text, starting from `text`; nullopt when the user cancels.
std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label, const QString& text = {});
// A folder chooser; nullopt when the user cancels.
std::optional<QString> ChooseFolder(QWidget* parent, const QString& start);
// A file chooser for a file to read, or to write (asking before it
// replaces one), starting at `start`; `filter` as "JSON files (*.json)".
// nullopt when the user cancels.
std::optional<QString> ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start);
std::optional<QString> ChooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start);

// Replacements for tests; an empty function restores the real dialog.
void SetMessageHook(std::function<void(const QString&)> hook);
// Replaces exec() of the message dialogs that ShowMessage and ShowError
// build while no message hook is set, for tests that look at the dialog.
void SetMessageDialogHook(std::function<void(QDialog&)> hook);
void SetQuestionHook(std::function<bool(const QString&)> hook);
void SetFolderHook(std::function<std::optional<QString>(const QString&)> hook);
// Answers both file choosers; it gets their title.
void SetFileHook(std::function<std::optional<QString>(const QString& title)> hook);
void SetSaveChoiceHook(std::function<SaveChoice(const QString&)> hook);
void SetApplyChoiceHook(std::function<ApplyChoice(const QString&)> hook);
void SetTextHook(std::function<std::optional<QString>(const QString& label)> hook);
void SetChooseLineHook(std::function<std::optional<int>(const QStringList&)> hook);
// The same, also told which line the list would open on; SetChooseLineHook({})
// removes it too.
void SetChooseSelectedLineHook(std::function<std::optional<int>(const QStringList&, int selected)> hook);
void SetChangedFileHook(std::function<ChangedFileChoice(const QString&)> hook);
void SetBrokenSaveHook(std::function<BrokenSaveChoice(const QString&)> hook);

}  // namespace tarnel::views
