// The HEX page: the hex editor's keys on its own, then the page in the
// running editor: choosing a section, the status bar, Apply with its refill,
// its refusals and its repairs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <functional>
#include "../sessionaccess.h"

#include "platform/bytes.h"
#include "savebuilder.h"
#include "session/hextext.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "shell/program.h"
#include "slotgame.h"
#include "uitestkit.h"
#include "views/hexeditor.h"
#include "views/hexpage.h"
#include "views/miscpage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::views::HexEditor;

namespace {

using Bytes = std::vector<uint8_t>;

// The player's level: a big-endian word of section 14.
constexpr int kLevelSection = 14;
// Of the word's four bytes, 4 to 7, the one at kLevelOffset + 3 is the lowest, so typing 0C there
// alone makes level 12.
constexpr int64_t kLevelOffset = 4;

// The multiplication is cut to a byte: index 15 gives FF, index 16 gives 0x110, stored as 10.
// Neighbouring bytes always differ, so a byte removed, inserted or moved shows up in a comparison.
Bytes Counting(size_t n) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 0x11);
  return bytes;
}

// Slot 1 names two maps, "V13ENT.SAV" and the 8 bytes of "DEN.SAV" with
// its NUL; slot 2 is the same with the rest of the file a byte short.
struct HexGame {
  // The members are destroyed in reverse order, so the program goes first, while the workspace and
  // the store it works with still exist. Keep `program` last.
  Workspace w;
  kit::TempDir store;
  kit::SaveContent content;
  std::unique_ptr<shell::Program> program;

  // The game's files are written before UseGame and StartProgram, and no slot is opened here: a
  // test picks its slot with Open.
  HexGame() {
    content.maps = {"V13ENT.SAV", "DEN.SAV"};
    content.level = 7;
    // Copied after the maps and the level are set, so the two slots differ in nothing but the size
    // of the rest.
    kit::SaveContent damaged = content;
    damaged.restSize -= 1;
    kit::SlotGame(w.game.path(), kit::NumberedGlobals(10))
        .Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content))
        .Loose(kit::SlotPath("SLOT02"), kit::BuildSave(damaged))
        .Write();
    w.UseGame();
    program = StartProgram(w.exe.path());
    // Backups go to this fixture's own temporary directory. The root is set before a test can open
    // or save a slot.
    EditableBackups(program->install).root = store.path();
  }
  shell::MainWindow* window() { return program->mainWindow.get(); }
  template <typename T>
  T* Get(const char* name) {
    // Looks up by object name and type. applyingASectionRefillsThePagesThatShowIt asks for one
    // name as three widget types and takes null to mean "not that type".
    return Find<T>(window(), name);
  }
  std::string slotPath() const { return w.game.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT"); }
  // The level as the slot's file holds it.
  int32_t LevelOnDisk() {
    // The bytes come from the file but the section's offset from the save in memory, so the result
    // is right only while slot 1 is open and both have the same layout before section 14.
    return ReadI32BE(kit::ReadFile(slotPath()).data() + save().SectionOffset(kLevelSection) + kLevelOffset);
  }
  void Save() { QTest::mouseClick(Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton); }
  HexEditor* editor() { return Get<HexEditor>("mpHexEdit"); }
  SaveDatFile& save() { return EditableSave(program->editor); }
  // Rows count from 0: Open(0) is SLOT01 and Open(1) the damaged SLOT02.
  void Open(int row) { OpenSlot(window(), row); }
  // A line's row is its section number. Setting the row that is already current emits no signal in
  // Qt, so this cannot stand for a second click on the same line.
  void Choose(int section) { Get<QListWidget>("lbFunctions")->setCurrentRow(section); }
  void Apply() { QTest::mouseClick(Get<QPushButton>("btnApplyHex"), Qt::LeftButton); }
  // Panel i of the status bar, left to right.
  QLabel* StatusPanel(int i) { return Get<QLabel>(("sbHexEditPanel" + std::to_string(i)).c_str()); }
  QString Panel(int i) { return StatusPanel(i)->text(); }
  // Section n stands in column n + 1. Of the rows the tests read, row 1 holds the sections'
  // offsets and row 2 their sizes.
  QString GridCell(int row, int section) { return Get<QTableWidget>("sgSaveInfo")->item(row, section + 1)->text(); }
  // Types hex digits over the bytes from `pos` on.
  void TypeAt(int64_t pos, const char* digits) {
    // Two digits make a byte, so "FF" at 0 replaces one byte and "0000000C" a whole word. A fresh
    // editor overwrites, so the section keeps its length.
    editor()->setCaret(pos);
    QTest::keyClicks(editor(), digits);
  }
};

