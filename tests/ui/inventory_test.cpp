// The Inventory page and the item editor: quantities typed into the tree,
// changing an entry, creating and deleting entries, and the editor's name
// filter. Every test compares the tree with the inventory the save holds.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <functional>
#include <map>
#include "../sessionaccess.h"

#include "gamedatabuilder.h"
#include "installbuilder.h"
#include "savebuilder.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/artimage.h"
#include "views/gametext.h"
#include "views/imagelabel.h"
#include "views/inventorypage.h"
#include "views/itemeditor.h"

using namespace tarnel;
using namespace tarnel::uitest;
using kit::SaveItem;
using views::ItemEditor;

namespace {

constexpr int kPlayer = 6;
// Item positions of the test game: the types take turns, armor first.
constexpr int kArmor = 0, kContainer = 1, kDrug = 2, kKnife = 3;
constexpr int kSecondAmmo = 11, kSecondKey = 13;
constexpr int kHuntingRifle = 17;  // the third weapon: capacity 10
constexpr int kPlasmaRifle = 66;   // the tenth weapon
// In a damaged game the hunting rifle's prototype names itself with a PID
// that is not its list position + 1: that of a misc object.
constexpr uint32_t kOwnPidMark = 0x05000000;

// How a test edits an entry: typing its quantity on the page, or in the
// item editor its quantity, its PID or the name of a prototype, or the PID
// of a new entry.
enum EntryEdit { kEditorPid, kEditorName, kCreatedPid };

// Answers the item editor while it lives: `answer` sees the prepared
// dialog and returns its result.
struct EditorAnswer {
  std::function<int(ItemEditor&)> answer;
  int calls = 0;
  explicit EditorAnswer(std::function<int(ItemEditor&)> a) : answer(std::move(a)) {
    views::SetEditItemHook([this](ItemEditor& dialog) {
      ++calls;
      return answer(dialog);
    });
  }
  ~EditorAnswer() { views::SetEditItemHook({}); }
};

kit::GameData TestData(int itemCount, bool markedRifle = false) {
  kit::GameData data = kit::DescribeGameData({.itemCount = itemCount});
  if (markedRifle && itemCount > kHuntingRifle) data.items[kHuntingRifle].proto.pid |= kOwnPidMark;
  return data;
}

const kit::GameData& Game() {
  static const kit::GameData data = TestData(70);
  return data;
}

// An entry of the item at `position` of Game().
SaveItem Item(int position, int32_t count = 1, std::vector<SaveItem> contents = {}) {
  const kit::ItemProto& proto = Game().items[static_cast<size_t>(position)].proto;
  return SaveItem{static_cast<int32_t>(proto.pid), static_cast<int>(proto.type), count, std::move(contents)};
}

// A weapon, a container holding a drug and a container with a key, armor.
std::vector<SaveItem> Nested() {
  return {Item(kKnife), Item(kContainer, 1, {Item(kDrug, 3), Item(kContainer, 1, {Item(kSecondKey)})}),
          Item(kArmor, 2)};
}

// The game of Game() (or a smaller one of `itemCount` prototypes, or one
// whose hunting rifle carries kOwnPidMark) with a slot holding `items`
// opened; slot 2 is no save.
struct Inventory {
  Workspace w;
  kit::GameData data;
  std::unique_ptr<shell::Program> program;

  explicit Inventory(std::vector<SaveItem> items, int itemCount = 70, bool markedRifle = false)
      : data(itemCount == 70 && !markedRifle ? Game() : TestData(itemCount, markedRifle)) {
    kit::InstallBuilder game(w.game.path());
    game.Cfg(kit::StandardSystemKeys());
    kit::AddGameData(game, data);
    kit::SaveContent content;
    content.globals = std::vector<int32_t>(data.globals.size(), 0);
    content.inventory = std::move(items);
    game.Loose("DATA/SAVEGAME/SLOT01/SAVE.DAT", kit::BuildSave(content));
    game.Loose("DATA/SAVEGAME/SLOT02/SAVE.DAT", kit::Bytes(40000, 1));
    game.Write();
    w.UseGame();
    program = StartProgram(w.exe.path());
    OpenSlot(window(), 0);
  }

