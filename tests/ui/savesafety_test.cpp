// Saves that are never misread and never lost, in the running editor: the
// warning bar, the question before writing a save that breaks a layout rule,
// unsaved changes, emptied pages after a failed load, restoring a backup,
// and slots that load only when the user picks them.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "../sessionaccess.h"
#include "platform/bytes.h"
#include "platform/profile.h"
#include "savebuilder.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "slotgame.h"
#include "uitestkit.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;
using tarnel::views::SaveChoice;

namespace {

// Variable i holds 100 + i, so a value in the list tells which variable it was read from: 103 can
// only be number 3.
kit::SaveContent Content(int globals) {
  kit::SaveContent c;
  c.globals.assign(static_cast<size_t>(globals), 0);
  for (int i = 0; i < globals; ++i) c.globals[static_cast<size_t>(i)] = 100 + i;
  c.level = 7;
  return c;
}

// Slot 1 sound, slot 2 unreadable, slot 3 as given.
struct Game {
  Workspace w;
  kit::TempDir store;
  kit::SaveContent content = Content(10);
  // Declared last and so destroyed first, while the game and backup folders it works with still
  // exist.
  std::unique_ptr<shell::Program> program;

  // third becomes the file of slot 3, and named is the number of variables the game's own list
  // names. Giving a save another count than named makes the two disagree.
  explicit Game(const kit::Bytes& third = kit::BuildSave(Content(10)), int named = 10) {
    kit::SlotGame(w.game.path(), kit::NumberedGlobals(named, 1))
        .Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content))
        .Loose(kit::SlotPath("SLOT02"), kit::Bytes(40000, 1))
        .Loose(kit::SlotPath("SLOT03"), third)
        .Write();
    w.UseGame();
    program = StartProgram(w.exe.path());
    // Set before a slot is opened or saved, so that no copy is made anywhere but in the temporary
    // folder.
    EditableBackups(program->install).root = store.path();
  }
  MainWindow* window() { return program->mainWindow.get(); }
  template <typename T>
  T* Get(const char* name) {
    return Find<T>(window(), name);
  }
  // Counts from 1 like the folder names, while OpenSlot takes a list row counted from 0: row 2 is
  // slot(3).
  std::string slot(int n) const { return w.game.Join("DATA/SAVEGAME/SLOT0" + std::to_string(n) + "/SAVE.DAT"); }
  QLabel* bar() { return Get<QLabel>("lblSaveWarning"); }
  QString caption() { return window()->windowTitle(); }
  // Reads the save itself. Comparing it with the text of eLevel shows whether control and data
  // agree.
  int32_t level() { return program->editor.save().GetInt(14, 4); }
};

}  // namespace

// Questions, messages and choices are answered by objects or hooks set up in the tests. The
// objects are kept in inner blocks where the answer has to change, and the hooks are cleared by
// hand.
class SaveSafetyTest : public QObject {
  Q_OBJECT

 private slots:
  void aRuleBrokenOnDiskIsShownAndSaveAsksFirst() {
    kit::Bytes broken = kit::BuildSave(Content(10));
    // The last section loses 4 bytes and comes to the 1367 that the bar reports, where a whole one
    // has 1371. The save still loads, since this breaks a rule about length and not the reading.
    broken.resize(broken.size() - 4);  // the rest of the file one party member short
    Game g(broken);
    OpenSlot(g.window(), 2);
    QVERIFY(g.Get<QTabWidget>("pcMain")->isEnabled());
    // isHidden asks about the widget's own state. isVisible would also be false whenever the
    // window itself is not shown.
    QVERIFY(!g.bar()->isHidden());
    QVERIFY(g.bar()->text().contains("the rest of the file is 1367 bytes"));
    QVERIFY(g.bar()->text().contains("(offset "));

    {
      QuestionAnswer no(false);
      Type(g.Get<QLineEdit>("eLevel"), "9");
      QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
      QCOMPARE(no.questions.size(), 1);
      QVERIFY(no.questions[0].contains("the rest of the file is 1367 bytes"));
      // After a No the file keeps its bytes and the title keeps its star, so the edit is neither
      // written nor lost.
      QCOMPARE(kit::ReadFile(g.slot(3)), broken);
      QVERIFY(g.caption().endsWith(" *"));
    }
    {
      QuestionAnswer yes(true);
      QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
      // The level is the big-endian integer at byte 4 of section 14. Reading it from the file
      // proves that the Yes reached the disk.
      QCOMPARE(ReadI32BE(kit::ReadFile(g.slot(3)).data() + g.program->editor.save().SectionOffset(14) + 4), 9);
      QVERIFY(!g.caption().endsWith(" *"));
    }

    // No answer is prepared for a question about changes here, because the save above left none.
    OpenSlot(g.window(), 0);
    QVERIFY(g.bar()->isHidden());
  }

