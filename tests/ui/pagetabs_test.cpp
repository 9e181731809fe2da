// The page tabs: the visible ones side by side, with no room kept for the
// hidden world map tab, from the start on.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "demoinstall.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/mapspage.h"
#include "views/skillsperkspage.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

// Where the visible tabs do not touch: "A ends at 188, B begins at 245",
// one line a gap or overlap; empty when they sit side by side from the left.
QString TabGaps(QTabWidget* pages) {
  QStringList gaps;
  const QTabBar* bar = pages->tabBar();
  int end = 0;
  QString before = "the tab bar's left side";
  for (int tab = 0; tab < pages->count(); ++tab) {
    if (!pages->isTabVisible(tab)) continue;
    const QRect rect = bar->tabRect(tab);
    if (rect.left() != end)
      gaps << QString("%1 ends at %2, %3 begins at %4").arg(before).arg(end).arg(pages->tabText(tab)).arg(rect.left());
    end = rect.right() + 1;
    before = pages->tabText(tab);
  }
  return gaps.join('\n');
}

}  // namespace

class PageTabsTest : public QObject {
  Q_OBJECT

 private:
  void ApplyWorldMapOption(shell::Program& program, bool shown) {
    QTimer::singleShot(0, [&program, shown] {
      Find<QCheckBox>(program.optionsDialog, "cbShowWorldMap")->setChecked(shown);
      QTest::mouseClick(Find<QPushButton>(program.optionsDialog, "btnOk"), Qt::LeftButton);
    });
    Find<QAction>(program.mainWindow.get(), "miOptions")->trigger();
  }

 private slots:
  void theVisibleTabsSitSideBySide_data() {
    QTest::addColumn<bool>("worldMap");
    QTest::newRow("world map tab hidden") << false;
    QTest::newRow("world map tab shown") << true;
  }

  // The pages take the placeholders' places after the first paint; the
  // world map tab is hidden or shown then, before the tab bar is on the
  // screen again.
  void theVisibleTabsSitSideBySide() {
    QFETCH(bool, worldMap);
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    if (worldMap) WriteProfileString(w.settingsPath(), "Options", "ShowWorldMapPage", "1");
    MessageRecorder recorder;
    shell::Program program(w.exe.path(), std::nullopt, shell::Program::FirstLoad::AfterFirstPaint);
    shell::MainWindow* main = program.mainWindow.get();
    QTabWidget* pages = Find<QTabWidget>(main, "pcMain");
    QCOMPARE(TabGaps(pages), QString());
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QTRY_VERIFY(program.optionsDialog);
    QTRY_VERIFY(pages->tabBar()->isVisible());
    QCOMPARE(pages->isTabVisible(pages->indexOf(main->mapsPage)), worldMap);
    QCOMPARE(TabGaps(pages), QString());

    OpenSlot(main, 0);
    pages->setCurrentWidget(main->skillsPerksPage);
    QCOMPARE(TabGaps(pages), QString());

    for (bool shown : {!worldMap, worldMap}) {
      ApplyWorldMapOption(program, shown);
      QCOMPARE(pages->isTabVisible(pages->indexOf(main->mapsPage)), shown);
      QCOMPARE(TabGaps(pages), QString());
    }
    QVERIFY(recorder.messages.isEmpty());
  }
};

QTEST_MAIN(PageTabsTest)
#include "pagetabs_test.moc"
