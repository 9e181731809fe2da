// The options dialog: what it shows, what OK stores and that Cancel keeps
// everything as it was.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "demoinstall.h"
#include "homebuilder.h"
#include "installbuilder.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/uihooks.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

// Opens the options dialog from the menu and runs `act` while it is shown;
// `act` ends it with OK or Cancel.
void WithOptions(shell::Program& program, const std::function<void(shell::OptionsDialog*)>& act) {
  // The timer must be queued before the trigger, since the trigger returns only after the dialog
  // has closed. It fires in the dialog's event loop, and reads `optionsDialog` then, not when it
  // is queued. Both references it captures are still alive at that point.
  QTimer::singleShot(0, [&] { act(program.optionsDialog); });
  Find<QAction>(program.mainWindow.get(), "miOptions")->trigger();
}

// Presses the button through a simulated mouse event, so the dialog reacts as it would to a
// player.
void Click(QWidget* dialog, const char* button) {
  QTest::mouseClick(Find<QPushButton>(dialog, button), Qt::LeftButton);
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every one builds its own folders and
// program, so no settings carry over from one test to the next.
class OptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutSettingsTheDialogShowsTheDefaults() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    // The checks sit in a callback, so a callback that never ran would pass unnoticed; the flag
    // proves that it did run.
    bool seen = false;
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      QCOMPARE(Find<QScrollBar>(d, "sbBrightness")->value(), 0);
      for (const char* box : {"cbCorrectFID", "cbCorrectAmmoT", "cbCorrectAmmoQ"})
        QVERIFY(Find<QCheckBox>(d, box)->isChecked());
      QVERIFY(!Find<QCheckBox>(d, "cbLoadInterface")->isChecked());
      // The list of language files stays disabled while the box for loading the interface from a
      // file is unchecked.
      QVERIFY(!Find<QListWidget>(d, "lbLngFiles")->isEnabled());
      QCOMPARE(Find<QLineEdit>(d, "eMsgDir")->text(), QString("english"));
      QCOMPARE(Find<QLineEdit>(d, "eIntFormat")->text(), QString("%d"));
      QCOMPARE(Find<QLabel>(d, "lblPath")->text(), QString("Fallout 1 Path:"));
      seen = true;
      Click(d, "btnCancel");
    });
    QVERIFY(seen);
  }

  void okStoresBrightnessThroughTheScrollBarAndReinitialisesOnTheNewFolder() {
    Workspace w;
    kit::TempDir second;
    kit::InstallBuilder(w.game.path()).Cfg({}).Write();
    kit::WriteDemoInstallation(second.path());
    w.UseGame();
    // Written before the program starts, so that the position the dialog shows comes from the
    // file.
    WriteProfileString(w.settingsPath(), "Options", "Brightness", "1.05");
    kit::WriteFile(w.exe.Join("Msg Conv/cp866.tbl"), "x");
    auto program = StartProgram(w.exe.path());
    QCOMPARE(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")->count(), 0);
    // Answers the folder picker behind btnBrowse with the second installation, so no picker waits
    // for a user.
    views::SetFolderHook([&](const QString&) { return std::optional<QString>(QString::fromStdString(second.path())); });
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      // The bar has whole positions only and 1.05 lies between two of them. It shows 27, and OK
      // stores the value that belongs to 27, which is 1.048598 and not the 1.05 that was read.
      QCOMPARE(Find<QScrollBar>(d, "sbBrightness")->value(), 27);
      Click(d, "btnBrowse");
      QCOMPARE(Find<QLineEdit>(d, "ePath")->text(), QString::fromStdString(second.path()));
      QCOMPARE(Find<QComboBox>(d, "cbConversion")->count(), 2);
      Click(d, "btnOk");
    });
    // The hook above refers to `second`, a local of this test, so it has to be replaced before the
    // test returns.
    views::SetFolderHook([](const QString&) { return std::optional<QString>(); });
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "Brightness", ""), std::string("1.048598"));
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "FalloutDir", ""), second.path());
    QCOMPARE(program->install.gameDir(), second.path());
    // The list held 0 saves for the first folder; the 3 here show that OK loaded the new one
    // without a restart.
    QCOMPARE(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")->count(), 3);
    QCOMPARE(Find<QLabel>(program->optionsDialog, "lblPath")->text(), QString("Fallout 1 Path:"));
  }

  void aTypedFolderWhoseNameHoldsABackslashIsTakenAsItIs() {
    Workspace w;
    kit::TempDir root;
    // The C++ escape stands for one backslash, so this is a single folder called back\slash and
    // not a folder inside another.
    const std::string game = root.Join("back\\slash");
    kit::WriteDemoInstallation(game);
    // A folder "back" holding "slash" beside it is another installation.
    kit::WriteDemoInstallation(root.Join("back/slash"));
    // Makes the two installations differ: had the backslash been turned into a separator, the save
    // opened below would not exist.
    std::filesystem::remove_all(root.Join("back/slash/DATA/SAVEGAME/SLOT02"));
    auto program = StartProgram(w.exe.path());
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      Find<QLineEdit>(d, "ePath")->setText(QString::fromStdString(game));
      Click(d, "btnOk");
    });
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "FalloutDir", ""), game);
    QCOMPARE(program->install.gameDir(), game);
    QCOMPARE(Items(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")).size(), 3);
    // Rows count from 0, so row 1 is the save in SLOT02, the one that only the right folder still
    // has.
    OpenSlot(program->mainWindow.get(), 1);
    QCOMPARE(program->editor.savePath(), game + "/DATA/SAVEGAME/SLOT02/SAVE.DAT");
    // The first program has to be gone before the next one starts, so that the folder can only
    // come from the settings file.
    program.reset();
    auto again = StartProgram(w.exe.path());  // the stored folder, read back
    QCOMPARE(again->editor.install().gameDir(), game);
    QCOMPARE(Find<QListWidget>(again->mainWindow.get(), "lbSavegameList")->count(), 3);
  }

  void gameFoldersFoundAreOfferedBesideTheFolderBox() {
    Workspace w;
    kit::TempDir dir;
    // The temporary path may run through a symbolic link. The folders found are compared as text,
    // so the expected paths are built from the resolved one.
    const std::string home = std::filesystem::canonical(dir.path()).string();
    // Has to be in place before the program starts, because the search for games begins at HOME.
    kit::ScopedEnvironment environment{{"HOME", home}};
    kit::HomeBuilder(home).Steam(".local/share/Steam").Game("GOG Games/Fallout");
    const std::string steam = home + "/.local/share/Steam/steamapps/common/Fallout";
    kit::WriteDemoInstallation(steam);
    auto program = StartProgram(w.exe.path());
    // No folder was chosen in the settings, so the program starts on a game it found, the same one
    // the box lists first.
    QCOMPARE(program->install.gameDir(), steam);
    QCOMPARE(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")->count(), 3);
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      auto* found = Find<QComboBox>(d, "cbInstallations");
      QCOMPARE(found->count(), 2);
      QCOMPARE(found->itemText(0), QString::fromStdString(steam));
      QCOMPARE(found->itemText(1), QString::fromStdString(home + "/GOG Games/Fallout"));
      QCOMPARE(found->placeholderText(), QString("Games found: 2"));
      found->setCurrentIndex(1);
      // Qt emits `activated` only when a user picks an entry, not for setCurrentIndex, so the test
      // emits it itself to get the path copied into the folder box.
      emit found->activated(1);
      QCOMPARE(Find<QLineEdit>(d, "ePath")->text(), QString::fromStdString(home + "/GOG Games/Fallout"));
      Click(d, "btnOk");
    });
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "FalloutDir", ""), home + "/GOG Games/Fallout");
  }

  void settingsThatCannotBeWrittenAreSaidToBeAndHoldForTheRun() {
    kit::TempDir exe, config, game;
    kit::ScopedEnvironment environment{{"XDG_CONFIG_HOME", config.path()}};
    // A plain file under the folder's name keeps the folder from being created, so writing fails
    // even for a user whom file permissions would not stop.
    kit::WriteFile(config.Join("tarnel"), "a file where the settings folder belongs");
    kit::WriteDemoInstallation(game.path());
    auto program = StartProgram(exe.path());
    // Created after the start, so it holds only what is said from here on; the comparison below
    // then demands exactly one message.
    MessageRecorder recorder;
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      Find<QLineEdit>(d, "ePath")->setText(QString::fromStdString(game.path()));
      Find<QLineEdit>(d, "eIntFormat")->setText("%x");
      Click(d, "btnOk");
    });
    QCOMPARE(recorder.messages,
             QStringList({QString::fromStdString("The settings cannot be written to " + config.path() +
                                                 "/tarnel/Orvane.ini. The changes hold until the editor is closed.")}));
    // The first pass checks the state right after OK. InitAll then initialises the program again,
    // and the second pass shows that the unsaved changes outlive that as well.
    for (int run = 0; run < 2; ++run) {
      QCOMPARE(program->install.gameDir(), game.path());
      QCOMPARE(program->install.settings().intFormat, std::string("%x"));
      QCOMPARE(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")->count(), 3);
      program->mainWindow->InitAll();
    }
  }

  void interfaceFileInAnotherLetterCaseSelectsNothing() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    // Differs from the file Deutsch.lng in its first letter only, which is enough for the list to
    // select no entry.
    WriteProfileString(w.settingsPath(), "Options", "InterfaceFile", "deutsch.lng");
    kit::WriteFile(w.exe.Join("Language/Deutsch.lng"), "[Text]\r\n");
    kit::WriteFile(w.exe.Join("Language/English.lng"), "[Text]\r\n");
    auto program = StartProgram(w.exe.path());
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      auto* list = Find<QListWidget>(d, "lbLngFiles");
      QCOMPARE(Items(list), QStringList({"Deutsch.lng", "English.lng"}));
      QVERIFY(list->selectedItems().isEmpty());
      Click(d, "btnOk");
    });
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "InterfaceFile", "<none>"), std::string(""));
  }

  void cancelAfterChangingEverythingLeavesFileAndProgramAsTheyWere() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    kit::WriteFile(w.exe.Join("Language/Deutsch.lng"), "[Text]\r\n");
    // The raw bytes are kept, so even a rewrite with equal values but another order or spacing
    // would fail the comparison after Cancel.
    const kit::Bytes before = kit::ReadFile(w.settingsPath());
    auto program = StartProgram(w.exe.path());
    // A copy, not a reference: it must not follow changes made to the program's settings while the
    // dialog is open.
    const AppSettings settingsBefore = program->install.settings();
    const std::string gameBefore = program->install.gameDir();
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      Find<QLineEdit>(d, "ePath")->setText("/elsewhere");
      Find<QLineEdit>(d, "eMsgDir")->setText("german");
      Find<QLineEdit>(d, "eIntFormat")->setText("%x");
      // The text is typed into the editable box and need not name an entry of its list.
      Find<QComboBox>(d, "cbConversion")->setEditText("other.tbl");
      Find<QScrollBar>(d, "sbBrightness")->setValue(80);
      Find<QCheckBox>(d, "cbLoadInterface")->setChecked(true);
      Find<QListWidget>(d, "lbLngFiles")->setCurrentRow(0);
      for (const char* box : {"cbCorrectFID", "cbCorrectAmmoT", "cbCorrectAmmoQ"})
        Find<QCheckBox>(d, box)->setChecked(false);
      Click(d, "btnCancel");
    });
    QCOMPARE(kit::ReadFile(w.settingsPath()), before);
    QCOMPARE(program->install.gameDir(), gameBefore);
    QCOMPARE(program->install.settings().intFormat, settingsBefore.intFormat);
    QCOMPARE(program->install.settings().brightness, settingsBefore.brightness);
    QCOMPARE(program->install.settings().fidCorrection, settingsBefore.fidCorrection);
  }

  // The perk correction did nothing and is gone: a settings file of an
  // older version that holds its key still reads, and OK leaves that key
  // as it was.
  void thePerkCorrectionIsGoneAndItsOldKeyStaysUntouched() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    WriteProfileString(w.settingsPath(), "Options", "PerkCorrection", "0");
    WriteProfileString(w.settingsPath(), "Options", "AmmoQCorrection", "0");
    auto program = StartProgram(w.exe.path());
    // Shows that the file was read in spite of the old key, as the value 0 next to it took effect.
    QVERIFY(!program->install.settings().ammoQCorrection);
    bool seen = false;
    WithOptions(*program, [&](shell::OptionsDialog* d) {
      QVERIFY(!Find<QCheckBox>(d, "cbCorrectPerk"));
      QVERIFY(!Find<QCheckBox>(d, "cbCorrectAmmoQ")->isChecked());
      // Looks at the captions too, so a box kept under another object name would still be noticed.
      for (QCheckBox* box : d->findChildren<QCheckBox*>())
        QVERIFY2(box->text() != "Perks", qPrintable(box->objectName()));
      // Gives OK a real change to store. The key going from 0 to 1 proves that the file was
      // written, and only then does the untouched PerkCorrection mean anything.
      Find<QCheckBox>(d, "cbCorrectAmmoQ")->setChecked(true);
      seen = true;
      Click(d, "btnOk");
    });
    QVERIFY(seen);
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "AmmoQCorrection", ""), std::string("1"));
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "PerkCorrection", ""), std::string("0"));
  }

  void languageFileTranslatesCaptionsAndMessages() {
    Workspace w;
    WriteProfileString(w.settingsPath(), "Options", "FalloutDir", w.game.path());
    WriteProfileString(w.settingsPath(), "Options", "LoadInterfaceFromFile", "1");
    WriteProfileString(w.settingsPath(), "Options", "InterfaceFile", "French.lng");
    // The caption keeps its %d, which the program fills in: "Tarnel %d - editeur" becomes the
    // title "Tarnel 1 - editeur".
    kit::WriteFile(w.exe.Join("Language/French.lng"),
                   "[FRMMAIN]\r\nmiExit=Quitter\r\nlbGvar=ignored\r\ncaption=Tarnel %d - editeur\r\n"
                   "[text]\r\nCantFind=Introuvable\r\n");
    kit::InstallBuilder(w.game.path()).Cfg({}).Write();
    auto program = StartProgram(w.exe.path());
    QCOMPARE(Find<QAction>(program->mainWindow.get(), "miExit")->text(), QString("Quitter"));
    QCOMPARE(program->mainWindow->windowTitle(), QString("Tarnel 1 - editeur"));
    // Removed only after a good start, so that the InitAll below fails to find it and has to
    // report that with the translated CantFind text.
    std::remove(w.game.Join("fallout.cfg").c_str());
    MessageRecorder recorder;
    program->mainWindow->InitAll();
    QCOMPARE(recorder.messages.size(), 1);
    // Only the translated start is checked; what follows the colon is left open.
    QVERIFY(recorder.messages.first().startsWith("Introuvable: "));
  }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(OptionsTest)
#include "options_test.moc"
