#pragma once
// Starting the whole editor in-process for widget tests: a scratch folder
// stands for the program's folder, and every message box is captured instead
// of shown.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "shell/program.h"
#include "tempfiles.h"
#include "views/uihooks.h"

namespace tarnel::shell {
class MainWindow;
}

namespace tarnel::uitest {

// Collects the texts of every message the program shows while it lives.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  QStringList messages;
};

// Answers every "Save changes to ...?" with `choice` while it lives and
// keeps the questions asked.
class SaveChangesAnswer {
 public:
  explicit SaveChangesAnswer(views::SaveChoice choice);
  ~SaveChangesAnswer();
  views::SaveChoice choice;
  QStringList questions;
};

// Answers every "Apply the bytes ...?" with `choice` while it lives and
// keeps the questions asked.
class ApplyChangesAnswer {
 public:
  explicit ApplyChangesAnswer(views::ApplyChoice choice);
  ~ApplyChangesAnswer();
  views::ApplyChoice choice;
  QStringList questions;
};

// Answers every Yes/No question with `answer` while it lives and keeps the
// questions asked.
class QuestionAnswer {
 public:
  explicit QuestionAnswer(bool answer);
  ~QuestionAnswer();
  bool answer;
  QStringList questions;
};

// A scratch program folder, optionally with a game folder beside it. The
// program keeps its settings beside it, as in build/bin.
struct Workspace {
  Workspace();
  kit::TempDir exe;
  kit::TempDir game;
  std::string settingsPath() const { return exe.Join("Orvane.ini"); }
  // Points the settings at the game folder.
  void UseGame() const;
};

// The editor started on `exeDir` (the five windows and the first InitAll).
std::unique_ptr<shell::Program> StartProgram(const std::string& exeDir);

template <typename T>
T* Find(QWidget* window, const char* name) {
  return window->findChild<T*>(QString::fromLatin1(name));
}

QStringList Items(const QListWidget* list);
// The lines a filter box left visible.
QStringList VisibleLines(const QListWidget* list);

// Types `text` over the whole box as the user would and presses Enter: its
// textEdited handlers run, and an integer box's finish handlers, unlike for
// setText, which is how the program fills it.
void Type(QLineEdit* box, const QString& text);
// Types `keys` on the selected line of `view` as the user would: the first
// key reaches the view and starts editing the line, the others go where the
// editing moved the focus (the line's editor, a value box); `finish`
// (Enter, Escape, Tab) ends it, Qt::Key_unknown leaves it open.
void TypeOnLine(QWidget* view, const QString& keys, Qt::Key finish = Qt::Key_Return);
// Ends the typing TypeOnLine began in `view`'s window with `finish`; a line's
// editor hands its text over once the program is idle again, as it is after
// this.
void EndTyping(QWidget* view, Qt::Key finish);
// Chooses entry `index` of a drop-down as the user would (activated).
void Pick(QComboBox* combo, int index);

// Types each of `texts` into the integer box `box`: each must be refused,
// the box marked with a tooltip naming `range`, while `stored()` stays what
// it was before. Answers what went wrong, empty when nothing did.
QString CheckRefused(QLineEdit* box, const QStringList& texts, const QString& range,
                     const std::function<QString()>& stored);

// Opens a slot as a click on its row would.
void OpenSlot(shell::MainWindow* window, int row);

// The editor on the demo installation: the constructor writes the game into
// the workspace and makes it the game folder; Start() starts the program
// (the settings or slots can be changed before), Show() also shows its
// window and waits until it is active.
class DemoEditor {
 public:
  DemoEditor();
  void Start();
  void Show();
  shell::MainWindow* window() const;
  QWidget* WindowWidget() const;
  SaveEditor& editor() const { return program->editor; }
  GameInstall& install() const { return program->install; }
  template <typename T>
  T* Get(const char* name) const {
    return Find<T>(WindowWidget(), name);
  }

  Workspace w;
  std::unique_ptr<shell::Program> program;
};

}  // namespace tarnel::uitest