  shell::MainWindow* window() { return program->mainWindow.get(); }
  SaveEditor& editor() { return program->editor; }
  GameInstall& install() { return program->install; }
  views::InventoryPage& page() { return *window()->inventoryPage; }
  QTreeWidget* tree() { return Find<QTreeWidget>(&page(), "tvItems"); }
  QLineEdit* quantity() { return Find<QLineEdit>(&page(), "eItemQ"); }

  QTreeWidgetItem* Node(int index) {
    QTreeWidgetItemIterator it(tree());
    for (int i = 0; *it && i < index; ++i) ++it;
    return *it;
  }
  void Select(int index) { tree()->setCurrentItem(Node(index)); }

  // Node lines in tree order, a dot per level.
  QStringList TreeLines() {
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
      int depth = 0;
      for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
      lines << QString(depth, '.') + (*it)->text(0);
    }
    return lines;
  }
  // The same from the save's inventory.
  QStringList SavedLines() {
    QStringList lines;
    for (const InventoryEntry& entry : editor().Inventory().entries)
      lines << QString(entry.depth, '.') +
                   views::GameText(install().ItemText(Word(entry.offset + item::kPid), entry.type,
                                                      Word(entry.offset + item::kQuantity)));
    return lines;
  }
  int32_t Word(size_t offset) { return editor().save().GetInt(kPlayer, offset); }
  // Word `w` of entry `index`.
  int32_t EntryWord(int index, size_t w) {
    return Word(editor().Inventory().entries.at(static_cast<size_t>(index)).offset + 4 * w);
  }

  QString Text(int position, const char* type, int count) const {
    return QString::fromStdString(data.items[static_cast<size_t>(position)].name) + " (" + type + ") x " +
           QString::number(count);
  }
  QImage Picture(int position) {
    EditableTables(install()).art.LoadArt(data.items[static_cast<size_t>(position)].proto.inventoryFid);
    return views::BitmapImage(install().tables().art.Bitmap(), true).convertToFormat(QImage::Format_ARGB32);
  }
  static QImage Shown(const views::ImageLabel* image) { return image->image().convertToFormat(QImage::Format_ARGB32); }
  bool CaptionSaysEdited() { return window()->windowTitle().endsWith(" *"); }
};

}  // namespace

class InventoryTest : public QObject {
  Q_OBJECT

