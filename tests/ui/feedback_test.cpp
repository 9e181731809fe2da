// Shortcuts and what the editor says once an action is done: the status
// bar after Save and "Clear combat info", Find without a match, OK in the
// options keeping the loaded slot, and the damaged-save bar's buttons.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "demoinstall.h"
#include "installbuilder.h"
#include "savebuilder.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/crittereditor.h"
#include "views/gvarspage.h"
#include "views/hexpage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// Drives the editor's main window with simulated clicks and key presses, then compares what the
// user would read: status line, window title, lists and message texts. Demo shows the window as it
// is built, sends shortcuts to that window and reads its status bar. Tests build their own editor,
// so a slot changed in one does not reach the next; the damaged-save test assembles its
// installation by hand instead of using Demo. Rows given to OpenSlot count from zero, so row 1 is
// SLOT02.
struct Demo : DemoEditor {
  Demo() { Show(); }
  QString status() { return window()->statusBar()->currentMessage(); }
  void Keys(QKeySequence keys) { QTest::keySequence(window(), keys); }
};

}  // namespace

class FeedbackTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlSSavesTheSlotAndSaysSo() {
    Demo d;
    OpenSlot(d.window(), 1);
    Type(d.Get<QLineEdit>("eLevel"), "9");
    // The edit has to show as unsaved first, or the check for a missing " *" after Ctrl+S would
    // prove nothing.
    QVERIFY(d.window()->windowTitle().endsWith(" *"));
    d.Keys(QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(!d.program->editor.save().Modified());
    QVERIFY(!d.window()->windowTitle().endsWith(" *"));
    QCOMPARE(d.status(), QString("Saved SLOT02 (Before the Hub); the original is kept in the backup store"));
  }

