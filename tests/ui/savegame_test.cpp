// Opening a slot, editing the bound fields of the Header and Misc pages, and
// saving it.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include "../sessionaccess.h"

#include "platform/bytes.h"
#include "platform/profile.h"
#include "savebuilder.h"
#include "shell/mainwindow.h"
#include "slotgame.h"
#include "uitestkit.h"
#include "views/intbox.h"
#include "views/miscpage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// A game folder with a variable list of 10 and two slots.
struct SavedGame {
  Workspace w;
  kit::SaveContent content;
  std::unique_ptr<shell::Program> program;

  // Slot 1 gets a sound save, slot 2 gets 40000 bytes of value 1 that do not read as one. The
  // program is not started here, so a test can still replace a slot file or write a setting that
  // must be in place at start-up.
  SavedGame() {
    content.header.saveName = "Before the Hub";
    content.header.playerName = "Max";
    // Tick 0 is 5 December 2161, 00:00, and a day has 864000 ticks, ten to the second. Day 27 is 1
    // January, day 58 is 1 February, day 86 is 1 March and day 117 is 1 April, so day 126 is 10
    // April. The further 432000 ticks are twelve hours.
    content.header.ticks = 126 * 864000 + 432000;  // 10 April 2162, 12:00
    content.level = 7;
    content.experience = 255;
    // The trait boxes show a stored value at the index one above it: 15 is expected at index 16,
    // and -1 at index 0.
    content.traits[0] = 15;
    content.traits[1] = -1;
    kit::SlotGame(w.game.path(), kit::NumberedGlobals(10, 1))
        .Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content))
        .Loose(kit::SlotPath("SLOT02"), kit::Bytes(40000, 1))
        .Write();
    w.UseGame();
  }

  // Call this once the files and settings of the test are written, and before Open, window or Get,
  // which all go through program.
  void Start() {
    program = StartProgram(w.exe.path());
    // Copies made while saving go into a temporary folder of this test, outside the game folder.
    EditableBackups(program->install).root = store.path();
  }
  kit::TempDir store;
  MainWindow* window() { return program->mainWindow.get(); }
  template <typename T>
  T* Get(const char* name) {
    return Find<T>(window(), name);
  }
  std::string slotPath() const { return w.game.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT"); }
  void Open(int row) { OpenSlot(window(), row); }
};

}  // namespace

// Qt Test runs each private slot as a test. Every one builds its own SavedGame, so no test depends
// on what another left behind.
class SaveGameTest : public QObject {
  Q_OBJECT

