// File > "Compare with...": the other slot or backup copy chosen from a
// list, the differences listed as tarnel-cli diff prints them, and a
// double-click on a line showing its field on its page.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "demoinstall.h"
#include "session/gamedate.h"
#include "session/gamesession.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/comparedialog.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/inventorypage.h"
#include "views/miscpage.h"
#include "views/statspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

struct Editor : DemoEditor {
  kit::TempDir store;

  // The demo game and SLOT04, a copy of SLOT01 with three fields, a global
  // and a quantity changed through the session's edits.
  Editor() {
    std::filesystem::copy(w.game.Join("DATA/SAVEGAME/SLOT01"), w.game.Join("DATA/SAVEGAME/SLOT04"),
                          std::filesystem::copy_options::recursive);
    GameSession other(w.exe.path());
    other.backups.root = store.path();
    if (other.LoadGame(w.game.path()) != GameSession::GameLoad::Loaded || !other.OpenSlot("SLOT04").ok() ||
        !other.SetFieldText("header.player_name", "Tycho").ok() || !other.SetFieldInt("stat.strength", 9).ok() ||
        !other.SetFieldInt("kills.rat", 4).ok() || !other.SetGlobal(23, 77).ok() ||
        !other.SetEntryQuantity(1, 30).ok() || !other.WriteLoadedSave(false).ok())
      qFatal("SLOT04 could not be prepared");
    Start();
    program->session.backups.root = store.path();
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
    QVERIFY(dialog->lblCompared->text().endsWith("compared with SLOT04: 5 differences"));
    const QString global = QString::fromStdString("global.23 " + kit::DemoGameData().globals[23].name + "\t" +
                                                  std::to_string(kit::DemoGameData().globals[23].value) + "\t77");
    QCOMPARE(Lines(dialog->tvDifferences), QStringList({"header.player_name\tAradesh's Friend\tTycho",
                                                        "stat.strength\t5\t9", "kills.rat\t0\t4", global,
                                                        "inventory~\t5\t24\t30\t10mm JHP"}));

    MainWindow* w = e.window();
    DoubleClick(dialog->tvDifferences, 0);
    QCOMPARE(w->ui.pcMain->currentWidget(), w->headerPage);
    QCOMPARE(w->headerPage->ui.ePlayerName->selectedText(), QString("Aradesh's Friend"));
    DoubleClick(dialog->tvDifferences, 1);
    QCOMPARE(w->ui.pcMain->currentWidget(), w->statsPage);
    QCOMPARE(w->statsPage->ui.lbBaseStats->currentRow(), 0);
    QCOMPARE(w->statsPage->ui.eBaseStatVal->text(), QString("5"));
    DoubleClick(dialog->tvDifferences, 2);
    QCOMPARE(w->ui.pcMain->currentWidget(), w->miscPage);
    QCOMPARE(w->miscPage->ui.lbKills->currentRow(), 7);
    DoubleClick(dialog->tvDifferences, 3);
    QCOMPARE(w->ui.pcMain->currentWidget(), w->gvarsPage);
    QCOMPARE(w->gvarsPage->ui.lbGvar->currentRow(), 23);
    DoubleClick(dialog->tvDifferences, 4);
    QCOMPARE(w->ui.pcMain->currentWidget(), w->inventoryPage);
    QTreeWidget* tree = w->inventoryPage->ui.tvItems;
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
    QCOMPARE(w->inventoryPage->ui.eItemQ->text(), QString("24"));

    // Bytes no key covers lead to their section on the HEX page.
    dialog = e.Compare("SLOT02\t");
    const int thumbnail = static_cast<int>(Lines(dialog->tvDifferences).indexOf("section.0\tbytes differ"));
    QVERIFY(thumbnail >= 0);
    DoubleClick(dialog->tvDifferences, thumbnail);
    QCOMPARE(w->ui.pcMain->currentWidget(), w->hexPage);
    QCOMPARE(w->hexPage->SelectedSection(), 0);
  }

  void aBackupCopyIsComparedWithTheSaveAsEdited() {
    Editor e;
    OpenSlot(e.window(), 1);
    QVERIFY(!e.Compare("backup 1 ("));  // no copy yet: nothing chosen, nothing shown
    Type(e.Get<QLineEdit>("eLevel"), "9");
    e.window()->btnSaveSavegameClick();
    Type(e.Get<QLineEdit>("eLevel"), "11");
    QStringList offered;
    views::CompareDialog* dialog = e.Compare("backup 1 (", &offered);
    QVERIFY(offered.last().startsWith("backup 1 ("));
    QVERIFY(offered.last().endsWith("\tBefore the Hub\t" + QString::fromStdString(DateText(5123456))));
    QCOMPARE(Lines(dialog->tvDifferences), QStringList({"player.level\t11\t5"}));
    DoubleClick(dialog->tvDifferences, 0);
    MainWindow* w = e.window();
    QCOMPARE(w->ui.pcMain->currentWidget(), w->miscPage);
    QCOMPARE(w->miscPage->ui.eLevel->selectedText(), QString("11"));
  }
};

QTEST_MAIN(CompareTest)
#include "compare_test.moc"
