// The main window's slot list on its own: which clicks and keys choose a
// slot, and the lines it shows.
#include <QSignalSpy>
#include <QtTest>

#include "views/slotlist.h"

using namespace tarnel;

namespace {

// Fills a SlotList from three fixed slots and reads back its line texts, or counts its slotChosen
// signals with a spy while keys, clicks and focus reach it. The list has no main window or save
// behind it, so each test shows the widget itself when it needs input. The second slot's name
// equals its folder, which is the case where a line shows the folder alone.
const std::vector<SaveSlot> kSlots = {{"SLOT01", "Shady Sands"}, {"SLOT02", "SLOT02"}, {"SLOT03", "Necropolis"}};

}  // namespace

class SlotListTest : public QObject {
  Q_OBJECT

 private slots:
  void linesNameTheFolderAndKeepTheSaveName() {
    views::SlotList list;
    list.ShowSlots(kSlots, "/games/fallout");
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(0)->text(), QString("SLOT01  Shady Sands"));
    QCOMPARE(list.item(1)->text(), QString("SLOT02"));
    QCOMPARE(list.SaveNameAt(2), QString("Necropolis"));
    // A row past the last line gives an empty name.
    QCOMPARE(list.SaveNameAt(3), QString());
    list.ShowSaveName(2, "SLOT03", "Water chip");
    QCOMPARE(list.item(2)->text(), QString("SLOT03  Water chip"));
    QCOMPARE(list.SaveNameAt(2), QString("Water chip"));
  }

  // Each case starts with the second line current and the list focused.
  void aClickOrAKeyThatMovesTheLineChoosesTheSlot_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    // The number of slotChosen signals expected, not a row: Down goes from row 1 to 2 and signals
    // once.
    QTest::addColumn<int>("chosen");
    QTest::newRow("down") << int(Qt::Key_Down) << 2 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("end") << int(Qt::Key_End) << 2 << 1;
    // No line starts with X, so the search by first letters leaves row 1 current and nothing is
    // chosen.
    QTest::newRow("a letter") << int(Qt::Key_X) << 1 << 0;
    QTest::newRow("click on the current line") << int(Qt::Key_unknown) << 1 << 1;
  }

  void aClickOrAKeyThatMovesTheLineChoosesTheSlot() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, chosen);
    views::SlotList list;
    list.ShowSlots(kSlots, "/games/fallout");
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(1);
    // Made after setCurrentRow, so the setup's own move is not counted.
    QSignalSpy choices(&list, &views::SlotList::slotChosen);
    if (key == Qt::Key_unknown)
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    else
      QTest::keyClick(&list, static_cast<Qt::Key>(key));
    QCOMPARE(list.currentRow(), row);
    QCOMPARE(choices.count(), chosen);
  }

  void gettingTheFocusChoosesNothing() {
    views::SlotList list;
    list.ShowSlots(kSlots, "/games/fallout");
    // Made before show, so a choice signalled while the window opens would count too.
    QSignalSpy choices(&list, &views::SlotList::slotChosen);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(choices.count(), 0);
  }
};

QTEST_MAIN(SlotListTest)
#include "slotlist_test.moc"