 private slots:
  // "5" typed on a quantity of 1 once stored 15 at once.
  void typingADigitInTheTreeReplacesTheSelectedQuantityOnEnter_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("finish");
    QTest::addColumn<int>("after");
    QTest::newRow("1, then 5") << 1 << "5" << int(Qt::Key_Return) << 5;
    QTest::newRow("a lone 0 is replaced") << 0 << "7" << int(Qt::Key_Return) << 7;
    QTest::newRow("several digits") << 2 << "50" << int(Qt::Key_Return) << 50;
    QTest::newRow("Escape gives the old quantity back") << 2 << "50" << int(Qt::Key_Escape) << 2;
  }

  void typingADigitInTheTreeReplacesTheSelectedQuantityOnEnter() {
    QFETCH(int, before);
    QFETCH(QString, keys);
    QFETCH(int, finish);
    QFETCH(int, after);
    Inventory inv({Item(kKnife, 4), Item(kContainer, 1, {Item(kDrug, before)}), Item(kArmor, 9)});
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
    QCOMPARE(inv.TreeLines().size(), 4);
    QVERIFY(!inv.CaptionSaysEdited());

    inv.Select(2);
    QCOMPARE(inv.quantity()->text(), QString::number(before));
    QVERIFY(Find<views::ImageLabel>(&inv.page(), "imgItem")->hasImage());
    QCOMPARE(Inventory::Shown(Find<views::ImageLabel>(&inv.page(), "imgItem")), inv.Picture(kDrug));
    inv.tree()->setFocus();
    TypeOnLine(inv.tree(), keys, Qt::Key_unknown);
    QCOMPARE(inv.quantity()->text(), keys);
    QCOMPARE(inv.EntryWord(2, 0), before);  // nothing stored while typing
    QVERIFY(!inv.CaptionSaysEdited());
    QCOMPARE(inv.page().window()->focusWidget(), inv.quantity());
    EndTyping(inv.tree(), static_cast<Qt::Key>(finish));

    QCOMPARE(inv.quantity()->text(), QString::number(after));
    QCOMPARE(inv.EntryWord(2, 0), after);
    QCOMPARE(inv.Node(2)->text(0), inv.Text(kDrug, "Drug", after));
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
    QCOMPARE(inv.EntryWord(0, 0), 4);
    QCOMPARE(inv.EntryWord(3, 0), 9);
    QCOMPARE(inv.CaptionSaysEdited(), after != before);
    QCOMPARE(inv.page().window()->focusWidget(), inv.tree());  // typing goes on in the tree
  }

  // "-5" once gave "x -5", "abc" 0 and "99999999999" 1215752191.
  void aQuantityBoxTakesOnlyNumbersFromOne() {
    Inventory inv({Item(kKnife, 4), Item(kArmor, 9)});
    inv.Select(0);
    const QString problem =
        CheckRefused(inv.quantity(), {"-5", "0", "abc", "99999999999", "4x"}, "a whole number from 1 to 2147483647",
                     [&] { return QString::number(inv.EntryWord(0, 0)) + " " + inv.Node(0)->text(0); });
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!inv.CaptionSaysEdited());
    Type(inv.quantity(), "1");
    QCOMPARE(inv.EntryWord(0, 0), 1);
    QCOMPARE(inv.Node(0)->text(0), inv.Text(kKnife, "Weapon", 1));
    QVERIFY(inv.CaptionSaysEdited());
  }

  // The item editor's box: its first word is the quantity.
  void theItemEditorsBoxTakesOnlyNumbersAndAQuantityFromOne() {
    Inventory inv({Item(kKnife, 4)});
    QString quantityProblem, otherProblem, otherLine;
    EditorAnswer editor([&](ItemEditor& dialog) {
      QListWidget* words = Find<QListWidget>(&dialog, "lbOffsets");
      words->setCurrentRow(0);
      quantityProblem = CheckRefused(Find<QLineEdit>(&dialog, "eVal"), {"-5", "0", "abc"},
                                     "a whole number from 1 to 2147483647", [&] { return words->item(0)->text(); });
      words->setCurrentRow(1);
      otherProblem = CheckRefused(Find<QLineEdit>(&dialog, "eVal"), {"abc", "99999999999"},
                                  "a whole number from -2147483648 to", [&] { return words->item(1)->text(); });
      Type(Find<QLineEdit>(&dialog, "eVal"), "-5");
      otherLine = words->item(1)->text();
      return int(QDialog::Rejected);
    });
    inv.Select(0);
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    QCOMPARE(editor.calls, 1);
    QVERIFY2(quantityProblem.isEmpty(), qPrintable(quantityProblem));
    QVERIFY2(otherProblem.isEmpty(), qPrintable(otherProblem));
    QCOMPARE(otherLine, QString("word 1=-5"));
  }

  void changingAWeaponWritesTheChosenPrototypeWithTheCorrections_data() {
    QTest::addColumn<bool>("corrections");
    QTest::newRow("corrections on") << true;
    QTest::newRow("corrections off") << false;
  }

  // The knife becomes the hunting rifle; the ammunition quantity typed first
  // is above its capacity. (A prototype naming itself with another PID: see
  // anEntryTakesOnlyItemPrototypesAndQuantitiesOfAtLeastOne.)
  void changingAWeaponWritesTheChosenPrototypeWithTheCorrections() {
    QFETCH(bool, corrections);
    Inventory inv({Item(kSecondAmmo, 24), Item(kKnife)});
    AppSettings& settings = SessionTestAccess::Settings(inv.install());
    settings.fidCorrection = settings.ammoTCorrection = settings.ammoQCorrection = corrections;
    const kit::ItemProto& rifle = inv.data.items[kHuntingRifle].proto;
    const int32_t knifeFid = inv.EntryWord(1, 9);
    QVERIFY(rifle.capacity < 50 && rifle.ammoPid != 0 && int32_t(rifle.fid) != knifeFid);
    inv.Select(1);
    QString pidLine, ammoLines;
    QImage editorPicture;
    EditorAnswer editor([&](ItemEditor& dialog) {
      Find<QListWidget>(&dialog, "lbOffsets")->setCurrentRow(23);
      Type(Find<QLineEdit>(&dialog, "eVal"), "50");
      ammoLines = Find<QListWidget>(&dialog, "lbOffsets")->item(23)->text() + "; " +
                  Find<QListWidget>(&dialog, "lbOffsets")->item(24)->text().section('=', 0, 0) + "; " +
                  Find<QListWidget>(&dialog, "lbOffsets")->item(19)->text().section('=', 0, 0);
      Find<QListWidget>(&dialog, "lbItems")->setCurrentRow(2);
      pidLine = Find<QListWidget>(&dialog, "lbOffsets")->item(12)->text();
      editorPicture = Inventory::Shown(Find<views::ImageLabel>(&dialog, "imgEditItem"));
      return int(QDialog::Accepted);
    });
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);

    QCOMPARE(editor.calls, 1);
    QCOMPARE(pidLine, "PID=" + QString::number(rifle.pid));
    // A weapon's word 19 counts no contents.
    QCOMPARE(ammoLines, QString("ammunition count=50; ammunition PID; word 19"));
    QCOMPARE(editorPicture, inv.Picture(kHuntingRifle));
    QCOMPARE(inv.EntryWord(1, 12), int32_t(rifle.pid));
    QCOMPARE(inv.EntryWord(1, 9), corrections ? int32_t(rifle.fid) : knifeFid);
    QCOMPARE(inv.EntryWord(1, 24), corrections ? int32_t(rifle.ammoPid) : 0);
    QCOMPARE(inv.EntryWord(1, 23), corrections ? rifle.capacity : 50);
    QCOMPARE(inv.EntryWord(0, 0), 24);
    QCOMPARE(inv.Node(1)->text(0), inv.Text(kHuntingRifle, "Weapon", 1));
    QCOMPARE(Inventory::Shown(Find<views::ImageLabel>(&inv.page(), "imgItem")), inv.Picture(kHuntingRifle));
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
    QVERIFY(inv.CaptionSaysEdited());
    // The history says what the entry was before it became the rifle.
    QCOMPARE(QString::fromStdString(inv.editor().history().steps().back().label.title),
             "Changed " + inv.Text(kKnife, "Weapon", 1) + " to " + inv.Text(kHuntingRifle, "Weapon", 1));
  }

  // The words in the two columns of the pages ("picture (FID)" left, its
  // value right); Enter in the value box stores the value and leaves the
  // dialog open; the caption names the entry.
  void theItemEditorStoresOnEnterAndNamesTheItem() {
    Inventory inv({Item(kKnife, 4)});
    inv.Select(0);
    QString title, fidLine, quantityLine;
    bool openAfterEnter = false, twoColumns = false;
    EditorAnswer editor([&](ItemEditor& dialog) {
      dialog.show();
      title = dialog.windowTitle();
      twoColumns = Find<QLineEdit>(&dialog, "eFilterOffsets") != nullptr;
      fidLine = Find<QListWidget>(&dialog, "lbOffsets")->item(9)->text();
      Find<QListWidget>(&dialog, "lbOffsets")->setCurrentRow(0);
      Find<QLineEdit>(&dialog, "eVal")->setFocus();
      Find<QLineEdit>(&dialog, "eVal")->selectAll();
      QTest::keyClicks(Find<QLineEdit>(&dialog, "eVal"), "7");
      QTest::keyClick(Find<QLineEdit>(&dialog, "eVal"), Qt::Key_Return);
      openAfterEnter = dialog.isVisible() && dialog.result() != QDialog::Accepted;
      quantityLine = Find<QListWidget>(&dialog, "lbOffsets")->item(0)->text();
      dialog.hide();
      return int(QDialog::Rejected);
    });
    const kit::Bytes before = inv.editor().save().Bytes();
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    QCOMPARE(editor.calls, 1);
    QCOMPARE(title, "Item editor - " + inv.Text(kKnife, "Weapon", 4));
    QVERIFY(twoColumns);
    QCOMPARE(fidLine, "picture (FID)=" + QString::number(inv.EntryWord(0, 9)));
    QVERIFY(openAfterEnter);
    QCOMPARE(quantityLine, QString("quantity=7"));
    QCOMPARE(inv.editor().save().Bytes(), before);  // Cancel kept nothing
  }

  // A contents count that would leave the inventory unreadable is refused
  // over the dialog in plain words; the dialog stays open with the other
  // edit, and OK after setting the count back stores that edit.
  void aRefusedContentsCountIsSaidInTheDialogKeepingTheOtherEdits() {
    Inventory inv(Nested());
    inv.Select(1);  // the outer container: 2 entries lie directly in it
    QCOMPARE(inv.EntryWord(1, 19), 2);
    MessageRecorder recorder;
    QStringList said;
    bool keptOpen = false;
    QString quantityLine;
    EditorAnswer editor([&](ItemEditor& dialog) {
      dialog.show();
      QListWidget* words = Find<QListWidget>(&dialog, "lbOffsets");
      words->setCurrentRow(0);
      Type(Find<QLineEdit>(&dialog, "eVal"), "2");
      words->setCurrentRow(19);
      Type(Find<QLineEdit>(&dialog, "eVal"), "5");
      Find<QPushButton>(&dialog, "btnOk")->click();
      said = recorder.messages;
      keptOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
      quantityLine = words->item(0)->text();
      Type(Find<QLineEdit>(&dialog, "eVal"), "2");
      Find<QPushButton>(&dialog, "btnOk")->click();
      return dialog.result();
    });
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].startsWith("The contents count cannot be changed here") && said[0].contains("Set it back to 2."),
             qPrintable(said[0]));
    QVERIFY(keptOpen);
    QCOMPARE(quantityLine, QString("quantity=2"));
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(inv.EntryWord(1, 0), 2);
    QCOMPARE(inv.EntryWord(1, 19), 2);
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
    QVERIFY(inv.CaptionSaysEdited());
  }

  // "Any item, found by name": every prototype of every type, by name with
  // its type; the filter finds a drug without knowing its type, OK adds it
  // and selects it.
  void anyItemIsFoundByNameAddedAndSelected() {
    Inventory inv({Item(kKnife)});
    const QString drug = QString::fromStdString(inv.data.items[kDrug].name);
    QStringList visible;
    int names = 0;
    QString title;
    EditorAnswer editor([&](ItemEditor& dialog) {
      names = Find<QListWidget>(&dialog, "lbItems")->count();
      title = dialog.windowTitle();
      QTest::keyClicks(Find<QLineEdit>(&dialog, "eFilter"), drug);
      visible = VisibleLines(Find<QListWidget>(&dialog, "lbItems"));
      Find<QListWidget>(&dialog, "lbItems")
          ->setCurrentItem(
              Find<QListWidget>(&dialog, "lbItems")->findItems(drug + " (Drug)", Qt::MatchExactly).value(0));
      return int(QDialog::Accepted);
    });
    Find<QAction>(inv.window(), "miAnyItem")->trigger();
    QCOMPARE(editor.calls, 1);
    QCOMPARE(names, 70);
    QCOMPARE(title, QString("Item editor - new item"));
    QVERIFY(visible.contains(drug + " (Drug)"));
    for (const QString& line : visible) QVERIFY(line.contains(drug, Qt::CaseInsensitive));
    QCOMPARE(inv.tree()->topLevelItemCount(), 2);
    QCOMPARE(inv.Node(1)->text(0), inv.Text(kDrug, "Drug", 1));
    QCOMPARE(inv.editor().Inventory().entries.at(1).type, 2);
    QCOMPARE(inv.EntryWord(1, 12), int32_t(inv.data.items[kDrug].proto.pid));
    QCOMPARE(inv.tree()->currentItem(), inv.Node(1));
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
  }

  void changeAndDoubleClickOpenTheEditorOnTheSelectedEntry_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Change") << false;
    QTest::newRow("double-click") << true;
  }

  // The key two containers deep: its 24 words, the keys by name with its own
  // selected. Cancel changes nothing.
  void changeAndDoubleClickOpenTheEditorOnTheSelectedEntry() {
    QFETCH(bool, doubleClick);
    Inventory inv(Nested());
    const kit::Bytes before = inv.editor().save().Bytes();
    // Named where the word's meaning is known for a key, numbered otherwise.
    const std::map<size_t, QString> named = {{0, "quantity"}, {9, "picture (FID)"}, {12, "PID"}};
    QStringList expectedWords;
    for (size_t w = 0; w < 24; ++w)
      expectedWords << (named.contains(w) ? named.at(w) : "word " + QString::number(w)) + "=" +
                           QString::number(inv.EntryWord(4, w));
    QStringList words;
    int chosen = -1, names = 0;
    EditorAnswer editor([&](ItemEditor& dialog) {
      words = Items(Find<QListWidget>(&dialog, "lbOffsets"));
      chosen = Find<QListWidget>(&dialog, "lbItems")->currentRow();
      names = Find<QListWidget>(&dialog, "lbItems")->count();
      return int(QDialog::Rejected);
    });
    inv.Select(4);
    if (doubleClick) {
      inv.window()->show();
      Find<QTabWidget>(inv.window(), "pcMain")->setCurrentWidget(&inv.page());
      QVERIFY(QTest::qWaitForWindowExposed(inv.window()));
      const QRect node = inv.tree()->visualItemRect(inv.Node(4));
      // A double click's first press and release come as a click.
      QTest::mouseClick(inv.tree()->viewport(), Qt::LeftButton, {}, node.center());
      QTest::mouseDClick(inv.tree()->viewport(), Qt::LeftButton, {}, node.center());
    } else {
      QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    }

    QCOMPARE(editor.calls, 1);
    QCOMPARE(words, expectedWords);
    QCOMPARE(words[12], "PID=" + QString::number(inv.data.items[kSecondKey].proto.pid));
    QCOMPARE(names, 10);
    QCOMPARE(chosen, 1);
    QCOMPARE(inv.editor().save().Bytes(), before);
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
    QVERIFY(!inv.CaptionSaysEdited());
  }

  // The new node is selected, with its picture and quantity.
  void createWhileANestedNodeIsSelectedAddsARootNodeAtTheEndAndSelectsIt() {
    Inventory inv(Nested());
    inv.Select(4);
    int preselected = -1;
    EditorAnswer editor([&](ItemEditor& dialog) {
      preselected = Find<QListWidget>(&dialog, "lbItems")->currentRow();
      Find<QListWidget>(&dialog, "lbItems")->setCurrentRow(1);
      return int(QDialog::Accepted);
    });
    Find<QAction>(inv.window(), "miAmmo")->trigger();

    QCOMPARE(editor.calls, 1);
    QCOMPARE(preselected, 0);
    QCOMPARE(inv.tree()->topLevelItemCount(), 4);
    QCOMPARE(inv.tree()->topLevelItem(3)->text(0), inv.Text(kSecondAmmo, "Ammo", 1));
    QCOMPARE(inv.EntryWord(6, 12), int32_t(inv.data.items[kSecondAmmo].proto.pid));
    QCOMPARE(inv.Word(72), 4);
    QCOMPARE(inv.TreeLines(), inv.SavedLines());
    QCOMPARE(inv.tree()->currentItem(), inv.Node(6));
    QVERIFY(inv.Node(6)->isSelected());
    QCOMPARE(Inventory::Shown(Find<views::ImageLabel>(&inv.page(), "imgItem")), inv.Picture(kSecondAmmo));
    QCOMPARE(inv.quantity()->text(), QString("1"));
    QVERIFY(inv.CaptionSaysEdited());
  }

  void createIsRefusedForATypeWithoutPrototypes() {
    Inventory inv({Item(kKnife)}, 6);  // armor to misc, no key
    const kit::Bytes before = inv.editor().save().Bytes();
    MessageRecorder recorder;
    EditorAnswer editor([](ItemEditor&) { return int(QDialog::Accepted); });
    Find<QAction>(inv.window(), "miKey")->trigger();
    QCOMPARE(recorder.messages, QStringList{"This game has no prototypes of the type Key."});
    QCOMPARE(editor.calls, 0);
    QCOMPARE(inv.editor().save().Bytes(), before);
    QCOMPARE(inv.TreeLines().size(), 1);
  }

  // The question counts the things inside, not the entries: the outer
  // container holds 3 drugs and a container with a key (3 entries, 5 things).
  void deletingRemovesTheNodeWithItsContents_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QString>("question");
    const QString container = QString::fromStdString(Game().items[kContainer].name);
    QTest::newRow("the outer container") << 1 << QList<int>{0, 5}
                                         << "Delete " + container + " and the 5 items inside it?";
    QTest::newRow("an item inside a container") << 2 << QList<int>{0, 1, 3, 4, 5} << QString();
    QTest::newRow("the inner container") << 3 << QList<int>{0, 1, 2, 5}
                                         << "Delete " + container + " and the item inside it?";
  }

  // Yes to the question about a container's contents; then the rest, one by
  // one: the last deletion empties picture and quantity.
  void deletingRemovesTheNodeWithItsContents() {
    QFETCH(int, node);
    QFETCH(QList<int>, kept);
    QFETCH(QString, question);
    Inventory inv(Nested());
    QuestionAnswer yes(true);
    const QStringList lines = inv.TreeLines();
    inv.Select(node);
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnDeleteItem"), Qt::LeftButton);
    QCOMPARE(yes.questions, question.isEmpty() ? QStringList() : QStringList{question});
    QStringList expected;
    for (int k : kept) expected << lines[k];
    QCOMPARE(inv.TreeLines(), expected);
    QCOMPARE(inv.SavedLines(), expected);
    QVERIFY(inv.CaptionSaysEdited());

    while (inv.tree()->topLevelItemCount() > 0) {
      inv.Select(0);
      QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnDeleteItem"), Qt::LeftButton);
      QCOMPARE(inv.TreeLines(), inv.SavedLines());
      if (QTreeWidgetItem* shown = inv.tree()->currentItem(); shown && shown->isSelected())
        QVERIFY(shown->text(0).endsWith(" x " + inv.quantity()->text()));
    }
    QCOMPARE(inv.Word(72), 0);
    QVERIFY(!Find<views::ImageLabel>(&inv.page(), "imgItem")->hasImage());
    QCOMPARE(inv.quantity()->text(), QString());
  }

  // No to "Delete ... and the 3 items inside it?" leaves the save, the tree
  // and the selection as they were.
  void noToDeletingAContainerKeepsEverything() {
    Inventory inv(Nested());
    const kit::Bytes before = inv.editor().save().Bytes();
    const QStringList lines = inv.TreeLines();
    inv.Select(1);
    QuestionAnswer no(false);
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnDeleteItem"), Qt::LeftButton);
    QCOMPARE(no.questions.size(), 1);
    QCOMPARE(inv.editor().save().Bytes(), before);
    QCOMPARE(inv.TreeLines(), lines);
    QCOMPARE(inv.tree()->currentItem(), inv.Node(1));
    QVERIFY(!inv.CaptionSaysEdited());
  }

  // Names that hold "RIFLE" in any case stay; choosing one still writes its
  // own PID. The next opening shows every name again.
  void theFilterNarrowsTheNamesWithoutMovingThem() {
    Inventory inv({Item(kKnife)});
    QCOMPARE(QString::fromStdString(inv.data.items[kPlasmaRifle].name), QString("Plasma Rifle"));
    inv.Select(0);
    QStringList visible;
    int names = 0;
    EditorAnswer editor([&](ItemEditor& dialog) {
      QTest::keyClicks(Find<QLineEdit>(&dialog, "eFilter"), "RIFLE");
      visible = VisibleLines(Find<QListWidget>(&dialog, "lbItems"));
      names = Find<QListWidget>(&dialog, "lbItems")->count();
      Find<QListWidget>(&dialog, "lbItems")
          ->setCurrentItem(Find<QListWidget>(&dialog, "lbItems")->findItems("Plasma Rifle", Qt::MatchExactly).value(0));
      return int(QDialog::Accepted);
    });
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    QCOMPARE(visible, (QStringList{"Hunting Rifle", "Plasma Rifle"}));
    QCOMPARE(names, 10);
    QCOMPARE(inv.EntryWord(0, 12), int32_t(inv.data.items[kPlasmaRifle].proto.pid));
    QCOMPARE(inv.Node(0)->text(0), inv.Text(kPlasmaRifle, "Weapon", 1));

    editor.answer = [&](ItemEditor& dialog) {
      visible = VisibleLines(Find<QListWidget>(&dialog, "lbItems"));
      return int(QDialog::Rejected);
    };
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    QCOMPARE(visible.size(), 10);
    QCOMPARE(Find<QLineEdit>(inv.program->itemEditor, "eFilter")->text(), QString());
  }

  // A section whose counts promise a third entry: every edit is refused
  // with a message, and the page keeps showing what it showed.
  void aRefusedEditChangesNothingOnScreen() {
    Inventory inv({Item(kKnife, 3), Item(kArmor)});
    EditableSave(inv.editor()).SetInt(kPlayer, 72, 3);
    const kit::Bytes before = inv.editor().save().Bytes();
    const QStringList lines = inv.TreeLines();
    inv.Select(0);
    MessageRecorder recorder;
    EditorAnswer editor([](ItemEditor&) { return int(QDialog::Accepted); });

    TypeOnLine(inv.tree(), "5");
    QCOMPARE(inv.quantity()->text(), QString("3"));
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);
    Find<QAction>(inv.window(), "miArmor")->trigger();
    QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnDeleteItem"), Qt::LeftButton);

    QCOMPARE(recorder.messages.size(), 4);
    for (const QString& message : recorder.messages) QVERIFY(message.startsWith("The inventory was not changed: "));
    QCOMPARE(inv.editor().save().Bytes(), before);
    QCOMPARE(inv.TreeLines(), lines);
    QCOMPARE(inv.tree()->currentItem(), inv.Node(0));
    QVERIFY(!inv.CaptionSaysEdited());
  }

  void anEntryTakesOnlyItemPrototypesAndQuantitiesOfAtLeastOne_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("why");
    const uint32_t knife = Game().items[kKnife].proto.pid;
    const auto hex = [](uint32_t pid) { return "0x" + QString("%1").arg(pid, 8, 16, QChar('0')).toUpper(); };
    // Quantities below 1 never get this far: their boxes refuse them (aQuantityBoxTakesOnlyNumbersFromOne).
    QTest::newRow("a critter's PID in the editor")
        << int(kEditorPid) << QString::number(int32_t(0x01000000u | knife))
        << hex(0x01000000u | knife) + " is the PID of a critter, not of an item";
    QTest::newRow("a prototype naming itself with a misc object's PID")
        << int(kEditorName) << QString()
        << hex(kOwnPidMark | Game().items[kHuntingRifle].proto.pid) + " is the PID of a misc object, not of an item";
    QTest::newRow("no object type for a new entry")
        << int(kCreatedPid) << QString::number(int32_t(0x7F000000u | Game().items[kArmor].proto.pid))
        << hex(0x7F000000u | Game().items[kArmor].proto.pid) + " is no PID of the game: it has no object type 127";
  }

  // Each refused with its reason in a message box; the save and the page
  // stay as they were.
  void anEntryTakesOnlyItemPrototypesAndQuantitiesOfAtLeastOne() {
    QFETCH(int, edit);
    QFETCH(QString, value);
    QFETCH(QString, why);
    Inventory inv({Item(kKnife, 3), Item(kArmor)}, 70, edit == kEditorName);
    const kit::Bytes before = inv.editor().save().Bytes();
    const QStringList lines = inv.TreeLines();
    inv.Select(0);
    MessageRecorder recorder;
    EditorAnswer editor([&](ItemEditor& dialog) {
      if (edit == kEditorName) {
        Find<QListWidget>(&dialog, "lbItems")->setCurrentRow(2);  // the hunting rifle, the third weapon
      } else {
        Find<QListWidget>(&dialog, "lbOffsets")->setCurrentRow(12);
        Type(Find<QLineEdit>(&dialog, "eVal"), value);
      }
      return int(QDialog::Accepted);
    });
    if (edit == kCreatedPid)
      Find<QAction>(inv.window(), "miArmor")->trigger();
    else
      QTest::mouseClick(Find<QPushButton>(&inv.page(), "btnEditItem"), Qt::LeftButton);

    QCOMPARE(recorder.messages, QStringList{"The inventory was not changed: " + why + "."});
    QCOMPARE(inv.editor().save().Bytes(), before);
    QCOMPARE(inv.TreeLines(), lines);
    QCOMPARE(inv.quantity()->text(), QString("3"));
    QVERIFY(!inv.CaptionSaysEdited());
  }

  void aSlotThatCannotBeOpenedEmptiesThePage() {
    Inventory inv(Nested());
    inv.Select(1);
    QVERIFY(Find<views::ImageLabel>(&inv.page(), "imgItem")->hasImage());
    MessageRecorder recorder;
    OpenSlot(inv.window(), 1);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(inv.tree()->topLevelItemCount(), 0);
    QCOMPARE(inv.quantity()->text(), QString());
    QVERIFY(!Find<views::ImageLabel>(&inv.page(), "imgItem")->hasImage());
  }
};

QTEST_MAIN(InventoryTest)
#include "inventory_test.moc"