 private slots:
  void loadingFillsTheHeaderWithoutWritingAByte() {
    SavedGame g;
    g.Start();
    g.Open(0);
    QVERIFY(g.Get<QTabWidget>("pcMain")->isEnabled());
    QCOMPARE(g.Get<QLineEdit>("eSavegameName")->text(), QString("Before the Hub"));
    QCOMPARE(g.Get<QLineEdit>("ePlayerName")->text(), QString("Max"));
    QCOMPARE(g.Get<QLineEdit>("eDateInGame")->text(), QString::number(126 * 864000 + 432000));
    QCOMPARE(g.Get<QLineEdit>("eDay")->text(), QString("10"));
    QCOMPARE(g.Get<QComboBox>("cbYear")->currentText(), QString("2162"));
    QCOMPARE(g.Get<QComboBox>("cbMonth")->currentIndex(), 3);
    QCOMPARE(g.Get<QLineEdit>("eHour")->text(), QString("12"));
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("7"));
    QCOMPARE(g.Get<QComboBox>("cbTrait1")->currentIndex(), 16);
    QCOMPARE(g.Get<QComboBox>("cbTrait2")->currentIndex(), 0);
    // Filling the controls can set off the same signals as an edit. Comparing the whole save with
    // the file shows that none of them wrote a value back.
    QCOMPARE(g.program->editor.save().Bytes(), kit::ReadFile(g.slotPath()));
    auto* grid = g.Get<QTableWidget>("sgSaveInfo");
    QCOMPARE(grid->item(1, 1)->text(), QString("0"));
    // The header is 30051 bytes long, so the row after the header's has to start there.
    QCOMPARE(grid->item(2, 1)->text(), QString("30051"));
    QCOMPARE(grid->item(2, 2)->text(), QString("0"));
  }

  void savingWritesExactlyTheEditedBytes() {
    SavedGame g;
    g.Start();
    g.Open(0);
    Type(g.Get<QLineEdit>("eSavegameName"), "Vault");
    Type(g.Get<QLineEdit>("eLevel"), "12");
    Pick(g.Get<QComboBox>("cbTrait2"), 3);
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    // The expected file is built from the starting content plus the three edits. Comparing whole
    // files therefore also catches a byte that changed anywhere else.
    kit::SaveContent expected = g.content;
    expected.header.saveName = "Vault";
    expected.level = 12;
    // Index 3 in the box stands for the stored value 2.
    expected.traits[1] = 2;
    QCOMPARE(kit::ReadFile(g.slotPath()), kit::BuildSave(expected));
    const std::vector<BackupEntry> backups = g.program->editor.LoadedSlotBackups();
    QCOMPARE(backups.size(), size_t{1});
    // The copy holds the file as it was before this save, not the edited bytes.
    QCOMPARE(kit::ReadFile(backups[0].path), kit::BuildSave(g.content));
    // Copies live under store, so a second file in the slot folder would be a leftover of the
    // writing.
    QCOMPARE(QDir(QString::fromStdString(g.w.game.Join("DATA/SAVEGAME/SLOT01"))).entryList(QDir::Files),
             QStringList{"SAVE.DAT"});
    QCOMPARE(g.Get<QListWidget>("lbSavegameList")->item(0)->text(), QString("SLOT01  Vault"));

    Type(g.Get<QLineEdit>("eSavegameName"), "");
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    // With an empty name the list line is the folder alone, without the two spaces that separate
    // it from a name.
    QCOMPARE(g.Get<QListWidget>("lbSavegameList")->item(0)->text(), QString("SLOT01"));
  }

  void shorterNamesLeaveNoTraceOfLongerOnes() {
    SavedGame g;
    g.Start();
    g.Open(0);
    Type(g.Get<QLineEdit>("eSavegameName"), "Abcdefghij");
    Type(g.Get<QLineEdit>("eSavegameName"), "Abc");
    const SaveSection& header = *g.program->editor.save().Section(0);
    // The name starts at byte 61, so "Abcdefghij" fills bytes 61 to 70. If "Abc" replaced only its
    // own three bytes, "defghij" would remain in bytes 64 to 70.
    QCOMPARE(std::string(header.bytes.begin() + 61, header.bytes.begin() + 64), std::string("Abc"));
    for (size_t i = 64; i < 91; ++i) QCOMPARE(int(header.bytes[i]), 0);
  }

  void dateChangesAreNormalisedAndStored() {
    SavedGame g;
    g.Start();
    g.Open(0);
    QComboBox* month = g.Get<QComboBox>("cbMonth");
    month->setCurrentIndex(1);  // February
    // QComboBox sends activated only when the user picks an entry, not on setCurrentIndex, so the
    // test has to emit it.
    emit month->activated(1);
    QLineEdit* day = g.Get<QLineEdit>("eDay");
    day->selectAll();
    QTest::keyClicks(day, "31");
    QTest::keyClick(day, Qt::Key_Return);
    // The month change gives 10 February. Day 31 then runs past the 28 days of February 2162 by
    // three, which makes 3 March.
    QCOMPARE(g.Get<QComboBox>("cbMonth")->currentIndex(), 2);
    QCOMPARE(g.Get<QLineEdit>("eDay")->text(), QString("3"));
    const int32_t ticks = g.program->editor.save().GetInt(0, 107);
    QCOMPARE(g.Get<QLineEdit>("eDateInGame")->text(), QString::number(ticks));
    // 27 days lead to 1 January, 31 more to 1 February, 28 more to 1 March and 2 more to 3 March.
    // The 432000 ticks of 12:00 survive both changes.
    QCOMPARE(ticks, int32_t((27 + 31 + 28 + 2) * 864000 + 432000));
  }

  // 15 December 2161: typing "20" changes nothing until the box is left,
  // and a deletion is never refused by the length limit. A zero-padding
  // integer format leaves the date's parts plain.
  void datePartsApplyWhenEditingFinishes() {
    SavedGame g;
    g.content.header.ticks = 10 * 864000;
    // The slot is rewritten before Start, so the program only ever sees the new date.
    kit::WriteFile(g.slotPath(), kit::BuildSave(g.content));
    WriteProfileString(g.w.settingsPath(), "Options", "IntFormat", "%04d");
    g.Start();
    g.Open(0);
    QLineEdit* day = g.Get<QLineEdit>("eDay");
    QCOMPARE(day->text(), QString("15"));
    day->setFocus();
    day->setCursorPosition(2);
    QTest::keyClick(day, Qt::Key_Backspace);
    QCOMPARE(day->text(), QString("1"));
    day->selectAll();
    QTest::keyClicks(day, "2");
    // Applied at once, the "2" would mean 2 December 2161, three days before tick 0, and the rest
    // of the typing would work on a wrong date.
    QCOMPARE(g.program->editor.save().GetInt(0, 107), 10 * 864000);
    QTest::keyClicks(day, "0");
    QCOMPARE(g.program->editor.save().GetInt(0, 107), 10 * 864000);
    QCOMPARE(g.Get<QComboBox>("cbYear")->currentText(), QString("2161"));
    QTest::keyClick(day, Qt::Key_Return);
    QCOMPARE(g.program->editor.save().GetInt(0, 107), 15 * 864000);
    QCOMPARE(day->text(), QString("20"));
    QCOMPARE(g.Get<QComboBox>("cbMonth")->currentIndex(), 11);
  }

  // With "%x", 7:33:20 once showed as 7:21:14 and 30 minutes typed stored
  // 48: the day, hour, minute, second and tenth are decimal whatever the
  // format, the tick count follows it.
  void datePartsAreDecimalWhateverTheIntegerFormat() {
    SavedGame g;
    constexpr int32_t kDay = 864000;
    // Ticks since midnight: 7:33:20 is 27200 seconds, so 272000 ticks. The 5 added below is the
    // tenth of a second shown in eTick.
    const auto time = [](int hour, int minute, int second) { return ((hour * 60 + minute) * 60 + second) * 10; };
    g.content.header.ticks = 10 * kDay + time(7, 33, 20) + 5;
    kit::WriteFile(g.slotPath(), kit::BuildSave(g.content));
    WriteProfileString(g.w.settingsPath(), "Options", "IntFormat", "%x");
    g.Start();
    g.Open(0);
    QStringList shown;
    for (const char* part : {"eDay", "eHour", "eMinute", "eSecond", "eTick"}) shown << g.Get<QLineEdit>(part)->text();
    QCOMPARE(shown, QStringList({"15", "7", "33", "20", "5"}));
    // The tick count is an ordinary integer field, so it is expected in base 16 here.
    QCOMPARE(g.Get<QLineEdit>("eDateInGame")->text(), QString::number(10 * kDay + time(7, 33, 20) + 5, 16));

    Type(g.Get<QLineEdit>("eMinute"), "30");
    QCOMPARE(g.program->editor.save().GetInt(0, 107), 10 * kDay + time(7, 30, 20) + 5);
    QCOMPARE(g.Get<QLineEdit>("eMinute")->text(), QString("30"));
    // Both entries are valid hexadecimal numbers, so they are refused only if the hour is read as
    // decimal despite "%x".
    const QString problem = CheckRefused(g.Get<QLineEdit>("eHour"), {"a", "1f"}, "a whole number",
                                         [&] { return QString::number(g.program->editor.save().GetInt(0, 107)); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void aDatePartOrTickCountThatIsNoNumberChangesNothing() {
    SavedGame g;
    g.Start();
    g.Open(0);
    const int32_t ticks = g.program->editor.save().GetInt(0, 107);
    QLineEdit* day = g.Get<QLineEdit>("eDay");
    day->setFocus();
    day->selectAll();
    QTest::keyClicks(day, "3x");
    QTest::keyClick(day, Qt::Key_Return);
    QVERIFY(views::IntBoxRefuses(day));
    QCOMPARE(g.program->editor.save().GetInt(0, 107), ticks);
    // 99999999999 consists of digits only but does not fit into 32 bits, so it tests the range and
    // not the spelling.
    const QString problem = CheckRefused(g.Get<QLineEdit>("eDateInGame"), {"abc", "99999999999"}, "to 2147483647",
                                         [&] { return QString::number(g.program->editor.save().GetInt(0, 107)); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // A refused entry must not mark the save as changed either, or the user would be asked about
    // edits that never took place.
    QVERIFY(!g.program->editor.save().Modified());
  }

  void integerFormatShowsValuesAndTypingReadsItsBase() {
    SavedGame g;
    WriteProfileString(g.w.settingsPath(), "Options", "IntFormat", "%04d");
    g.Start();
    g.Open(0);
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("0007"));
    // Leading zeros do not turn the entry into an octal number: "0012" is 12, not 10.
    Type(g.Get<QLineEdit>("eLevel"), "0012");
    QCOMPARE(g.program->editor.save().GetInt(14, 4), 12);

    WriteProfileString(g.w.settingsPath(), "Options", "IntFormat", "%x");
    g.window()->InitAll();
    // The level typed above is still unsaved, so opening the slot again raises the question about
    // changes. Discard lets the file be read afresh.
    SaveChangesAnswer discard(views::SaveChoice::Discard);
    g.Open(0);
    QLineEdit* experience = g.Get<QLineEdit>("eExperience");
    QCOMPARE(experience->text(), QString("ff"));
    Type(experience, "ff0");
    QCOMPARE(g.program->editor.save().GetInt(14, 8), 0xff0);
    Type(experience, "ffffffff");  // as "%x" shows -1
    QCOMPARE(g.program->editor.save().GetInt(14, 8), -1);
    // In turn: a digit outside the base, one more than 32 bits can hold, one below the smallest
    // value, and a fraction.
    const QString problem = CheckRefused(experience, {"fg", "100000000", "-80000001", "12.5"},
                                         "a hexadecimal number from -80000000 to 7FFFFFFF",
                                         [&] { return QString::number(g.program->editor.save().GetInt(14, 8)); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    Type(experience, "0x7FFFFFFF");
    QCOMPARE(g.program->editor.save().GetInt(14, 8), INT32_MAX);
  }

  void aTraitBeyondTheListSelectsNothing() {
    SavedGame g;
    g.Start();
    g.Open(0);
    // The highest trait the box can show is 15, at index 16. The first change is thrown away by
    // reopening the slot, which has to bring back 15 from the file.
    EditableSave(g.program->editor).SetInt(16, 0, 16);
    {
      SaveChangesAnswer discard(views::SaveChoice::Discard);
      g.Open(0);
    }
    QCOMPARE(g.Get<QComboBox>("cbTrait1")->currentIndex(), 16);
    EditableSave(g.program->editor).SetInt(16, 0, 16);
    // The value is set behind the page's back, so the page must be told to read it again. The box
    // then shows no entry, and the 16 must stay in the save instead of being replaced by what the
    // box can express.
    g.window()->miscPage->FillBoundFields();
    QCOMPARE(g.Get<QComboBox>("cbTrait1")->currentIndex(), -1);
    QCOMPARE(g.program->editor.save().GetInt(16, 0), 16);
  }

  void aDamagedSlotIsExplainedAndSaveThenDoesNothing() {
    SavedGame g;
    g.Start();
    MessageRecorder recorder;
    g.Open(1);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages.first().contains("SLOT02"));
    QVERIFY(!g.Get<QTabWidget>("pcMain")->isEnabled());
    const kit::Bytes before = kit::ReadFile(g.w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT"));
    // The failed load left no save in the editor, so the button may only explain that. The file of
    // the selected slot must stay as it is.
    QTest::mouseClick(g.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QCOMPARE(recorder.messages.size(), 2);
    QVERIFY(recorder.messages.last().startsWith("No saved game is loaded"));
    QCOMPARE(kit::ReadFile(g.w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT")), before);
  }

  void reinitialisingKeepsTheLoadedSaveUntouched() {
    SavedGame g;
    g.Start();
    g.Open(0);
    Type(g.Get<QLineEdit>("eLevel"), "9");
    const kit::Bytes edited = g.program->editor.save().Bytes();
    g.window()->InitAll();
    QCOMPARE(g.program->editor.save().Bytes(), edited);
    // The pages are disabled although the edited save is still held, so its bytes are compared
    // directly and not through the controls.
    QVERIFY(!g.Get<QTabWidget>("pcMain")->isEnabled());
  }
};

// The class is declared in this source file, so the moc output for its Q_OBJECT has to be included
// after it.
QTEST_MAIN(SaveGameTest)
#include "savegame_test.moc"
