// The critter editor opened from the main window's "Edit critters": the
// critter list with its filter and picture, the value lists and their boxes,
// the flag boxes, "Save file" and a second opening. The dialog is shown
// without exec() and driven by its control names.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include "../sessionaccess.h"

#include "demoinstall.h"
#include "gamedatabuilder.h"
#include "gamefiles.h"
#include "installbuilder.h"
#include "session/lines.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/artimage.h"
#include "views/crittereditor.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/intbox.h"

using namespace tarnel;
using namespace tarnel::uitest;
using views::CritterEditor;

namespace {

// CheckedFlags walks this list, so an expected list in a test must keep this order, whatever order
// the boxes were clicked in: "cbBarter" comes before "cbInvulnerable".
const QStringList kFlagBoxes = {"cbBarter",       "cbSteal",   "cbDrop",    "cbLimbs", "cbAges", "cbHeal",
                                "cbInvulnerable", "cbFlatten", "cbSpecial", "cbRange", "cbKnock"};

// A game of six critters in CRITTER.DAT, the second one ("Raider") with the
// flags 1024 + 2, and the editor started on it.
struct Critters {
  // Members are destroyed in reverse order, so the program, declared last, goes first, while the
  // game folder, the store and the data it was started with still exist. Keep it last.
  Workspace w;
  kit::TempDir store;
  // The source of the expected values: the tests compare the dialog with this description, not
  // with numbers read back from the program.
  kit::GameData data;
  std::unique_ptr<shell::Program> program;

  // The order matters: the description is finished before AddGameData takes it, the game is
  // written before UseGame, and the program starts last, on a complete game.
  Critters() {
    data = kit::DescribeGameData({.critterCount = 6});
    // In the dialog 1024 is "cbInvulnerable" and 2 is "cbBarter". With two flags set, a test can
    // clear one and see that the other stays.
    data.critters[1].proto.critterFlags = 1024 + 2;
    kit::InstallBuilder game(w.game.path());
    game.Cfg(kit::StandardSystemKeys());
    kit::AddGameData(game, data);
    game.Write();
    w.UseGame();
    program = StartProgram(w.exe.path());
    // Backups get their root in the fixture's own temporary folder, apart from the game folder in
    // which the tests look for written files.
    EditableBackups(program->install).root = store.path();
  }

  CritterEditor* dialog() { return program->critterEditor; }
  SaveEditor& editor() { return program->editor; }
  GameInstall& install() { return program->install; }
  template <typename T>
  T* Get(const char* name) {
    return Find<T>(dialog(), name);
  }
  QListWidget* critters() { return Find<QListWidget>(dialog(), "lbCritters"); }

  // "Edit critters" clicked; the dialog is left open without exec().
  void Open() {
    // Counts the calls of the hook, so that a click on a disabled button or one that opens nothing
    // fails here. QCOMPARE leaves the function with a plain return on failure, which is why Open
    // returns void; the calling test still runs on after that.
    int opened = 0;
    // The hook stands in for the modal run: it shows the dialog and returns at once, so the click
    // below comes back with the dialog still open for the test to drive.
    views::SetEditCrittersHook([&](CritterEditor& d) {
      ++opened;
      d.show();
      return int(QDialog::Rejected);
    });
    QTest::mouseClick(Find<QPushButton>(program->mainWindow.get(), "btnEditCritters"), Qt::LeftButton);
    // The hook holds a reference to the local counter and must be gone before Open returns.
    views::SetEditCrittersHook({});
    QCOMPARE(opened, 1);
  }
  // The row is the critter's index even under a filter, because filtered lines are hidden and not
  // removed: with "ul" typed, the Ghoul is still row 3.
  void Select(int critter) { critters()->setCurrentRow(critter); }
  // The chosen line unselected, as Ctrl+click on it does: no critter chosen.
  void Unselect() { critters()->currentItem()->setSelected(false); }

