// The character as the game shows it on the Stats, Skills/Perks and Misc
// pages: each shown value follows an edit, made on any page, of what it
// depends on. The demo's second slot: every stored statistic 5, Bruiser and
// Gifted, Small Guns and Unarmed tagged, level 5, 10800 experience.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "demoinstall.h"
#include "session/saveeditor.h"
#include "uitestkit.h"
#include "views/namevaluelist.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

constexpr int kSecondSlot = 1;
constexpr int kStrength = 0, kEndurance = 2, kAgility = 5, kHitPoints = 7;
constexpr int kSmallGuns = 0;
constexpr int kAwareness = 0;

struct Sheet : DemoEditor {
  Sheet() {
    Start();
    OpenSlot(window(), kSecondSlot);
  }
  QListWidgetItem* Line(const char* list, int entry) { return views::EntryLine(Get<QListWidget>(list), entry); }
  // Types `value` on line `entry` of the base statistics, as a player would.
  void TypeBaseStat(int entry, const QString& value) {
    auto* stats = Get<QListWidget>("lbBaseStats");
    stats->setCurrentItem(views::EntryLine(stats, entry));
    TypeOnLine(stats, value);
  }
};

}  // namespace

class SheetTest : public QObject {
  Q_OBJECT

 private slots:
  // Strength 5 shows 8 with Bruiser and Gifted; dropping Gifted on the Misc
  // page shows 7. "Recompute as the game does" sets the derived statistics
  // in one step of the history and says what it changed.
  void statsShowTheGameValueAndRecompute() {
    Sheet s;
    QListWidgetItem* strength = s.Line("lbBaseStats", kStrength);
    QCOMPARE(views::LineNote(strength), QString("8"));
    QVERIFY(views::LineNoteMarked(strength));
    QCOMPARE(strength->toolTip(), QString("The game shows 8: trait Gifted +1, trait Bruiser +2"));
    Pick(s.Get<QComboBox>("cbTrait2"), 0);
    QCOMPARE(s.editor().FieldInt("player.trait2"), -1);
    QCOMPARE(views::LineNote(strength), QString("7"));
    QCOMPARE(strength->toolTip(), QString("The game shows 7: trait Bruiser +2"));
    QCOMPARE(s.Line("lbBaseStats", kHitPoints)->toolTip(),
             QString("The game shows 32: the game recomputes this to 32"));  // 7 + 2 x 5 + 15

    const size_t steps = s.editor().history().done();
    MessageRecorder messages;
    s.Get<QPushButton>("btnRecomputeDerived")->click();
    QCOMPARE(s.editor().history().done(), steps + 1);
    QCOMPARE(s.Line("lbBaseStats", kHitPoints)->text(), QString("Hit Points=32"));
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(messages.messages[0].contains(QString::fromUtf8("Hit Points: 5 \u2192 32")));
    QVERIFY(!views::LineNoteMarked(s.Line("lbBaseStats", kHitPoints)));
    QVERIFY(s.editor().Undo());
    QCOMPARE(s.Line("lbBaseStats", kHitPoints)->text(), QString("Hit Points=5"));
  }

  // Small Guns 0 points shows 51% tagged (35 + Agility 6 + 20, Gifted
  // -10); Agility 7 typed on the Stats page shows 53%, the tag dropped 33%.
  // Awareness could be picked at level 5, not at level 2.
  void skillsAndPerksFollowWhatTheyDependOn() {
    Sheet s;
    QListWidgetItem* smallGuns = s.Line("lbSkills", kSmallGuns);
    QCOMPARE(views::LineNote(smallGuns), QString("51%"));
    QVERIFY(smallGuns->font().bold());
    s.TypeBaseStat(kAgility, "7");
    QCOMPARE(s.editor().FieldInt("stat.agility"), 7);
    QCOMPARE(views::LineNote(smallGuns), QString("53%"));
    Pick(s.Get<QComboBox>("cbTag1"), 0);
    QCOMPARE(views::LineNote(smallGuns), QString("33%"));
    QVERIFY(!smallGuns->font().bold());

    QListWidgetItem* awareness = s.Line("lbPerks", kAwareness);
    QCOMPARE(views::LineNote(awareness), QString("can pick, max 1"));
    QVERIFY(views::LineNoteMarked(awareness));
    Type(s.Get<QLineEdit>("eLevel"), "2");
    QCOMPARE(views::LineNote(awareness), QString("max 1"));
    QVERIFY(!views::LineNoteMarked(awareness));
    QCOMPARE(awareness->toolTip(), QString("Needs level 3"));
  }

  // Level 5 needs 15000 for the next, level 21 none; Endurance 6 typed on
  // the Stats page raises the maximum hit points beside the current ones.
  void miscShowsTheNextLevelAndTheMaximumHitPoints() {
    Sheet s;
    auto* nextLevel = s.Get<QLabel>("lblNextLevel");
    QCOMPARE(nextLevel->text(), QString("next at 15000"));
    QVERIFY(nextLevel->toolTip().startsWith("Level 6 needs 15000 experience."));
    Type(s.Get<QLineEdit>("eLevel"), "21");
    QCOMPARE(nextLevel->text(), QString("no next level"));

    auto* maxHitPoints = s.Get<QLabel>("lblMaxHitPoints");
    QCOMPARE(maxHitPoints->text(), QString("of 35"));  // 8 + 2 x 6 + 15
    s.TypeBaseStat(kEndurance, "6");
    QCOMPARE(maxHitPoints->text(), QString("of 37"));
  }
};

QTEST_MAIN(SheetTest)
#include "sheet_test.moc"
