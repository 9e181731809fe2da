// The first start: the window without a game, choosing the game folder, the
// captions, the status bar and the window shown before the game loads.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>
#include <filesystem>

#include "demoinstall.h"
#include "homebuilder.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/hexpage.h"
#include "views/mapspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// The folder chooser answers `folder` while it lives, and asks nothing after.
class FolderAnswer {
 public:
  // The hook captures `this` to count the calls and its own copy of `folder`. The object must
  // therefore stay alive for as long as the hook is installed, which the destructor sees to.
  explicit FolderAnswer(const std::string& folder) {
    views::SetFolderHook([this, folder](const QString&) {
      ++asked;
      return std::optional<QString>(QString::fromStdString(folder));
    });
  }
  // Puts in a hook that captures nothing and answers as a cancelled chooser would, so a later
  // question can't reach the destroyed object. It does not bring back the hook that was set before
  // this one.
  ~FolderAnswer() {
    views::SetFolderHook([](const QString&) { return std::optional<QString>(); });
  }
  // How often the program asked for a folder. A test can tell from it that one click asks once.
  int asked = 0;
};

// isVisibleTo asks whether the field would show if `main` were shown, so this works in the tests
// that never show the window. A missing field and a hidden one both give "<hidden>", while a shown
// but empty field gives an empty text.
QString StatusField(MainWindow* main, const char* name) {
  QLabel* field = Find<QLabel>(main, name);
  return field && field->isVisibleTo(main) ? field->text() : QString("<hidden>");
}

// Hidden tabs are listed too, since count() and tabText() take no notice of visibility. Two lists
// can thus be compared before and after a load that hides a tab.
QStringList TabCaptions(MainWindow* main) {
  QStringList captions;
  const QTabWidget* pages = Find<QTabWidget>(main, "pcMain");
  for (int tab = 0; tab < pages->count(); ++tab) captions << pages->tabText(tab);
  return captions;
}

// Where a tab is hidden, the tab bar leaves no room: each shown tab begins
// where the one before it ends.
bool ShownTabsSideBySide(const QTabWidget* pages) {
  const QTabBar* bar = pages->tabBar();
  // Empty until the first shown tab has been met, as that tab has no neighbour to its left to
  // compare with. With no shown tab or just one, the answer is true.
  std::optional<int> end;
  for (int tab = 0; tab < bar->count(); ++tab) {
    if (!bar->isTabVisible(tab)) continue;
    const QRect rect = bar->tabRect(tab);
    if (end && std::abs(rect.left() - *end) > 1) return false;
    // QRect::right() is the last pixel inside the rectangle. A tab at 0 that is 80 wide has
    // right() 79, so `end` becomes 80 and the next shown tab may begin at 79, 80 or 81. A hidden
    // tab leaves `end` as it is, so any room left for it shows as a gap.
    end = rect.right() + 1;
  }
  return true;
}

// A name that is not found counts as not shown, and the window itself need not be on the screen
// for a true answer.
bool Shown(MainWindow* main, const char* name) {
  QWidget* widget = Find<QWidget>(main, name);
  return widget && widget->isVisibleTo(main);
}

}  // namespace

class FirstStartTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutAGameTheWindowSaysWhatToDo() {
    Workspace w;
    kit::TempDir home;
    // HOME leads to an empty directory before the program starts, so that a game installed on the
    // machine running the test can't turn up in the search for installations.
    kit::ScopedEnvironment environment{{"HOME", home.path()}};
    // The recorder has to exist before StartProgram, because the messages it is to catch would
    // come during the start.
    MessageRecorder recorder;
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(Shown(main, "pnlNoGame"));
    QCOMPARE(Find<QLabel>(main, "lblNoGame")->text(),
             QString("No Fallout folder was found. Choose the folder that holds fallout.cfg."));
    QVERIFY(Shown(main, "btnChooseGameFolder"));
    QCOMPARE(Find<QPushButton>(main, "btnChooseGameFolder")->text(), QString("Choose the Fallout folder..."));
    // The search found nothing to offer, so the panel shows the button alone without an empty list
    // beside it.
    QVERIFY(!Shown(main, "lbInstallations"));
    QVERIFY(!Find<QPushButton>(main, "btnEditCritters")->isEnabled());
    QCOMPARE(StatusField(main, "lblGameFolder"), QString("No game folder"));
  }

  void choosingTheGameFolderLoadsTheSlotList() {
    Workspace w;
    kit::TempDir home;
    kit::ScopedEnvironment environment{{"HOME", home.path()}};
    kit::WriteDemoInstallation(w.game.path());
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    // The answer must be in place before the click: the handler asks for the folder while
    // mouseClick is still running, and everything below is checked right after it.
    FolderAnswer answer(w.game.path());
    QTest::mouseClick(Find<QPushButton>(main, "btnChooseGameFolder"), Qt::LeftButton);
    QCOMPARE(answer.asked, 1);
    // The choice has to reach the settings file as well as the running program, or the next start
    // would be without a game again. The default "" makes a missing entry fail the comparison.
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "FalloutDir", ""), w.game.path());
    // The list is filled in the same run, with no restart and no call from the test. Each line
    // joins the slot's folder name and the name of the saved game.
    QCOMPARE(Items(Find<QListWidget>(main, "lbSavegameList")),
             QStringList({"SLOT01  Shady Sands", "SLOT02  Before the Hub", "SLOT03  Necropolis water chip"}));
    QVERIFY(!Shown(main, "pnlNoGame"));
    QVERIFY(Find<QPushButton>(main, "btnEditCritters")->isEnabled());
    QCOMPARE(StatusField(main, "lblGameFolder"), QString::fromStdString(w.game.path()));
  }

  void aFolderWithoutFalloutCfgOffersTheGamesFound() {
    Workspace w;
    kit::TempDir dir;
    // The found path is compared as text further down. Resolving symbolic links first keeps a
    // temporary directory that has two spellings from failing that comparison.
    const std::string home = std::filesystem::canonical(dir.path()).string();
    kit::ScopedEnvironment environment{{"HOME", home}};
    const std::string found = home + "/GOG Games/Fallout";
    kit::WriteDemoInstallation(found);
    w.UseGame();  // an empty folder
    MessageRecorder recorder;
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    QCOMPARE(recorder.messages.size(), 1);  // "Can't find: ...\fallout.cfg", as before
    QVERIFY(Shown(main, "pnlNoGame"));
    QCOMPARE(Find<QLabel>(main, "lblNoGame")->text(),
             QString::fromStdString("The game folder " + w.game.path() +
                                    " holds no fallout.cfg. Choose the folder that holds fallout.cfg."));
    QListWidget* installations = Find<QListWidget>(main, "lbInstallations");
    QVERIFY(Shown(main, "lbInstallations"));
    QCOMPARE(Items(installations), QStringList({QString::fromStdString(found)}));
    // An item view takes its mouse events on the viewport, and visualItemRect answers in viewport
    // coordinates, so the click is sent there and not to the list widget. This one click must
    // switch the folder, store it, fill the slot list and hide the panel, as the checks below
    // expect.
    QTest::mouseClick(installations->viewport(), Qt::LeftButton, {},
                      installations->visualItemRect(installations->item(0)).center());
    QCOMPARE(program->install.gameDir(), found);
    QCOMPARE(GetProfileString(w.settingsPath(), "Options", "FalloutDir", ""), found);
    QCOMPARE(Find<QListWidget>(main, "lbSavegameList")->count(), 3);
    QVERIFY(!Shown(main, "pnlNoGame"));
  }

  // With and without a game, and before the game has loaded: the captions
  // never show their raw pattern, and once loaded the Options offer no game
  // besides the one in the path box.
  void captionsAndOptionsAtStart_data() {
    QTest::addColumn<bool>("withGame");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("otherGames");
    QTest::newRow("no game") << false << true << "No game found";
    QTest::newRow("demo game") << true << true << "No other game found";
    QTest::newRow("shown before the game loads") << true << false << QString();
  }

  void captionsAndOptionsAtStart() {
    QFETCH(bool, withGame);
    QFETCH(bool, loaded);
    QFETCH(QString, otherGames);
    Workspace w;
    kit::TempDir home;
    kit::ScopedEnvironment environment{{"HOME", home.path()}};
    if (withGame) {
      kit::WriteDemoInstallation(w.game.path());
      w.UseGame();
    }
    MessageRecorder recorder;
    // StartProgram hands back a program that has finished loading. Constructing Program with
    // AfterFirstPaint stops short of that: the window exists, but the game and the dialogs wait
    // until it has been painted.
    auto program = loaded ? StartProgram(w.exe.path())
                          : std::make_unique<shell::Program>(w.exe.path(), std::nullopt,
                                                             shell::Program::FirstLoad::AfterFirstPaint);
    QCOMPARE(program->mainWindow->windowTitle(), QString("Tarnel 1 Savegame Editor"));
    if (!loaded) {  // the dialogs come after the window's first paint
      program->mainWindow->show();
      // Polls while the event loop runs, since the dialog is made from an event that follows the
      // paint. A plain QVERIFY here would look too early.
      QTRY_VERIFY(program->optionsDialog);
    }
    QCOMPARE(Find<QLabel>(program->optionsDialog, "lblPath")->text(), QString("Fallout 1 Path:"));
    if (!loaded) return;
    // Filled directly, without opening the dialog. Its combo box then shows a placeholder when it
    // has no other game to offer: with no game at all the text differs from the one where the game
    // in use is the sole one found.
    program->optionsDialog->Fill();
    QCOMPARE(Find<QComboBox>(program->optionsDialog, "cbInstallations")->placeholderText(), otherGames);
  }

  void theWindowIsShownBeforeTheGameLoads() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    MessageRecorder recorder;
    // This first program ends with the statement; its captions stay behind as the list to compare
    // with. It must come before the Program below, which is constructed directly and so relies on
    // the hooks being set already.
    const QStringList tabs = TabCaptions(StartProgram(w.exe.path())->mainWindow.get());  // the test hooks in place
    shell::Program program(w.exe.path(), std::nullopt, shell::Program::FirstLoad::AfterFirstPaint);
    MainWindow* main = program.mainWindow.get();
    QListWidget* slotList = Find<QListWidget>(main, "lbSavegameList");
    QCOMPARE(slotList->count(), 0);
    // The tabs wait for their pages.
    QVERIFY(!main->headerPage);
    QVERIFY(!main->hexPage);
    QVERIFY(!program.optionsDialog);
    QCOMPARE(TabCaptions(main), tabs);
    QCOMPARE(main->statusBar()->currentMessage(), QString::fromStdString("Loading " + w.game.path() + "..."));
    // The cursor is busy while the game loads, after the first paint.
    std::optional<Qt::CursorShape> cursorWhileLoading;
    // The first row arrives in the middle of the load, and the slot runs at once on insertion, so
    // it sees the cursor as the user would at that moment. An arrow stands for no override cursor.
    // If no row came at all, the optional would stay empty and the comparison below would fail.
    connect(slotList->model(), &QAbstractItemModel::rowsInserted, this, [&] {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      cursorWhileLoading = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    main->show();
    // Showing the window leads to the paint and so to the load, which needs the event loop. The
    // three slots are the sign that it has run; the checks after this look at the state it leaves.
    QTRY_COMPARE(slotList->count(), 3);
    QCOMPARE(cursorWhileLoading, std::optional(Qt::WaitCursor));
    QCOMPARE(main->statusBar()->currentMessage(), QString());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(TabCaptions(main), tabs);
    const QTabWidget* pages = Find<QTabWidget>(main, "pcMain");
    // The maps tab is present but hidden for this game, which gives ShownTabsSideBySide a hidden
    // tab to pass over.
    QVERIFY(!pages->isTabVisible(pages->indexOf(main->mapsPage)));
    QVERIFY(ShownTabsSideBySide(pages));
    // The pages are made during the load and have to land in the places their tabs held before,
    // with the hex page last.
    QCOMPARE(pages->widget(pages->count() - 1), main->hexPage);
    QVERIFY(program.optionsDialog && program.critterEditor && program.mapSaveWindow && program.itemEditor);
  }

  void theStatusBarNamesTheGameFolderAndTheLoadedSlot() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    QCOMPARE(StatusField(main, "lblGameFolder"), QString::fromStdString(w.game.path()));
    // With no slot open the field is hidden rather than empty. OpenSlot counts from 0, so row 1 is
    // SLOT02.
    QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("<hidden>"));
    OpenSlot(main, 1);
    QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("SLOT02 (Before the Hub)"));
    OpenSlot(main, 2);
    QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("SLOT03 (Necropolis water chip)"));
    // QStatusBar hides its ordinary widgets while a temporary message is up, but not those added
    // as permanent ones. Fields added the ordinary way would read "<hidden>" in the next two
    // checks.
    main->statusBar()->showMessage("a passing message");  // the permanent fields stay
    QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("SLOT03 (Necropolis water chip)"));
    QCOMPARE(StatusField(main, "lblGameFolder"), QString::fromStdString(w.game.path()));
  }

  // Three starts share one workspace. Each of the first two programs ends with its block before
  // the next one starts, so a later start learns the last slot from what the earlier one left
  // behind.
  void theSlotChosenLastOpensAtStartElseThePageSaysToChooseOne() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    {
      auto program = StartProgram(w.exe.path());
      MainWindow* main = program->mainWindow.get();
      QVERIFY(!program->editor.save().loaded());
      QVERIFY(Shown(main, "lblChooseSlot"));
      QCOMPARE(Find<QLabel>(main, "lblChooseSlot")->text(),
               QString("Choose a saved game in the list on the left to edit it."));
      OpenSlot(main, 1);
      QVERIFY(!Shown(main, "lblChooseSlot"));
    }
    {
      MessageRecorder recorder;
      auto program = StartProgram(w.exe.path());
      MainWindow* main = program->mainWindow.get();
      QCOMPARE(program->editor.slotFolder(), std::string("SLOT02"));
      QVERIFY(program->editor.save().loaded());
      QVERIFY(Find<QTabWidget>(main, "pcMain")->isEnabled());
      // The list has to agree with the slot that was opened, though nobody clicked it in this run.
      QCOMPARE(Find<QListWidget>(main, "lbSavegameList")->currentRow(), 1);
      QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("SLOT02 (Before the Hub)"));
      QVERIFY(!Shown(main, "lblChooseSlot"));
      QVERIFY(recorder.messages.isEmpty());
    }
    // A slot that no longer reads opens no message box at start: the bar says it.
    kit::WriteFile(w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT"), kit::Bytes(20000, 1));
    MessageRecorder recorder;
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(!program->editor.save().loaded());
    // The warning takes the place of the prompt to choose a slot: one label or the other explains
    // the empty page, not both.
    QVERIFY(Find<QLabel>(main, "lblSaveWarning")->text().contains("cannot be opened"));
    QVERIFY(Shown(main, "lblSaveWarning"));
    QVERIFY(!Shown(main, "lblChooseSlot"));
  }

  void noSlotIsNamedOnceAnotherGameFolderIsInUse() {
    Workspace w;
    kit::TempDir second;
    kit::WriteDemoInstallation(w.game.path());
    // Both folders hold the same demo, so the slot lists look alike and the folder field is what
    // tells them apart.
    kit::WriteDemoInstallation(second.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    MainWindow* main = program->mainWindow.get();
    OpenSlot(main, 2);
    QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("SLOT03 (Necropolis water chip)"));
    // The folder is stored first and the other settings are passed back unchanged. InitAll then
    // sets up the window again from the folder now in use.
    QVERIFY(program->install.StoreSettings(second.path(), program->install.settings()).ok());
    main->InitAll();  // as OK in Options or the folder chooser do
    QCOMPARE(StatusField(main, "lblGameFolder"), QString::fromStdString(second.path()));
    QCOMPARE(StatusField(main, "lblLoadedSlot"), QString("<hidden>"));
    // The open save belongs to the first folder, so it is dropped and the pages are disabled.
    // Otherwise edits would go on in a game the window no longer names.
    QVERIFY(!program->editor.save().loaded());
    QVERIFY(!Find<QTabWidget>(main, "pcMain")->isEnabled());
    QVERIFY(Shown(main, "lblChooseSlot"));
  }
};

// Supplies main() with a QApplication and runs the private slots. The moc include has to come
// after the class, because Q_OBJECT sits in a source file and the generated code needs the full
// declaration.
QTEST_MAIN(FirstStartTest)
#include "firststart_test.moc"
