// Controls bound to fields of the saved game by key: every key names a field
// of the catalog, filling a control is never taken for an edit, and the
// user's edits store through the editor.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "mapsavebuilder.h"
#include "platform/profile.h"
#include "savegame/fieldcatalog.h"
#include "savegame/worldmap.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/filling.h"
#include "views/intbox.h"
#include "views/mapspage.h"
#include "views/miscpage.h"
#include "views/skillsperkspage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

struct Editor : DemoEditor {
  explicit Editor(bool worldMapPage = false) {
    if (worldMapPage) WriteProfileString(w.settingsPath(), "Options", "ShowWorldMapPage", "1");
    Start();
  }

  // Opens the options dialog and answers it with OK, `act` run first.
  void OptionsOk(const std::function<void(shell::OptionsDialog*)>& act = {}) {
    QTimer::singleShot(0, [this, act] {
      if (act) act(program->optionsDialog);
      QTest::mouseClick(Find<QPushButton>(program->optionsDialog, "btnOk"), Qt::LeftButton);
    });
    Find<QAction>(window(), "miOptions")->trigger();
  }
};

// Counts the edits the editor tells of while it lives; another save loaded
// or none is no edit.
struct EditCounter {
  explicit EditCounter(SaveEditor& editor)
      : editor(editor), token(editor.Subscribe([this](const SaveChange& change) {
          if (!change.all && !change.sections.empty()) ++edits;
        })) {}
  ~EditCounter() { editor.Unsubscribe(token); }
  SaveEditor& editor;
  SaveEditor::Token token;
  int edits = 0;
};

}  // namespace

class FieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyBoundControlNamesAFieldOfTheCatalog() {
    Editor e;
    OpenSlot(e.window(), 0);
    QStringList bound;
    for (QWidget* control : e.window()->findChildren<QWidget*>()) {
      if (control->window() != e.window()) continue;  // the critter editor's flags carry their bit as a tag
      QVERIFY2(!control->property("tag").isValid(), qPrintable(control->objectName()));
      const QVariant field = control->property("field");
      if (!field.isValid()) continue;
      const std::string key = field.toString().toStdString();
      QVERIFY2(FindSaveField(key, e.editor().GlobalCount()),
               qPrintable(control->objectName() + ": " + field.toString()));
      bound << control->objectName();
    }
    bound.sort();
    QCOMPARE(bound, QStringList({"cbCarMap",    "cbGhostMode",   "cbPerk",       "cbTag1",      "cbTag2",
                                 "cbTag3",      "cbTag4",        "cbTrait1",     "cbTrait2",    "eCurHitPoints",
                                 "eExperience", "eFuel",         "eLevel",       "ePlayerName", "ePoisonLevel",
                                 "eRadLevel",   "eSavegameName", "eSkillPoints", "eXPos",       "eYPos"}));
  }

  // Names with bytes after their end: a fill taken for an edit would write
  // NULs over them.
  void loadingRefillingAndSwitchingSlotsNeverEdit() {
    Editor e;
    OpenSlot(e.window(), 0);
    SaveDatFile& save = EditableSave(e.editor());
    QVERIFY(e.editor().SetFieldText("header.save_name", "Vault").ok());
    QVERIFY(e.editor().SetFieldText("header.player_name", "Albert").ok());
    save.SetByte(0, 61 + 20, 'x');
    save.SetByte(0, 29 + 10, 'y');
    QTest::mouseClick(e.Get<QPushButton>("btnSaveSavegame"), Qt::LeftButton);
    QVERIFY(!save.Modified());
    const kit::Bytes written = save.Bytes();

    EditCounter counter(e.editor());
    OpenSlot(e.window(), 1);
    OpenSlot(e.window(), 0);
    QCOMPARE(e.Get<QLineEdit>("eSavegameName")->text(), QString("Vault"));
    QCOMPARE(save.Bytes(), written);
    e.OptionsOk([](shell::OptionsDialog* d) { Find<QLineEdit>(d, "eIntFormat")->setText("%x"); });
    QCOMPARE(save.Bytes(), written);
    QCOMPARE(counter.edits, 0);
    QVERIFY(!e.window()->windowTitle().endsWith(" *"));
  }

  // A slot that cannot be read empties the pages: the body parts' check
  // marks go without an edit of a save that is no longer there.
  void emptyingThePagesEditsNothing() {
    Editor e;
    kit::WriteFile(e.w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT"), kit::Bytes(100, 0));
    OpenSlot(e.window(), 0);
    EditableSave(e.editor()).SetInt(6, 100, 0x7C);
    e.window()->miscPage->FillBody();
    auto* parts = e.Get<QListWidget>("clbCripled");
    QCOMPARE(parts->item(0)->checkState(), Qt::Checked);
    EditCounter counter(e.editor());
    MessageRecorder recorder;
    SaveChangesAnswer discard(views::SaveChoice::Discard);
    OpenSlot(e.window(), 1);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages[0].startsWith("This saved game cannot be opened"));
    for (int j = 0; j < parts->count(); ++j) QCOMPARE(parts->item(j)->checkState(), Qt::Unchecked);
    QCOMPARE(counter.edits, 0);
  }

  void typingIntoBoundControlsStores() {
    Editor e;
    OpenSlot(e.window(), 0);
    EditCounter counter(e.editor());
    Type(e.Get<QLineEdit>("eCurHitPoints"), "42");
    QCOMPARE(e.editor().FieldInt("player.hit_points"), 42);
    Type(e.Get<QLineEdit>("ePlayerName"), "Albert");
    QCOMPARE(e.editor().FieldText("header.player_name"), std::string("Albert"));
    Pick(e.Get<QComboBox>("cbTag2"), 4);
    QCOMPARE(e.editor().FieldInt("player.tag2"), 3);
    Pick(e.Get<QComboBox>("cbTag2"), 0);
    QCOMPARE(e.editor().FieldInt("player.tag2"), -1);
    auto* skills = e.Get<QListWidget>("lbSkills");
    skills->setCurrentRow(2);
    TypeOnLine(skills, "61");
    QCOMPARE(e.editor().FieldInt(SkillKey(2)), 61);
    QVERIFY(counter.edits >= 5);
  }

  // A world map section cut before the car's fuel: the edit is refused when
  // the typing finishes, not at its first digit, said once, and the box
  // shows the save's value again.
  void aRefusedEditIsSaidWhenTheTypingFinishesAndTheBoxRefilled() {
    Editor e(true);
    OpenSlot(e.window(), 0);
    SaveDatFile& save = EditableSave(e.editor());
    save.sections[worldmap::kSection].bytes = kit::BuildWorldMapSection({.cities = {{250, 130, 1, 1}}});
    e.window()->mapsPage->Fill();
    save.sections[worldmap::kSection].bytes.resize(40);
    auto* fuel = e.Get<QLineEdit>("eFuel");
    const kit::Bytes before = save.Bytes();
    MessageRecorder recorder;
    QTest::keyClicks(fuel, "12");
    QCOMPARE(recorder.messages.size(), 0);
    QTest::keyClick(fuel, Qt::Key_Return);
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY2(recorder.messages[0].contains("worldmap.car_fuel"), qPrintable(recorder.messages[0]));
    QCOMPARE(fuel->text(), QString::number(e.editor().FieldInt("worldmap.car_fuel")));
    QCOMPARE(save.Bytes(), before);
  }

  // "99999999999" typed key by key once stored 999999999, the last prefix
  // that fitted, while the box said "Not stored".
  void aRefusedNumberTypedKeyByKeyStoresNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("list");  // whose first line the box edits
    QTest::newRow("current hit points") << "eCurHitPoints"
                                        << "";
    QTest::newRow("level") << "eLevel"
                           << "";
    QTest::newRow("base stat") << "eBaseStatVal"
                               << "lbBaseStats";
    QTest::newRow("skill") << "eSkillVal"
                           << "lbSkills";
    QTest::newRow("kills") << "eKillVal"
                           << "lbKills";
    QTest::newRow("global variable") << "eGvarVal"
                                     << "lbGvar";
    QTest::newRow("quantity") << "eItemQ"
                              << "tvItems";
    QTest::newRow("game time") << "eDateInGame"
                               << "";
  }
  void aRefusedNumberTypedKeyByKeyStoresNothing() {
    QFETCH(QString, box);
    QFETCH(QString, list);
    Editor e;
    OpenSlot(e.window(), 0);
    if (auto* lines = list.isEmpty() ? nullptr : e.Get<QListWidget>(qPrintable(list))) lines->setCurrentRow(0);
    if (auto* tree = list.isEmpty() ? nullptr : e.Get<QTreeWidget>(qPrintable(list)))
      tree->setCurrentItem(tree->topLevelItem(0));
    auto* edit = e.Get<QLineEdit>(qPrintable(box));
    const QString shown = edit->text();
    QVERIFY(!shown.isEmpty());
    const kit::Bytes before = EditableSave(e.editor()).Bytes();
    EditCounter counter(e.editor());

    edit->selectAll();
    QTest::keyClicks(edit, "99999999999");
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(views::IntBoxRefuses(edit));
    QCOMPARE(edit->text(), QString("99999999999"));
    QCOMPARE(EditableSave(e.editor()).Bytes(), before);
    QCOMPARE(e.editor().history().steps().size(), size_t{0});
    QCOMPARE(counter.edits, 0);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), shown);
    QVERIFY(!views::IntBoxRefuses(edit));
    QCOMPARE(EditableSave(e.editor()).Bytes(), before);
  }

  // The pick-a-perk flag lies in a section this game leaves empty: the box
  // shows with the world map page only.
  // Fields changed through the editor by no page (as tarnel-cli or another
  // window changes them): every page showing one follows by itself, and the
  // caption marks the save as edited; the box being typed into keeps its
  // text when the value it holds is stored.
  void pagesFollowFieldsChangedThroughTheEditor() {
    Editor e;
    OpenSlot(e.window(), 0);
    auto* strength = e.Get<QListWidget>("lbBaseStats");
    strength->setCurrentRow(0);
    QVERIFY(e.editor().SetFieldInt("stat.strength", 9).ok());
    QVERIFY2(strength->item(0)->text().endsWith("=9"), qPrintable(strength->item(0)->text()));
    QCOMPARE(e.Get<QLineEdit>("eBaseStatVal")->text(), QString("9"));
    QVERIFY(e.editor().SetFieldInt("player.hit_points", 33).ok());
    QCOMPARE(e.Get<QLineEdit>("eCurHitPoints")->text(), QString("33"));
    QVERIFY(e.editor().SetFieldText("header.save_name", "Renamed").ok());
    QCOMPARE(e.Get<QLineEdit>("eSavegameName")->text(), QString("Renamed"));
    QVERIFY(e.editor().SetGlobal(3, 77).ok());
    QVERIFY(e.Get<QListWidget>("lbGvar")->item(3)->text().endsWith("=77"));
    QVERIFY(e.window()->windowTitle().endsWith(" *"));

    auto* level = e.Get<QLineEdit>("eLevel");
    level->setText("007");
    QVERIFY(e.editor().SetFieldInt("player.level", 7).ok());
    QCOMPARE(level->text(), QString("007"));
    QVERIFY(e.editor().Undo());
    QCOMPARE(level->text(), QString::number(e.editor().FieldInt("player.level")));
  }

  void thePickAPerkBoxShowsWithTheWorldMapPage() {
    Editor e;
    auto* perk = e.Get<QCheckBox>("cbPerk");
    QVERIFY(perk->isHidden());
    e.OptionsOk([](shell::OptionsDialog* d) { Find<QCheckBox>(d, "cbShowWorldMap")->setChecked(true); });
    QVERIFY(!perk->isHidden());
    QTabWidget* pages = Find<QTabWidget>(e.window(), "pcMain");
    QVERIFY(pages->isTabVisible(pages->indexOf(e.window()->mapsPage)));
    e.OptionsOk([](shell::OptionsDialog* d) { Find<QCheckBox>(d, "cbShowWorldMap")->setChecked(false); });
    QVERIFY(perk->isHidden());

    Editor shown(true);
    QVERIFY(!shown.Get<QCheckBox>("cbPerk")->isHidden());
  }
};

QTEST_MAIN(FieldsTest)
#include "fields_test.moc"
