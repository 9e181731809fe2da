// The game check in the running editor: the Check panel follows the edits
// and jumps to a problem's field, and Save asks before writing a save whose
// edits break the game, but never for what the save held before them.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "platform/bytes.h"
#include "savegame/sections.h"
#include "shell/mainwindow.h"
#include "views/statspage.h"
#include "uitestkit.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::views::BrokenSaveChoice;

namespace {

// Answers "Fix and save / Save anyway / Cancel" with `choice` while it lives
// and keeps the questions asked.
class BrokenSaveAnswer {
 public:
  explicit BrokenSaveAnswer(BrokenSaveChoice choice) : choice(choice) {
    views::SetBrokenSaveHook([this](const QString& text) {
      questions << text;
      return this->choice;
    });
  }
  ~BrokenSaveAnswer() { views::SetBrokenSaveHook({}); }
  BrokenSaveChoice choice;
  QStringList questions;
};

// The panel's line of the problem at `place`, under its severity.
QTreeWidgetItem* LineOf(QTreeWidget* list, const QString& place) {
  for (int g = 0; g < list->topLevelItemCount(); ++g)
    for (int i = 0; i < list->topLevelItem(g)->childCount(); ++i)
      if (list->topLevelItem(g)->child(i)->text(0) == place) return list->topLevelItem(g)->child(i);
  return nullptr;
}

std::string SlotFile(const DemoEditor& e, int n) {
  return e.w.game.Join("DATA/SAVEGAME/SLOT0" + std::to_string(n) + "/SAVE.DAT");
}

void Save(DemoEditor& e) { QTest::mouseClick(e.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton); }

}  // namespace

class CheckTest : public QObject {
  Q_OBJECT

 private slots:
  void thePanelFollowsEditsAndShowsWhereAProblemLies() {
    DemoEditor e;
    e.Show();
    OpenSlot(e.window(), 0);
    auto* list = e.Get<QTreeWidget>("tvProblems");
    QVERIFY(e.Get<QLabel>("lblCheckSummary")->text().startsWith("Nothing breaks the game"));
    QCOMPARE(list->topLevelItem(0)->isHidden(), true);  // no line breaks the game

    Type(e.Get<QLineEdit>("eCurHitPoints"), "-5");
    QTreeWidgetItem* dying = LineOf(list, "Hit points");
    QVERIFY(dying);
    QCOMPARE(dying->parent(), list->topLevelItem(0));
    QVERIFY(dying->font(1).bold());  // brought in by the edit
    QVERIFY(dying->text(1).startsWith("Hit points are -5"));

    // A double-click goes to the field: a statistic's line on the Stats page.
    QTreeWidgetItem* age = LineOf(list, "Stats: Age");
    QVERIFY(age);
    emit list->itemActivated(age, 0);
    auto* stats = e.Get<QListWidget>("lbBaseStats");
    QCOMPARE(e.Get<QTabWidget>("pcMain")->currentWidget(), e.window()->statsPage);
    QCOMPARE(stats->currentRow(), 33);

    // The fix of the line selected, one step.
    list->setCurrentItem(LineOf(list, "Hit points"));
    const size_t steps = e.editor().history().done();
    QTest::mouseClick(e.Get<QPushButton>("btnFixProblem"), Qt::LeftButton);
    QCOMPARE(e.editor().history().done(), steps + 1);
    QCOMPARE(e.Get<QLineEdit>("eCurHitPoints")->text(), QString("30"));
    QVERIFY(!LineOf(list, "Hit points"));
  }

  void saveAsksBeforeWritingWhatTheEditsBreak() {
    DemoEditor e;
    e.Show();
    OpenSlot(e.window(), 0);
    const kit::Bytes original = kit::ReadFile(SlotFile(e, 1));
    Type(e.Get<QLineEdit>("eLevel"), "-1");
    {
      BrokenSaveAnswer cancel(BrokenSaveChoice::Cancel);
      Save(e);
      QCOMPARE(cancel.questions.size(), 1);
      QVERIFY(cancel.questions[0].contains("The level is -1"));
      QVERIFY(cancel.questions[0].contains("Fix and save"));
      QCOMPARE(kit::ReadFile(SlotFile(e, 1)), original);
    }
    {
      BrokenSaveAnswer fix(BrokenSaveChoice::FixAndSave);
      Save(e);
      QCOMPARE(fix.questions.size(), 1);
      QCOMPARE(ReadI32BE(kit::ReadFile(SlotFile(e, 1)).data() + e.editor().save().SectionOffset(save::kLevelSection) +
                         save::kLevelOffset),
               3);
      QCOMPARE(e.Get<QLineEdit>("eLevel")->text(), QString("3"));
    }
    {
      BrokenSaveAnswer anyway(BrokenSaveChoice::SaveAnyway);
      Type(e.Get<QLineEdit>("eCurHitPoints"), "0");
      Save(e);
      QCOMPARE(anyway.questions.size(), 1);
      QCOMPARE(ReadI32BE(kit::ReadFile(SlotFile(e, 1)).data() + e.editor().save().SectionOffset(save::kPlayerSection) +
                         save::kHitPointsOffset),
               0);
      // Written, the problem is the save's own: the next edit saves without asking.
      Type(e.Get<QLineEdit>("eExperience"), "3200");
      Save(e);
      QCOMPARE(anyway.questions.size(), 1);
      QVERIFY(!e.window()->windowTitle().endsWith(" *"));
    }
  }
};

QTEST_MAIN(CheckTest)
#include "check_test.moc"
