// The name=value lists as two columns: a value typed in place is stored as
// the value box stores it, typing on a selected line starts its edit as a
// spreadsheet does, an order moves lines without changing which value a line
// edits, and the filter box hides the other lines.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "platform/profile.h"
#include "savegame/fieldcatalog.h"
#include "session/lines.h"
#include "session/saveeditor.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/gametext.h"
#include "views/gvarspage.h"
#include "views/inventorypage.h"
#include "views/miscpage.h"
#include "views/namevaluelist.h"
#include "views/skillsperkspage.h"
#include "views/statspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;
using tarnel::views::EntryLine;
using tarnel::views::LineEntry;

namespace {

enum class Trigger { F2, Enter, DoubleClick };

struct Demo : DemoEditor {
  explicit Demo(const char* intFormat = nullptr) {
    if (intFormat) WriteProfileString(w.settingsPath(), "Options", "IntFormat", intFormat);
    Show();
    OpenSlot(window(), 0);
    Find<QTabWidget>(window(), "pcMain")->setCurrentWidget(window()->gvarsPage);
    Settle();
  }
  QListWidget* lbGvar() { return Find<QListWidget>(window()->gvarsPage, "lbGvar"); }
  int32_t Global(int n) { return editor().FieldInt(GlobalKey(static_cast<uint32_t>(n))); }
  // Lets the lists take up a fill: their order, filter and column width.
  static void Settle() { QCoreApplication::processEvents(); }

  // Opens the in-place editor on variable n's line.
  QLineEdit* EditInPlace(int n, Trigger trigger) {
    QListWidgetItem* line = EntryLine(lbGvar(), n);
    lbGvar()->setCurrentItem(line);
    lbGvar()->setFocus();
    switch (trigger) {
      case Trigger::F2: QTest::keyClick(lbGvar(), Qt::Key_F2); break;
      case Trigger::Enter: QTest::keyClick(lbGvar(), Qt::Key_Return); break;
      case Trigger::DoubleClick: {
        const QPoint at = lbGvar()->visualItemRect(line).center();
        QTest::mouseClick(lbGvar()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lbGvar()->viewport(), Qt::LeftButton, {}, at);
        break;
      }
    }
    return lbGvar()->findChild<QLineEdit*>("eInPlaceValue");
  }

  // Puts `value` into the field `key` behind the history's back, as the
  // slot held it, and shows it on the lists.
  void Hold(const std::string& key, int32_t value) {
    WriteFieldInt(EditableSave(editor()), *editor().Field(key), value);
    window()->statsPage->FillStats();
    window()->skillsPerksPage->FillSkills();
    window()->skillsPerksPage->FillPerks();
    window()->miscPage->FillKills();
    window()->gvarsPage->FillVariables();
    Settle();
  }

  // Shows the page holding `list`, with the list focused and entry n's line
  // selected.
  void Choose(QListWidget* list, int n) {
    QTabWidget* pages = Find<QTabWidget>(window(), "pcMain");
    for (int page = 0; page < pages->count(); ++page)
      if (pages->widget(page)->isAncestorOf(list)) pages->setCurrentIndex(page);
    list->setCurrentItem(EntryLine(list, n));
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
  }

  // Every line shows the variable it stands for.
  bool LinesMatchTheirEntries() {
    for (int row = 0; row < lbGvar()->count(); ++row) {
      const QListWidgetItem* line = lbGvar()->item(row);
      const QString expected = views::GameText(GvarLine(editor(), static_cast<uint32_t>(LineEntry(lbGvar(), line))));
      if (line->text() != expected) return false;
    }
    return true;
  }
};

// A finish of the typing that is no key: the focus moves to another control.
constexpr int kFocusLeaves = 0;
// A finish of the typing by the window's Undo (Ctrl+Z on a box with no
// typing of its own to undo).
constexpr int kUndo = 1;

int32_t ValueOf(const QListWidgetItem* line) { return line->text().section('=', -1).toInt(); }

}  // namespace

