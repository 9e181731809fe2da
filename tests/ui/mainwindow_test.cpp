// The main window: start-up, InitAll, the slot list, placement and exit.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "demoinstall.h"
#include "installbuilder.h"
#include "platform/profile.h"
#include "savebuilder.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/filling.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

// Starts the whole program in a throwaway Workspace and checks what the main window shows and
// stores. A test first prepares the game folder and the settings file, because the start reads
// both, and only then calls StartProgram. After that it finds widgets by object name, acts on them
// and compares texts, sizes or recorded messages. Placement tests read the settings file after
// closing, and some start a second program on the same Workspace to see the values come back. A
// MessageRecorder catches only what is reported after it is made, so its place before or after the
// start decides what is counted.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::string Key(const Workspace& w, const char* key) {
    return GetProfileString(w.settingsPath(), "Options", key, "<none>");
  }

 private slots:
  void captionCarriesTheGameNumber() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    QCOMPARE(program->mainWindow->windowTitle(), QString("Tarnel 1 Savegame Editor"));
    // The start has already set the caption; running InitAll again must not add the number a
    // second time.
    program->mainWindow->InitAll();
    QCOMPARE(program->mainWindow->windowTitle(), QString("Tarnel 1 Savegame Editor"));
  }

  void demoSlotsAreListedAndThePagesWaitForOne() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    MessageRecorder recorder;
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    QCOMPARE(Items(Find<QListWidget>(main, "lbSavegameList")),
             QStringList({"SLOT01  Shady Sands", "SLOT02  Before the Hub", "SLOT03  Necropolis water chip"}));
    // The folders come in the same order as the lines of the list, so a row number leads to its
    // folder.
    QCOMPARE(program->install.slotDirs(), (std::vector<std::string>{"SLOT01", "SLOT02", "SLOT03"}));
    // No slot has been opened yet, so there is no save the pages could edit.
    QVERIFY(!Find<QTabWidget>(main, "pcMain")->isEnabled());
    QVERIFY(recorder.messages.isEmpty());
  }

  void sectionListsAreLabelledOnceWhateverTheNumberOfInitAlls() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    // A second filling on top of the one made at the start: appended lines would show up as more
    // than 28.
    program->mainWindow->InitAll();
    QStringList functions = Items(Find<QListWidget>(program->mainWindow.get(), "lbFunctions"));
    QCOMPARE(functions.size(), 28);
    // Each named by its label and what it holds.
    QCOMPARE(functions.first(), QString("Header - names, date, map, picture"));
    QCOMPARE(functions.at(1), QString("Function0 - empty in this game"));
    QCOMPARE(functions.at(4), QString("Function3 - map list"));
    QCOMPARE(functions.at(6), QString("Function5 - player and inventory"));
    QCOMPARE(functions.last(), QString("Function26 - empty in this game"));
    auto* grid = Find<QTableWidget>(program->mainWindow.get(), "sgSaveInfo");
    QCOMPARE(grid->item(1, 0)->text(), QString("Offset"));
    QCOMPARE(grid->item(2, 0)->text(), QString("Size"));
    // Column 0 holds the row captions, so section n stands in column n + 1: the header in column
    // 1, Function26 in column 28.
    for (int section = 0; section < 28; ++section) QCOMPARE(grid->item(0, section + 1)->text(), functions.at(section));
  }

  void missingFalloutCfgIsReportedWithItsPath() {
    Workspace w;
    w.UseGame();
    // Made before the start, since the message is raised while the program starts. Comparing the
    // whole list also proves it comes just once.
    MessageRecorder recorder;
    auto program = StartProgram(w.exe.path());
    QCOMPARE(recorder.messages,
             QStringList({QString::fromStdString("Can't find: " + w.game.path() + "\\fallout.cfg")}));
    QVERIFY(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")->count() == 0);
  }

  void aMissingFalloutCfgNamesTheFolderAsTheFileSystemDoesAndTheTextAsTheLanguageFileDoes() {
    Workspace w;
    const std::string folder = w.game.Join("Spiele/F\u00e4llout");
    std::filesystem::create_directories(folder);
    WriteProfileString(w.settingsPath(), "Options", "FalloutDir", folder);
    WriteProfileString(w.settingsPath(), "Options", "LoadInterfaceFromFile", "1");
    WriteProfileString(w.settingsPath(), "Options", "InterfaceFile", "Fran\u00e7ais.lng");
    // The language file holds single-byte letters (E9 and E0 for é and à), while the folder name
    // is UTF-8. The expected message needs each decoded in its own way; one decoding for both
    // would garble one half.
    kit::WriteFile(w.exe.Join("Language/Fran\u00e7ais.lng"), "[Text]\r\nCantFind=Fichier introuvable (d\xE9j\xE0)\r\n");
    kit::InstallBuilder(folder).Cfg({}).Write();
    auto program = StartProgram(w.exe.path());  // the language applies once the game is found
    // Removed only after the start has found the game and taken on the language, so InitAll
    // reports the missing file in French.
    std::filesystem::remove(folder + "/fallout.cfg");
    MessageRecorder recorder;
    program->mainWindow->InitAll();
    QCOMPARE(recorder.messages,
             QStringList({QString::fromUtf8("Fichier introuvable (d\u00e9j\u00e0): " + folder + "\\fallout.cfg")}));
  }

  void startLeavesTheLogsInTheWorkingFolderAlone() {
    Workspace w;
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so a path relative to it would now hit the
    // three log files.
    std::filesystem::current_path(w.game.path());
    for (const char* log : {"error.log", "DEBUG.LOG", "Warning.log"})
      kit::WriteFile(w.game.Join(log), "another program's");
    // The result is not kept, so the program is also torn down within this statement; start and
    // end both have to spare the logs.
    StartProgram(w.exe.path());
    // Put back before the checks, because a failing QVERIFY returns at once and would leave later
    // tests in a folder that is deleted.
    std::filesystem::current_path(before);
    for (const char* log : {"error.log", "DEBUG.LOG", "Warning.log"})
      QVERIFY(std::filesystem::exists(w.game.Join(log)));
  }

  void slotsOfTheSameNameAreToldApartByTheirFolder() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    kit::SaveContent inicio;
    inicio.header.saveName = "INICIO";
    for (const char* slot : {"SLOT06", "SLOT07"})
      kit::WriteFile(w.game.Join(std::string("DATA/SAVEGAME/") + slot + "/SAVE.DAT"), kit::BuildSave(inicio));
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    QListWidget* list = Find<QListWidget>(main, "lbSavegameList");
    // Skips the three demo slots. The gap at SLOT04 and SLOT05 neither ends the list nor leaves an
    // empty line.
    QCOMPARE(Items(list).mid(3), QStringList({"SLOT06  INICIO", "SLOT07  INICIO"}));
    // The tooltip: the whole line, a narrow list cuts it, and the folder's path.
    QCOMPARE(list->item(2)->toolTip(),
             QString::fromStdString("SLOT03  Necropolis water chip\n" + w.game.path() + "/DATA/SAVEGAME/SLOT03"));
    // Row 4 is SLOT07: rows 0 to 2 are the demo slots and row 3 is SLOT06. A lookup by name would
    // find SLOT06 first.
    OpenSlot(main, 4);
    QCOMPARE(program->editor.slotFolder(), std::string("SLOT07"));
    QCOMPARE(Find<QLabel>(main, "lblLoadedSlot")->text(), QString("SLOT07 (INICIO)"));
  }

  void slotListWidthIsStoredWithThePlacement() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    program->mainWindow->show();
    program->mainWindow->resize(790, 560);  // room for a wider list beside the pages
    auto* splitter = Find<QSplitter>(program->mainWindow.get(), "Splitter1");
    QVERIFY(QTest::qWaitForWindowExposed(program->mainWindow.get()));
    // The two sizes must add up to the width without the handle, or QSplitter shares out the
    // difference and 170 is lost. With a splitter 780 wide and a handle of 5, the right side gets
    // 605.
    splitter->setSizes({170, splitter->width() - splitter->handleWidth() - 170});
    program->mainWindow->close();
    QCOMPARE(QString::fromStdString(Key(w, "MainFormSlotList")), QString("170"));

    auto again = StartProgram(w.exe.path());
    again->mainWindow->show();
    // The panel has its final width only once the window is laid out, so it is measured after the
    // window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(again->mainWindow.get()));
    QCOMPARE(Find<QWidget>(again->mainWindow.get(), "Panel1")->width(), 170);
  }

  void aPlacementOffEveryScreenComesBackOntoTheScreen() {
    Workspace w;
    // The first entry spells out std::pair to give the list its element type; the bare braces
    // after it are converted to that type.
    for (auto [key, value] : {std::pair{"MainFormLeft", "5000"},
                              {"MainFormTop", "4000"},
                              {"MainFormWidth", "3000"},
                              {"MainFormHeight", "2000"}})
      WriteProfileString(w.settingsPath(), "Options", key, value);
    auto program = StartProgram(w.exe.path());
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Moving alone is not enough on a screen smaller than 3000x2000: the window must be shrunk as
    // well.
    QVERIFY(room.contains(QRect(program->mainWindow->pos(), program->mainWindow->size())));
  }

  // The whole window, title bar and all, within the screen's free area
  // (offscreen: no frame, so the allowance made before the first show).
  void aPlacementFromALargerScreenComesBackWithinTheFreeArea_data() {
    // Left, top, width and height in one string, in the order of the keys array in the test.
    QTest::addColumn<QString>("stored");
    QTest::newRow("1280x900 at the top") << "0 0 1280 870";
    QTest::newRow("taller than the screen") << "10 10 700 2000";
    QTest::newRow("nothing stored") << "";
  }
  void aPlacementFromALargerScreenComesBackWithinTheFreeArea() {
    QFETCH(QString, stored);
    Workspace w;
    // Without SkipEmptyParts the empty row would split into one empty string and store an empty
    // MainFormLeft, instead of storing nothing.
    const QStringList values = stored.split(' ', Qt::SkipEmptyParts);
    const char* keys[] = {"MainFormLeft", "MainFormTop", "MainFormWidth", "MainFormHeight"};
    for (int i = 0; i < values.size(); ++i)
      WriteProfileString(w.settingsPath(), "Options", keys[i], values[i].toStdString());
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // With a free area 800 high, a window at the top may be at most 762 high, as 762 + 38 = 800.
    const QRect placed(main->pos(), main->size() + QSize(8, 38));  // a title bar's room kept free
    QVERIFY2(
        room.contains(placed),
        qPrintable(QString("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    if (stored.isEmpty()) {
      // A sensible share of the screen, centred.
      QVERIFY(main->width() >= room.width() * 3 / 4 && main->height() >= room.height() * 3 / 4 - 38);
      // The window together with its title bar allowance is centred, not the bare window. The 4
      // pixels absorb the rounding of halved sizes.
      QVERIFY((placed.center() - room.center()).manhattanLength() <= 4);
    }
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // The real frame is known only after the window is shown, so this checks the outcome that the
    // allowance could only estimate.
    QVERIFY(room.contains(main->frameGeometry()));
    // A layout that needs more height than the screen offers would push the window back out,
    // whatever size was set.
    QVERIFY(main->minimumSizeHint().height() <= room.height());
  }

  void longStatusMessagesAreWholeInTheTooltip() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    const QString text =
        "Restored SLOT02 (Necropolis water chip) from the copy of 2026-12-14 09:33:53.123 (UTC); "
        "the file it replaced is kept in the backup store";
    views::ShowStatus(text);
    QCOMPARE(program->mainWindow->statusBar()->currentMessage(), text);
    QCOMPARE(program->mainWindow->statusBar()->toolTip(), text);
  }

  void helpListsTheKeyboardShortcuts() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    MessageRecorder recorder;
    Find<QAction>(program->mainWindow.get(), "miShortcuts")->trigger();
    // The recorder was made after the start, so this one message is the help text. The check also
    // guards the index 0 used below.
    QCOMPARE(recorder.messages.size(), 1);
    for (const char* keys : {"Ctrl+S", "Ctrl+Z", "Ctrl+Y", "Ctrl+R", "F5", "Ctrl+E", "Ctrl+F", "Enter"})
      QVERIFY2(recorder.messages[0].contains(keys), keys);
  }

  void withoutAnyGameNothingIsShownAndTheSlotListStaysEmpty() {
    Workspace w;
    MessageRecorder recorder;
    auto program = StartProgram(w.exe.path());
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(Find<QListWidget>(program->mainWindow.get(), "lbSavegameList")->count() == 0);
    QVERIFY(program->install.gameDir().empty());
  }

  void mapsPageIsHiddenAndCrittersButtonShown() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    auto* pages = Find<QTabWidget>(program->mainWindow.get(), "pcMain");
    // count() includes hidden tabs, so the maps page is one of the 8 and HEX keeps index 7.
    QCOMPARE(pages->count(), 8);
    QVERIFY(!pages->isTabVisible(pages->indexOf(Find<QWidget>(program->mainWindow.get(), "tsMaps"))));
    QCOMPARE(pages->tabText(0), QString("Header"));
    QCOMPARE(pages->tabText(7), QString("HEX"));
    // The window is never shown here, so isVisible() would be false for any button; isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(!Find<QPushButton>(program->mainWindow.get(), "btnEditCritters")->isHidden());
  }

  void normalCloseStoresThePlacement() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    program->mainWindow->show();
    program->mainWindow->setGeometry(40, 50, 700, 560);
    program->mainWindow->close();
    QCOMPARE(Key(w, "MainFormWidth"), std::string("700"));
    QCOMPARE(Key(w, "MainFormHeight"), std::string("560"));
    QCOMPARE(Key(w, "MainFormState"), std::string("0"));
    // Only the presence of the position is checked, since a window frame can set it apart from the
    // 40, 50 given above.
    QVERIFY(Key(w, "MainFormTop") != "<none>");
    QVERIFY(Key(w, "MainFormLeft") != "<none>");

    auto again = StartProgram(w.exe.path());
    QCOMPARE(again->mainWindow->width(), 700);
    QCOMPARE(again->mainWindow->height(), 560);
  }

  void maximisedOrMinimisedCloseStoresOnlyTheState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stored");
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << "1";
    // Stored like a normal window, so the next start does not come up minimised.
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << "0";
  }

  void maximisedOrMinimisedCloseStoresOnlyTheState() {
    QFETCH(int, state);
    QFETCH(QString, stored);
    Workspace w;
    // A width already stored must survive and the missing top must stay missing: the size of a
    // maximised or minimised window neither replaces nor adds a placement.
    WriteProfileString(w.settingsPath(), "Options", "MainFormWidth", "650");
    auto program = StartProgram(w.exe.path());
    program->mainWindow->show();
    program->mainWindow->setWindowState(Qt::WindowState(state));
    program->mainWindow->close();
    QCOMPARE(QString::fromStdString(Key(w, "MainFormState")), stored);
    QCOMPARE(Key(w, "MainFormWidth"), std::string("650"));
    QCOMPARE(Key(w, "MainFormTop"), std::string("<none>"));
  }

  void storedMaximisedStateIsRestored() {
    Workspace w;
    WriteProfileString(w.settingsPath(), "Options", "MainFormState", "1");
    auto program = StartProgram(w.exe.path());
    // The state is a set of flags, hence the bit test. It is already set before the window is
    // first shown.
    QVERIFY(program->mainWindow->windowState() & Qt::WindowMaximized);
  }

  void exitEndsWithoutStoringThePlacement() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    program->mainWindow->show();
    Find<QAction>(program->mainWindow.get(), "miExit")->trigger();
    // Normal, maximised and minimised closing all write this key, so its absence shows that
    // nothing was stored on this way out.
    QCOMPARE(Key(w, "MainFormState"), std::string("<none>"));
  }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include has to
// follow the class, because Q_OBJECT is used in a source file.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
