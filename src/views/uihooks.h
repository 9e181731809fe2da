#pragma once
// Every message box, question and folder chooser of the program goes through
// these functions, so that tests can answer them in advance instead of
// blocking on a modal dialog.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace tarnel::views {

// A plain modal message with an OK button.
void ShowMessage(QWidget* parent, const QString& text);
// The same with the error icon, for a failure; the message hook sees it too.
void ShowError(QWidget* parent, const QString& text);
// A Yes/No question; true for Yes. Enter answers No when `defaultNo`.
bool AskYesNo(QWidget* parent, const QString& text, bool defaultNo = false);

enum class SaveChoice { Save, Discard, Cancel };
// "Save changes to ...?" with Save, Discard and Cancel.
SaveChoice AskSaveChanges(QWidget* parent, const QString& text);

enum class ApplyChoice { Apply, Discard, Cancel };
// "Apply the bytes typed ...?" with Apply, Discard and Cancel.
ApplyChoice AskApplyChanges(QWidget* parent, const QString& text);

// One line of a list to choose from, its columns separated by tabs; the
// first line holds the column titles. nullopt when the user cancels.
std::optional<int> ChooseLine(QWidget* parent, const QString& title, const QStringList& lines);
// One line of text, starting from `text`; nullopt when the user cancels.
std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label, const QString& text = {});
// A folder chooser; nullopt when the user cancels.
std::optional<QString> ChooseFolder(QWidget* parent, const QString& start);

// Replacements for tests; an empty function restores the real dialog.
void SetMessageHook(std::function<void(const QString&)> hook);
void SetQuestionHook(std::function<bool(const QString&)> hook);
void SetFolderHook(std::function<std::optional<QString>(const QString&)> hook);
void SetSaveChoiceHook(std::function<SaveChoice(const QString&)> hook);
void SetApplyChoiceHook(std::function<ApplyChoice(const QString&)> hook);
void SetTextHook(std::function<std::optional<QString>(const QString& label)> hook);
void SetChooseLineHook(std::function<std::optional<int>(const QStringList&)> hook);

}  // namespace tarnel::views
