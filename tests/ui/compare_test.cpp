// File > "Compare with...": the other slot or backup copy chosen from a
// list, the differences listed as tarnel-cli diff prints them, and a
// double-click on a line showing its field on its page.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "savegame/fieldcatalog.h"
#include "session/gamedate.h"
#include "session/saveeditor.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/comparedialog.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/inventorypage.h"
#include "views/miscpage.h"
#include "views/namevaluelist.h"
#include "views/statspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

struct Editor : DemoEditor {
  kit::TempDir store;

  // The demo game and SLOT04, a copy of SLOT01 with three fields, a global
  // and a quantity changed through the editor's edits.
  Editor() {
    std::filesystem::copy(w.game.Join("DATA/SAVEGAME/SLOT01"), w.game.Join("DATA/SAVEGAME/SLOT04"),
                          std::filesystem::copy_options::recursive);
    TestEditor other(w.exe.path());
    EditableBackups(other.install()).root = store.path();
    if (other.install().LoadGame(w.game.path()) != GameInstall::GameLoad::Loaded || !other.OpenSlot("SLOT04").ok() ||
        !other.SetFieldText("header.player_name", "Tycho").ok() || !other.SetFieldInt("stat.strength", 9).ok() ||
        !other.SetFieldInt("kills.rat", 4).ok() || !other.SetGlobal(23, 77).ok() ||
        !other.SetEntryQuantity(1, 30).ok() || !other.WriteLoadedSave(false).ok())
      qFatal("SLOT04 could not be prepared");
    Start();
    EditableBackups(program->install).root = store.path();
  }

  // Runs Compare with... choosing the line that starts with `start`; the
  // lines offered go to `offered`.
  views::CompareDialog* Compare(const QString& start, QStringList* offered = nullptr) {
    views::SetChooseLineHook([&](const QStringList& lines) -> std::optional<int> {
      if (offered) *offered = lines;
      for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(start)) return static_cast<int>(i - 1);
      return std::nullopt;
    });
    Get<QAction>("miCompare")->trigger();
    views::SetChooseLineHook({});
    return window()->findChild<views::CompareDialog*>("frmCompare");
  }
};

QStringList Lines(const QTreeWidget* tree) {
  QStringList lines;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QStringList columns;
    for (int c = 0; c < tree->columnCount(); ++c) columns << tree->topLevelItem(i)->text(c);
    while (!columns.isEmpty() && columns.last().isEmpty()) columns.removeLast();
    lines << columns.join('\t');
  }
  return lines;
}