  void theCountOfGlobalsTheSaveHoldsIsUsedAndSaid() {
    Game g(kit::BuildSave(Content(12)), 10);
    OpenSlot(g.window(), 2);
    // The save has 12 values and the game's list 10 names. The save's count wins, and variables 10
    // and 11 are listed by number without a name.
    QVERIFY(g.bar()->text().contains("this save holds 12 global variables, vault13.gam names 10"));
    QListWidget* list = g.Get<QListWidget>("lbGvar");
    QCOMPARE(list->count(), 12);
    QCOMPARE(list->item(9)->text(), QString("9:GVAR_9=109"));
    QCOMPARE(list->item(11)->text(), QString("11=111"));
    // The level still reads 7, so section 14 was found in the right place with the larger count.
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
    OpenSlot(g.window(), 0);  // the next slot is read with the list's count again
    QCOMPARE(list->count(), 10);
    QVERIFY(g.bar()->isHidden());
  }

  void anItemWithoutPrototypeIsReadAtTheSizeThatFitsAndSaid() {
    kit::SaveContent content = Content(10);
    content.inventory = {{0x12C, 5, 1, {}}};  // the game data holds no item prototypes
    content.events = {{9, 3, 20001, kit::Bytes(8, 2)}};
    Game g(kit::BuildSave(content));
    OpenSlot(g.window(), 2);
    QVERIFY(g.bar()->text().contains("item 0x0000012C has no prototype in this game; read as a 96-byte entry"));
    // Reading an item at the size that fits is reported as a note. The bar must not present it as
    // a broken rule.
    QVERIFY(!g.bar()->text().contains("Warning"));
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
  }