  void ctrlRAndF5ReadTheSlotListAgain() {
    // A new Demo for each shortcut: SLOT04 written in the first round would otherwise already be
    // listed, and the count would not start at 3.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)}) {
      Demo d;
      auto* list = d.Get<QListWidget>("lbSavegameList");
      QCOMPARE(list->count(), 3);
      // The file is written directly to disk after the list was filled, so going from 3 to 4 lines
      // shows that the folder was read again.
      kit::WriteFile(d.w.game.Join("DATA/SAVEGAME/SLOT04/SAVE.DAT"), kit::BuildSave(kit::SaveContent{}));
      d.Keys(keys);
      QCOMPARE(list->count(), 4);
    }
  }

  void ctrlEOpensTheCritterEditor() {
    Demo d;
    int opened = 0;
    // The hook stands in for the dialog; the comma expression counts the call, then returns 0 as
    // the dialog's result.
    views::SetEditCrittersHook([&](views::CritterEditor&) { return ++opened, 0; });
    d.Keys(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The hook holds a reference to the local `opened`, so it is removed before QCOMPARE, which
    // leaves the function at once when it fails.
    views::SetEditCrittersHook({});
    QCOMPARE(opened, 1);
  }

  void ctrlFGoesToTheFindBoxOfThePageShown() {
    Demo d;
    OpenSlot(d.window(), 0);
    d.Get<QTabWidget>("pcMain")->setCurrentWidget(d.window()->gvarsPage);
    // Focus starts in the list, so finding it in the box afterwards is the shortcut's doing.
    d.Get<QListWidget>("lbGvar")->setFocus();
    d.Keys(QKeySequence::Find);
    QCOMPARE(QApplication::focusWidget(), d.Get<QLineEdit>("eFindGvar"));
  }

  void findWithoutAMatchSaysSoAndClearsTheLastHit() {
    Demo d;
    OpenSlot(d.window(), 0);
    auto* list = d.Get<QListWidget>("lbGvar");
    auto* find = d.Get<QLineEdit>("eFindGvar");
    // Lines read name=value; the part before the first '=' is the name, so a line "A=5" would give
    // "A". This search must hit, so that the next one has a selection to clear.
    find->setText(list->item(2)->text().section('=', 0, 0));
    QTest::mouseClick(d.Get<QPushButton>("btnFindGvar"), Qt::LeftButton);
    QCOMPARE(list->currentRow(), 2);
    find->setText("no such variable anywhere");
    QTest::mouseClick(d.Get<QPushButton>("btnFindGvar"), Qt::LeftButton);
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(d.Get<QLineEdit>("eGvarVal")->text(), QString());
    QCOMPARE(d.status(), QString("Not found: no such variable anywhere"));
  }

  void clearCombatSaysWhatItDid() {
    Demo d;
    OpenSlot(d.window(), 1);  // in combat
    auto* clear = d.Get<QPushButton>("btnClearCombat");
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(d.status(), QString("Combat cleared; Save writes it into the slot."));
    QVERIFY(d.window()->windowTitle().endsWith(" *"));
    // The first click already ended the combat in the loaded save, so the same button now reports
    // that there was nothing to change.
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(d.status(), QString("The save is not in combat: nothing was changed."));
  }

  void okInTheOptionsKeepsTheSlotLoadedAndFilled() {
    Demo d;
    OpenSlot(d.window(), 2);
    auto* pages = d.Get<QTabWidget>("pcMain");
    pages->setCurrentWidget(d.window()->gvarsPage);
    const QString level = d.Get<QLineEdit>("eLevel")->text();
    // Queued before the action is triggered, because trigger() does not return until the dialog
    // closes; the timer fires inside the dialog's own event loop and clicks OK there.
    QTimer::singleShot(
        0, [&] { QTest::mouseClick(Find<QPushButton>(d.program->optionsDialog, "btnOk"), Qt::LeftButton); });
    d.Get<QAction>("miOptions")->trigger();
    QVERIFY(pages->isEnabled());
    QCOMPARE(pages->currentWidget(), d.window()->gvarsPage);
    QVERIFY(d.program->editor.save().loaded());
    QCOMPARE(d.program->editor.slotFolder(), std::string("SLOT03"));
    QCOMPARE(d.Get<QListWidget>("lbSavegameList")->currentRow(), 2);
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), level);
    QVERIFY(d.Get<QListWidget>("lbGvar")->count() > 0);
  }

  void theDamagedSaveBarSaysWhatItMeansAndLeadsToTheBytes() {
    kit::SaveContent content;
    content.maps.clear();  // a map list the game cannot read
    Workspace w;
    kit::InstallBuilder(w.game.path())
        .Cfg(kit::StandardSystemKeys())
        .Loose("DATA/SAVEGAME/SLOT01/SAVE.DAT", kit::BuildSave(content))
        .Write();
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    MainWindow* window = program->mainWindow.get();
    OpenSlot(window, 0);
    auto* bar = Find<QLabel>(window, "lblSaveWarning");
    // isHidden() asks for the widget's own flag, whereas isVisible() would also depend on its
    // parents and the window being shown.
    QVERIFY(!bar->isHidden());
    QVERIFY(bar->text().startsWith("This save is damaged: the game may crash or lose data when it loads it."));
    QVERIFY(!Find<QWidget>(window, "pnlSaveWarningActions")->isHidden());

    QTest::mouseClick(Find<QPushButton>(window, "btnWarningShowHex"), Qt::LeftButton);
    QCOMPARE(Find<QTabWidget>(window, "pcMain")->currentWidget(), window->hexPage);
    QCOMPARE(window->hexPage->SelectedSection(), 4);  // the map list

    // Comparing the whole list also proves that the click gave exactly one message. Nothing has
    // been saved in this new installation, so SLOT01 has no backup to offer.
    MessageRecorder recorder;
    QTest::mouseClick(Find<QPushButton>(window, "btnWarningRestoreBackup"), Qt::LeftButton);
    QCOMPARE(recorder.messages,
             QStringList({"There are no backups of SLOT01 (Vault 13) yet: a copy of the file is kept each time it is "
                          "replaced."}));
  }

  void soundSavesShowNoWarningButtons() {
    Demo d;
    OpenSlot(d.window(), 0);
    QVERIFY(d.Get<QWidget>("pnlSaveWarningActions")->isHidden());
  }

  void questionsNameTheSlotByFolderAndSaveName() {
    Demo d;
    OpenSlot(d.window(), 2);
    Type(d.Get<QLineEdit>("eLevel"), "9");
    // Must exist before the click, since it answers the question with Cancel and records its text;
    // the typed level is the unsaved edit that makes Refresh ask.
    SaveChangesAnswer cancel(views::SaveChoice::Cancel);
    QTest::mouseClick(d.Get<QPushButton>("btnRefreshSaveList"), Qt::LeftButton);
    QCOMPARE(cancel.questions, QStringList({"Save changes to SLOT03 (Necropolis water chip)?"}));
  }
};

QTEST_MAIN(FeedbackTest)
#include "feedback_test.moc"