void DoubleClick(QTreeWidget* tree, int line) {
  QTreeWidgetItem* item = tree->topLevelItem(line);
  tree->scrollToItem(item);
  // The events of a double-click: a click, then the second press.
  const QPoint at = tree->visualItemRect(item).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class CompareTest : public QObject {
  Q_OBJECT

 private slots:
  void anotherSlotsDifferencesAreListedAndEachLeadsToItsField() {
    Editor e;
    OpenSlot(e.window(), 0);
    QStringList offered;
    views::CompareDialog* dialog = e.Compare("SLOT04\t", &offered);
    QVERIFY(offered.contains("SLOT04\tShady Sands\t" + QString::fromStdString(DateText(2000000))));
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(Find<QLabel>(dialog, "lblCompared")->text().endsWith("compared with SLOT04: 5 differences"));
    // In the player's words: the columns name the saves, the fields read as
    // the pages title them, the item by its name with its PID in the tooltip.
    QTreeWidget* list = Find<QTreeWidget>(dialog, "tvDifferences");
    QCOMPARE(list->headerItem()->text(1), QString("SLOT01 (Shady Sands)"));
    QCOMPARE(list->headerItem()->text(2), QString("SLOT04 (Shady Sands)"));
    const QString global = QString::fromStdString("23:" + kit::DemoGameData().globals[23].name + "\t" +
                                                  std::to_string(kit::DemoGameData().globals[23].value) + "\t77");
    QCOMPARE(Lines(list), QStringList({"Player name\tAradesh's Friend\tTycho", "Strength\t5\t9", "Kills: Rats\t0\t4",
                                       global, "10mm JHP\t24\t30"}));
    QCOMPARE(list->topLevelItem(4)->toolTip(0), QString("PID 5"));

    MainWindow* w = e.window();
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), 0);
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->headerPage);
    QCOMPARE(Find<QLineEdit>(w->headerPage, "ePlayerName")->selectedText(), QString("Aradesh's Friend"));
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), 1);
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->statsPage);
    QCOMPARE(Find<QListWidget>(w->statsPage, "lbBaseStats")->currentRow(), 0);
    QCOMPARE(Find<QLineEdit>(w->statsPage, "eBaseStatVal")->text(), QString("5"));
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), 2);
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->miscPage);
    QCOMPARE(Find<QListWidget>(w->miscPage, "lbKills")->currentRow(), 7);
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), 3);
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->gvarsPage);
    QCOMPARE(Find<QListWidget>(w->gvarsPage, "lbGvar")->currentRow(), 23);
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), 4);
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->inventoryPage);
    QTreeWidget* tree = Find<QTreeWidget>(w->inventoryPage, "tvItems");
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
    QCOMPARE(Find<QLineEdit>(w->inventoryPage, "eItemQ")->text(), QString("24"));

    // Bytes no key covers lead to their section on the HEX page.
    dialog = e.Compare("SLOT02\t");
    const int thumbnail =
        static_cast<int>(Lines(Find<QTreeWidget>(dialog, "tvDifferences"))
                             .indexOf("Bytes no field shows: " + QString::fromStdString(e.install().SectionLabel(0)) +
                                      "\tdiffer\tdiffer"));
    QVERIFY(thumbnail >= 0);
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), thumbnail);
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->hexPage);
    QCOMPARE(w->hexPage->SelectedSection(), 0);
  }

  void aBackupCopyIsComparedWithTheSaveAsEdited() {
    Editor e;
    OpenSlot(e.window(), 1);
    QVERIFY(!e.Compare("backup 1 ("));  // no copy yet: nothing chosen, nothing shown
    Type(e.Get<QLineEdit>("eLevel"), "9");
    Find<QPushButton>(e.window(), "btnSaveSavegame")->click();
    Type(e.Get<QLineEdit>("eLevel"), "11");
    QStringList offered;
    views::CompareDialog* dialog = e.Compare("backup 1 (", &offered);
    QVERIFY(offered.last().startsWith("backup 1 ("));
    QVERIFY(offered.last().endsWith("\tBefore the Hub\t" + QString::fromStdString(DateText(5123456))));
    QCOMPARE(Lines(Find<QTreeWidget>(dialog, "tvDifferences")), QStringList({"Level\t11\t5"}));
    QVERIFY(Find<QTreeWidget>(dialog, "tvDifferences")->headerItem()->text(2).startsWith("backup 1, "));
    DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), 0);
    MainWindow* w = e.window();
    QCOMPARE(Find<QTabWidget>(w, "pcMain")->currentWidget(), w->miscPage);
    QCOMPARE(Find<QLineEdit>(w->miscPage, "eLevel")->selectedText(), QString("11"));

    // Later edits, and their undoing, are compared again at once.
    Type(e.Get<QLineEdit>("eLevel"), "5");
    QCOMPARE(Lines(Find<QTreeWidget>(dialog, "tvDifferences")), QStringList());
    QVERIFY(Find<QLabel>(dialog, "lblCompared")->text().endsWith(": no differences"));
    Type(e.Get<QLineEdit>("eLevel"), "7");
    QCOMPARE(Lines(Find<QTreeWidget>(dialog, "tvDifferences")), QStringList({"Level\t7\t5"}));
    e.Get<QAction>("miUndo")->trigger();  // back to the 9 saved, which the copy of 5 predates
    QCOMPARE(Lines(Find<QTreeWidget>(dialog, "tvDifferences")), QStringList({"Level\t9\t5"}));
    // Another slot loaded: the comparison of the one before closes.
    SaveChangesAnswer discard(views::SaveChoice::Discard);
    OpenSlot(w, 0);
    QVERIFY(!dialog->isVisible());
  }

  // Whatever order a list shows, a jump selects the line of the field the
  // difference names, and the Value box then changes that field only.
  void aJumpFindsTheFieldsLineInEveryOrderAndTheValueBoxEditsThatField() {
    Editor e;
    OpenSlot(e.window(), 0);
    views::CompareDialog* dialog = e.Compare("SLOT04\t");
    MainWindow* w = e.window();
    struct ListCase {
      const char* name;
      QComboBox* order;
      QListWidget* list;
      QLineEdit* box;
      int line;  // in the comparison
      int entry;
      std::function<std::string(int)> key;
      int values;  // the list's entries
    };
    const ListCase cases[] = {
        {"Stats", e.Get<QComboBox>("cbOrderBaseStats"), Find<QListWidget>(w->statsPage, "lbBaseStats"),
         Find<QLineEdit>(w->statsPage, "eBaseStatVal"), 1, 0, [](int n) { return StatKey(n); },
         Find<QListWidget>(w->statsPage, "lbBaseStats")->count()},
        {"GVARS", e.Get<QComboBox>("cbOrderGvar"), Find<QListWidget>(w->gvarsPage, "lbGvar"),
         Find<QLineEdit>(w->gvarsPage, "eGvarVal"), 3, 23, [](int n) { return GlobalKey(static_cast<uint32_t>(n)); },
         Find<QListWidget>(w->gvarsPage, "lbGvar")->count()},
    };
    for (int order = 0; order < 3; ++order) {
      for (const ListCase& c : cases) {
        const QString where = QString("%1, order %2").arg(c.name).arg(order);
        Pick(c.order, order);
        QCoreApplication::processEvents();  // the lines take the order once idle
        DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), c.line);
        QVERIFY2(c.list->currentItem() && c.list->currentItem()->isSelected(), qPrintable(where));
        QVERIFY2(views::LineEntry(c.list, c.list->currentItem()) == c.entry, qPrintable(where));
        std::vector<int32_t> before;
        for (int n = 0; n < c.values; ++n) before.push_back(e.editor().FieldInt(c.key(n)));
        const int32_t typed = 40 + order;  // neither save's value: the line stays listed
        Type(c.box, QString::number(typed));
        for (int n = 0; n < c.values; ++n)
          QVERIFY2(e.editor().FieldInt(c.key(n)) == (n == c.entry ? typed : before[static_cast<size_t>(n)]),
                   qPrintable(where + QString(", entry %1").arg(n)));
      }
    }
  }

  // At 800x600 the list moves off the line and the box it jumped to.
  void atEightHundredBySixHundredTheListLeavesWhatItShowsUncovered() {
    Editor e;
    MainWindow* w = e.window();
    w->setGeometry(0, 0, 800, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    OpenSlot(w, 0);
    views::CompareDialog* dialog = e.Compare("SLOT04\t");
    dialog->setGeometry(w->geometry().center().x() - 320, w->geometry().center().y() - 210, 640, 420);
    const auto covered = [dialog](const QWidget* control) {
      return dialog->frameGeometry().intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    };
    const std::pair<int, std::vector<QWidget*>> jumps[] = {
        {1, {Find<QListWidget>(w->statsPage, "lbBaseStats"), Find<QLineEdit>(w->statsPage, "eBaseStatVal")}},
        {3, {Find<QListWidget>(w->gvarsPage, "lbGvar"), Find<QLineEdit>(w->gvarsPage, "eGvarVal")}},
        {0, {Find<QLineEdit>(w->headerPage, "ePlayerName")}},
        {4, {Find<QTreeWidget>(w->inventoryPage, "tvItems")}},
    };
    for (const auto& [line, shown] : jumps) {
      DoubleClick(Find<QTreeWidget>(dialog, "tvDifferences"), line);
      for (const QWidget* control : shown) QVERIFY2(!covered(control), qPrintable(control->objectName()));
      QVERIFY(dialog->width() >= dialog->minimumWidth() && dialog->isVisible());
    }
  }
};

QTEST_MAIN(CompareTest)
#include "compare_test.moc"
