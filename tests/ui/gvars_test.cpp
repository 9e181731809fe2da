// The GVARS page on the demo installation: the variable lines, editing both
// copies of a value, the search, typing into the lists, and the holodisk,
// karma and quest lists that lead to a variable.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <map>
#include <optional>
#include "../sessionaccess.h"

#include "demoinstall.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/gvarspage.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

// Variables are numbered 0 to 319, so 320 is the first number without a line, and one case below
// uses it for that.
constexpr int kVariableCount = 320;
// No case types this value, so a copy that still holds it was not written to.
constexpr int32_t kCopyMark = -1;  // what every value of section 5 holds before an edit

// Values are four bytes each and follow one another without gaps: variable 12 begins at byte 48.
size_t Offset(int variable) { return 4 * static_cast<size_t>(variable); }

// A line can be current, holding the keyboard position, without being highlighted. Both are
// required, so a list whose highlight was cleared answers -1 even if it still has a current line.
int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

// The demo installation, started, with slot 1 open.
struct GvarsGame {
  // Members are destroyed in reverse order, so the program ends before the workspace it runs in.
  Workspace w;
  kit::GameData data = kit::DemoGameData();
  std::unique_ptr<shell::Program> program;

  // The order matters: the game and the settings, including the integer format, are written before
  // StartProgram reads them. A null format leaves the entry unwritten. The slot has to be open
  // before Refill, since the values shown come from the save.
  explicit GvarsGame(const char* intFormat = nullptr) {
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    if (intFormat) WriteProfileString(w.settingsPath(), "Options", "IntFormat", intFormat);
    program = StartProgram(w.exe.path());
    OpenSlot(program->mainWindow.get(), 0);
    Refill();
  }

  SaveEditor& editor() { return program->editor; }
  GameInstall& install() { return program->install; }
  // The page is made while the game loads, so this may be used once StartProgram has returned.
  views::GvarsPage& page() { return *program->mainWindow->gvarsPage; }
  QListWidget* lbGvar() { return Find<QListWidget>(&page(), "lbGvar"); }
  QLineEdit* eGvarVal() { return Find<QLineEdit>(&page(), "eGvarVal"); }
  // The file behind the slot that the constructor opens, for comparing the save in memory with the
  // disk.
  std::string slotPath() const { return w.game.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT"); }

  // Needed after the save has been changed behind the page's back, as the lines hold text made at
  // the last fill.
  void Refill() { page().FillVariables(); }

  // Section 3 holds `values` (0 for the variables not named), section 5
  // kCopyMark everywhere; the list shows them.
  void SetValues(const std::map<int, int32_t>& values) {
    for (int n = 0; n < kVariableCount; ++n) {
      const auto value = values.find(n);
      EditableSave(editor()).SetInt(3, Offset(n), value == values.end() ? 0 : value->second);
      EditableSave(editor()).SetInt(5, Offset(n), kCopyMark);
    }
    Refill();
  }

  // The value box set as the program sets it, without writing.
  void ShowInBox(const QString& text) { eGvarVal()->setText(text); }

  QString Name(int n) const { return QString::fromStdString(data.globals[static_cast<size_t>(n)].name); }
  // The text of a line in the default format: variable 12 at 1234 reads "12:", its name, then
  // "=1234". Tests that set another format put their lines together themselves.
  QString Line(int n, int32_t value) const { return QString("%1:%2=%3").arg(n).arg(Name(n)).arg(value); }
};

}  // namespace

class GvarsTest : public QObject {
  Q_OBJECT

 private slots:
  void loadingListsEveryVariableWithoutWritingAByte() {
    GvarsGame g;
    QStringList expected;
    for (int n = 0; n < kVariableCount; ++n) expected << g.Line(n, g.data.globals[static_cast<size_t>(n)].value);
    QCOMPARE(Items(g.lbGvar()), expected);
    // A second fill must leave 320 lines, not 640, and the whole save still has to equal the file
    // it was read from.
    g.Refill();
    QCOMPARE(g.lbGvar()->count(), kVariableCount);
    QCOMPARE(g.editor().save().Bytes(), kit::ReadFile(g.slotPath()));
  }