// Typed edits of the editor alone, each followed by undoing and redoing all
// of it. The data are 00 11 22 ... EE FF.
struct KeyCase {
  const char* name;
  std::function<void(HexEditor*)> keys;
  // What the data must be after the keys, and again after everything was undone and redone.
  Bytes expected;
  // The expected selEnd() after the keys; it is not checked again after undo and redo.
  int64_t caret;
};

// Makes the expected bytes by applying the same edit to a plain vector of the 16 starting bytes,
// so the expectation does not depend on the editor's own model.
Bytes Edited(std::function<void(Bytes&)> edit) {
  Bytes bytes = Counting(16);
  edit(bytes);
  return bytes;
}

}  // namespace

// Qt Test runs the private slots one after another. The page tests build their own HexGame, so no
// save carries over between them; the clipboard and the text hook belong to the whole process and
// do.
class HexPageTest : public QObject {
  Q_OBJECT

 private slots:
  void keysEditTheBytesAndUndoAndRedoTakeEveryEditBackAndForth() {
    // Set once for the whole table. The cut and copy cases put their own bytes on the clipboard,
    // so cases that expect AA BB must stand before them.
    QGuiApplication::clipboard()->setText("AA BB");
    // In the first case "ab1" fills byte 0 and just the high digit of byte 1. That byte was 11 and
    // stays 11, and the caret waits on it at 1 for the second digit.
    const KeyCase cases[] = {
        {"typedDigitsOverwrite", [](HexEditor* e) { QTest::keyClicks(e, "ab1"); },
         Edited([](Bytes& b) { b[0] = 0xAB, b[1] = 0x11; }), 1},
        {"insertModeInserts",
         [](HexEditor* e) {
           // After Insert the two digits fill one new byte rather than overwriting byte 0, so the
           // data grow from 16 to 17 bytes.
           QTest::keyClick(e, Qt::Key_Insert);
           QTest::keyClicks(e, "ab");
         },
         Edited([](Bytes& b) { b.insert(b.begin(), 0xAB); }), 1},
        {"deleteRemovesTheByteUnderTheCaret", [](HexEditor* e) { QTest::keyClick(e, Qt::Key_Delete); },
         Edited([](Bytes& b) { b.erase(b.begin()); }), 0},
        {"backspaceRemovesTheByteBefore",
         [](HexEditor* e) {
           // Two steps put the caret on byte 2; Backspace takes out byte 1 and leaves the caret at
           // 1.
           QTest::keyClick(e, Qt::Key_Right);
           QTest::keyClick(e, Qt::Key_Right);
           QTest::keyClick(e, Qt::Key_Backspace);
         },
         Edited([](Bytes& b) { b.erase(b.begin() + 1); }), 1},
        {"shiftSelectsTheBytesPassedAndDeleteRemovesThem",
         [](HexEditor* e) {
           // The selection starts at byte 1 and four steps with Shift pass bytes 1 to 4, the range
           // the expected erase from 1 up to 5 removes.
           QTest::keyClick(e, Qt::Key_Right);
           for (int i = 0; i < 4; ++i) QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
           QTest::keyClick(e, Qt::Key_Delete);
         },
         Edited([](Bytes& b) { b.erase(b.begin() + 1, b.begin() + 5); }), 1},
        {"typingAtTheEndAppends",
         [](HexEditor* e) {
           // Ctrl+End puts the caret at 16, one past the last byte. There is nothing to overwrite
           // there, so the digits append two bytes and the caret ends at 18.
           QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
           QTest::keyClicks(e, "0102");
         },
         Edited([](Bytes& b) {
           b.insert(b.end(), {1, 2});
         }),
         18},
        {"pasteOverwritesFromTheCaret",
         [](HexEditor* e) {
           // From byte 1 the two pasted bytes replace 11 and 22. The length stays 16 and the caret
           // stops after them, at 3.
           QTest::keyClick(e, Qt::Key_Right);
           QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         Edited([](Bytes& b) { b[1] = 0xAA, b[2] = 0xBB; }), 3},
        {"pasteReplacesTheSelection",
         [](HexEditor* e) {
           // Both ends of select() belong to the selection: 4 to 9 is six bytes. Two bytes replace
           // them, leaving 12, with the caret behind the second at 6.
           e->select(4, 9);
           QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         Edited([](Bytes& b) { b.erase(b.begin() + 5, b.begin() + 10), b[4] = 0xAA, b.insert(b.begin() + 5, 0xBB); }),
         6},
        {"cutThenPasteMovesBytes",
         [](HexEditor* e) {
           // Cutting bytes 0 and 1 leaves 14. Pasting at the end brings the length back to 16,
           // which equals rotating the data left by two.
           e->select(0, 1);
           QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
           QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
           QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         Edited([](Bytes& b) { std::rotate(b.begin(), b.begin() + 2, b.end()); }), 16},
        {"copyKeepsTheBytes",
         [](HexEditor* e) {
           e->select(14, 15);
           QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
           QTest::keyClick(e, Qt::Key_Home, Qt::ControlModifier);
           // Without insert mode the paste would overwrite bytes 0 and 1 instead of pushing them
           // back.
           QTest::keyClick(e, Qt::Key_Insert);
           QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         },
         Edited([](Bytes& b) {
           b.insert(b.begin(), {0xEE, 0xFF});
         }),
         2},
    };
    for (const KeyCase& c : cases) {
      // A new editor for every case, so that insert mode, the caret and the undo history of one
      // case cannot leak into the next.
      HexEditor editor;
      editor.resize(600, 200);
      editor.show();
      const Bytes original = Counting(16);
      editor.loadData(original);
      c.keys(&editor);
      QVERIFY2(editor.data() == c.expected, c.name);
      QVERIFY2(editor.selEnd() == c.caret, c.name);
      while (editor.model().CanUndo()) QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
      QVERIFY2(editor.data() == original, c.name);
      // Undoing everything must also clear the record of changes, not just bring the old bytes
      // back.
      QVERIFY2(!editor.model().HasChanges(), c.name);
      // Takes turns between Ctrl+Y and Ctrl+Shift+Z, beginning with Ctrl+Y. A case with a single
      // undo step therefore tries just the first.
      for (bool viaY = true; editor.model().CanRedo(); viaY = !viaY)
        QTest::keyClick(&editor, viaY ? Qt::Key_Y : Qt::Key_Z,
                        viaY ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
      QVERIFY2(editor.data() == c.expected, c.name);
    }
  }

  void keysMoveTheCaretByRowPageAndWholeDataAndGoToFindsAnOffset() {
    HexEditor editor;
    editor.resize(600, 200);
    editor.show();
    editor.loadData(Counting(4096));
    // The row length is read from the editor instead of being fixed here; the later expectations
    // are all worked out from it.
    const int64_t row = editor.bytesPerRow();
    QVERIFY(row >= 4 && row % 4 == 0);
    QTest::keyClick(&editor, Qt::Key_Down);
    QCOMPARE(editor.selEnd(), row);
    QTest::keyClick(&editor, Qt::Key_End);
    // End goes to the last byte of the caret's row. From the start of the second row, with 16
    // bytes to a row for example, that is 31.
    QCOMPARE(editor.selEnd(), 2 * row - 1);
    QTest::keyClick(&editor, Qt::Key_Home);
    QCOMPARE(editor.selEnd(), row);
    QTest::keyClick(&editor, Qt::Key_PageDown);
    // How far a page goes is measured, not assumed. It must be whole rows and more than one of
    // them.
    const int64_t page = editor.selEnd() - row;
    QVERIFY(page > row && page % row == 0);
    QTest::keyClick(&editor, Qt::Key_PageUp, Qt::ShiftModifier);
    // Shift+PageUp goes back exactly as far as PageDown went, so the selection is one page long.
    QCOMPARE(editor.selCount(), page);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    // The end of the data is a caret position of its own, one past the last byte at 4095.
    QCOMPARE(editor.selEnd(), 4096);
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(editor.selEnd(), 0);

    QStringList asked;
    QString answer = "0x1A";
    // The hook takes `answer` by reference, so changing that variable is enough to answer the next
    // question differently.
    views::SetTextHook([&](const QString& label) {
      asked << label;
      return std::optional<QString>(answer);
    });
    MessageRecorder recorder;
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(editor.selEnd(), 0x1A);
    // The range offered includes 4096, the position after the last byte, and gives it in decimal
    // and in hex.
    QVERIFY(asked.first().contains("0 to 4096 (0x1000)"));
    // Without a 0x prefix the text is read as decimal. 5000 lies past 4096, so the caret stays at
    // 0x1A and a message is shown.
    answer = "5000";
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(editor.selEnd(), 0x1A);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages.first().contains("\"5000\" is no offset"));
    // The earlier hook refers to locals of this function, so one that captures nothing takes its
    // place before they go out of scope.
    views::SetTextHook([](const QString&) { return std::optional<QString>(); });
  }

  void choosingALineLoadsItsSectionAndTheStatusBarDescribesTheSelection() {
    HexGame g;
    g.Open(0);
    g.Choose(4);
    QVERIFY(g.editor()->data() == g.save().Section(4)->bytes);
    const int32_t offset = g.save().SectionOffset(4);
    // With no selection, panel 7 shows the section's size, panel 0 the caret's offset in the file,
    // panel 1 its offset in the section and panel 6 the number of bytes selected.
    QCOMPARE(g.Panel(7), QString::number(g.save().size(4)));
    QCOMPARE(g.Panel(0), QString::fromStdString(HexOffsetText(offset)));
    QCOMPARE(g.Panel(1), QString("0x0"));
    QCOMPARE(g.Panel(6), QString("0"));
    g.editor()->setCaret(2);
    QTest::keyClick(g.editor(), Qt::Key_Right, Qt::ShiftModifier);  // the count's low bytes: 00 02
    QTest::keyClick(g.editor(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(g.Panel(0), QString::fromStdString(HexOffsetText(offset + 2)));
    QCOMPARE(g.Panel(1), QString("0x2"));
    QCOMPARE(g.Panel(2), QString("2"));
    // The two bytes 00 02 are read both ways: 0x0002 gives 2 in panel 2, and 0x0200 gives 512 in
    // panel 4.
    QCOMPARE(g.Panel(4), QString("512"));
    QCOMPARE(g.Panel(6), QString("2"));

    // Another load with a line chosen asks about the unapplied edits; when
    // they are discarded it reloads the section without them.
    g.TypeAt(0, "FF");
    {
      SaveChangesAnswer discard(views::SaveChoice::Discard);
      g.Open(0);
      QCOMPARE(discard.questions.size(), 1);
    }
    QVERIFY(g.editor()->data() == g.save().Section(4)->bytes);
    QVERIFY(!g.editor()->model().HasChanges());
  }

  void eightBytesLessShortenTheSectionAndMoveTheLaterOffsetsInTheGrid() {
    HexGame g;
    g.Open(0);
    g.Choose(4);
    const QString caption = g.window()->windowTitle();
    // Taken before the edit; afterwards the save can no longer tell the old size and offset.
    const int32_t size = g.save().size(4), nextOffset = g.save().SectionOffset(5);
    // The count takes 4 bytes and the first name 10 letters and a NUL, so the second name starts
    // at 15.
    const int64_t den = 4 + 11;  // after the count and "V13ENT.SAV"
    // Both ends count: 15 to 22 is the 8 bytes of the second name with its NUL.
    g.editor()->select(den, den + 7);
    QTest::keyClick(g.editor(), Qt::Key_Delete);
    // Byte 3 is the low byte of the big-endian count. It must go from 2 to 1 along with the name,
    // or the count would promise a name that is gone.
    g.TypeAt(3, "01");  // one name left
    QVERIFY(g.editor()->model().HasChanges());
    g.Apply();
    QCOMPARE(g.save().size(4), size - 8);
    QCOMPARE(g.GridCell(2, 4), QString::number(size - 8));
    // The next section moves forward by the 8 bytes removed, although nobody edited it.
    QCOMPARE(g.GridCell(1, 5), QString::number(nextOffset - 8));
    QCOMPARE(g.GridCell(1, 17), QString::number(g.save().SectionOffset(17)));
    QVERIFY(!g.editor()->model().HasChanges());
    QCOMPARE(g.window()->windowTitle(), caption + " *");
  }

  void bytesThatBreakARuleStayInTheEditorAndTheMessageNamesTheRule() {
    HexGame g;
    g.Open(0);
    g.Choose(4);
    const Bytes before = g.save().Bytes();
    const QString caption = g.window()->windowTitle();
    // Sets the map count to 0, a value the page must refuse to apply.
    g.TypeAt(0, "00000000");
    const Bytes typed = g.editor()->data();
    MessageRecorder recorder;
    g.Apply();
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages.first().contains("Function3 - map list was not applied"));
    QVERIFY(recorder.messages.first().contains("the map list holds no map names"));
    QVERIFY(g.save().Bytes() == before);
    QVERIFY(g.editor()->data() == typed);
    // The count was 00 00 00 02, so byte 0 held 00 before the typing too. It still counts as
    // changed: the mark follows the edit, not the value.
    QVERIFY(g.editor()->model().changed(0));
    QCOMPARE(g.window()->windowTitle(), caption + " *");  // the bytes kept wait to be applied
  }

  void applyingASectionRefillsThePagesThatShowIt() {
    struct Case {
      int section;
      int64_t offset;
      const char* digits;
      const char* control;
      QString shown;
    };
    const Case cases[] = {
        {14, 4, "0000000C", "eLevel", "12"},
        {0, 61, "5A", "eSavegameName", "Zault 13"},
        {7, 8, "00000009", "lbBaseStats", "=9"},
        {16, 4, "00000002", "cbTrait2", ""},
    };
    HexGame g;
    g.Open(0);
    for (const Case& c : cases) {
      g.Choose(c.section);
      // The cases share one game and their edits add up, so the expected file is taken anew each
      // time and just the typed bytes are patched in.
      Bytes expected = g.save().Bytes();
      g.TypeAt(c.offset, c.digits);
      const Bytes typed = *ParseHexText(c.digits);
      std::copy(typed.begin(), typed.end(), expected.begin() + g.save().SectionOffset(c.section) + c.offset);
      g.Apply();
      QVERIFY2(g.save().Bytes() == expected, c.control);  // the refill wrote nothing back
      // A control is one of these three widget types; the lookups for the other two give null and
      // are skipped.
      if (auto* edit = g.Get<QLineEdit>(c.control)) QCOMPARE(edit->text(), c.shown);
      if (auto* list = g.Get<QListWidget>(c.control))
        QVERIFY2(list->item(0)->text().endsWith(c.shown), qPrintable(list->item(0)->text()));
      if (auto* combo = g.Get<QComboBox>(c.control)) QCOMPARE(combo->currentIndex(), 3);
    }
  }

  void applyingSectionSixUnchangedChangesNoByte() {
    HexGame g;
    g.Open(0);
    g.Choose(6);
    const Bytes before = g.save().Bytes();
    g.Apply();
    QVERIFY(g.save().Bytes() == before);
    // Applying equal bytes must not count as an edit either.
    QVERIFY(!g.save().Modified());
  }

  void aRepairIsAppliedAndTheWarningBarFollows() {
    HexGame g;
    g.Open(1);
    QLabel* bar = g.Get<QLabel>("lblSaveWarning");
    // isHidden() looks at the bar's own state. isVisible() would be false here in any case,
    // because this test does not show the window.
    QVERIFY(!bar->isHidden());
    QVERIFY(bar->text().contains("the rest of the file"));
    g.Choose(17);
    // Slot 2 lacks one byte at the end of its rest, so appending a single byte in section 17
    // brings it back to full length.
    QTest::keyClick(g.editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(g.editor(), "00");
    g.Apply();
    QVERIFY(bar->isHidden());
    QVERIFY(g.save().faults.empty());
  }

  void thePageFollowsEditsMadeElsewhereWhileItHasNoneOfItsOwn() {
    HexGame g;
    g.window()->show();
    g.Open(0);
    auto* pages = g.Get<QTabWidget>("pcMain");
    pages->setCurrentWidget(g.window()->hexPage);
    g.Choose(14);
    pages->setCurrentWidget(g.window()->miscPage);
    Type(g.Get<QLineEdit>("eLevel"), "12");
    pages->setCurrentWidget(g.window()->hexPage);
    // With nothing typed in the editor, the page must show the level just stored from the other
    // page.
    QVERIFY(g.editor()->data() == g.save().Section(14)->bytes);

    // Now the page has an edit of its own. Refilling it after the next level change would throw
    // this byte away.
    g.TypeAt(0, "01");
    pages->setCurrentWidget(g.window()->miscPage);
    Type(g.Get<QLineEdit>("eLevel"), "13");
    pages->setCurrentWidget(g.window()->hexPage);
    QCOMPARE(g.editor()->data()[0], uint8_t{0x01});  // its own edit is kept
  }

  void bytesTypedButNotAppliedMarkTheCaptionUntilUndoneOrApplied() {
    HexGame g;
    g.Open(0);
    g.Choose(kLevelSection);
    const QString caption = g.window()->windowTitle();
    g.TypeAt(kLevelOffset + 3, "0C");
    QCOMPARE(g.window()->windowTitle(), caption + " *");
    // The caption's star comes from the typed bytes alone: the save has not been touched yet.
    QVERIFY(!g.save().Modified());
    // A single undo clears the mark, so the two digits typed into one byte are one step.
    QTest::keyClick(g.editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g.window()->windowTitle(), caption);
    g.editor()->setCaret(0);
    QTest::keyClick(g.editor(), Qt::Key_Delete);  // a deletion leaves no changed byte, but is pending
    QCOMPARE(g.window()->windowTitle(), caption + " *");
    // Brings the deleted byte back, so that the following Apply gets a section of the right
    // length.
    QTest::keyClick(g.editor(), Qt::Key_Z, Qt::ControlModifier);
    g.TypeAt(kLevelOffset + 3, "0C");
    g.Apply();
    QCOMPARE(g.window()->windowTitle(), caption + " *");  // now the save differs from its file
    QVERIFY(!g.window()->hexPage->HasPendingBytes());
  }

  void saveAppliesTheBytesTypedFirst() {
    HexGame g;
    g.Open(0);
    g.Choose(kLevelSection);
    const QString caption = g.window()->windowTitle();
    g.TypeAt(kLevelOffset, "0000000C");
    g.Save();
    // The file and the level box are both checked, since saving has to apply the bytes and refill
    // the other page as well.
    QCOMPARE(g.LevelOnDisk(), 12);
    QCOMPARE(g.Get<QLineEdit>("eLevel")->text(), QString("12"));
    QVERIFY(!g.editor()->model().HasChanges());
    QCOMPARE(g.window()->windowTitle(), caption);
  }

  void saveIsRefusedWhenTheBytesTypedBreakARuleAndNothingIsWritten() {
    HexGame g;
    g.Open(0);
    // Gives the save a valid change too. The refusal has to hold that back as well, which the
    // comparison of the file's bytes shows.
    Type(g.Get<QLineEdit>("eLevel"), "9");
    g.Choose(4);
    g.TypeAt(0, "00000000");
    const Bytes typed = g.editor()->data();
    const kit::Bytes file = kit::ReadFile(g.slotPath());
    MessageRecorder recorder;
    g.Save();
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages.first().startsWith("The saved game was not written"));
    QVERIFY(recorder.messages.first().contains("the map list holds no map names"));
    QCOMPARE(kit::ReadFile(g.slotPath()), file);
    QVERIFY(g.editor()->data() == typed);
    QVERIFY(g.window()->windowTitle().endsWith(" *"));
  }

  void choosingAnotherSectionAsksAndEachAnswerDoesWhatItSays() {
    struct Case {
      views::ApplyChoice answer;
      int32_t level;     // in the save afterwards
      int shownSection;  // the line chosen and the bytes shown afterwards
      bool pending;
    };
    // The slot's level is 7 and 12 is typed. Apply stores 12 and moves on, Discard moves on with
    // 7, and Cancel stays on the level's section with the bytes still waiting.
    const Case cases[] = {
        {views::ApplyChoice::Apply, 12, 7, false},
        {views::ApplyChoice::Discard, 7, 7, false},
        {views::ApplyChoice::Cancel, 7, kLevelSection, true},
    };
    for (const Case& c : cases) {
      HexGame g;
      g.Open(0);
      g.Choose(kLevelSection);
      g.TypeAt(kLevelOffset, "0000000C");
      const Bytes typed = g.editor()->data();
      // The answer has to be in place before the line changes, because the question is asked
      // during that call.
      ApplyChangesAnswer answer(c.answer);
      g.Choose(7);
      QCOMPARE(answer.questions.size(), 1);
      QVERIFY(answer.questions.first().contains("not applied"));
      QCOMPARE(g.save().GetInt(kLevelSection, kLevelOffset), c.level);
      QCOMPARE(g.window()->hexPage->SelectedSection(), c.shownSection);
      QCOMPARE(g.window()->hexPage->HasPendingBytes(), c.pending);
      QVERIFY(g.editor()->data() == (c.pending ? typed : g.save().Section(c.shownSection)->bytes));
      // A click on the line shown keeps what is typed there, without a question.
      g.window()->hexPage->ChooseSection(c.shownSection);
      QCOMPARE(answer.questions.size(), 1);
      QCOMPARE(g.window()->hexPage->HasPendingBytes(), c.pending);
    }
  }

  void applyingOnAnotherSectionsChoiceKeepsBytesThatBreakARule() {
    HexGame g;
    g.Open(0);
    g.Choose(4);
    g.TypeAt(0, "00000000");
    const Bytes typed = g.editor()->data();
    const Bytes before = g.save().Bytes();
    ApplyChangesAnswer apply(views::ApplyChoice::Apply);
    MessageRecorder recorder;
    g.Choose(7);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages.first().contains("the map list holds no map names"));
    QVERIFY(g.save().Bytes() == before);
    QCOMPARE(g.window()->hexPage->SelectedSection(), 4);
    QVERIFY(g.editor()->data() == typed);
  }

  void choosingAnotherSlotCountsTheBytesTypedAsChanges() {
    HexGame g;
    g.Open(0);
    g.Choose(kLevelSection);
    g.TypeAt(kLevelOffset, "0000000C");
    const Bytes typed = g.editor()->data();
    // Worked out while slot 1 is open. At the end save() is slot 2, so LevelOnDisk() would take
    // its offset from the other save.
    const int64_t levelInFile = g.save().SectionOffset(kLevelSection) + kLevelOffset;
    {
      SaveChangesAnswer cancel(views::SaveChoice::Cancel);
      g.Open(1);
      QCOMPARE(cancel.questions.size(), 1);
    }
    // After Cancel the list must go back to the slot that is still open.
    QCOMPARE(Find<QListWidget>(g.window(), "lbSavegameList")->currentRow(), 0);
    QVERIFY(g.editor()->data() == typed);
    {
      SaveChangesAnswer save(views::SaveChoice::Save);
      MessageRecorder recorder;  // the damaged slot 2 is explained
      g.Open(1);
      QCOMPARE(save.questions.size(), 1);
    }
    // Answering Save writes slot 1 including the bytes that were typed but not yet applied.
    QCOMPARE(ReadI32BE(kit::ReadFile(g.slotPath()).data() + levelInFile), 12);
  }

  // The status bar's values only read the selection; Discard drops the
  // bytes typed, Ctrl+F finds bytes, and OK in Options keeps the section.
  void valuesOnlyReadDiscardDropsFindFindsAndOptionsKeepTheSection() {
    HexGame g;
    g.window()->show();
    // QApplication::focusWidget() is null while no window of the program is active, and the checks
    // below depend on it.
    QVERIFY(QTest::qWaitForWindowActive(g.window()));
    g.Open(0);
    Find<QTabWidget>(g.window(), "pcMain")->setCurrentWidget(g.window()->hexPage);
    g.Choose(14);
    // A copy, so it stays the measure for the editor's bytes whatever happens to the save.
    const Bytes section = g.save().Section(14)->bytes;
    HexEditor* editor = g.editor();

    // Shift+Right four times: four bytes, read as 4-byte values.
    editor->setFocus();
    editor->setCaret(kLevelOffset);
    for (int i = 0; i < 4; ++i) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(editor->selCount(), 4);
    QCOMPARE(g.Panel(2), QString("7"));  // the level
    QCOMPARE(g.Panel(6), QString("4"));

    // A click on a value takes the keys from the bytes: Ctrl+A and "9"
    // typed there change none.
    for (int i = 2; i <= 5; ++i) {
      QLabel* panel = g.StatusPanel(i);
      QCOMPARE(panel->frameShape(), QFrame::NoFrame);
      // The focus goes back to the bytes every turn, so that the click on the next panel has to
      // take it away again.
      editor->setFocus();
      QTest::mouseClick(panel, Qt::LeftButton);
      QVERIFY(QApplication::focusWidget() != editor);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), "9");
      QVERIFY(editor->data() == section);
      QVERIFY(!g.window()->hexPage->HasPendingBytes());
    }

    // Discard: the section's bytes back, nothing pending, no question later.
    auto* discard = g.Get<QPushButton>("btnDiscardHex");
    QVERIFY(!discard->isEnabled());
    g.TypeAt(0, "FF");
    QVERIFY(g.window()->hexPage->HasPendingBytes() && discard->isEnabled());
    QVERIFY(g.window()->windowTitle().endsWith("*"));
    QTest::mouseClick(discard, Qt::LeftButton);
    QVERIFY(editor->data() == section);
    QVERIFY(!g.window()->hexPage->HasPendingBytes() && !discard->isEnabled());
    QVERIFY(!g.window()->windowTitle().endsWith("*"));

    // Ctrl+F reaches the find box; Enter selects each place in turn, going
    // round after the end.
    const Bytes level = {0x00, 0x00, 0x00, 0x07};
    // The search goes on one byte after each match, so matches that overlap are listed too.
    std::vector<int64_t> places;
    for (auto at = std::search(section.begin(), section.end(), level.begin(), level.end()); at != section.end();
         at = std::search(at + 1, section.end(), level.begin(), level.end()))
      places.push_back(at - section.begin());
    QVERIFY(!places.empty());
    editor->setFocus();
    editor->setCaret(0);
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    auto* find = g.Get<QLineEdit>("eFindHex");
    QCOMPARE(QApplication::focusWidget(), find);
    QTest::keyClicks(find, "00 00 00 07");
    // One turn more than there are places: with three places the fourth Enter must select the
    // first again.
    for (size_t turn = 0; turn <= places.size(); ++turn) {
      QTest::keyClick(find, Qt::Key_Return);
      const int64_t expected = places[turn % places.size()];
      // The lower end of the selection is compared, so the check does not care on which side the
      // caret stands.
      QCOMPARE(std::min(editor->selStart(), editor->selEnd()), expected);
      QCOMPARE(editor->selCount(), 4);
    }

    // OK in Options: the page shows the section it showed, not nothing.
    QTimer::singleShot(
        0, [&] { QTest::mouseClick(Find<QPushButton>(g.program->optionsDialog, "btnOk"), Qt::LeftButton); });
    // The click on OK waits in a zero timer, which fires once an event loop runs. It is queued
    // before the action opens the dialog, so that it reaches the open dialog.
    g.Get<QAction>("miOptions")->trigger();
    QCOMPARE(g.window()->hexPage->SelectedSection(), 14);
    QVERIFY(editor->data() == g.save().Section(14)->bytes);
  }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(HexPageTest)
#include "hexpage_test.moc"