  QStringList CheckedFlags() {
    QStringList checked;
    for (const QString& name : kFlagBoxes)
      if (Get<QCheckBox>(name.toLatin1().constData())->isChecked()) checked << name;
    return checked;
  }
  // Returns a copy, so a snapshot taken before an edit can be compared with the bytes held after
  // it.
  kit::Bytes Held(int critter) {
    auto bytes = install().critters().Bytes(critter);
    return kit::Bytes(bytes.begin(), bytes.end());
  }
  // Where "Save file" writes a critter: loose in the game's data folder, not in CRITTER.DAT. No
  // such file exists until a save, so its presence alone tells whether something was written. The
  // critter must be 0 to 5, as the index is not checked.
  std::string SavedPath(int critter) {
    return w.game.Join("data/proto/critters/" + data.critters[static_cast<size_t>(critter)].protoFile);
  }
  // Loads the critter's art into the program's own art table, replacing what was loaded there, and
  // turns it into an image. QImage's == also compares the format, so both sides of a comparison
  // are converted to ARGB32.
  QImage Picture(int critter) {
    EditableTables(install()).art.LoadArt(data.critters[static_cast<size_t>(critter)].proto.fid);
    return views::BitmapImage(install().tables().art.Bitmap(), true).convertToFormat(QImage::Format_ARGB32);
  }
  // The line of a critter without edits, name and file run together as "name(file)". Tests append
  // " *" themselves where a mark is expected.
  QString Line(int critter) {
    const kit::GameCritter& c = data.critters[static_cast<size_t>(critter)];
    return QString::fromStdString(c.name + "(" + c.protoFile + ")");
  }
};

}  // namespace

// Each test builds its own Critters, so no edit, filter or file carries over to the next one. A
// slot ending in _data only supplies the rows for the test of the same name. Qt runs the slots in
// the order they are declared.
class CrittersTest : public QObject {
  Q_OBJECT