  void aClickShowsTheValueOfSection3() {
    GvarsGame g;
    // Section 5 holds -1 for this variable, so 77 in the box can't have come from there.
    g.SetValues({{20, 77}});
    g.lbGvar()->setCurrentRow(20);
    QCOMPARE(g.eGvarVal()->text(), QString("77"));
  }

  void anEditWritesBothCopiesAndRebuildsItsLine() {
    GvarsGame g;
    g.SetValues({{12, 5}});
    g.lbGvar()->setCurrentRow(12);
    // Both sections are copied whole before the edit and patched by hand at byte 48. Comparing
    // them entire afterwards shows that the edit changed the four bytes of variable 12 and nothing
    // next to them.
    std::vector<uint8_t> values = g.editor().save().Section(3)->bytes;
    std::vector<uint8_t> copies = g.editor().save().Section(5)->bytes;
    const uint8_t typed[] = {0x00, 0x00, 0x04, 0xD2};  // 1234, big-endian
    std::copy(std::begin(typed), std::end(typed), values.begin() + 48);
    std::copy(std::begin(typed), std::end(typed), copies.begin() + 48);

    // The three texts fail in different ways: digits followed by letters, no digits at all, and a
    // number too large for 32 bits. An empty result means that each was refused with the expected
    // words.
    const QString problem =
        CheckRefused(g.eGvarVal(), {"1234abc", "abc", "99999999999"}, "from -2147483648 to 2147483647",
                     [&] { return g.lbGvar()->item(12)->text(); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(g.editor().save().GetInt(3, 48), 5);
    Type(g.eGvarVal(), "1234");
    QCOMPARE(g.editor().save().Section(3)->bytes, values);
    QCOMPARE(g.editor().save().Section(5)->bytes, copies);
    QCOMPARE(g.lbGvar()->item(12)->text(), g.Line(12, 1234));
    // Rebuilding the line must not lose the selection, or the next number typed would have no
    // variable to go to.
    QCOMPARE(SelectedRow(g.lbGvar()), 12);
  }

  // The game reads the first copy: a variable it does not hold cannot be
  // set, and the refusal is said.
  void pastTheEndOfAShortenedSection3ValuesShow0AndEditsAreRefused() {
    GvarsGame g;
    g.SetValues({{50, 8}, {150, 9}});
    SaveSection& values = *EditableSave(g.editor()).Section(3);
    // Byte 400 is where variable 100 begins, so variables 0 to 99 remain. The list keeps its full
    // length: 50 still shows 8, while 150 shows 0 although it was set to 9 a moment ago.
    values.Erase(Offset(100), values.bytes.size() - Offset(100));
    g.Refill();
    QCOMPARE(g.lbGvar()->count(), kVariableCount);
    QCOMPARE(g.lbGvar()->item(50)->text(), g.Line(50, 8));
    QCOMPARE(g.lbGvar()->item(150)->text(), g.Line(150, 0));

    g.lbGvar()->setCurrentRow(150);
    QCOMPARE(g.eGvarVal()->text(), QString("0"));
    const std::vector<uint8_t> before = g.editor().save().Bytes();
    {
      // The recorder covers just the typing, so the one message it counts is the refusal. The text
      // has to name the variable, here as global.150.
      MessageRecorder recorder;
      Type(g.eGvarVal(), "7");
      QCOMPARE(recorder.messages.size(), 1);
      QVERIFY2(recorder.messages[0].contains("global.150"), qPrintable(recorder.messages[0]));
    }
    QCOMPARE(g.editor().save().Bytes(), before);
    // After the refusal the box falls back to the value shown before, so it doesn't display a 7
    // that was not stored.
    QCOMPARE(g.eGvarVal()->text(), QString("0"));
    QCOMPARE(g.lbGvar()->item(150)->text(), g.Line(150, 0));
  }

  void findLooksAfterTheSelectionFirstAndRoundToItLast() {
    GvarsGame g;
    g.SetValues({{0, 4242}, {5, 4242}, {7, 3}, {30, 17}, {40, 1}, {200, 6}});
    const QString onlyLine7 = g.Line(7, 3).toLower();
    const QString name200 = g.Name(200);
    const QString mixedCase200 = name200.left(3).toLower() + name200.mid(3);
    struct Case {
      const char* name;
      int selected;
      QString text;
      int found;  // -1: nothing matches
    };
    // Each case sets its own selection, so none depends on the one before. The run for "12:" goes
    // 12, 112, 212, 312 and back to 12, because the text also fits the end of a longer number.
    const Case cases[] = {
        {"with nothing selected line 0 comes last", -1, "=4242", 5},
        {"after the last line the search goes round", 5, "=4242", 0},
        {"the selected line itself comes last", 7, onlyLine7, 7},
        {"an equals sign and 1 finds a value beginning with 1", -1, "=1", 30},
        {"the next value beginning with 1", 30, "=1", 40},
        {"12 and a colon finds variable 12", -1, "12:", 12},
        {"then 112", 12, "12:", 112},
        {"then 212", 112, "12:", 212},
        {"then 312", 212, "12:", 312},
        {"then 12 again", 312, "12:", 12},
        {"letters match whatever their case", -1, mixedCase200, 200},
        {"an empty search matches nothing", 12, "", -1},
        {"a text on no line matches nothing and clears the last hit", 12, "no such variable", -1},
        {"nothing found leaves nothing selected", -1, "no such variable", -1},
    };
    for (const Case& c : cases) {
      const QByteArray context = QByteArray(c.name);
      g.lbGvar()->setCurrentRow(c.selected);
      // Set after the selection, which itself writes a value into the box. The text then shows
      // whether the search filled the box, even where it lands on the line already selected.
      g.ShowInBox("untouched");
      Find<QLineEdit>(&g.page(), "eFindGvar")->setText(c.text);
      QTest::mouseClick(Find<QPushButton>(&g.page(), "btnFindGvar"), Qt::LeftButton);
      if (c.found >= 0) {
        QVERIFY2(SelectedRow(g.lbGvar()) == c.found, context);
        QVERIFY2(g.eGvarVal()->text() == QString::number(g.editor().save().GetInt(3, Offset(c.found))), context);
      } else if (QString(c.text).isEmpty()) {
        // An empty text is treated as no search at all, so the selection and the box stay as they
        // were. This differs from a text that is not found, which clears both.
        QVERIFY2(SelectedRow(g.lbGvar()) == c.selected, context);
        QVERIFY2(g.eGvarVal()->text() == "untouched", context);
      } else {  // no match: the last hit is no longer highlighted
        QVERIFY2(SelectedRow(g.lbGvar()) == -1, context);
        QVERIFY2(g.eGvarVal()->text().isEmpty(), context);
      }
    }
  }

  void enterInTheFindBoxRunsTheSearch() {
    GvarsGame g;
    Find<QLineEdit>(&g.page(), "eFindGvar")->setText("12:");
    // Nothing is selected after the start, so the search runs from the top exactly as in the
    // button's case for "12:".
    QTest::keyClick(Find<QLineEdit>(&g.page(), "eFindGvar"), Qt::Key_Return);
    QCOMPARE(SelectedRow(g.lbGvar()), 12);
  }

  // Typing on a line replaces its variable's value, as in a spreadsheet,
  // and nothing is stored before the typing finishes: "0" typed on a karma
  // of 1 once stored 10 at once.
  void keysTypedInTheListsEditTheVariableWhenTheTypingFinishes() {
    GvarsGame g;
    // A widget gets the keyboard focus when its window is active and its tab is the current one.
    // The check at the end of each case, that the focus returned to the list, depends on both.
    g.program->mainWindow->show();
    Find<QTabWidget>(g.program->mainWindow.get(), "pcMain")->setCurrentWidget(&g.page());
    QVERIFY(QTest::qWaitForWindowActive(g.program->mainWindow.get()));
    const int holodiskVar = g.data.holodisks[0].row.globalVar;
    const int karmaVar = g.data.karma[0].row.globalVar;
    struct Case {
      const char* name;
      const char* list;
      int variable;
      int32_t before;
      QString keys;
      Qt::Key finish;
      std::optional<int32_t> written;  // nullopt: nothing stored
    };
    const Case cases[] = {
        {"digits replace the value", "lbGvar", 60, 9, "42", Qt::Key_Return, 42},
        {"a minus starts a negative number", "lbGvar", 60, 0, "-3", Qt::Key_Return, -3},
        {"Backspace and Enter store nothing", "lbGvar", 60, 9, "\b", Qt::Key_Return, std::nullopt},
        {"Escape stores nothing", "lbGvar", 60, 9, "5", Qt::Key_Escape, std::nullopt},
        {"typing in the holodisks edits the holodisk's variable", "lbHolodisks", holodiskVar, 0, "25", Qt::Key_Return,
         25},
        {"typing in the karma list replaces the karma variable", "lbKarmas", karmaVar, 1, "0", Qt::Key_Return, 0},
        {"Escape in the karma list stores nothing", "lbKarmas", karmaVar, 1, "7", Qt::Key_Escape, std::nullopt},
    };
    for (const Case& c : cases) {
      const QByteArray context = QByteArray(c.name);
      // Resets both sections for each case, so that what the case before has stored can't pass for
      // this one's result.
      g.SetValues({{c.variable, c.before}});
      auto* list = Find<QListWidget>(&g.page(), c.list);
      // Clearing the row first makes the next call a real change. Selecting a row that is already
      // current would send no signal, and the variable would not be looked up again.
      list->setCurrentRow(-1);
      // In the variable list the row is the variable's number. In the other two lists row 0 leads
      // to the variable taken from the first entry of the demo data.
      list->setCurrentRow(list == g.lbGvar() ? c.variable : 0);
      QVERIFY2(SelectedRow(g.lbGvar()) == c.variable, context);
      list->setFocus();
      // Qt::Key_unknown leaves the typing open, so the save can be looked at before EndTyping
      // sends the finishing key.
      TypeOnLine(list, c.keys, Qt::Key_unknown);
      QVERIFY2(g.editor().save().GetInt(3, Offset(c.variable)) == c.before, context + " stored while typing");
      EndTyping(list, c.finish);
      // In the karma case "0" replaces the 1 and gives 0; adding it to the old text would give 10.
      // Where nothing is to be stored, the old value stays here and the mark stays in section 5.
      QVERIFY2(g.editor().save().GetInt(3, Offset(c.variable)) == c.written.value_or(c.before), context);
      QVERIFY2(g.editor().save().GetInt(5, Offset(c.variable)) == c.written.value_or(kCopyMark), context);
      QVERIFY2(g.lbGvar()->item(c.variable)->text() == g.Line(c.variable, c.written.value_or(c.before)), context);
      QVERIFY2(g.eGvarVal()->text() == QString::number(c.written.value_or(c.before)), context);
      QVERIFY2(g.program->mainWindow->focusWidget() == list, context + " the typing went back to the list");
    }
  }

  void holodiskAndKarmaLinesSelectTheirVariable() {
    GvarsGame g;
    g.program->mainWindow->show();
    Find<QTabWidget>(g.program->mainWindow.get(), "pcMain")->setCurrentWidget(&g.page());
    // The list needs its real size for the scrolling and for the line's rectangle, and it has that
    // once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(g.program->mainWindow.get()));
    struct Case {
      const char* name;
      const char* list;
      int row;
      std::optional<int32_t> variable;  // replaces the table's variable number
      int selected;                     // -1: no line
    };
    const Case cases[] = {
        {"a holodisk selects its variable", "lbHolodisks", 1, std::nullopt, g.data.holodisks[1].row.globalVar},
        {"a karma title selects its variable", "lbKarmas", 2, std::nullopt, g.data.karma[2].row.globalVar},
        {"a variable far down the list is scrolled into view", "lbHolodisks", 2, 310, 310},
        {"a number past the last line selects nothing", "lbHolodisks", 3, kVariableCount, -1},
        {"a negative number selects nothing", "lbKarmas", 0, -1, -1},
    };
    for (const Case& c : cases) {
      const QByteArray context = QByteArray(c.name);
      // These are the tables the running program uses, changed in memory and not in the game's
      // files. Each replaced number belongs to a row that no later case reads, so the changes
      // don't mix.
      DataTxtFile& table = QByteArray(c.list) == "lbHolodisks" ? EditableTables(g.editor()).holodisks
                                                               : EditableTables(g.editor()).karmaVars;
      if (c.variable) table.SetValue(c.row, 0, *c.variable);
      // For the numbers 320 and -1 no variable gets the 31, as neither has a line.
      g.SetValues({{table.Value(c.row, 0), 31}});
      g.lbGvar()->setCurrentRow(0);
      g.lbGvar()->scrollToTop();
      g.ShowInBox("untouched");
      auto* list = Find<QListWidget>(&g.page(), c.list);
      list->setCurrentRow(-1);
      list->setCurrentRow(c.row);
      QVERIFY2(SelectedRow(g.lbGvar()) == c.selected, context);
      if (c.selected < 0) {
        // A number without a line clears the highlight but leaves the box alone.
        QVERIFY2(g.eGvarVal()->text() == "untouched", context);
        continue;
      }
      QVERIFY2(g.eGvarVal()->text() == "31", context);
      const QRect line = g.lbGvar()->visualItemRect(g.lbGvar()->item(c.selected));
      // The line must be wholly inside the visible part, with its top and its bottom both in the
      // viewport.
      QVERIFY2(line.top() >= 0 && line.bottom() < g.lbGvar()->viewport()->height(), context);
    }
  }

  void aLocationListsItsQuestsAndAQuestSelectsItsVariable() {
    GvarsGame g;
    std::vector<kit::GameQuest> quests = g.data.quests;
    // Builds the expected groups apart from the program: sorted by location message, with the
    // file's order kept inside a location. The index of a group is then the row in the location
    // box.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const auto& a, const auto& b) { return a.row.locationMessage < b.row.locationMessage; });
    std::vector<std::vector<kit::GameQuest>> groups;
    for (size_t i = 0; i < quests.size(); ++i) {
      if (i == 0 || quests[i].row.locationMessage != quests[i - 1].row.locationMessage) groups.emplace_back();
      groups.back().push_back(quests[i]);
    }
    QComboBox* cbQLoc = Find<QComboBox>(&g.page(), "cbQLoc");
    QComboBox* cbQDesc = Find<QComboBox>(&g.page(), "cbQDesc");
    QCOMPARE(cbQLoc->count(), static_cast<int>(groups.size()));
    for (int location = 0; location < cbQLoc->count(); ++location) {
      cbQLoc->setCurrentIndex(location);
      QStringList descriptions;
      for (const kit::GameQuest& quest : groups[static_cast<size_t>(location)])
        descriptions << QString::fromStdString(quest.description);
      QStringList shown;
      for (int i = 0; i < cbQDesc->count(); ++i) shown << cbQDesc->itemText(i);
      QCOMPARE(shown, descriptions);
      // Listing the quests of a location must not pick one, since a pick moves the selection among
      // the variables.
      QCOMPARE(cbQDesc->currentIndex(), -1);
    }

    // Needs a location with exactly three quests, so that the last one has index 2. A first or
    // sole quest could be found by accident.
    const auto three = std::find_if(groups.begin(), groups.end(), [](const auto& group) { return group.size() == 3; });
    QVERIFY(three != groups.end());
    const kit::QuestRow chosen = (*three)[2].row;
    // Starts the variable at 0, so that the 7 typed below can be told from what was there.
    g.SetValues({{chosen.globalVar, 0}});
    cbQLoc->setCurrentIndex(static_cast<int>(three - groups.begin()));
    QCOMPARE(cbQDesc->count(), 3);
    cbQDesc->setCurrentIndex(2);
    QCOMPARE(Find<QLineEdit>(&g.page(), "eDisplay")->text(), QString::number(chosen.displayThreshold));
    QCOMPARE(Find<QLineEdit>(&g.page(), "eComplete")->text(), QString::number(chosen.completedThreshold));
    QCOMPARE(SelectedRow(g.lbGvar()), chosen.globalVar);

    // A digit typed on the quest goes to the value box and waits there: the save still holds 0.
    // Enter in the box then stores 7 in both sections.
    QTest::keyClick(cbQDesc, '7');
    QCOMPARE(g.eGvarVal()->text(), QString("7"));
    QCOMPARE(g.editor().save().GetInt(3, Offset(chosen.globalVar)), 0);
    QTest::keyClick(g.eGvarVal(), Qt::Key_Return);
    QCOMPARE(g.editor().save().GetInt(3, Offset(chosen.globalVar)), 7);
    QCOMPARE(g.editor().save().GetInt(5, Offset(chosen.globalVar)), 7);

    // Moves to the next location, going round to the first after the last. The thresholds and the
    // selected variable remain from the earlier quest, though the quest box has no choice now.
    cbQLoc->setCurrentIndex((cbQLoc->currentIndex() + 1) % cbQLoc->count());
    QCOMPARE(Find<QLineEdit>(&g.page(), "eDisplay")->text(), QString::number(chosen.displayThreshold));
    QCOMPARE(SelectedRow(g.lbGvar()), chosen.globalVar);
    // With no quest chosen the key has no variable to go to, so the 7 must stay. Otherwise it
    // would alter the earlier quest's variable unnoticed.
    QTest::keyClick(cbQDesc, '5');
    QCOMPARE(g.eGvarVal()->text(), QString("7"));
  }

  void aQuestWhoseVariableIsNoLineSelectsNothing() {
    GvarsGame g;
    const QuestRec group = g.install().tables().quests.Group(0);
    // Column 2 of a quest row is its variable. 999 lies past the last line, 319, and goes into the
    // first quest of location 0, the one picked below.
    EditableTables(g.editor()).quests.table.SetValue(group.firstRow, 2, 999);
    // A selected line beforehand shows that the quest clears the highlight, while the box keeps
    // its text.
    g.lbGvar()->setCurrentRow(4);
    g.ShowInBox("untouched");
    Find<QComboBox>(&g.page(), "cbQLoc")->setCurrentIndex(0);
    Find<QComboBox>(&g.page(), "cbQDesc")->setCurrentIndex(0);
    QCOMPARE(SelectedRow(g.lbGvar()), -1);
    QCOMPARE(g.eGvarVal()->text(), QString("untouched"));
  }

  // Only the user's edits store: the box set by the program, the variables
  // and the fixed lists refilled write nothing and move no selection.
  void fillingWritesNothingAndMovesNothing() {
    GvarsGame g;
    g.lbGvar()->setCurrentRow(12);
    const std::vector<uint8_t> before = g.editor().save().Bytes();
    // The box now disagrees with the save on purpose. If a refill took the box for an edit, the
    // bytes would change; if it selected the line anew, the 99 would be overwritten.
    g.ShowInBox("99");
    g.Refill();
    g.page().FillFixedLists();
    QCOMPARE(g.editor().save().Bytes(), before);
    QCOMPARE(SelectedRow(g.lbGvar()), 12);
    QCOMPARE(g.eGvarVal()->text(), QString("99"));
    // Filling the fixed lists leaves no location chosen, and so no quests listed.
    QCOMPARE(Find<QComboBox>(&g.page(), "cbQLoc")->currentIndex(), -1);
    QCOMPARE(Find<QComboBox>(&g.page(), "cbQDesc")->count(), 0);
  }

  void aHexadecimalFormatTakesHexadecimalNumbers() {
    GvarsGame g("%x");
    // 26 is 1a in hexadecimal, and ff typed in the box is 255. A decimal reading would refuse both
    // texts.
    g.SetValues({{12, 26}});
    g.lbGvar()->setCurrentRow(12);
    QCOMPARE(g.eGvarVal()->text(), QString("1a"));
    Type(g.eGvarVal(), "ff");
    QCOMPARE(g.editor().save().GetInt(3, Offset(12)), 255);
    QCOMPARE(g.editor().save().GetInt(5, Offset(12)), 255);
    // "fz" has a letter that is no hexadecimal digit, and "1ffffffff" needs 33 bits, one more than
    // a value holds.
    const QString problem = CheckRefused(g.eGvarVal(), {"fz", "1ffffffff"}, "a hexadecimal number",
                                         [&] { return QString::number(g.editor().save().GetInt(3, Offset(12))); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void theIntegerFormatShapesTheLinesWhileTypingStaysDecimal() {
    GvarsGame g("%04d");
    g.SetValues({{12, 5}});
    // The format applies to the variable's number as well as to its value, so 12 and 5 become 0012
    // and 0005.
    QCOMPARE(g.lbGvar()->item(12)->text(), "0012:" + g.Name(12) + "=0005");
    g.lbGvar()->setCurrentRow(12);
    QCOMPARE(g.eGvarVal()->text(), QString("0005"));
    // The padding belongs to the display: 57 is typed without zeros, stored as 57, and shown as
    // 0057 when the line is rebuilt.
    TypeOnLine(g.lbGvar(), "57");
    QCOMPARE(g.editor().save().GetInt(3, Offset(12)), 57);
    QCOMPARE(g.lbGvar()->item(12)->text(), "0012:" + g.Name(12) + "=0057");
  }
};

QTEST_MAIN(GvarsTest)
#include "gvars_test.moc"
