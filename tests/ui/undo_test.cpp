// Undo and redo in the editor: Ctrl+Z and Ctrl+Y outside text boxes take the
// save back and forth and refill the pages, the caption's " *" follows the
// bytes, and the History window moves to any point.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QtTest>

#include "demoinstall.h"
#include "session/saveeditor.h"
#include "shell/mainwindow.h"
#include "tempfiles.h"
#include "uitestkit.h"
#include "views/gvarspage.h"
#include "views/historywindow.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// A started editor with one save open and its history empty. Building it in each test gives that
// test its own scratch folders, so edits and saves do not carry over.
struct Demo : DemoEditor {
  Demo() {
    Show();
    // Rows count from 0, so row 1 is the slot that File() reads, SLOT02.
    OpenSlot(window(), 1);
  }
  // Reads the disk on each call, so after a save it returns the new bytes.
  std::vector<uint8_t> File() const { return kit::ReadFile(w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT")); }
  bool Starred() { return window()->windowTitle().endsWith(" *"); }
  // The keys as pressed while the slot list, no text box, has the focus.
  void Keys(const QKeySequence& keys) {
    // A text box with typing of its own would take the undo keys, so the focus is moved away
    // first.
    Find<QListWidget>(window(), "lbSavegameList")->setFocus();
    QTest::keySequence(window(), keys);
  }
};

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlZAndCtrlYTakeTheSaveBackAndForthAndRefillThePages() {
    Demo d;
    const QString level = d.Get<QLineEdit>("eLevel")->text();
    const int32_t global = d.editor().FieldInt("global.3");
    Type(d.Get<QLineEdit>("eLevel"), "9");
    Find<QListWidget>(d.window()->gvarsPage, "lbGvar")->setCurrentRow(3);
    Type(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal"), "42");
    QVERIFY(d.Starred());
    QVERIFY(d.Get<QAction>("miUndo")->toolTip().endsWith("-> 42"));

    // The newest edit goes first: global.3 returns to its old value while the level is still 9.
    d.Keys(QKeySequence::Undo);
    QCOMPARE(d.editor().FieldInt("global.3"), global);
    QVERIFY(Find<QListWidget>(d.window()->gvarsPage, "lbGvar")->item(3)->text().endsWith(QString("=%1").arg(global)));
    QVERIFY(d.window()->statusBar()->currentMessage().startsWith("Undone: "));
    // The second undo reaches the start of the history, so the bytes equal the file again, the
    // star goes and there is nothing left to undo.
    d.Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), level);
    QCOMPARE(d.editor().save().Bytes(), d.File());
    QVERIFY(!d.Starred());
    QVERIFY(!d.Get<QAction>("miUndo")->isEnabled());

    // Two redo shortcuts, one step each: Ctrl+Y brings back the level, then Ctrl+Shift+Z the
    // global.
    d.Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    d.Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), QString("9"));
    QCOMPARE(d.editor().FieldInt("global.3"), 42);
    QVERIFY(d.Starred());
  }

  void ctrlZInATextBoxUndoesTheTypingNotTheSave() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    auto* find = Find<QLineEdit>(d.window()->gvarsPage, "eFindGvar");
    find->setFocus();
    QTest::keyClicks(find, "abc");
    QTest::keySequence(find, QKeySequence::Undo);
    // The level edit is the one step done. Had the keys reached the save, this would be 0.
    QCOMPARE(d.editor().history().done(), 1u);
  }

  // Player name, Tab, Ctrl+Z: the box the focus reached has nothing of its
  // own to undo, so the keys take the save back and forth.
  void theUndoKeysInABoxWithNothingOfItsOwnToUndoTakeTheSaveBackAndForth() {
    Demo d;
    auto* name = d.Get<QLineEdit>("ePlayerName");
    const QString before = name->text();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Bob");
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(d.editor().FieldText("header.player_name"), std::string("Bob"));
    // Tab must land on another text box, or the presses below would not test a box with an empty
    // undo stack.
    auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(next && next != name);
    const struct {
      QKeySequence keys;
      QString name;
    } presses[] = {{QKeySequence::Undo, before},
                   {QKeySequence(Qt::CTRL | Qt::Key_Y), "Bob"},
                   {QKeySequence(Qt::CTRL | Qt::Key_Z), before},
                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "Bob"}};
    // The name alternates between the old text and "Bob", and both the box and the save's field
    // are compared each time. The focus is asked for again at each press because refilling the
    // pages may move it.
    for (const auto& press : presses) {
      QTest::keySequence(QApplication::focusWidget(), press.keys);
      QCOMPARE(name->text(), press.name);
      QCOMPARE(d.editor().FieldText("header.player_name"), press.name.toStdString());
    }
  }

  void theUndoKeysWorkInTheHistoryWindow() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    Type(d.Get<QLineEdit>("eSkillPoints"), "12");
    d.Get<QAction>("miHistory")->trigger();
    auto* history = d.window()->findChild<views::HistoryWindow*>();
    history->activateWindow();
    // The history is a window of its own and must be active before its list can receive the
    // shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(history));
    auto* lines = Find<QListWidget>(history, "lbHistory");
    lines->setFocus();
    QTest::keySequence(lines, QKeySequence::Undo);
    QCOMPARE(d.editor().history().done(), 1u);
    // The current row equals the number of steps done: two edits less one undo gives row 1.
    QCOMPARE(lines->currentRow(), 1);
    QTest::keySequence(lines, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(d.editor().history().done(), 2u);
    QCOMPARE(lines->currentRow(), 2);
  }

  void theHistoryMarksTheStateWrittenToDisk() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    Type(d.Get<QLineEdit>("eSkillPoints"), "12");
    d.Get<QAction>("miHistory")->trigger();
    auto* list = d.Get<QListWidget>("lbHistory");
    // Collects every marked row rather than the first, so a stale second mark would fail the
    // comparisons.
    const auto marked = [&] {
      QList<int> rows;
      for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().endsWith("(saved)")) rows.push_back(row);
      return rows;
    };
    // Row 0 is the state before any edit, which is what the disk holds until the save.
    QCOMPARE(marked(), QList<int>{0});
    Find<QPushButton>(d.window(), "btnSaveSavegame")->click();
    QCOMPARE(d.editor().save().Bytes(), d.File());
    QCOMPARE(marked(), QList<int>{2});
    d.Keys(QKeySequence::Undo);
    // Undo moves the current point to row 1 but not the mark, since the file still holds the state
    // of row 2. The bytes now differ from it, hence the star.
    QCOMPARE(marked(), QList<int>{2});
    QVERIFY(d.Starred());
    // After the undo one step is done, so this edit replaces the undone second step, and the state
    // that was saved goes with it.
    Type(d.Get<QLineEdit>("eLevel"), "8");  // the saved state is no longer one of the history's
    QVERIFY(marked().isEmpty());
  }

  void theUndoNoteGoesWhenAnotherSlotIsOpened() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    d.Keys(QKeySequence::Undo);
    QVERIFY(d.window()->statusBar()->currentMessage().startsWith("Undone: "));
    // The note speaks of the save that was open, so opening row 0 must clear it.
    OpenSlot(d.window(), 0);
    QVERIFY(!d.window()->statusBar()->currentMessage().startsWith("Undone: "));
  }

  void theHistoryWindowMovesToAnyPoint() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    Type(d.Get<QLineEdit>("eSkillPoints"), "12");
    d.Get<QAction>("miHistory")->trigger();
    auto* list = d.Get<QListWidget>("lbHistory");
    QVERIFY(list && list->isVisible());
    // Two edits make three rows: the starting state and one for each step.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentRow(), 2);
    list->setCurrentRow(0);
    // Retries while events are processed, so the move need not be finished when setCurrentRow
    // returns.
    QTRY_COMPARE(d.editor().history().done(), 0u);
    QCOMPARE(d.editor().save().Bytes(), d.File());
    QCOMPARE(list->count(), 3);  // undone steps stay until a new edit
    // Jumps from 0 to 2 steps done, redoing both edits at once.
    list->setCurrentRow(2);
    QTRY_COMPARE(d.editor().history().done(), 2u);
    QCOMPARE(d.Get<QLineEdit>("eSkillPoints")->text(), QString("12"));
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
