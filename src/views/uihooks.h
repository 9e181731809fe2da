#pragma once
// Every message box, question and folder chooser of the program goes through
// these functions, so that tests can answer them in advance instead of
// blocking on a modal dialog.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tarnel::views {

// A plain modal message with an OK button.
void ShowMessage(QWidget* parent, const QString& text);
// A Yes/No question; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);
// A folder chooser; nullopt when the user cancels.
std::optional<QString> ChooseFolder(QWidget* parent, const QString& start);

// Replacements for tests; an empty function restores the real dialog.
void SetMessageHook(std::function<void(const QString&)> hook);
void SetQuestionHook(std::function<bool(const QString&)> hook);
void SetFolderHook(std::function<std::optional<QString>(const QString&)> hook);

}  // namespace tarnel::views
