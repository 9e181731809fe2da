// Undo and redo in the editor: Ctrl+Z and Ctrl+Y outside text boxes take the
// save back and forth and refill the pages, the caption's " *" follows the
// bytes, and the History window moves to any point.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QtTest>

#include "demoinstall.h"
#include "session/gamesession.h"
#include "shell/mainwindow.h"
#include "tempfiles.h"
#include "uitestkit.h"
#include "views/gvarspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

struct Demo : DemoEditor {
  Demo() {
    Show();
    OpenSlot(window(), 1);
  }
  std::vector<uint8_t> File() const { return kit::ReadFile(w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT")); }
  bool Starred() { return window()->windowTitle().endsWith(" *"); }
  // The keys as pressed while the slot list, no text box, has the focus.
  void Keys(const QKeySequence& keys) {
    window()->ui.lbSavegameList->setFocus();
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
    const int32_t global = d.session().FieldInt("global.3");
    Type(d.Get<QLineEdit>("eLevel"), "9");
    d.window()->gvarsPage->ui.lbGvar->setCurrentRow(3);
    Type(d.window()->gvarsPage->ui.eGvarVal, "42");
    QVERIFY(d.Starred());
    QVERIFY(d.Get<QAction>("miUndo")->toolTip().endsWith("-> 42"));

    d.Keys(QKeySequence::Undo);
    QCOMPARE(d.session().FieldInt("global.3"), global);
    QVERIFY(d.window()->gvarsPage->ui.lbGvar->item(3)->text().endsWith(QString("=%1").arg(global)));
    QVERIFY(d.window()->statusBar()->currentMessage().startsWith("Undone: "));
    d.Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), level);
    QCOMPARE(d.session().save().Bytes(), d.File());
    QVERIFY(!d.Starred());
    QVERIFY(!d.Get<QAction>("miUndo")->isEnabled());

    d.Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    d.Keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), QString("9"));
    QCOMPARE(d.session().FieldInt("global.3"), 42);
    QVERIFY(d.Starred());
  }

  void ctrlZInATextBoxUndoesTheTypingNotTheSave() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    auto* find = d.window()->gvarsPage->ui.eFindGvar;
    find->setFocus();
    QTest::keyClicks(find, "abc");
    QTest::keySequence(find, QKeySequence::Undo);
    QCOMPARE(d.session().history().done(), 1u);
  }

  void theHistoryWindowMovesToAnyPoint() {
    Demo d;
    Type(d.Get<QLineEdit>("eLevel"), "9");
    Type(d.Get<QLineEdit>("eSkillPoints"), "12");
    d.Get<QAction>("miHistory")->trigger();
    auto* list = d.Get<QListWidget>("lbHistory");
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentRow(), 2);
    list->setCurrentRow(0);
    QTRY_COMPARE(d.session().history().done(), 0u);
    QCOMPARE(d.session().save().Bytes(), d.File());
    QCOMPARE(list->count(), 3);  // undone steps stay until a new edit
    list->setCurrentRow(2);
    QTRY_COMPARE(d.session().history().done(), 2u);
    QCOMPARE(d.Get<QLineEdit>("eSkillPoints")->text(), QString("12"));
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
