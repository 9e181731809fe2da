// The character pages: the five value lists, the crippled body parts, ghost
// mode, the pick-a-perk box and "Clear combat info".
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include "../sessionaccess.h"

#include "demoinstall.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/intbox.h"
#include "views/miscpage.h"
#include "views/skillsperkspage.h"
#include "views/statspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// The demo installation: slot row 1 is in combat with three combatants.
struct Editor : DemoEditor {
  Editor() { Start(); }

  // Hands out the loaded save's bytes directly, past the editor's own edit operations. The pages
  // are not refilled by such a change, so a test that writes here calls FillCharacterPages before
  // it looks at a control.
  SaveDatFile& save() { return EditableSave(program->editor); }
  // Rows count from 0 and slot folders from 1, so row 1 is SLOT02. The single leading zero in the
  // name fits rows 0 to 8.
  std::string slotPath(int row) const {
    return w.game.Join("DATA/SAVEGAME/SLOT0" + std::to_string(row + 1) + "/SAVE.DAT");
  }

  // The pages are filled a second time after the slot is opened, so the tests also cover a refill
  // over controls that already hold values.
  void Open(int row) {
    OpenSlot(window(), row);
    FillCharacterPages();
  }

  // What the slot loading does for these pages, in its order.
  void FillCharacterPages() {
    window()->statsPage->FillStats();
    window()->skillsPerksPage->FillSkills();
    window()->miscPage->FillKills();
    window()->skillsPerksPage->FillBoundFields();
    window()->skillsPerksPage->FillPerks();
    window()->miscPage->FillBoundFields();
    window()->skillsPerksPage->FillPerkFlag();
    window()->miscPage->FillBody();
  }

  QString Line(const char* list, int line) { return Get<QListWidget>(list)->item(line)->text(); }
  // Builds the text a list line should show, such as a name followed by "=5". The at() throws when
  // the game's table has fewer names than the list has lines, rather than reading past its end.
  QString NamedValue(const std::vector<std::string>& names, int entry, int32_t value) {
    return views::GameText(names.at(static_cast<size_t>(entry))) + "=" + QString::number(value);
  }
};

// Every int of the section holds section * 100000 + its offset.
int32_t Pattern(int section, size_t offset) { return section * 100000 + static_cast<int32_t>(offset); }

// Gives each int of the section a value that tells where it came from: offset 8 of section 7
// becomes 700008. A list that reads a neighbouring entry or the wrong section then shows a number
// that gives the mistake away. The loop condition leaves out a tail shorter than four bytes.
void FillWithPattern(SaveDatFile& save, int section) {
  for (size_t offset = 0; offset + 4 <= save.Section(section)->bytes.size(); offset += 4)
    save.SetInt(section, offset, Pattern(section, offset));
}

// Maps the "names" column of the test rows to a name table. Whatever is not "stat", "skill" or
// "perk" gets the kill types, so a misspelt name in a row would not be reported here. The
// reference points into the installation's tables and must not outlive the editor.
const std::vector<std::string>& NamesOf(const SaveEditor& editor, const QString& names) {
  if (names == "stat") return editor.install().tables().statNames;
  if (names == "skill") return editor.install().tables().skillNames;
  if (names == "perk") return editor.install().tables().perkNames;
  return editor.install().tables().killTypeNames;
}

}  // namespace

// Qt Test runs the private slots as tests and calls a test once for each row its _data function
// adds. Each test builds its own Editor, so no loaded save is shared between them.
class CharacterTest : public QObject {
  Q_OBJECT

 private slots:
  void openingASlotFillsTheListsAndWritesNothing() {
    Editor e;
    for (int row : {0, 1, 2}) {
      e.Open(row);
      QVERIFY(e.Get<QTabWidget>("pcMain")->isEnabled());
      // The comparison is with the file on disk, taken after both fills, so a control that writes
      // back while it is being filled is caught here.
      QCOMPARE(e.save().Bytes(), kit::ReadFile(e.slotPath(row)));
      QCOMPARE(e.Get<QListWidget>("lbBaseStats")->count(), 35);
      QCOMPARE(e.Get<QListWidget>("lbBonusStats")->count(), 35);
      QCOMPARE(e.Get<QListWidget>("lbSkills")->count(), 18);
      QCOMPARE(e.Get<QListWidget>("lbPerks")->count(), 64);
      QCOMPARE(e.Get<QListWidget>("lbKills")->count(), 15);
      QCOMPARE(e.Line("lbBaseStats", 34), e.NamedValue(e.install().tables().statNames, 34, e.save().GetInt(7, 144)));
    }
  }

