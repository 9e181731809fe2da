/*
 * Replaces the program's dialogs with hooks so a test can run the editor without a person
 * answering. StartProgram installs default hooks that print unexpected texts and cancel or
 * decline. A recorder or answer object swaps one hook for its own and puts the printing default
 * back when destroyed. The typing and picking helpers drive real widgets through key events and
 * signals, and DemoEditor joins a prepared game folder to a started program.
 */
#include "uitestkit.h"

#include <QTest>

#include "demoinstall.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "views/binding.h"
#include "views/intbox.h"
#include "views/partsdialog.h"
#include "views/uihooks.h"

namespace tarnel::uitest {

namespace {

// No test may block on a modal dialog: a message nobody expected is printed.
void ReportUnexpected(const QString& text) { qWarning("unexpected message: %s", qPrintable(text)); }

}  // namespace

MessageRecorder::MessageRecorder() {
  // The hook holds this object's address, so the recorder must outlive every message sent to it.
  views::SetMessageHook([this](const QString& text) { messages << text; });
}

// Installs the printing default, not the hook that was there before: with two nested recorders,
// the outer one hears nothing after the inner one ends.
MessageRecorder::~MessageRecorder() { views::SetMessageHook(ReportUnexpected); }

views::SaveChoice ReportUnexpectedSaveQuestion(const QString& text) {
  ReportUnexpected(text);
  return views::SaveChoice::Cancel;
}

SaveChangesAnswer::SaveChangesAnswer(views::SaveChoice answer) : choice(answer) {
  // The lambda reads `choice` when the question comes, so a test may change the answer midway.
  views::SetSaveChoiceHook([this](const QString& text) {
    questions << text;
    return choice;
  });
}

SaveChangesAnswer::~SaveChangesAnswer() { views::SetSaveChoiceHook(ReportUnexpectedSaveQuestion); }

views::ApplyChoice ReportUnexpectedApplyQuestion(const QString& text) {
  ReportUnexpected(text);
  return views::ApplyChoice::Cancel;
}

ApplyChangesAnswer::ApplyChangesAnswer(views::ApplyChoice answer) : choice(answer) {
  views::SetApplyChoiceHook([this](const QString& text) {
    questions << text;
    return choice;
  });
}

ApplyChangesAnswer::~ApplyChangesAnswer() { views::SetApplyChoiceHook(ReportUnexpectedApplyQuestion); }

bool ReportUnexpectedQuestion(const QString& text) {
  ReportUnexpected(text);
  return false;
}

QuestionAnswer::QuestionAnswer(bool yes) : answer(yes) {
  views::SetQuestionHook([this](const QString& text) {
    questions << text;
    return answer;
  });
}

QuestionAnswer::~QuestionAnswer() { views::SetQuestionHook(ReportUnexpectedQuestion); }

Workspace::Workspace() { kit::WriteFile(exe.Join("portable"), ""); }

void Workspace::UseGame() const { WriteProfileString(settingsPath(), "Options", "FalloutDir", game.path()); }

std::unique_ptr<shell::Program> StartProgram(const std::string& exeDir) {
  // A static initialiser runs once per process. Later calls leave the hooks alone, so an answer
  // object made before the second start stays in force, while one made before the first is
  // overwritten.
  static const bool hooked = [] {
    views::SetMessageHook(ReportUnexpected);
    views::SetQuestionHook(ReportUnexpectedQuestion);
    views::SetFolderHook([](const QString&) { return std::optional<QString>(); });
    views::SetSaveChoiceHook(ReportUnexpectedSaveQuestion);
    views::SetApplyChoiceHook(ReportUnexpectedApplyQuestion);
    views::SetTextHook([](const QString& label) {
      ReportUnexpected(label);
      return std::optional<QString>();
    });
    views::SetChooseLineHook([](const QStringList& lines) {
      ReportUnexpected(lines.join('\n'));
      return std::optional<int>();
    });
    views::SetFileHook([](const QString& title) {
      ReportUnexpected(title);
      return std::optional<QString>();
    });
    views::SetSavePartsHook([](const QString& title, const SaveParts&) {
      ReportUnexpected(title);
      return std::optional<SaveParts>();
    });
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

QStringList VisibleLines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i)
    if (!list->item(i)->isHidden()) lines << list->item(i)->text();
  return lines;
}

QString CheckRefused(QLineEdit* box, const QStringList& texts, const QString& range,
                     const std::function<QString()>& stored) {
  // Read once before the loop, so a value stored by any text is compared with the original.
  const QString before = stored();
  for (const QString& text : texts) {
    Type(box, text);
    const QString where = box->objectName() + " \"" + text + "\": ";
    if (!views::IntBoxRefuses(box)) return where + "not marked";
    if (!box->toolTip().contains(range)) return where + "the tooltip says " + box->toolTip();
    if (stored() != before) return where + "stored " + stored() + " over " + before;
  }
  return {};
}

void Type(QLineEdit* box, const QString& text) {
  views::TypeIntoBox(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

void TypeOnLine(QWidget* view, const QString& keys, Qt::Key finish) {
  QWidget* target = view;
  // The focus is looked up after every key: with "42", the 4 goes to the view and the 2 to the
  // editor it opened. Characters outside Latin-1 would become 0.
  for (const QChar key : keys) {
    QTest::keyClick(target, key.toLatin1());
    if (QWidget* focus = view->window()->focusWidget()) target = focus;
  }
  if (finish != Qt::Key_unknown) EndTyping(view, finish);
}

void EndTyping(QWidget* view, Qt::Key finish) {
  QWidget* focus = view->window()->focusWidget();
  QTest::keyClick(focus ? focus : view, finish);
  QCoreApplication::processEvents();
}

void Pick(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  // Setting the index from code does not emit activated, so handlers bound to it need this.
  emit combo->activated(index);
}

void OpenSlot(shell::MainWindow* window, int row) {
  Find<QListWidget>(window, "lbSavegameList")->setCurrentRow(row);
  window->OpenChosenSlot();
}

DemoEditor::DemoEditor() {
  kit::WriteDemoInstallation(w.game.path());
  w.UseGame();
}

void DemoEditor::Start() { program = StartProgram(w.exe.path()); }

void DemoEditor::Show() {
  Start();
  window()->show();
  // Key events need an active window. QVERIFY returns from the enclosing function on failure,
  // which is why this is void.
  QVERIFY(QTest::qWaitForWindowActive(window()));
}

// Null dereference before Start(), since `program` is empty until then.
shell::MainWindow* DemoEditor::window() const { return program->mainWindow.get(); }

// The header only forward-declares MainWindow, so the conversion to QWidget that Get() needs is
// done here.
QWidget* DemoEditor::WindowWidget() const { return window(); }

}  // namespace tarnel::uitest