  void unsavedChangesAreAskedAboutAndCancelKeepsEverything() {
    Game g;
    OpenSlot(g.window(), 0);
    const QString clean = g.caption();
    Type(g.Get<QLineEdit>("eLevel"), "12");
    QCOMPARE(g.caption(), clean + " *");
    {
      // This answer stays in force for the whole block and collects the questions of four actions:
      // opening another slot, refreshing the list, closing the window and OK in the options.
      SaveChangesAnswer cancel(SaveChoice::Cancel);
      OpenSlot(g.window(), 2);
      QCOMPARE(cancel.questions, QStringList{"Save changes to SLOT01 (Vault 13)?"});
      // The list had already moved to row 2 when the question came, so Cancel has to put the
      // selection back on the slot that is still loaded.
      QCOMPARE(g.Get<QListWidget>("lbSavegameList")->currentRow(), 0);
      QCOMPARE(g.level(), 12);
      QTest::mouseClick(g.Get<QPushButton>("btnRefreshSaveList"), Qt::LeftButton);
      g.window()->close();
      // Taken before OK is pressed. If the setting is absent both reads give "none", so the
      // comparison also holds then.
      const std::string settingsBefore = GetProfileString(g.w.settingsPath(), "Options", "IntFormat", "none");
      Find<QLineEdit>(g.program->optionsDialog, "eIntFormat")->setText("%x");
      Find<QPushButton>(g.program->optionsDialog, "btnOk")->click();  // OK in Options asks too; Cancel stores nothing
      QCOMPARE(GetProfileString(g.w.settingsPath(), "Options", "IntFormat", "none"), settingsBefore);
      QCOMPARE(cancel.questions.size(), 4);
      QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("12"));
      QCOMPARE(kit::ReadFile(g.slot(1)), kit::BuildSave(g.content));
    }
    {
      SaveChangesAnswer save(SaveChoice::Save);
      OpenSlot(g.window(), 2);
      QCOMPARE(save.questions.size(), 1);
      // The offset comes from slot 3, which is loaded by now, while the file is slot 1. This works
      // because both saves were built with the same sections of the same lengths.
      QCOMPARE(ReadI32BE(kit::ReadFile(g.slot(1)).data() + g.program->editor.save().SectionOffset(14) + 4), 12);
    }
    // This edit belongs to slot 3, since the Save answer let the switch go ahead.
    Type(g.Get<QLineEdit>("eLevel"), "13");
    {
      SaveChangesAnswer discard(SaveChoice::Discard);
      QTest::mouseClick(g.Get<QPushButton>("btnRefreshSaveList"), Qt::LeftButton);
      QCOMPARE(discard.questions.size(), 1);
      QCOMPARE(g.level(), 7);  // slot 3 as it was read
      QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
      // clean was taken with slot 1 loaded and still matches with slot 3, so the title does not
      // name the slot.
      QCOMPARE(g.caption(), clean);
    }
    g.window()->close();  // nothing unsaved: no question
  }

  void aFailedLoadEmptiesEveryPage() {
    Game g;
    OpenSlot(g.window(), 0);
    // Fills the value box first, so that finding it empty after the failed load means something.
    g.Get<QListWidget>("lbGvar")->setCurrentRow(3);
    QCOMPARE(g.Get<QLineEdit>("eGvarVal")->text(), QString("103"));
    MessageRecorder recorder;
    OpenSlot(g.window(), 1);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(!g.Get<QTabWidget>("pcMain")->isEnabled());
    for (const char* list : {"lbGvar", "lbBaseStats", "lbSkills", "lbPerks", "lbKills"})
      QCOMPARE(g.Get<QListWidget>(list)->count(), 0);
    for (const char* box : {"eGvarVal", "eLevel", "eExperience", "eCurHitPoints", "eSavegameName", "eDay"})
      QVERIFY2(g.Get<QLineEdit>(box)->text().isEmpty(), box);
    // Index 0 would stand for the stored value -1. An emptied page has to show no entry at all.
    QCOMPARE(g.Get<QComboBox>("cbTrait1")->currentIndex(), -1);

    // Both loads succeed this time. The value box must still be cleared, or 103 from slot 1 would
    // stand beside the list of slot 3.
    OpenSlot(g.window(), 0);
    g.Get<QListWidget>("lbGvar")->setCurrentRow(3);
    OpenSlot(g.window(), 2);  // a load clears the value boxes of the lists
    QVERIFY(g.Get<QLineEdit>("eGvarVal")->text().isEmpty());
  }

  void aBackupIsRestoredOverTheSlotAndReloaded() {
    Game g;
    OpenSlot(g.window(), 0);
    Type(g.Get<QLineEdit>("eLevel"), "20");
    // Saving level 20 keeps the level 7 file as a copy, and that is the only one the list can
    // offer.
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QStringList offered;
    views::SetChooseLineHook([&offered](const QStringList& lines) {
      offered = lines;
      return std::optional<int>(0);
    });
    g.Get<QAction>("miRestoreBackup")->trigger();
    // The hook refers to the local variable offered, so it must not outlive this function.
    views::SetChooseLineHook({});
    QCOMPARE(offered.size(), 2);
    QVERIFY(offered[1].endsWith("\tVault 13\t05.12.2161 00:00:00.0\tgood"));
    QCOMPARE(kit::ReadFile(g.slot(1)), kit::BuildSave(g.content));
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
    QCOMPARE(g.program->editor.LoadedSlotBackups().size(), size_t{2});  // the level-20 file went in first
  }

  void aBackupIsRestoredOverTheSelectedSlotThatFailedToLoad() {
    Game g;
    const kit::Bytes sound = kit::BuildSave(g.content);
    const kit::Bytes damaged = kit::ReadFile(g.slot(2));
    // Keep copies whatever the file holds at that moment. The sound save is therefore put in place
    // for the call and the damaged bytes are put back afterwards.
    kit::WriteFile(g.slot(2), sound);
    QVERIFY(g.program->install.backups().Keep(g.program->install.gameDir(), "SLOT02", g.slot(2)).ok());
    kit::WriteFile(g.slot(2), damaged);
    {
      MessageRecorder recorder;
      OpenSlot(g.window(), 1);
      QCOMPARE(recorder.messages.size(), 1);  // slot 2 cannot be read
    }
    // No save is loaded, so the restore below has to take its slot from the selected row of the
    // list.
    QVERIFY(!g.program->editor.save().loaded());
    QStringList offered;
    views::SetChooseLineHook([&offered](const QStringList& lines) {
      offered = lines;
      return std::optional<int>(0);
    });
    MessageRecorder recorder;
    g.Get<QAction>("miRestoreBackup")->trigger();
    views::SetChooseLineHook({});
    QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.messages.join("\n")));
    QCOMPARE(offered.size(), 2);
    QCOMPARE(kit::ReadFile(g.slot(2)), sound);
    QVERIFY(g.program->editor.save().loaded());
    // A restore loads the slot as well, so the editor moves from holding nothing to holding
    // SLOT02.
    QCOMPARE(g.program->editor.slotFolder(), std::string("SLOT02"));
    QVERIFY(g.Get<QTabWidget>("pcMain")->isEnabled());
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
    QCOMPARE(g.Get<QListWidget>("lbSavegameList")->currentRow(), 1);
    // The damaged file was kept before the copy replaced it.
    QCOMPARE(kit::ReadFile(g.program->install.SlotBackups("SLOT02").front().path), damaged);
  }

  void aBackupBreakingALayoutRuleIsRestoredOnlyAfterAYes() {
    Game g;
    OpenSlot(g.window(), 0);
    kit::Bytes faulty = kit::BuildSave(g.content);
    faulty.resize(faulty.size() - 4);  // one party member short
    // The faulty file lies in the slot only while Keep copies it. Afterwards the slot again has
    // the bytes the editor opened.
    kit::WriteFile(g.slot(1), faulty);
    QVERIFY(g.program->install.backups().Keep(g.program->install.gameDir(), "SLOT01", g.slot(1)).ok());
    const kit::Bytes sound = kit::BuildSave(g.content);
    kit::WriteFile(g.slot(1), sound);
    int listed = 0;
    // No leads back to the list, which is then cancelled.
    views::SetChooseLineHook(
        [&listed](const QStringList&) { return listed++ % 2 ? std::optional<int>() : std::optional<int>(0); });
    {
      QuestionAnswer no(false);
      g.Get<QAction>("miRestoreBackup")->trigger();
      // The counter picks the first copy on even calls and cancels on odd ones. After the No the
      // list was thus shown twice, and as the count is even again, the Yes block starts by picking
      // the copy.
      QCOMPARE(listed, 2);
      QCOMPARE(no.questions.size(), 1);
      QVERIFY(no.questions[0].contains("the rest of the file is"));
      QCOMPARE(kit::ReadFile(g.slot(1)), sound);
    }
    {
      QuestionAnswer yes(true);
      g.Get<QAction>("miRestoreBackup")->trigger();
      QCOMPARE(kit::ReadFile(g.slot(1)), faulty);
      // The restored save still breaks the rule, so loading it brings up the bar even though the
      // user agreed to it.
      QVERIFY(!g.bar()->isHidden());
    }
    views::SetChooseLineHook({});
  }

  void aSlotThatCannotBeOpenedKeepsItsNameAndTheBarOffersItsCopies() {
    Game g;
    const kit::Bytes sound = kit::BuildSave(g.content);
    const kit::Bytes cut(sound.begin(), sound.begin() + 20000);  // inside the 30051-byte header
    kit::WriteFile(g.slot(2), cut);
    QWidget* actions = g.Get<QWidget>("pnlSaveWarningActions");
    auto* restore = g.Get<QPushButton>("btnWarningRestoreBackup");
    auto* loadedSlot = g.Get<QLabel>("lblLoadedSlot");
    {
      MessageRecorder recorder;
      OpenSlot(g.window(), 1);
      QCOMPARE(recorder.messages.size(), 1);
    }
    // Without copies the bar says why, with nothing to restore.
    QVERIFY(!g.bar()->isHidden());
    // The slot as the list names it (read when the list was filled).
    const QString title =
        "SLOT02 (" + g.Get<QListWidget>("lbSavegameList")->item(1)->data(Qt::UserRole).toString() + ")";
    QVERIFY2(g.bar()->text().startsWith(title + " cannot be opened: "), qPrintable(g.bar()->text()));
    QVERIFY(g.bar()->text().contains("30051-byte header"));
    // The panel has nothing to offer while no copy exists. It appears further down, once Keep has
    // made one.
    QVERIFY(actions->isHidden());
    QCOMPARE(loadedSlot->text(), title + " - cannot be opened");
    QVERIFY(!loadedSlot->isHidden());

    kit::WriteFile(g.slot(2), sound);
    QVERIFY(g.program->install.backups().Keep(g.program->install.gameDir(), "SLOT02", g.slot(2)).ok());
    kit::WriteFile(g.slot(2), cut);
    {
      MessageRecorder recorder;
      // The same row is opened a second time so that the bar is built again, now with a copy to
      // offer.
      OpenSlot(g.window(), 1);
    }
    QVERIFY(g.bar()->text().contains("Restore backup... puts back an earlier copy"));
    QVERIFY(!actions->isHidden());
    QVERIFY(!restore->isHidden());
    QVERIFY(g.Get<QPushButton>("btnWarningShowHex")->isHidden());  // no bytes to show
    views::SetChooseLineHook([](const QStringList&) { return std::optional<int>(0); });
    QTest::mouseClick(restore, Qt::LeftButton);
    views::SetChooseLineHook({});
    QCOMPARE(kit::ReadFile(g.slot(2)), sound);
    QVERIFY(g.program->editor.save().loaded());
    QVERIFY(g.bar()->isHidden());
    // The suffix about not opening is gone, and the name is the one from the restored save.
    QCOMPARE(loadedSlot->text(), QString("SLOT02 (Vault 13)"));
  }

  void theRestoreListMarksDamagedCopiesOpensOnTheNewestGoodOneAndComesBack() {
    Game g;
    const kit::Bytes sound = kit::BuildSave(g.content);
    kit::Bytes faulty = sound;
    faulty.resize(faulty.size() - 4);  // one party member short
    const kit::Bytes junk(35000, 7);
    // The order of keeping matters. The list shows the newest copy first, so it reads junk,
    // faulty, sound, which are choices 0, 1 and 2.
    for (const kit::Bytes* copy : std::initializer_list<const kit::Bytes*>{&sound, &faulty, &junk}) {  // junk last
      kit::WriteFile(g.slot(1), *copy);
      QVERIFY(g.program->install.backups().Keep(g.program->install.gameDir(), "SLOT01", g.slot(1)).ok());
    }
    kit::SaveContent later = g.content;
    // Level 30 tells the current file from the sound copy with level 7, so the last checks show
    // which of the two is in the slot.
    later.level = 30;
    const kit::Bytes current = kit::BuildSave(later);
    kit::WriteFile(g.slot(1), current);
    OpenSlot(g.window(), 0);

    QList<int> opensOn;
    QStringList offered;
    // The first trigger uses up three answers, since a refused copy and a No both lead back to the
    // list. The second trigger uses the last one.
    QList<std::optional<int>> answers = {0, 1, std::nullopt, 2};  // junk, faulty, cancel; then the good one
    views::SetChooseSelectedLineHook([&](const QStringList& lines, int selected) {
      offered = lines;
      opensOn << selected;
      return answers.takeFirst();
    });
    {
      MessageRecorder recorder;
      QuestionAnswer no(false);
      g.Get<QAction>("miRestoreBackup")->trigger();
      QCOMPARE(recorder.messages.size(), 1);
      QVERIFY2(recorder.messages[0].startsWith("This copy cannot be restored: "), qPrintable(recorder.messages[0]));
      QCOMPARE(no.questions.size(), 1);
    }
    // One heading and three copies. The lines are those of the last showing, the one that was
    // cancelled.
    QCOMPARE(offered.size(), 4);
    QVERIFY(offered[0].endsWith("\tState"));
    QVERIFY2(offered[1].endsWith("\tDAMAGED: does not read as a saved game"), qPrintable(offered[1]));
    QVERIFY2(offered[2].endsWith("\tDAMAGED: breaks a layout rule"), qPrintable(offered[2]));
    QVERIFY2(offered[3].endsWith("\tgood"), qPrintable(offered[3]));
    // The list opens on choice 2, the sound copy, then on 0 after the junk was refused, then on 1
    // after the No.
    QCOMPARE(opensOn, QList<int>({2, 0, 1}));  // the newest good copy, then the line chosen before
    QCOMPARE(kit::ReadFile(g.slot(1)), current);

    // The good copy is restored without a message or a question, so nothing is set up here to
    // answer one.
    g.Get<QAction>("miRestoreBackup")->trigger();
    views::SetChooseLineHook({});
    QCOMPARE(kit::ReadFile(g.slot(1)), sound);
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
  }

  void aSlotTheGameWroteMeanwhileIsAskedAboutBeforeItIsReplaced() {
    Game g;
    OpenSlot(g.window(), 0);
    const QString clean = g.caption();
    QStringList asked;
    views::ChangedFileChoice answer = views::ChangedFileChoice::Cancel;
    // The hook reads answer at the time of the question, so assigning the variable later changes
    // the reply without setting the hook again.
    views::SetChangedFileHook([&](const QString& text) {
      asked << text;
      return answer;
    });
    // The game saves into the slot while the editor holds it.
    const auto gameSaves = [&g](int32_t level) {
      kit::SaveContent newer = g.content;
      newer.level = level;
      kit::WriteFile(g.slot(1), kit::BuildSave(newer));
      return kit::BuildSave(newer);
    };
    Type(g.Get<QLineEdit>("eLevel"), "12");
    const kit::Bytes byTheGame = gameSaves(30);

    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith("SLOT01 (Vault 13) was changed on disk since it was opened."), qPrintable(asked[0]));
    QCOMPARE(kit::ReadFile(g.slot(1)), byTheGame);  // Cancel: nothing happens
    QCOMPARE(g.caption(), clean + " *");
    // Cancel comes before the copying too, so an abandoned save leaves no copy behind.
    QCOMPARE(g.program->editor.LoadedSlotBackups().size(), size_t{0});

    answer = views::ChangedFileChoice::Overwrite;
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(ReadI32BE(kit::ReadFile(g.slot(1)).data() + g.program->editor.save().SectionOffset(14) + 4), 12);
    QCOMPARE(g.caption(), clean);
    const std::vector<BackupEntry> kept = g.program->editor.LoadedSlotBackups();
    QCOMPARE(kept.size(), size_t{1});
    // The copy is the file the game wrote, with level 30, and not the one the editor had opened.
    // Overwriting therefore loses nothing.
    QCOMPARE(kit::ReadFile(kept[0].path), byTheGame);

    // What was written is what the next save compares with: no question.
    Type(g.Get<QLineEdit>("eLevel"), "13");
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(ReadI32BE(kit::ReadFile(g.slot(1)).data() + g.program->editor.save().SectionOffset(14) + 4), 13);

    answer = views::ChangedFileChoice::Reload;
    Type(g.Get<QLineEdit>("eLevel"), "14");
    const kit::Bytes again = gameSaves(31);
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(kit::ReadFile(g.slot(1)), again);
    // Reload drops the typed 14 and shows the game's 31. The star goes as well, since save and
    // file agree again.
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("31"));
    QCOMPARE(g.level(), 31);
    QCOMPARE(g.caption(), clean);
    views::SetChangedFileHook({});
  }

  void focusAloneLoadsNothingButTheKeysDo() {
    Game g;
    g.window()->show();
    // Focus changes reach a widget only in the active window, so without this wait the check below
    // could pass without testing anything.
    QVERIFY(QTest::qWaitForWindowActive(g.window()));
    QListWidget* slotList = g.Get<QListWidget>("lbSavegameList");
    slotList->setFocus();
    // Delivers the pending focus events, so that a load started by them would have happened before
    // the check.
    QApplication::processEvents();
    QVERIFY(!g.program->editor.save().loaded());
    MessageRecorder recorder;
    QTest::keyClick(slotList, Qt::Key_Down);
    QCOMPARE(recorder.messages.size(), 1);  // slot 2 cannot be read
    // The 40000 bytes are longer than the 30051-byte header, so reading gets past it and fails at
    // the map list.
    QVERIFY(recorder.messages[0].contains("/DATA/SAVEGAME/SLOT02/SAVE.DAT: the map list"));
    // Home moves to row 0. Moving by key loads a slot at once, even straight after a failed load.
    QTest::keyClick(slotList, Qt::Key_Home);
    QCOMPARE(g.program->editor.slotFolder(), std::string("SLOT01"));
    QVERIFY(g.program->editor.save().loaded());
  }
};

// Supplies main with a Qt application, which the widgets need, and runs the private slots in the
// order they are declared.
QTEST_MAIN(SaveSafetyTest)
#include "savesafety_test.moc"