 private slots:
  // The first opening chooses the first critter, its values, flags and
  // picture shown at once; no value line is chosen yet.
  void editCrittersOpensTheListWithTheFirstCritterChosen() {
    Critters c;
    c.Open();
    QCOMPARE(c.dialog()->size(), QSize(790, 540));  // the form's size while none is stored
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(0));
    QStringList expected;
    for (int i = 0; i < 6; ++i) expected << c.Line(i);
    QCOMPARE(Items(c.critters()), expected);
    // A list widget keeps the current line and the selected line apart, and the editor goes by the
    // selection, so both are checked here and in later tests.
    QCOMPARE(c.critters()->currentRow(), 0);
    QVERIFY(c.critters()->currentItem()->isSelected());
    const kit::CritterProto& proto = c.data.critters[0].proto;
    // One line from a list is enough here; the next test compares the three lists in full.
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbBaseStats")->item(7)->text(),
             QString::fromStdString(kit::StatName(7)) + "=" + QString::number(proto.baseStats[7]));
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbBonusStats")->count(), 35);
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbSkills")->item(17)->text(),
             QString::fromStdString(kit::SkillName(17)) + "=" + QString::number(proto.skills[17]));
    // The value boxes stay empty until a value line is chosen, and the filter starts empty as
    // well.
    for (const char* box : {"eBaseStatVal", "eBonusStatVal", "eSkillVal", "eFilter"})
      QCOMPARE(c.Get<QLineEdit>(box)->text(), QString());
    QCOMPARE(c.CheckedFlags(), QStringList{"cbBarter"});  // the Vault Dweller's flag 2
    QCOMPARE(Find<views::ImageLabel>(c.dialog(), "imgCritter")->image().convertToFormat(QImage::Format_ARGB32),
             c.Picture(0));
  }

  void clickingACritterShowsItsValuesFlagsAndPicture() {
    Critters c;
    c.Open();
    c.Select(1);
    const kit::CritterProto& proto = c.data.critters[1].proto;
    QStringList base, bonus, skills;
    // There are 35 stats, in base and bonus values alike, and 18 skills. Comparing whole lists
    // also catches a missing, extra or misplaced line.
    for (int i = 0; i < 35; ++i) {
      base << QString::fromStdString(kit::StatName(i)) + "=" + QString::number(proto.baseStats[size_t(i)]);
      bonus << QString::fromStdString(kit::StatName(i)) + "=" + QString::number(proto.bonusStats[size_t(i)]);
    }
    for (int i = 0; i < 18; ++i)
      skills << QString::fromStdString(kit::SkillName(i)) + "=" + QString::number(proto.skills[size_t(i)]);
    QCOMPARE(Items(Find<QListWidget>(c.dialog(), "lbBaseStats")), base);
    QCOMPARE(Items(Find<QListWidget>(c.dialog(), "lbBonusStats")), bonus);
    QCOMPARE(Items(Find<QListWidget>(c.dialog(), "lbSkills")), skills);
    // The flags are 1026 = 1024 + 2, so exactly these two boxes are checked and the other nine are
    // not.
    QCOMPARE(c.CheckedFlags(), QStringList({"cbBarter", "cbInvulnerable"}));
    QCOMPARE(Find<views::ImageLabel>(c.dialog(), "imgCritter")->image().convertToFormat(QImage::Format_ARGB32),
             c.Picture(1));

    // The skill line is chosen before the critter changes, to show that the choice of line
    // outlives the change and the box follows with the new critter's value.
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(17);
    QCOMPARE(Find<QLineEdit>(c.dialog(), "eSkillVal")->text(), QString::number(proto.skills[17]));
    // Another critter: the same line, its value.
    c.Select(4);
    QCOMPARE(Find<QLineEdit>(c.dialog(), "eSkillVal")->text(), QString::number(c.data.critters[4].proto.skills[17]));
    QCOMPARE(Find<views::ImageLabel>(c.dialog(), "imgCritter")->image().convertToFormat(QImage::Format_ARGB32),
             c.Picture(4));
  }

  void uncheckingCantBeHurtLeavesTradingAndTheOtherBoxes() {
    Critters c;
    c.Open();
    c.Select(1);
    c.Get<QCheckBox>("cbInvulnerable")->click();
    // 1026 without 1024 leaves 2. A click must change its own bit only and not rebuild the number
    // from the boxes alone.
    QCOMPARE(c.install().critters().Flags(1), 2);
    QCOMPARE(c.CheckedFlags(), QStringList({"cbBarter"}));
    c.Get<QCheckBox>("cbKnock")->click();
    QCOMPARE(c.install().critters().Flags(1), 2 + 16384);
    // Critter 0 was the one chosen at open, so it would show an edit that went to the wrong
    // critter.
    QCOMPARE(c.install().critters().Flags(0), int32_t(c.data.critters[0].proto.critterFlags));
  }

  void typingGoesIntoTheSelectedLineOfTheSelectedCritter_data() {
    // A critter or line of -1 means that none is chosen; only the last row has both and so expects
    // the value to be stored.
    QTest::addColumn<int>("critter");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("stored");
    QTest::newRow("no critter selected") << -1 << -1 << false;
    QTest::newRow("a critter but no line") << 2 << -1 << false;
    QTest::newRow("a critter and a line") << 2 << 5 << true;
  }

  void typingGoesIntoTheSelectedLineOfTheSelectedCritter() {
    QFETCH(int, critter);
    QFETCH(int, line);
    QFETCH(bool, stored);
    Critters c;
    c.Open();
    // Open has already chosen critter 0, so having none chosen takes an explicit Unselect.
    if (critter >= 0)
      c.Select(critter);
    else
      c.Unselect();
    if (line >= 0) Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(line);
    // Taken after the choices are made and just before the typing, so that any difference comes
    // from the typing.
    std::vector<kit::Bytes> before;
    for (int i = 0; i < 6; ++i) before.push_back(c.Held(i));
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "77");
    // Where nothing may be stored, the six critters are all compared. In the storing row critter 2
    // is left out, as its bytes are meant to change, and the other five must stay the same.
    for (int i = 0; i < 6; ++i)
      if (!stored || i != critter) QCOMPARE(c.Held(i), before[size_t(i)]);
    // The checks below use critter and line as indexes, which would be -1 in the other rows.
    if (!stored) return;
    QCOMPARE(c.install().critters().Value(critter, CritterList::Skills, line), 77);
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbSkills")->item(line)->text(),
             QString::fromStdString(kit::SkillName(line)) + "=77");
  }

  // A critter whose prototype the game data lacks takes no edit: each one
  // says why, and the box and the flags show what is kept.
  void anEditThePrototypeCannotHoldIsRefusedWithTheReason() {
    Critters c;
    // This list in the data folder takes the place of the one in CRITTER.DAT. It names a single
    // file that does not exist, so the editor shows one critter without a prototype.
    kit::WriteFile(c.w.game.Join("data/proto/critters/critters.lst"), kit::ListFileText({"MISSING.PRO"}));
    c.install().BuildSearchPath();  // the data folder is new
    // Set up before the dialog opens, so that it would also catch a message shown by the opening
    // itself.
    MessageRecorder recorder;
    c.Open();
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(3);
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "77");
    // The refused 77 does not stay in the box: it goes back to 0, the value kept for a critter
    // without a prototype.
    QCOMPARE(Find<QLineEdit>(c.dialog(), "eSkillVal")->text(), QString("0"));
    c.Get<QCheckBox>("cbBarter")->click();
    QCOMPARE(c.CheckedFlags(), QStringList());
    // Two equal messages, one for the skill and one for the flag, and none for merely opening or
    // choosing a line.
    QCOMPARE(recorder.messages,
             QStringList(2, "The value was not stored: the game data holds no prototype MISSING.PRO."));
    QVERIFY(c.install().critters().Edited().empty());
  }

  void aValueBoxTakesOnlySigned32BitNumbers() {
    Critters c;
    c.Open();
    c.Select(2);
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(5);
    const kit::Bytes before = c.Held(2);
    // Three ways to be wrong: letters, a number beyond 2147483647, and two numbers with a space
    // between. The last argument reads the list line, so that the check covers it as well as the
    // box. An empty result means no problem was found.
    const QString problem = CheckRefused(Find<QLineEdit>(c.dialog(), "eSkillVal"), {"abc", "99999999999", "7 7"},
                                         "from -2147483648 to 2147483647",
                                         [&] { return Find<QListWidget>(c.dialog(), "lbSkills")->item(5)->text(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(c.Held(2), before);
    // The box still works after the refusals: a proper number typed next is stored.
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "77");
    QCOMPARE(c.install().critters().Value(2, CritterList::Skills, 5), 77);
  }

  // Typed on a value's line, digits replace the value once Enter finishes
  // them ("5" on 30 hit points once stored 305 at once); "99999999999" typed
  // key by key stores nothing, not the last prefix that fitted.
  void typingOnAValueLineReplacesItsValueWhenTheTypingFinishes() {
    Critters c;
    c.Open();
    c.Select(0);
    QListWidget* base = Find<QListWidget>(c.dialog(), "lbBaseStats");
    base->setCurrentRow(7);
    const int32_t hitPoints = c.data.critters[0].proto.baseStats[7];
    // Key_unknown leaves the typing unfinished, so the check below can see that the old value is
    // still held while the 5 is pending.
    TypeOnLine(base, "5", Qt::Key_unknown);
    QCOMPARE(c.install().critters().Value(0, CritterList::BaseStats, 7), hitPoints);
    EndTyping(base, Qt::Key_Return);
    QCOMPARE(Find<QLineEdit>(c.dialog(), "eBaseStatVal")->text(), QString("5"));
    QCOMPARE(c.install().critters().Value(0, CritterList::BaseStats, 7), 5);
    Find<QListWidget>(c.dialog(), "lbBonusStats")->setCurrentRow(2);
    // Without a key given, the typing is finished within the call, so the value can be checked at
    // once.
    TypeOnLine(Find<QListWidget>(c.dialog(), "lbBonusStats"), "-4");
    QCOMPARE(Find<QLineEdit>(c.dialog(), "eBonusStatVal")->text(), QString("-4"));
    QCOMPARE(c.install().critters().Value(0, CritterList::BonusStats, 2), -4);

    // The longest prefix that fits 32 bits is 999999999. Storing key by key would leave that
    // number; the check expects the 5 from before.
    TypeOnLine(base, "99999999999");
    QCOMPARE(c.install().critters().Value(0, CritterList::BaseStats, 7), 5);
    QLineEdit* box = Find<QLineEdit>(c.dialog(), "eBaseStatVal");
    // Selected first, so that the typed digits replace the 5 instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, "99999999999");
    QTest::keyClick(box, Qt::Key_Return);
    // The box itself reports the refusal, which tells a rejected entry from one that was simply
    // not finished.
    QVERIFY(views::IntBoxRefuses(box));
    QCOMPARE(c.install().critters().Value(0, CritterList::BaseStats, 7), 5);
  }

  // The filter and the critter chosen come back with the edits, marked.
  void aSecondOpeningShowsTheEditsThatWereNotSaved() {
    Critters c;
    c.Open();
    QTest::keyClicks(Find<QLineEdit>(c.dialog(), "eFilter"), "ul");  // Vault Dweller and Ghoul
    c.Select(3);
    Find<QListWidget>(c.dialog(), "lbBonusStats")->setCurrentRow(10);
    Type(Find<QLineEdit>(c.dialog(), "eBonusStatVal"), "-12");
    c.Get<QCheckBox>("cbFlatten")->click();
    // "btnExit" only hides the dialog. The edits are held by the install and not by the dialog's
    // controls.
    QTest::mouseClick(c.Get<QPushButton>("btnExit"), Qt::LeftButton);
    QVERIFY(!c.dialog()->isVisible());
    c.program->mainWindow->InitAll();  // as after OK in Options

    c.Open();
    QCOMPARE(Find<QLineEdit>(c.dialog(), "eFilter")->text(), QString("ul"));
    // Both lines match "ul", and only the Ghoul, with its bonus stat and flag edited, carries the
    // mark.
    QCOMPARE(VisibleLines(c.critters()), (QStringList{c.Line(0), c.Line(3) + " *"}));
    QCOMPARE(c.critters()->currentRow(), 3);
    QVERIFY(c.critters()->currentItem()->isSelected());
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(3) + " *");
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbBonusStats")->item(10)->text(),
             QString::fromStdString(kit::StatName(10)) + "=-12");
    QVERIFY(c.Get<QCheckBox>("cbFlatten")->isChecked());
    // The marked edits live in memory alone; neither leaving the dialog nor InitAll wrote them to
    // a file.
    QVERIFY(!std::filesystem::exists(c.SavedPath(3)));
  }

  void theFilterNarrowsByNameOrFileInAnyLetterCase_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("shown");
    // Typed in capitals against "Raider", this row also covers the letter case.
    QTest::newRow("part of a name") << "RAID" << QList<int>{1};
    QTest::newRow("part of a file name") << "00000003.p" << QList<int>{2};
    QTest::newRow("every file") << "pro" << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("nothing") << "zebra" << QList<int>{};
    // A line reads "name(file)", so a name ending in "r" with a file starting with "0" would match
    // if the filter searched the line as a whole. Name and file are searched separately.
    QTest::newRow("not across name and file") << "r(0" << QList<int>{};
  }

  void theFilterNarrowsByNameOrFileInAnyLetterCase() {
    QFETCH(QString, filter);
    QFETCH(QList<int>, shown);
    Critters c;
    c.Open();
    c.Unselect();  // else the critter chosen at open stays shown
    QTest::keyClicks(Find<QLineEdit>(c.dialog(), "eFilter"), filter);
    QStringList expected;
    for (int i : shown) expected << c.Line(i);
    QCOMPARE(VisibleLines(c.critters()), expected);
    // Clearing the filter brings back the six lines, even after a filter that matched nothing.
    Find<QLineEdit>(c.dialog(), "eFilter")->clear();
    QCOMPARE(VisibleLines(c.critters()).size(), 6);
  }

  // The critter being edited stays selected and shown, whatever is typed
  // in the filter, so that the values on screen belong to a shown line; the
  // next filter after choosing another critter hides it like any other.
  void theFilterKeepsTheCritterBeingEditedShownAndSelected() {
    Critters c;
    MessageRecorder recorder;
    c.Open();
    c.Select(1);
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(4);
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "88");
    const QStringList skills = Items(Find<QListWidget>(c.dialog(), "lbSkills"));
    QTest::keyClicks(Find<QLineEdit>(c.dialog(), "eFilter"), "ul");
    QCOMPARE(VisibleLines(c.critters()), (QStringList{c.Line(0), c.Line(1) + " *", c.Line(3)}));
    QCOMPARE(c.critters()->currentRow(), 1);
    QVERIFY(c.critters()->currentItem()->isSelected());
    QCOMPARE(Items(Find<QListWidget>(c.dialog(), "lbSkills")), skills);
    // No critter matches, so the chosen line is the only one left. The save below works under this
    // filter and must write that critter.
    Find<QLineEdit>(c.dialog(), "eFilter")->setText("zebra");
    QCOMPARE(VisibleLines(c.critters()), QStringList{c.Line(1) + " *"});

    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(recorder.messages, QStringList());
    QCOMPARE(kit::ReadFile(c.SavedPath(1)), c.Held(1));
    QCOMPARE(c.Get<QLabel>("lblStatus")->text(),
             "Saved " + c.Line(1) + " to " + QString::fromStdString(c.SavedPath(1)));
    QVERIFY(!std::filesystem::exists(c.SavedPath(2)));

    Find<QLineEdit>(c.dialog(), "eFilter")->clear();
    c.Select(2);
    Find<QLineEdit>(c.dialog(), "eFilter")->setText("zebra");
    QCOMPARE(VisibleLines(c.critters()), QStringList{c.Line(2)});
  }

  // Down in the filter goes to the list, keeping the critter chosen, or
  // choosing its first line shown when none is chosen; a filter that leaves
  // one critter chooses it, its values shown.
  void downInTheFilterReachesTheListAndASingleMatchIsChosen() {
    Critters c;
    c.Open();
    c.Select(4);
    Find<QLineEdit>(c.dialog(), "eFilter")->setFocus();
    QTest::keyClicks(Find<QLineEdit>(c.dialog(), "eFilter"), "ul");  // Vault Dweller and Ghoul
    QTest::keyClick(Find<QLineEdit>(c.dialog(), "eFilter"), Qt::Key_Down);
    QCOMPARE(c.dialog()->focusWidget(), c.critters());
    QCOMPARE(c.critters()->currentRow(), 4);
    QVERIFY(c.critters()->currentItem()->isSelected());

    c.Unselect();
    Find<QLineEdit>(c.dialog(), "eFilter")->clear();
    Find<QLineEdit>(c.dialog(), "eFilter")->setFocus();
    QTest::keyClicks(Find<QLineEdit>(c.dialog(), "eFilter"), "ul");
    // Two lines match, so typing the filter chooses nothing by itself; Down then takes the first
    // shown line.
    QVERIFY(c.critters()->selectedItems().isEmpty());
    QTest::keyClick(Find<QLineEdit>(c.dialog(), "eFilter"), Qt::Key_Down);
    QCOMPARE(c.dialog()->focusWidget(), c.critters());
    QCOMPARE(c.critters()->currentRow(), 0);
    QVERIFY(c.critters()->currentItem()->isSelected());
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbSkills")->item(3)->text(),
             QString::fromStdString(kit::SkillName(3)) + "=" + QString::number(c.data.critters[0].proto.skills[3]));

    Find<QLineEdit>(c.dialog(), "eFilter")->clear();
    QTest::keyClicks(Find<QLineEdit>(c.dialog(), "eFilter"), "RAT");  // the rat alone
    QCOMPARE(VisibleLines(c.critters()), QStringList{c.Line(5)});
    QCOMPARE(c.critters()->currentRow(), 5);
    QVERIFY(c.critters()->currentItem()->isSelected());
    QCOMPARE(Find<QListWidget>(c.dialog(), "lbSkills")->item(3)->text(),
             QString::fromStdString(kit::SkillName(3)) + "=" + QString::number(c.data.critters[5].proto.skills[3]));
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(5));
  }

  // A critter with edits not saved is marked " *" in its line and in the
  // caption, which names the critter shown and counts the others; "Save
  // file" takes the mark away. A message names the critter too.
  void crittersWithEditsNotSavedAreMarked() {
    Critters c;
    c.Open();
    c.Select(1);
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(1));
    c.Get<QCheckBox>("cbFlatten")->click();
    QCOMPARE(c.critters()->item(1)->text(), c.Line(1) + " *");
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(1) + " *");
    c.Select(3);
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(2);
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "99");
    // Moves to a critter without edits, so that the caption has to count both edited ones.
    c.Select(2);
    QCOMPARE(Items(c.critters()),
             (QStringList{c.Line(0), c.Line(1) + " *", c.Line(2), c.Line(3) + " *", c.Line(4), c.Line(5)}));
    // The count leaves out the critter shown, which has a mark of its own. Here it is critters 1
    // and 3, so 2; after critter 1 is saved only critter 3 remains, and the word turns singular.
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(2) + " (2 critters not saved)");
    c.Select(1);
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(c.critters()->item(1)->text(), c.Line(1));
    QCOMPARE(c.dialog()->windowTitle(), "Critter editor - " + c.Line(1) + " (1 critter not saved)");

    QString title;
    MessageRecorder recorder;
    views::SetMessageHook({});  // the real dialog; the recorder puts the hook back
    // Receives the message dialog in place of a modal run and notes its caption. It refers to the
    // local title and is cleared again right after the save.
    views::SetMessageDialogHook([&](QDialog& message) { title = message.windowTitle(); });
    // Creates a folder with the name of the prototype file, so that the file cannot be written and
    // the save has to show a message.
    kit::WriteFile(c.SavedPath(4) + "/x", "a folder in place of the file");
    c.Select(4);
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    views::SetMessageDialogHook({});
    QCOMPARE(title, "Critter editor - " + c.Line(4) + " (1 critter not saved)");
  }

  // (Before the tests of Exit: after QCoreApplication::exit no dialog runs.)
  // OK in Options with another game folder asks what closing asks, before
  // the folder changes: Save writes into the old game, Discard drops the
  // edits, Cancel keeps the dialog open, the folder and the edits. The same
  // folder asks nothing and keeps the edits.
  void anotherGameFolderInOptionsAsksAboutCrittersNotSaved_data() {
    QTest::addColumn<bool>("otherFolder");
    // The answer travels as an int and is cast back to SaveChoice in the test. In the last row no
    // question is expected, so its answer is not used.
    QTest::addColumn<int>("choice");
    QTest::newRow("another folder: Save") << true << int(views::SaveChoice::Save);
    QTest::newRow("another folder: Discard") << true << int(views::SaveChoice::Discard);
    QTest::newRow("another folder: Cancel") << true << int(views::SaveChoice::Cancel);
    QTest::newRow("the same folder") << false << int(views::SaveChoice::Cancel);
  }

  void anotherGameFolderInOptionsAsksAboutCrittersNotSaved() {
    QFETCH(bool, otherFolder);
    QFETCH(int, choice);
    const auto answer = static_cast<views::SaveChoice>(choice);
    Critters c;
    kit::TempDir second;
    kit::WriteDemoInstallation(second.path());
    const std::string first = c.install().gameDir();
    c.Open();
    c.Select(2);
    c.Get<QCheckBox>("cbFlatten")->click();
    // The editor is closed with the edit still held, so the question must come from Options even
    // though the editor is not on screen.
    QTest::mouseClick(c.Get<QPushButton>("btnExit"), Qt::LeftButton);

    SaveChangesAnswer asked(answer);
    bool stayedOpen = false;
    // trigger() below does not return until the Options dialog closes, so the clicks are queued
    // first and run in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      shell::OptionsDialog* d = c.program->optionsDialog;
      if (otherFolder) Find<QLineEdit>(d, "ePath")->setText(QString::fromStdString(second.path()));
      QTest::mouseClick(Find<QPushButton>(d, "btnOk"), Qt::LeftButton);
      stayedOpen = d->isVisible();
      // After Cancel the dialog is still open and has to be closed here, or trigger() would not
      // return and the test would hang.
      if (stayedOpen) QTest::mouseClick(Find<QPushButton>(d, "btnCancel"), Qt::LeftButton);
    });
    Find<QAction>(c.program->mainWindow.get(), "miOptions")->trigger();

    const bool cancelled = otherFolder && answer == views::SaveChoice::Cancel;
    QCOMPARE(asked.questions,
             otherFolder ? QStringList{"Save changes to the critter " + c.Line(2) + "?"} : QStringList());
    QCOMPARE(stayedOpen, cancelled);
    // The folder changes only for Save and Discard in the rows with another folder; otherwise it
    // is the one noted before the edit.
    QCOMPARE(c.install().gameDir(), otherFolder && !cancelled ? second.path() : first);
    // SavedPath goes by the first game, so this shows that Save wrote there and not into the newly
    // chosen folder.
    QCOMPARE(std::filesystem::exists(c.SavedPath(2)), otherFolder && answer == views::SaveChoice::Save);
    // One edit is left when the folder stays, that is for the same folder or after Cancel. Save
    // and Discard both end with none, the first by writing it and the second by dropping it.
    QCOMPARE(c.install().critters().Edited().size(), !otherFolder || cancelled ? size_t(1) : size_t(0));
  }

  void saveFileSaysWhatItWroteOrThatNothingWasWritten() {
    Critters c;
    MessageRecorder recorder;
    c.Open();
    QLabel* status = c.Get<QLabel>("lblStatus");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString());
    // Saving with no critter chosen is answered in the status line alone, without a message box.
    c.Unselect();
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QVERIFY2(status->text().contains("nothing was written"), qPrintable(status->text()));
    c.Select(3);
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(status->text(), "Saved " + c.Line(3) + " to " + QString::fromStdString(c.SavedPath(3)));
    kit::WriteFile(c.SavedPath(4) + "/x", "a folder in place of the file");
    c.Select(4);
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(status->text(), "Not saved: " + c.Line(4));
    // Of the three saves only the failed one shows a message; the status line speaks for the other
    // two.
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(c.dialog()->geometry().contains(status->geometry()));
    // A new opening starts without an old status.
    QTest::mouseClick(c.Get<QPushButton>("btnExit"), Qt::LeftButton);
    // The dialog is reused and not built anew, which is why the status pointer from the first
    // opening still serves here.
    c.Open();
    QCOMPARE(status->text(), QString());
  }

  // Exit and closing the main window ask about critters edited but not
  // saved with "Save file", naming them.
  void leavingAsksAboutCrittersEditedButNotSaved_data() {
    QTest::addColumn<bool>("exitMenu");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("closed");
    // Two ways of leaving times three answers make six rows. Both ways expect the same outcome for
    // the same answer: only Save writes, and only Cancel keeps the window open.
    for (bool exitMenu : {false, true}) {
      const char* how = exitMenu ? "Exit: " : "close: ";
      QTest::newRow(QByteArray(how).append("Save").constData())
          << exitMenu << int(views::SaveChoice::Save) << true << true;
      QTest::newRow(QByteArray(how).append("Discard").constData())
          << exitMenu << int(views::SaveChoice::Discard) << false << true;
      QTest::newRow(QByteArray(how).append("Cancel").constData())
          << exitMenu << int(views::SaveChoice::Cancel) << false << false;
    }
  }

  void leavingAsksAboutCrittersEditedButNotSaved() {
    QFETCH(bool, exitMenu);
    QFETCH(int, choice);
    QFETCH(bool, written);
    QFETCH(bool, closed);
    Critters c;
    c.Open();
    c.Select(2);
    c.Get<QCheckBox>("cbFlatten")->click();
    c.Select(4);
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(1);
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "150");
    // Critter 0 is edited and saved, so the question has to leave it out and name only critters 2
    // and 4.
    c.Select(0);
    c.Get<QCheckBox>("cbSteal")->click();
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);  // critter 0 is saved
    QTest::mouseClick(c.Get<QPushButton>("btnExit"), Qt::LeftButton);
    shell::MainWindow* window = c.program->mainWindow.get();
    window->show();

    SaveChangesAnswer answer(static_cast<views::SaveChoice>(choice));
    if (exitMenu)
      Find<QAction>(window, "miExit")->trigger();
    else
      QCOMPARE(window->close(), closed);
    QCOMPARE(answer.questions, QStringList{"Save changes to 2 critters: " + c.Line(2) + ", " + c.Line(4) + "?"});
    for (int critter : {2, 4}) QCOMPARE(std::filesystem::exists(c.SavedPath(critter)), written);
    if (written) QCOMPARE(kit::ReadFile(c.SavedPath(4)), c.Held(4));
    // Only Save empties the list of edits here. Discard leaves both of them in memory, unlike
    // Discard in Options, which drops them.
    QCOMPARE(c.install().critters().Edited().size(), written ? size_t(0) : size_t(2));
    if (!exitMenu && !closed) QVERIFY(window->isVisible());
  }

  void leavingWithoutUnsavedCrittersAsksNothing() {
    Critters c;
    c.Open();
    c.Select(2);
    c.Get<QCheckBox>("cbFlatten")->click();
    // The second click restores the flags, so the critter counts as unedited: what matters is the
    // difference from the stored prototype and not the number of clicks.
    c.Get<QCheckBox>("cbFlatten")->click();  // set back by hand
    c.Select(3);
    c.Get<QCheckBox>("cbDrop")->click();
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    c.program->mainWindow->show();
    QVERIFY(c.program->mainWindow->close());  // an unexpected question would answer Cancel
  }

  void saveFileWritesTheSelectedCritterWithItsEdits() {
    Critters c;
    MessageRecorder recorder;
    c.Open();
    c.Unselect();
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);  // nothing selected
    // The game starts without a data folder, so this shows that a save with nothing chosen does
    // not even create the folders.
    QVERIFY(!std::filesystem::exists(c.w.game.Join("data")));
    c.Select(5);
    Find<QListWidget>(c.dialog(), "lbSkills")->setCurrentRow(0);
    Type(Find<QLineEdit>(c.dialog(), "eSkillVal"), "199");
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(recorder.messages, QStringList());
    // The file must equal the bytes held in full, not just in the edited skill.
    QCOMPARE(kit::ReadFile(c.SavedPath(5)), c.Held(5));
    QVERIFY(!std::filesystem::exists(c.SavedPath(4)));
  }

  void aSaveThatFailsSaysWhereAndWhy_data() {
    QTest::addColumn<bool>("configurationGone");
    QTest::addColumn<QString>("start");
    QTest::newRow("a file in place of the folder") << false << "Can't open: ";
    QTest::newRow("no game configuration") << true << "No game configuration was found";
  }

  void aSaveThatFailsSaysWhereAndWhy() {
    QFETCH(bool, configurationGone);
    QFETCH(QString, start);
    Critters c;
    MessageRecorder recorder;
    c.Open();
    // Both failures are set up after the dialog has opened normally, so the list is already filled
    // when the save goes wrong.
    if (configurationGone) {
      std::filesystem::remove(c.w.game.Join("fallout.cfg"));
      c.program->mainWindow->InitAll();
      QCOMPARE(recorder.messages.size(), 1);  // "Can't find" fallout.cfg
      // Drops the message from InitAll, so that the count of one below belongs to the save.
      recorder.messages.clear();
      // "Edit critters" waits for a game; the editor opened before stays open.
      QVERIFY(!Find<QPushButton>(c.program->mainWindow.get(), "btnEditCritters")->isEnabled());
    } else {
      // A plain file named "proto" keeps the folders below it from being created, so the save
      // fails on its path.
      kit::WriteFile(c.w.game.Join("data/proto"), "not a folder");
    }
    QCOMPARE(c.critters()->count(), 6);
    c.Select(0);
    QTest::mouseClick(c.Get<QPushButton>("btnSave"), Qt::LeftButton);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY2(recorder.messages[0].startsWith(start), qPrintable(recorder.messages[0]));
    // Only this case has a path to name; without a configuration the message says just that.
    if (!configurationGone)
      QVERIFY(recorder.messages[0].contains(QString::fromStdString(c.w.game.path() + "/data/proto/critters/")));
    QVERIFY(!std::filesystem::exists(c.SavedPath(0)));
  }
};

QTEST_MAIN(CrittersTest)
#include "critters_test.moc"