  // Only the first and last line of each list are tried. With four bytes per entry these two fix
  // both the start and the length: 18 skills from 288 end at 288 + 17 * 4 = 356, and 64 perks from
  // 0 end at 63 * 4 = 252.
  void eachListShowsAndStoresItsEntryAtItsOwnOffset_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("offset");
    QTest::newRow("first base stat") << "lbBaseStats"
                                     << "eBaseStatVal"
                                     << "stat" << 0 << 7 << 8;
    QTest::newRow("last base stat") << "lbBaseStats"
                                    << "eBaseStatVal"
                                    << "stat" << 34 << 7 << 144;
    // Within section 7 the lists touch: the last base stat lies at 144 and the first bonus stat at
    // 148, the last bonus stat at 284 and the first skill at 288. A list that is off by one entry
    // would therefore show or change its neighbour's value.
    QTest::newRow("first bonus stat") << "lbBonusStats"
                                      << "eBonusStatVal"
                                      << "stat" << 0 << 7 << 148;
    QTest::newRow("last bonus stat") << "lbBonusStats"
                                     << "eBonusStatVal"
                                     << "stat" << 34 << 7 << 284;
    QTest::newRow("first skill") << "lbSkills"
                                 << "eSkillVal"
                                 << "skill" << 0 << 7 << 288;
    QTest::newRow("last skill") << "lbSkills"
                                << "eSkillVal"
                                << "skill" << 17 << 7 << 356;
    QTest::newRow("first perk") << "lbPerks"
                                << "ePerkVal"
                                << "perk" << 0 << 11 << 0;
    QTest::newRow("last perk") << "lbPerks"
                               << "ePerkVal"
                               << "perk" << 63 << 11 << 252;
    QTest::newRow("first kill type") << "lbKills"
                                     << "eKillVal"
                                     << "kill" << 0 << 8 << 0;
    QTest::newRow("last kill type") << "lbKills"
                                    << "eKillVal"
                                    << "kill" << 14 << 8 << 56;
  }

  void eachListShowsAndStoresItsEntryAtItsOwnOffset() {
    QFETCH(QString, list);
    QFETCH(QString, box);
    QFETCH(QString, names);
    QFETCH(int, line);
    QFETCH(int, section);
    QFETCH(int, offset);
    Editor e;
    e.Open(0);
    // All three sections get the pattern, whichever list the row is about, so that a stray write
    // into another list's section is noticed as well.
    for (int s : {7, 8, 11}) FillWithPattern(e.save(), s);
    e.FillCharacterPages();
    const size_t at = static_cast<size_t>(offset);
    const std::vector<std::string>& entryNames = NamesOf(e.editor(), names);
    auto* values = e.Get<QListWidget>(qPrintable(list));
    auto* valueBox = e.Get<QLineEdit>(qPrintable(box));
    QCOMPARE(values->item(line)->text(), e.NamedValue(entryNames, line, Pattern(section, at)));

    values->setCurrentRow(line);
    QCOMPARE(valueBox->text(), QString::number(Pattern(section, at)));
    // The number is typed on the list line itself, not in the value box. The checks after it show
    // that the box and the line both follow the stored value.
    TypeOnLine(values, "-42");

    QCOMPARE(valueBox->text(), QString("-42"));
    QCOMPARE(values->item(line)->text(), e.NamedValue(entryNames, line, -42));
    // Rewriting the line's text must not move the current row, or the next value typed would go to
    // another entry.
    QCOMPARE(values->currentRow(), line);
    // Reads the three sections back int by int: the edited offset alone may differ from its
    // pattern. For the last skill, 356 holds -42 while 352 still holds 700352.
    for (int s : {7, 8, 11}) {
      for (size_t o = 0; o + 4 <= e.save().Section(s)->bytes.size(); o += 4)
        QCOMPARE(e.save().GetInt(s, o), s == section && o == at ? -42 : Pattern(s, o));
    }
  }

  // An empty list name marks a bound field, which has a fixed place in the save. The other boxes
  // edit whichever line is selected in their list.
  void numberBoxesTakeOnlySigned32BitNumbers_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("offset");
    QTest::newRow("level") << "eLevel"
                           << "" << 14 << 4;
    QTest::newRow("experience") << "eExperience"
                                << "" << 14 << 8;
    QTest::newRow("base stat") << "eBaseStatVal"
                               << "lbBaseStats" << 7 << 8;
    QTest::newRow("skill") << "eSkillVal"
                           << "lbSkills" << 7 << 288;
    QTest::newRow("perk") << "ePerkVal"
                          << "lbPerks" << 11 << 0;
    QTest::newRow("kill type") << "eKillVal"
                               << "lbKills" << 8 << 0;
  }

  // The bound fields and the value lists' boxes alike: text that is no
  // signed 32-bit number stores nothing and marks the box with the range; a
  // number stores when the typing finishes and takes the mark away.
  void numberBoxesTakeOnlySigned32BitNumbers() {
    QFETCH(QString, box);
    QFETCH(QString, list);
    QFETCH(int, section);
    QFETCH(int, offset);
    Editor e;
    e.Open(0);
    // A value box has no entry to write to until a line is selected. Without this step the
    // refusals below would pass for the wrong reason.
    if (!list.isEmpty()) e.Get<QListWidget>(qPrintable(list))->setCurrentRow(0);
    auto* edit = e.Get<QLineEdit>(qPrintable(box));
    const size_t at = static_cast<size_t>(offset);
    const kit::Bytes before = e.save().Bytes();
    const QString ownTip = edit->toolTip();
    // The texts cover different ways to fail: 2147483648 is one above the largest signed 32-bit
    // number, "12abc" starts with valid digits, "ff" is a number only in hexadecimal, and "1 2"
    // has a space inside. The lambda reads the stored number afresh at each call, and an empty
    // result means no problem was found.
    const QString problem = CheckRefused(edit, {"abc", "99999999999", "2147483648", "12abc", "ff", "-", "1 2"},
                                         "a whole number from -2147483648 to 2147483647",
                                         [&] { return QString::number(e.save().GetInt(section, at)); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(e.save().Bytes(), before);
    // The title ends in " *" while there are unsaved edits, so refused text must not count as one.
    QVERIFY(!e.window()->windowTitle().endsWith(" *"));

    // The lowest value allowed, with spaces around it: outer spaces are accepted, unlike the inner
    // one refused above.
    Type(edit, " -2147483648 ");
    QCOMPARE(e.save().GetInt(section, at), INT32_MIN);
    QVERIFY(!views::IntBoxRefuses(edit));
    QCOMPARE(edit->toolTip(), ownTip);  // the box's own tooltip is back
    Type(edit, "+7");
    QCOMPARE(e.save().GetInt(section, at), 7);
  }

  // Backspace on a line starts its edit with an empty text, which is no
  // number: nothing is stored until digits and Enter follow.
  void backspaceOnAKillsLineEmptiesItsEditAndTheDigitsTypedNextAreStored() {
    Editor e;
    e.Open(0);
    e.save().SetInt(8, 12, 9);
    e.FillCharacterPages();
    auto* kills = e.Get<QListWidget>("lbKills");
    kills->setCurrentRow(3);
    QCOMPARE(e.Get<QLineEdit>("eKillVal")->text(), QString("9"));
    TypeOnLine(kills, "\b", Qt::Key_unknown);
    auto* editor = kills->findChild<QLineEdit*>("eInPlaceValue");
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString());
    QCOMPARE(e.save().GetInt(8, 12), 9);
    QTest::keyClicks(editor, "0");
    // The digit stands in the open edit but is not stored yet: only Return, below, ends the edit
    // and writes it.
    QCOMPARE(e.save().GetInt(8, 12), 9);
    EndTyping(kills, Qt::Key_Return);
    QCOMPARE(e.save().GetInt(8, 12), 0);
    QCOMPARE(kills->item(3)->text(), e.NamedValue(e.install().tables().killTypeNames, 3, 0));
    QCOMPARE(e.Get<QLineEdit>("eKillVal")->text(), QString("0"));
  }

  void aValueBoxWithoutASelectedLineWritesNothing() {
    Editor e;
    e.Open(0);
    const kit::Bytes before = e.save().Bytes();
    for (auto [list, box] : {std::pair{"lbBaseStats", "eBaseStatVal"},
                             {"lbBonusStats", "eBonusStatVal"},
                             {"lbSkills", "eSkillVal"},
                             {"lbPerks", "ePerkVal"},
                             {"lbKills", "eKillVal"}}) {
      e.Get<QListWidget>(list)->setCurrentRow(2);
      // In Qt, clearing the selection leaves the current row where it was, here at 2. The pages
      // must go by the selected line; going by the current row would store 55 in entry 2.
      e.Get<QListWidget>(list)->clearSelection();
      Type(e.Get<QLineEdit>(box), "55");
      // On a selected line Backspace would open an edit in place. Here it must do nothing, and the
      // box keeps the text typed into it.
      QTest::keyClick(e.Get<QListWidget>(list), Qt::Key_Backspace);
      QCOMPARE(e.Get<QLineEdit>(box)->text(), QString("55"));
    }
    QCOMPARE(e.save().Bytes(), before);
  }

  // Controls set by the program, as a fill sets them, store nothing and
  // report no edit; the body parts' check marks neither.
  void nothingIsWrittenByFilling() {
    Editor e;
    e.Open(1);
    const char* boxes[] = {"eBaseStatVal", "eBonusStatVal", "eSkillVal", "ePerkVal", "eKillVal", "eLevel"};
    // A selected line gives each value box an entry it could write to, so the setText calls below
    // would change the save if they were taken for typing.
    for (const char* list : {"lbBaseStats", "lbBonusStats", "lbSkills", "lbPerks", "lbKills"})
      e.Get<QListWidget>(list)->setCurrentRow(1);
    int edits = 0;
    const SaveEditor::Token counting = e.editor().Subscribe([&edits](const SaveChange&) { ++edits; });
    // 0x7C is 0x40 + 0x20 + 0x10 + 0x08 + 0x04, the bits of all five body parts, so the fill has
    // to check every item. It is written before the snapshot, which keeps this direct change out
    // of the comparison.
    e.save().SetInt(6, 100, 0x7C);
    const kit::Bytes before = e.save().Bytes();
    // Qt sends changed signals for values set from code too, but textEdited, clicked and activated
    // only for the user's own input. A page that stored on the former would write to the save
    // during each fill.
    for (const char* box : boxes) e.Get<QLineEdit>(box)->setText("123");
    e.Get<QCheckBox>("cbGhostMode")->setChecked(true);
    e.Get<QCheckBox>("cbPerk")->setChecked(true);
    e.Get<QComboBox>("cbTrait1")->setCurrentIndex(4);
    e.FillCharacterPages();
    auto* parts = e.Get<QListWidget>("clbCripled");
    for (int j = 0; j < parts->count(); ++j) QCOMPARE(parts->item(j)->checkState(), Qt::Checked);
    QCOMPARE(e.save().Bytes(), before);
    // The callback holds a reference to the local counter, which is destroyed before the editor,
    // so it is removed while the counter still exists.
    e.editor().Unsubscribe(counting);
    QCOMPARE(edits, 0);
  }

  // Scrolling over a trait's drop-down stores nothing: the wheel changes it
  // only once the player chose the box.
  void theWheelChangesOnlyAFocusedDropDown() {
    Editor e;
    e.Open(0);
    auto* trait = e.Get<QComboBox>("cbTrait1");
    const kit::Bytes before = e.save().Bytes();
    const QPointF inside(trait->width() / 2.0, trait->height() / 2.0);
    // Sends one notch of the wheel downwards (-120) straight to the drop-down. That moves it one
    // entry on if the box accepts the event.
    auto wheel = [&] {
      QWheelEvent down(inside, trait->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
      QApplication::sendEvent(trait, &down);
    };
    e.window()->show();
    e.Get<QTabWidget>("pcMain")->setCurrentWidget(e.window()->miscPage);
    QVERIFY(QTest::qWaitForWindowActive(e.window()));
    // Focus is put on another control first, since showing the page could have given it to the
    // drop-down. The window had to be active before that, because a control gets no focus in an
    // inactive one.
    e.Get<QListWidget>("lbKills")->setFocus();
    QVERIFY(!trait->hasFocus());
    wheel();
    QCOMPARE(e.save().Bytes(), before);
    trait->setFocus();
    QTRY_VERIFY(trait->hasFocus());
    const int shown = trait->currentIndex();
    wheel();
    QCOMPARE(trait->currentIndex(), shown + 1);
    QVERIFY(e.save().Bytes() != before);
  }

  void crippledPartsSetAndClearOnlyTheirOwnBit() {
    Editor e;
    e.Open(0);
    e.save().SetInt(6, 100, 0x04);
    e.FillCharacterPages();
    auto* parts = e.Get<QListWidget>("clbCripled");
    QCOMPARE(parts->count(), 5);
    // The items run against the bits: item 4 has 0x04 and item 0 has 0x40. Checking item 0 thus
    // makes 0x04 into 0x44, and unchecking item 4 then leaves 0x40.
    for (int j = 0; j < 5; ++j) QCOMPARE(parts->item(j)->checkState(), j == 4 ? Qt::Checked : Qt::Unchecked);
    parts->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(e.save().GetInt(6, 100), 0x44);
    parts->item(4)->setCheckState(Qt::Unchecked);
    QCOMPARE(e.save().GetInt(6, 100), 0x40);
  }

  void ghostModeShowsEitherBitAndClearingRemovesBoth() {
    Editor e;
    e.Open(0);
    // Starts with the bit that the box itself does not set. The box shows either bit, clears both,
    // and when checked again writes 0x10 alone, so 0x08 does not come back.
    e.save().SetInt(6, 36, 0x08);
    e.FillCharacterPages();
    auto* ghost = e.Get<QCheckBox>("cbGhostMode");
    QVERIFY(ghost->isChecked());
    ghost->click();
    QCOMPARE(e.save().GetInt(6, 36), 0);
    ghost->click();
    QCOMPARE(e.save().GetInt(6, 36), 0x10);
    e.FillCharacterPages();
    QVERIFY(ghost->isChecked());
  }

  // This game's saves leave the flag's section empty: a click is refused,
  // said, and the box shows the save's value again.
  void thePickAPerkBoxIsRefusedWhileItsSectionIsEmpty() {
    Editor e;
    e.Open(0);
    QCOMPARE(e.save().size(19), 0);
    auto* perk = e.Get<QCheckBox>("cbPerk");
    QVERIFY(!perk->isChecked());
    const kit::Bytes before = e.save().Bytes();
    {
      MessageRecorder recorder;
      perk->click();
      QCOMPARE(recorder.messages.size(), 1);
      QVERIFY2(recorder.messages[0].contains("character.pick_perk"), qPrintable(recorder.messages[0]));
    }
    QVERIFY(!perk->isChecked());
    QCOMPARE(e.save().Bytes(), before);

    // The flag is the byte at offset 4, so five bytes are the least that hold it.
    e.save().Section(19)->Resize(5);
    // Any value but zero shows as checked. The box does not keep the 7: unchecking stores 0 and
    // checking again stores 1.
    e.save().SetByte(19, 4, 7);
    e.FillCharacterPages();
    QVERIFY(perk->isChecked());
    perk->click();
    QCOMPARE(int(e.save().GetByte(19, 4)), 0);
    perk->click();
    QCOMPARE(int(e.save().GetByte(19, 4)), 1);
  }

  void clearingCombatLeavesTheStateTwoAndSavesAShorterFile() {
    Editor e;
    e.Open(1);
    const int combatants = 3;
    QCOMPARE(e.save().size(12), 32 + 4 * combatants);
    // A copy of the whole save, so that each other section can be compared after the click.
    const SaveDatFile before = e.save();
    auto* clear = e.Get<QPushButton>("btnClearCombat");
    QTest::mouseClick(clear, Qt::LeftButton);
    // The int 2 in the save's byte order, highest byte first. These four bytes are all that stays
    // of the section.
    const std::vector<uint8_t> outOfCombat{0, 0, 0, 2};
    QCOMPARE(e.save().Section(12)->bytes, outOfCombat);
    for (int s = 0; s < kSectionCount; ++s) {
      if (s != 12) QCOMPARE(e.save().Section(s)->bytes, before.Section(s)->bytes);
    }
    const kit::Bytes cleared = e.save().Bytes();
    // A second click finds the section already cleared and must change nothing.
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(e.save().Bytes(), cleared);

    const size_t original = kit::ReadFile(e.slotPath(1)).size();
    QTest::mouseClick(e.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    // The section shrinks from 32 + 4 * 3 = 44 bytes to 4, and the file must lose exactly those 40
    // bytes.
    QCOMPARE(kit::ReadFile(e.slotPath(1)).size(), original - (4 * combatants + 28));
    // Opening the written file again shows that the sections after the shortened one are still
    // found at their new places.
    e.Open(1);
    QVERIFY(e.Get<QTabWidget>("pcMain")->isEnabled());
    QCOMPARE(e.save().Section(12)->bytes, outOfCombat);
    QCOMPARE(e.save().Bytes(), cleared);
  }

  void aCombatSectionOfFourBytesIsLeftAsItIs() {
    Editor e;
    e.Open(0);
    // The state is set to 0, not the 2 that clearing leaves, so the button would be caught if it
    // rewrote a section that holds no combat data.
    e.save().SetInt(12, 0, 0);
    const kit::Bytes before = e.save().Bytes();
    QTest::mouseClick(e.Get<QPushButton>("btnClearCombat"), Qt::LeftButton);
    QCOMPARE(e.save().Bytes(), before);
  }

  // A perk's level is its own field: the statistics stay as they are.
  void aPerkChangeRewritesItsLineAndLeavesTheStatsAlone() {
    Editor e;
    e.Open(0);
    // Perk 5 lies at offset 5 * 4 = 20.
    e.save().SetInt(11, 20, 1);
    e.FillCharacterPages();
    // Changed behind the lists' back: only a refill shows these.
    for (size_t offset : {8, 148, 288}) e.save().SetInt(7, offset, 77);
    const std::vector<uint8_t> stats = e.save().Section(7)->bytes;

    e.Get<QListWidget>("lbPerks")->setCurrentRow(5);
    auto* perkValue = e.Get<QLineEdit>("ePerkVal");
    QCOMPARE(perkValue->text(), QString("1"));
    perkValue->selectAll();
    // The whole text is selected, so the digit replaces the "1" instead of making it "13".
    QTest::keyClick(perkValue, '3');
    QTest::keyClick(perkValue, Qt::Key_Return);

    QCOMPARE(e.save().GetInt(11, 20), 3);
    QCOMPARE(e.Line("lbPerks", 5), e.NamedValue(e.install().tables().perkNames, 5, 3));
    QCOMPARE(e.save().Section(7)->bytes, stats);
    const std::vector<std::string>& statNames = e.install().tables().statNames;
    // The first lines still show 5, 0 and 0 from the last fill, although the save now holds 77 at
    // offsets 8, 148 and 288. A perk edit that refilled the other lists would show 77 here.
    QCOMPARE(e.Line("lbBaseStats", 0), e.NamedValue(statNames, 0, 5));
    QCOMPARE(e.Line("lbBonusStats", 0), e.NamedValue(statNames, 0, 0));
    QCOMPARE(e.Line("lbSkills", 0), e.NamedValue(e.install().tables().skillNames, 0, 0));
  }
};

QTEST_MAIN(CharacterTest)
#include "character_test.moc"