class TwoColumnTest : public QObject {
  Q_OBJECT

 private slots:
  // Luck 9 and "3" typed once gave 93, stored with the first key.
  void typingOnASelectedLineReplacesItsValueWhenTheEditFinishes_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("finish");
    QTest::addColumn<int>("after");
    const int enter = Qt::Key_Return;
    QTest::newRow("Luck 9, 3, Enter") << "lbBaseStats"
                                      << "stat" << 6 << 9 << "3" << enter << 3;
    QTest::newRow("Strength 5, 12, Enter") << "lbBaseStats"
                                           << "stat" << 0 << 5 << "12" << enter << 12;
    QTest::newRow("a bonus, -2, Enter") << "lbBonusStats"
                                        << "bonus" << 1 << 3 << "-2" << enter << -2;
    QTest::newRow("a skill, 75, focus leaves") << "lbSkills"
                                               << "skill" << 3 << 40 << "75" << kFocusLeaves << 75;
    QTest::newRow("a perk, 2, Enter") << "lbPerks"
                                      << "perk" << 2 << 1 << "2" << enter << 2;
    QTest::newRow("kills, Backspace then 4, Enter") << "lbKills"
                                                    << "kills" << 4 << 10 << "\b4" << enter << 4;
    QTest::newRow("a global 500, 7, Enter") << "lbGvar"
                                            << "global" << 4 << 500 << "7" << enter << 7;
    QTest::newRow("Escape gives the old value back") << "lbBaseStats"
                                                     << "stat" << 6 << 9 << "3" << int(Qt::Key_Escape) << 9;
    QTest::newRow("an empty text stores nothing") << "lbSkills"
                                                  << "skill" << 3 << 40 << "\b" << enter << 40;
    QTest::newRow("a lone minus stores nothing") << "lbGvar"
                                                 << "global" << 4 << 500 << "-" << enter << 500;
  }
  void typingOnASelectedLineReplacesItsValueWhenTheEditFinishes() {
    QFETCH(QString, list);
    QFETCH(QString, key);
    QFETCH(int, entry);
    QFETCH(int, before);
    QFETCH(QString, keys);
    QFETCH(int, finish);
    QFETCH(int, after);
    Demo d;
    const std::map<QString, std::string (*)(int)> keyOf = {
        {"stat", StatKey}, {"bonus", BonusKey}, {"skill", SkillKey},
        {"perk", PerkKey}, {"kills", KillsKey}, {"global", [](int n) { return GlobalKey(static_cast<uint32_t>(n)); }}};
    const std::string field = keyOf.at(key)(entry);
    d.Hold(field, before);
    auto* lines = Find<QListWidget>(d.window(), qPrintable(list));
    d.Choose(lines, entry);
    const size_t steps = d.editor().history().steps().size();

    TypeOnLine(lines, keys, Qt::Key_unknown);
    QCOMPARE(d.editor().FieldInt(field), before);  // nothing stored while typing
    QCOMPARE(d.editor().history().steps().size(), steps);
    if (finish == kFocusLeaves)
      Find<QListWidget>(d.window(), "lbSavegameList")->setFocus();
    else
      EndTyping(lines, static_cast<Qt::Key>(finish));
    d.Settle();

    QCOMPARE(d.editor().FieldInt(field), after);
    QCOMPARE(d.editor().history().steps().size(), steps + (after != before ? 1 : 0));
    QVERIFY2(EntryLine(lines, entry)->text().endsWith("=" + QString::number(after)),
             qPrintable(EntryLine(lines, entry)->text()));
    QCOMPARE(views::SelectedEntry(lines), entry);
    if (finish != kFocusLeaves) QCOMPARE(QApplication::focusWidget(), lines);  // typing goes on in the list
  }

  void aValueTypedInPlaceIsStoredAsTheBoxStoresIt_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("F2") << Trigger::F2;
    QTest::newRow("Enter") << Trigger::Enter;
    QTest::newRow("double click") << Trigger::DoubleClick;
  }
  void aValueTypedInPlaceIsStoredAsTheBoxStoresIt() {
    QFETCH(Trigger, trigger);
    Demo d;
    QLineEdit* editor = d.EditInPlace(4, trigger);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString::number(d.Global(4)));
    editor->setText("77");
    QTest::keyClick(editor, Qt::Key_Return);
    d.Settle();
    QCOMPARE(d.Global(4), 77);
    QVERIFY(EntryLine(d.lbGvar(), 4)->text().endsWith("=77"));
    QCOMPARE(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal")->text(), QString("77"));
    QVERIFY(d.window()->windowTitle().endsWith(" *"));
  }

  // The box over a line opened by F2, Enter or a double click holds the
  // line's value; handed over unchanged, or by the program (an undo refills
  // the lists and moves their lines), it is no edit. Ctrl+Z with such a box
  // open once stored its old text again: the undo seemed to do nothing, and
  // the step to redo was gone.
  void aBoxOpenedOnALineStoresNothingNobodyTyped_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("finish");
    for (auto [name, trigger] :
         {std::pair{"F2", Trigger::F2}, {"Enter", Trigger::Enter}, {"double click", Trigger::DoubleClick}}) {
      QTest::addRow("%s, then Enter", name) << trigger << int(Qt::Key_Return);
      QTest::addRow("%s, then the focus leaves", name) << trigger << kFocusLeaves;
      QTest::addRow("%s, then Ctrl+Z", name) << trigger << kUndo;
    }
  }
  void aBoxOpenedOnALineStoresNothingNobodyTyped() {
    QFETCH(Trigger, trigger);
    QFETCH(int, finish);
    Demo d;
    const int32_t before = d.Global(4);
    d.Choose(d.lbGvar(), 4);
    Type(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal"), "77");
    const size_t done = d.editor().history().done();
    d.window()->statusBar()->clearMessage();
    QLineEdit* editor = d.EditInPlace(4, trigger);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("77"));
    if (finish == kFocusLeaves)
      Find<QListWidget>(d.window(), "lbSavegameList")->setFocus();
    else if (finish == kUndo)
      QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    else
      QTest::keyClick(editor, static_cast<Qt::Key>(finish));
    d.Settle();

    const bool undone = finish == kUndo;
    QCOMPARE(d.Global(4), undone ? before : 77);
    QCOMPARE(d.editor().history().done(), undone ? done - 1 : done);
    QCOMPARE(d.editor().history().CanRedo(), undone);
    QVERIFY(d.LinesMatchTheirEntries());
    QVERIFY2(!d.window()->statusBar()->currentMessage().startsWith("Not stored"),
             qPrintable(d.window()->statusBar()->currentMessage()));
  }

  // A line showing more than its number ("0 (male)") is no text to store
  // when it comes back unchanged.
  void aLineShownWithItsMeaningStoresNothingWhenItsBoxClosesUnchanged() {
    Demo d;
    d.Hold("stat.gender", 1);
    QListWidget* stats = Find<QListWidget>(d.window()->statsPage, "lbBaseStats");
    const int gender = static_cast<int>(Items(stats).indexOf(QRegularExpression("^Gender=.*")));
    QVERIFY(gender >= 0);
    d.Choose(stats, gender);
    QTest::keyClick(stats, Qt::Key_F2);
    auto* editor = stats->findChild<QLineEdit*>("eInPlaceValue");
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("1 (female)"));
    d.window()->statusBar()->clearMessage();
    QTest::keyClick(editor, Qt::Key_Return);
    d.Settle();
    QCOMPARE(d.editor().FieldInt("stat.gender"), 1);
    QCOMPARE(d.window()->statusBar()->currentMessage(), QString());
  }

  // The first key of a number as the integer format reads it starts the
  // typing: under "%x" the "a" of "a5" once searched the names and chose
  // Agility, whose value became 5.
  void aHexadecimalDigitStartsTheTypingWhileTheFormatIsHexadecimal() {
    Demo d("%x");
    QListWidget* stats = Find<QListWidget>(d.window()->statsPage, "lbBaseStats");
    const int luck = static_cast<int>(Items(stats).indexOf(QRegularExpression("^Luck=.*")));
    QVERIFY(luck >= 0);
    d.Choose(stats, luck);
    TypeOnLine(stats, "a5", Qt::Key_Return);
    d.Settle();
    QCOMPARE(d.editor().FieldInt(StatKey(luck)), 0xa5);
    QCOMPARE(views::SelectedEntry(stats), luck);
    QCOMPARE(d.editor().history().steps().size(), size_t{1});
  }

  // A click on another line of the list finishes the typing as leaving the
  // box does: the value goes to the line it was typed on.
  void aClickOnAnotherLineStoresTheTypingOnTheFirst() {
    Demo d;
    d.Choose(d.lbGvar(), 4);
    TypeOnLine(d.lbGvar(), "31", Qt::Key_unknown);
    const QPoint other = d.lbGvar()->visualItemRect(EntryLine(d.lbGvar(), 6)).center();
    QTest::mouseClick(d.lbGvar()->viewport(), Qt::LeftButton, {}, other);
    d.Settle();
    QCOMPARE(d.Global(4), 31);
    QCOMPARE(views::SelectedEntry(d.lbGvar()), 6);
    QCOMPARE(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal")->text(), QString::number(d.Global(6)));
    QVERIFY(d.LinesMatchTheirEntries());
  }

  // Save takes a value typed on a line and not yet finished, as it takes
  // one typed into a value box.
  void saveStoresAValueTypedOnALineFirst() {
    Demo d;
    d.Choose(d.lbGvar(), 4);
    TypeOnLine(d.lbGvar(), "31", Qt::Key_unknown);
    QTest::keySequence(d.window(), QKeySequence::Save);
    d.Settle();
    QCOMPARE(d.Global(4), 31);
    QVERIFY(!d.editor().save().Modified());
    QVERIFY(!d.window()->windowTitle().endsWith(" *"));
  }

  // Typing in a line's box is the box's own; the program refilling the list
  // (Undo from the menu) drops it, as it drops the typing in a value box.
  void typingInALinesBoxIsDroppedWhenTheProgramRefillsTheList() {
    Demo d;
    const int32_t before = d.Global(4);
    d.Choose(d.lbGvar(), 4);
    Type(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal"), "77");
    TypeOnLine(d.lbGvar(), "9", Qt::Key_unknown);
    QVERIFY(d.lbGvar()->findChild<QLineEdit*>("eInPlaceValue"));
    d.window()->findChild<QAction*>("miUndo")->trigger();
    d.Settle();
    QCOMPARE(d.Global(4), before);
    QVERIFY(d.editor().history().CanRedo());
    QVERIFY(d.LinesMatchTheirEntries());
  }

  // Digits typed where no line is chosen choose none and store nothing:
  // passed on, the control's search by first letters chose the line that
  // starts with the first digit ("1" finds "100:GVAR_..." or "10mm JHP"),
  // and the next digits replaced its value.
  void digitsTypedWhereNoLineIsChosenStoreNothing_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("globals") << "lbGvar";
    QTest::newRow("statistics") << "lbBaseStats";
    QTest::newRow("inventory") << "tvItems";
  }
  void digitsTypedWhereNoLineIsChosenStoreNothing() {
    QFETCH(QString, control);
    Demo d;
    auto* view = Find<QAbstractItemView>(d.window(), qPrintable(control));
    QVERIFY(view);
    QTabWidget* pages = Find<QTabWidget>(d.window(), "pcMain");
    for (int page = 0; page < pages->count(); ++page)
      if (pages->widget(page)->isAncestorOf(view)) pages->setCurrentIndex(page);
    view->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), view);
    const kit::Bytes bytes = d.editor().save().Bytes();
    for (const char* keys : {"12", "15", "-3", "\b7"}) {
      TypeOnLine(view, keys, Qt::Key_Return);
      d.Settle();
      QVERIFY2(d.editor().save().Bytes() == bytes, keys);
      QVERIFY2(d.editor().history().steps().empty(), keys);
      QVERIFY2(view->selectionModel()->selectedIndexes().isEmpty(), keys);
    }
    QVERIFY2(d.window()->statusBar()->currentMessage().startsWith("Choose a line first"),
             qPrintable(d.window()->statusBar()->currentMessage()));
  }

  void textThatIsNoNumberIsNotStoredAndTheStatusBarSaysWhy() {
    Demo d;
    const int32_t before = d.Global(4);
    QLineEdit* editor = d.EditInPlace(4, Trigger::F2);
    QVERIFY(editor);
    editor->setText("lots");
    QTest::keyClick(editor, Qt::Key_Return);
    d.Settle();
    QCOMPARE(d.Global(4), before);
    QVERIFY(!d.window()->windowTitle().endsWith(" *"));
    QVERIFY2(d.window()->statusBar()->currentMessage().startsWith("Not stored"),
             qPrintable(d.window()->statusBar()->currentMessage()));
  }

  void anOrderMovesLinesButEveryLineKeepsItsVariable() {
    Demo d;
    auto* order = Find<QComboBox>(d.window(), "cbOrderGvar");
    QVERIFY(order);
    Pick(order, 2);  // by value
    for (int row = 1; row < d.lbGvar()->count(); ++row)
      QVERIFY2(ValueOf(d.lbGvar()->item(row - 1)) <= ValueOf(d.lbGvar()->item(row)), qPrintable(QString::number(row)));

    // The box edits the chosen variable, which then moves to its new place
    // and stays chosen.
    d.lbGvar()->setCurrentItem(EntryLine(d.lbGvar(), 1));
    Type(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal"), "-5");
    QCOMPARE(d.Global(1), -5);
    d.Settle();
    QCOMPARE(LineEntry(d.lbGvar(), d.lbGvar()->item(0)), 1);
    QCOMPARE(views::SelectedEntry(d.lbGvar()), 1);
    QCOMPARE(Find<QLineEdit>(d.window()->gvarsPage, "eGvarVal")->text(), QString("-5"));

    // Another slot's values go to the lines of their variables.
    SaveChangesAnswer discard(views::SaveChoice::Discard);
    OpenSlot(d.window(), 1);
    QCOMPARE(discard.questions.size(), 1);
    d.Settle();
    QVERIFY(d.LinesMatchTheirEntries());
    Pick(order, 1);  // by name
    QVERIFY(d.LinesMatchTheirEntries());
    Pick(order, 0);  // back to file order
    for (int row = 0; row < d.lbGvar()->count(); ++row) QCOMPARE(LineEntry(d.lbGvar(), d.lbGvar()->item(row)), row);
  }

  void theFilterHidesOtherLinesButNotTheChosenOneAndCtrlFReachesIt() {
    Demo d;
    Find<QTabWidget>(d.window(), "pcMain")->setCurrentWidget(d.window()->statsPage);
    QListWidget* stats = Find<QListWidget>(d.window()->statsPage, "lbBaseStats");
    const int luck = static_cast<int>(Items(stats).indexOf(QRegularExpression("^Luck=.*")));
    QVERIFY(luck >= 0);
    stats->setCurrentRow(luck);
    QTest::keySequence(d.window(), QKeySequence::Find);
    auto* filter = Find<QLineEdit>(d.window(), "eFilterBaseStats");
    QVERIFY(filter);
    QCOMPARE(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, "agil");
    const QStringList shown = VisibleLines(stats);
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].startsWith("Agility="));
    QVERIFY(shown[1].startsWith("Luck="));
    filter->clear();
    QCOMPARE(VisibleLines(stats).size(), stats->count());
  }
};

QTEST_MAIN(TwoColumnTest)
#include "twocolumn_test.moc"
