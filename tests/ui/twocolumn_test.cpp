// The name=value lists as two columns: a value typed in place is stored as
// the value box stores it, an order moves lines without changing which value
// a line edits, and the filter box hides the other lines.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "demoinstall.h"
#include "session/gamesession.h"
#include "session/lines.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/gametext.h"
#include "views/gvarspage.h"
#include "views/namevaluelist.h"
#include "views/statspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;
using tarnel::views::EntryLine;
using tarnel::views::LineEntry;

namespace {

enum class Trigger { F2, Enter, DoubleClick };

struct Demo : DemoEditor {
  Demo() {
    Show();
    OpenSlot(window(), 0);
    window()->ui.pcMain->setCurrentWidget(window()->gvarsPage);
    Settle();
  }
  QListWidget* lbGvar() { return window()->gvarsPage->ui.lbGvar; }
  int32_t Global(int n) { return session().FieldInt(GlobalKey(static_cast<uint32_t>(n))); }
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

  // Every line shows the variable it stands for.
  bool LinesMatchTheirEntries() {
    for (int row = 0; row < lbGvar()->count(); ++row) {
      const QListWidgetItem* line = lbGvar()->item(row);
      const QString expected = views::GameText(GvarLine(session(), static_cast<uint32_t>(LineEntry(lbGvar(), line))));
      if (line->text() != expected) return false;
    }
    return true;
  }
};

int32_t ValueOf(const QListWidgetItem* line) { return line->text().section('=', -1).toInt(); }

}  // namespace

class TwoColumnTest : public QObject {
  Q_OBJECT

 private slots:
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
    QCOMPARE(d.window()->gvarsPage->ui.eGvarVal->text(), QString("77"));
    QVERIFY(d.window()->windowTitle().endsWith(" *"));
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
    Type(d.window()->gvarsPage->ui.eGvarVal, "-5");
    QCOMPARE(d.Global(1), -5);
    d.Settle();
    QCOMPARE(LineEntry(d.lbGvar(), d.lbGvar()->item(0)), 1);
    QCOMPARE(views::SelectedEntry(d.lbGvar()), 1);
    QCOMPARE(d.window()->gvarsPage->ui.eGvarVal->text(), QString("-5"));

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
    d.window()->ui.pcMain->setCurrentWidget(d.window()->statsPage);
    QListWidget* stats = d.window()->statsPage->ui.lbBaseStats;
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
