// The map list with Edit and Delete, the map-variables dialog, and the world
// map page, on the map game of the test kit.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include "../sessionaccess.h"

#include "mapsavebuilder.h"
#include "platform/bytes.h"
#include "platform/profile.h"
#include "savegame/maplist.h"
#include "savegame/worldmap.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/headerpage.h"
#include "views/mapsavewindow.h"
#include "views/mapspage.h"
#include "views/miscpage.h"

using namespace tarnel;
using namespace tarnel::uitest;
using views::MapSaveWindow;

namespace {

// Answers the map-variables dialog while it lives: `answer` sees the
// prepared dialog and returns its result.
struct DialogAnswer {
  std::function<int(MapSaveWindow&)> answer;
  int calls = 0;
  explicit DialogAnswer(std::function<int(MapSaveWindow&)> a) : answer(std::move(a)) {
    views::SetMapVariablesHook([this](MapSaveWindow& dialog) {
      ++calls;
      return answer(dialog);
    });
  }
  ~DialogAnswer() { views::SetMapVariablesHook({}); }
};

void Choose(QListWidget* list, int row) {
  list->setCurrentRow(row);
  list->item(row)->setSelected(true);
}

// The map game written and opened; `worldMap` sets the option that shows
// the world map page.
struct MapsGame {
  Workspace w;
  kit::TempDir store;
  kit::MapGame game;
  std::unique_ptr<shell::Program> program;

  explicit MapsGame(bool gzip = false, bool worldMap = false) {
    game.gzip = gzip;
    game.gzipHeader = {0, 0x0A0B0C0D, 2, 3, ""};
    game.Write(w.game.path());
    w.UseGame();
    if (worldMap) WriteProfileString(w.settingsPath(), "Options", "ShowWorldMapPage", "1");
    program = StartProgram(w.exe.path());
    EditableBackups(program->install).root = store.path();
    OpenSlot(window(), 0);
  }

  shell::MainWindow* window() { return program->mainWindow.get(); }
  SaveEditor& editor() { return program->editor; }
  GameInstall& install() { return program->install; }
  views::MapsPage& page() { return *window()->mapsPage; }
  QListWidget* maps() { return Find<QListWidget>(window(), "lbSavFiles"); }
  std::string SlotFile(const std::string& name) const { return kit::MapGame::SlotFile(w.game.path(), name); }
  kit::Bytes Unpacked(const std::string& name) const {
    const kit::Bytes file = kit::ReadFile(SlotFile(name));
    return file.size() > 2 && file[0] == 0x1F && file[1] == 0x8B ? kit::Gunzip(file) : file;
  }
  QString SectionSizeCell(int section) {
    return Find<QTableWidget>(window()->headerPage, "sgSaveInfo")->item(2, section + 1)->text();
  }
};

// Position (100, 200), the car at city 2 with fuel 80, one record per city
// (X, Y, state, button, entrances) and two blocks of uncovered states.
SaveSection WorldSection(const std::vector<std::vector<int32_t>>& cities) {
  SaveSection section;
  section.bytes = kit::BuildWorldMapSection({.cities = cities});
  return section;
}

// The world map page after a section 20 holding `section` arrived, as after
// a raw replacement of the section.
void PutWorldMap(MapsGame& g, const SaveSection& section) {
  EditableSave(g.editor()).sections[worldmap::kSection] = section;
  g.page().Fill();
}

void AddPackingRows() {
  QTest::addColumn<bool>("gzip");
  QTest::newRow("uncompressed") << false;
  QTest::newRow("gzip") << true;
}

}  // namespace

class MapsTest : public QObject {
  Q_OBJECT

 private slots:
  void theMapListShowsTheNamesOfSectionFour() {
    MapsGame g;
    QCOMPARE(Items(g.maps()), QStringList({"V13ENT.SAV", "SHADYE.SAV", "HUBENT.SAV"}));
  }

  void deletingTheCurrentMapAsksInAnyLetterCase() {
    MapsGame g;
    const QString sizeBefore = g.SectionSizeCell(4);
    Choose(g.maps(), 0);
    {
      QuestionAnswer no(false);
      QTest::mouseClick(Find<QPushButton>(g.window(), "btnDelSav"), Qt::LeftButton);
      QCOMPARE(no.questions, QStringList{QString::fromStdString(g.install().texts().deleteMap)});
    }
    QCOMPARE(g.maps()->count(), 3);
    QVERIFY(!g.editor().save().Modified());
    QuestionAnswer yes(true);
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnDelSav"), Qt::LeftButton);
    QCOMPARE(yes.questions.size(), 1);
    QCOMPARE(Items(g.maps()), QStringList({"SHADYE.SAV", "HUBENT.SAV"}));
    QCOMPARE(g.maps()->currentRow(), 0);
    QCOMPARE(kit::ReadFile(g.SlotFile("V13ENT.SAV")), g.game.V13entFile());  // the file stays
    QCOMPARE(g.SectionSizeCell(4), QString::number(sizeBefore.toInt() - 11));
    QVERIFY(g.window()->windowTitle().endsWith(" *"));
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnDelSav"), Qt::LeftButton);  // SHADYE.SAV is not the current map
    QCOMPARE(yes.questions.size(), 1);
    QCOMPARE(Items(g.maps()), QStringList{"HUBENT.SAV"});
  }

  void theDeleteKeyDropsTheLastOfThreeAndSelectsTheNewLastLine() {
    MapsGame g;
    Choose(g.maps(), 2);
    QTest::keyClick(g.maps(), Qt::Key_Delete);
    QCOMPARE(Items(g.maps()), QStringList({"V13ENT.SAV", "SHADYE.SAV"}));
    QCOMPARE(g.maps()->currentRow(), 1);
    kit::SaveContent expected = g.game.save;
    expected.maps.pop_back();
    QCOMPARE(g.editor().save().Bytes(), kit::BuildSave(expected));
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnSaveSavegame"), Qt::LeftButton);
    QCOMPARE(kit::ReadFile(g.w.game.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT")), kit::BuildSave(expected));
  }

  void enterOnAMapNameOpensItsVariables() {
    MapsGame g;
    std::string opened;
    DialogAnswer answer([&opened](MapSaveWindow& d) {
      opened = d.Map().path;
      return static_cast<int>(QDialog::Rejected);
    });
    Choose(g.maps(), 1);
    QTest::keyClick(g.maps(), Qt::Key_Return);
    QCOMPARE(answer.calls, 1);
    QVERIFY2(QString::fromStdString(opened).endsWith("SHADYE.SAV"), opened.c_str());
    QTest::keyClick(g.maps(), Qt::Key_Enter);  // the keypad's
    QCOMPARE(answer.calls, 2);
    QCOMPARE(Items(g.maps()), QStringList({"V13ENT.SAV", "SHADYE.SAV", "HUBENT.SAV"}));
  }

  void theLastNameLeftIsRefusedWithAMessage() {
    MapsGame g;
    for (int row : {2, 1}) {
      Choose(g.maps(), row);
      Find<QPushButton>(g.window(), "btnDelSav")->click();
    }
    MessageRecorder recorder;
    Choose(g.maps(), 0);
    Find<QPushButton>(g.window(), "btnDelSav")->click();  // the current map, yet no question: it cannot go
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages[0].contains("at least one map"));
    QCOMPARE(Items(g.maps()), QStringList{"V13ENT.SAV"});
  }

  void editShowsNamesDefaultsScriptsAndCaptionAndCancelWritesNothing_data() { AddPackingRows(); }
  void editShowsNamesDefaultsScriptsAndCaptionAndCancelWritesNothing() {
    QFETCH(bool, gzip);
    MapsGame g(gzip);
    DialogAnswer answer([](MapSaveWindow& d) {
      [&] {
        QCOMPARE(d.windowTitle(), QString("Vault 13 Entrance"));
        // "???" and "=" written apart: "??=" would read as a trigraph.
        QCOMPARE(Items(Find<QListWidget>(&d, "lbMvar")),
                 QStringList({"0:MVAR_DOOR_OPEN=1", "1:MVAR_GUARDS_ALERTED=0", "2:MVAR_LOOT_TAKEN=7",
                              "3:???"
                              "=40",
                              "4:???"
                              "=50"}));
        QCOMPARE(Items(Find<QListWidget>(&d, "lbScripts")),
                 QStringList({"V13ENTRY.INT[system]", "V13DOOR.INT[spatial]", "OVERSEER.INT[critter]"}));
        Choose(Find<QListWidget>(&d, "lbMvar"), 2);
        QCOMPARE(Find<QLineEdit>(&d, "eMvarVal")->text(), QString("7"));
        QCOMPARE(Find<QLineEdit>(&d, "eMvarDefVal")->text(), QString("7"));
        Choose(Find<QListWidget>(&d, "lbMvar"), 4);
        QCOMPARE(Find<QLineEdit>(&d, "eMvarVal")->text(), QString("50"));
        QCOMPARE(Find<QLineEdit>(&d, "eMvarDefVal")->text(), QString());
        Choose(Find<QListWidget>(&d, "lbScripts"), 1);
        QCOMPARE(Items(Find<QListWidget>(&d, "lbSvar")), QStringList({"LVAR_0=20", "LVAR_1=21"}));
        QCOMPARE(Find<QLineEdit>(&d, "eComment")->text(), QString("Vault 13 door"));
        Choose(Find<QListWidget>(&d, "lbSvar"), 1);
        QCOMPARE(Find<QLineEdit>(&d, "eSvarVal")->text(), QString("21"));
        Type(Find<QLineEdit>(&d, "eSvarVal"), "-3");
        QCOMPARE(Find<QListWidget>(&d, "lbSvar")->item(1)->text(), QString("LVAR_1=-3"));
      }();
      return static_cast<int>(QDialog::Rejected);
    });
    Choose(g.maps(), 0);
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnEditSAV"), Qt::LeftButton);
    QCOMPARE(answer.calls, 1);
    QCOMPARE(kit::ReadFile(g.SlotFile("V13ENT.SAV")), g.game.V13entFile());
    QVERIFY(g.install().backups().List(g.install().gameDir(), "SLOT01", "V13ENT.SAV").empty());
  }

  // Enter in either value box stores the value and leaves the dialog open;
  // nothing is written until OK.
  void enterInAValueBoxStoresWithoutClosingOrWriting() {
    MapsGame g(false);
    bool openAfterEnter = false;
    std::vector<int32_t> mapVars, locals;
    kit::Bytes fileAfterEnter;
    DialogAnswer answer([&](MapSaveWindow& d) {
      d.show();
      Choose(Find<QListWidget>(&d, "lbMvar"), 1);
      Find<QLineEdit>(&d, "eMvarVal")->setFocus();
      Find<QLineEdit>(&d, "eMvarVal")->selectAll();
      QTest::keyClicks(Find<QLineEdit>(&d, "eMvarVal"), "12");
      QTest::keyClick(Find<QLineEdit>(&d, "eMvarVal"), Qt::Key_Return);
      Choose(Find<QListWidget>(&d, "lbScripts"), 1);
      Choose(Find<QListWidget>(&d, "lbSvar"), 0);
      Find<QLineEdit>(&d, "eSvarVal")->setFocus();
      Find<QLineEdit>(&d, "eSvarVal")->selectAll();
      QTest::keyClicks(Find<QLineEdit>(&d, "eSvarVal"), "-3");
      QTest::keyClick(Find<QLineEdit>(&d, "eSvarVal"), Qt::Key_Enter);
      openAfterEnter = d.isVisible() && d.result() != QDialog::Accepted;
      mapVars = d.Map().mapVars;
      locals = {d.Map().LocalVar(d.Map().scripts[1], 0)};
      fileAfterEnter = kit::ReadFile(g.SlotFile("V13ENT.SAV"));
      d.hide();
      return static_cast<int>(QDialog::Accepted);
    });
    Choose(g.maps(), 0);
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnEditSAV"), Qt::LeftButton);
    QCOMPARE(answer.calls, 1);
    QVERIFY(openAfterEnter);
    QCOMPARE(mapVars.at(1), 12);
    QCOMPARE(locals, std::vector<int32_t>{-3});
    QCOMPARE(fileAfterEnter, g.game.V13entFile());
    // OK wrote both values.
    kit::MapSaveContent expected = g.game.v13ent;
    expected.mapVars[1] = 12;
    const auto doorLocal = std::find(expected.localVars.begin(), expected.localVars.end(), 20);  // LVAR_0 of V13DOOR
    QVERIFY(doorLocal != expected.localVars.end());
    *doorLocal = -3;
    QCOMPARE(g.Unpacked("V13ENT.SAV"), kit::BuildMapSave(expected));
  }

  // Ctrl+Z and Ctrl+Y take the values stored while the dialog is open back
  // and forth, each choosing the line of the value it changed; OK writes
  // what is left.
  void theUndoKeysTakeStoredValuesBackAndForthWhileTheDialogIsOpen() {
    MapsGame g(false);
    QStringList seen;
    DialogAnswer answer([&](MapSaveWindow& d) {
      d.show();
      d.activateWindow();
      if (!QTest::qWaitForWindowActive(&d)) return static_cast<int>(QDialog::Rejected);
      Choose(Find<QListWidget>(&d, "lbMvar"), 1);
      Type(Find<QLineEdit>(&d, "eMvarVal"), "12");
      Choose(Find<QListWidget>(&d, "lbScripts"), 1);
      Choose(Find<QListWidget>(&d, "lbSvar"), 0);
      Type(Find<QLineEdit>(&d, "eSvarVal"), "-3");
      Choose(Find<QListWidget>(&d, "lbScripts"), 0);
      const auto press = [&](const QKeySequence& keys) {
        Find<QListWidget>(&d, "lbMvar")->setFocus();
        QTest::keySequence(Find<QListWidget>(&d, "lbMvar"), keys);
        seen << QString("%1 %2 %3 %4")
                    .arg(Find<QListWidget>(&d, "lbMvar")->item(1)->text(), Find<QLineEdit>(&d, "eMvarVal")->text())
                    .arg(Find<QListWidget>(&d, "lbScripts")->currentRow())
                    .arg(Find<QListWidget>(&d, "lbSvar")->count() > 0
                             ? Find<QListWidget>(&d, "lbSvar")->item(0)->text() + " " +
                                   Find<QLineEdit>(&d, "eSvarVal")->text()
                             : QString());
      };
      press(QKeySequence::Undo);
      press(QKeySequence(Qt::CTRL | Qt::Key_Z));
      press(QKeySequence(Qt::CTRL | Qt::Key_Z));  // nothing left to undo
      press(QKeySequence(Qt::CTRL | Qt::Key_Y));
      d.hide();
      return static_cast<int>(QDialog::Accepted);
    });
    Choose(g.maps(), 0);
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnEditSAV"), Qt::LeftButton);
    QCOMPARE(answer.calls, 1);
    QCOMPARE(seen,
             QStringList({"1:MVAR_GUARDS_ALERTED=12 12 1 LVAR_0=20 20", "1:MVAR_GUARDS_ALERTED=0 0 1 LVAR_0=20 20",
                          "1:MVAR_GUARDS_ALERTED=0 0 1 LVAR_0=20 20", "1:MVAR_GUARDS_ALERTED=12 12 1 LVAR_0=20 20"}));
    kit::MapSaveContent expected = g.game.v13ent;
    expected.mapVars[1] = 12;
    QCOMPARE(g.Unpacked("V13ENT.SAV"), kit::BuildMapSave(expected));
  }

  void okWritesTheEditedValuesAndOnlyThose_data() { AddPackingRows(); }
  void okWritesTheEditedValuesAndOnlyThose() {
    QFETCH(bool, gzip);
    MapsGame g(gzip);
    DialogAnswer answer([](MapSaveWindow& d) {
      Choose(Find<QListWidget>(&d, "lbMvar"), 1);
      Type(Find<QLineEdit>(&d, "eMvarVal"), "12");
      Choose(Find<QListWidget>(&d, "lbScripts"), 0);
      Choose(Find<QListWidget>(&d, "lbSvar"), 3);
      TypeOnLine(Find<QListWidget>(&d, "lbSvar"), "5");  // typed on the line, it replaces the value
      return static_cast<int>(QDialog::Accepted);
    });
    g.window()->show();
    Find<QTabWidget>(g.window(), "pcMain")->setCurrentWidget(g.window()->miscPage);
    QListWidget* list = g.maps();
    QVERIFY(QTest::qWaitForWindowExposed(g.window()));
    // A double click is the second click on the line just pressed.
    const QPoint line = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
    QCOMPARE(answer.calls, 1);
    kit::MapSaveContent expected = g.game.v13ent;
    expected.mapVars[1] = 12;
    expected.localVars[3] = 5;
    QCOMPARE(g.Unpacked("V13ENT.SAV"), kit::BuildMapSave(expected));
    const kit::Bytes written = kit::ReadFile(g.SlotFile("V13ENT.SAV"));
    const kit::Bytes before = g.game.V13entFile();
    QCOMPARE(kit::Bytes(written.begin(), written.begin() + 10), kit::Bytes(before.begin(), before.begin() + 10));
    const std::vector<BackupEntry> copies = g.install().backups().List(g.install().gameDir(), "SLOT01", "V13ENT.SAV");
    QCOMPARE(copies.size(), size_t{1});
    QCOMPARE(kit::ReadFile(copies[0].path), before);
    QVERIFY(!g.editor().save().Modified());
  }

  void aMapSaveTheGameWroteMeanwhileIsAskedAbout() {
    MapsGame g(false);
    QStringList asked;
    views::ChangedFileChoice choice = views::ChangedFileChoice::Reload;
    views::SetChangedFileHook([&](const QString& text) {
      asked << text;
      return choice;
    });
    // The game writes the map save file while the dialog is open.
    const auto gameWrites = [&g](int32_t value) {
      kit::MapSaveContent newer = g.game.v13ent;
      newer.mapVars[0] = value;
      kit::WriteFile(g.SlotFile("V13ENT.SAV"), kit::BuildMapSave(newer));
      return kit::BuildMapSave(newer);
    };
    DialogAnswer answer([&](MapSaveWindow& d) {
      if (answer.calls == 1) gameWrites(77);
      Choose(Find<QListWidget>(&d, "lbMvar"), 1);
      Type(Find<QLineEdit>(&d, "eMvarVal"), QString::number(10 + answer.calls));
      return static_cast<int>(QDialog::Accepted);
    });
    Choose(g.maps(), 0);
    Find<QPushButton>(g.window(), "btnEditSAV")->click();  // Reload: the dialog shows the game's file again
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith("V13ENT.SAV was changed on disk since it was opened."), qPrintable(asked[0]));
    QCOMPARE(answer.calls, 2);
    kit::MapSaveContent expected = g.game.v13ent;
    expected.mapVars[0] = 77;
    expected.mapVars[1] = 12;
    QCOMPARE(kit::ReadFile(g.SlotFile("V13ENT.SAV")), kit::BuildMapSave(expected));

    int32_t byTheGame = 66;
    answer.answer = [&](MapSaveWindow& d) {
      gameWrites(byTheGame);
      Choose(Find<QListWidget>(&d, "lbMvar"), 1);
      Type(Find<QLineEdit>(&d, "eMvarVal"), "14");
      return static_cast<int>(QDialog::Accepted);
    };
    choice = views::ChangedFileChoice::Cancel;
    Find<QPushButton>(g.window(), "btnEditSAV")->click();
    QCOMPARE(asked.size(), 2);
    kit::MapSaveContent theirs = g.game.v13ent;
    theirs.mapVars[0] = 66;
    QCOMPARE(kit::ReadFile(g.SlotFile("V13ENT.SAV")), kit::BuildMapSave(theirs));

    choice = views::ChangedFileChoice::Overwrite;
    byTheGame = 55;
    Find<QPushButton>(g.window(), "btnEditSAV")->click();
    QCOMPARE(asked.size(), 3);
    kit::MapSaveContent ours = theirs;  // as the dialog read it, with the edit
    ours.mapVars[1] = 14;
    QCOMPARE(kit::ReadFile(g.SlotFile("V13ENT.SAV")), kit::BuildMapSave(ours));
    theirs.mapVars[0] = 55;
    const std::vector<BackupEntry> copies = g.install().backups().List(g.install().gameDir(), "SLOT01", "V13ENT.SAV");
    QVERIFY(std::any_of(copies.begin(), copies.end(),
                        [&](const BackupEntry& e) { return kit::ReadFile(e.path) == kit::BuildMapSave(theirs); }));
    views::SetChangedFileHook({});
  }

  void okWithoutAChangeRewritesTheSameImage_data() { AddPackingRows(); }
  void okWithoutAChangeRewritesTheSameImage() {
    QFETCH(bool, gzip);
    MapsGame g(gzip);
    DialogAnswer answer([](MapSaveWindow&) { return static_cast<int>(QDialog::Accepted); });
    Choose(g.maps(), 0);
    Find<QPushButton>(g.window(), "btnEditSAV")->click();
    QCOMPARE(answer.calls, 1);
    const kit::Bytes written = kit::ReadFile(g.SlotFile("V13ENT.SAV"));
    const kit::Bytes before = g.game.V13entFile();
    QCOMPARE(g.Unpacked("V13ENT.SAV"), kit::BuildMapSave(g.game.v13ent));
    QCOMPARE(kit::Bytes(written.begin(), written.begin() + 10), kit::Bytes(before.begin(), before.begin() + 10));
    if (!gzip) QCOMPARE(written, before);
  }

  // The game stores scripts without local variables with first number -1:
  // every real map save holds many, and they are no fault.
  void scriptsWithoutLocalVariablesOpenWithoutAMessage() {
    MapsGame g;
    kit::MapSaveContent map = g.game.v13ent;
    map.scripts[2] = std::vector<kit::MapScriptRecord>(30, {2, 1, -1, 0});
    kit::WriteFile(g.SlotFile("V13ENT.SAV"), kit::BuildMapSave(map));
    MessageRecorder recorder;
    int scripts = 0;
    DialogAnswer answer([&](MapSaveWindow& d) {
      scripts = Find<QListWidget>(&d, "lbScripts")->count();
      return static_cast<int>(QDialog::Rejected);
    });
    Choose(g.maps(), 0);
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnEditSAV"), Qt::LeftButton);
    QCOMPARE(recorder.messages, QStringList());
    QCOMPARE(answer.calls, 1);
    QCOMPARE(scripts, 33);
  }

  // 75 scripts whose local variables lie beyond the map's: the notes come
  // in a scrollable dialog that takes at most 80% of the screen, its OK
  // button in view (messages_test shows it on an 800x600 screen).
  void manyNotesComeInAScrollableDialogThatFitsTheScreen() {
    MapsGame g;
    kit::MapSaveContent map = g.game.v13ent;
    map.scripts[2] = std::vector<kit::MapScriptRecord>(75, {2, 2, 4, 5});
    kit::WriteFile(g.SlotFile("V13ENT.SAV"), kit::BuildMapSave(map));
    MessageRecorder recorder;
    views::SetMessageHook({});  // the real dialog; the recorder puts the hook back
    const QRect screen = g.window()->screen()->availableGeometry();
    QString text;
    QSize size;
    bool okShown = false;
    views::SetMessageDialogHook([&](QDialog& dialog) {
      dialog.show();
      const auto* area = dialog.findChild<QPlainTextEdit*>("eMessage");
      const QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      text = area ? area->toPlainText() : QString();
      size = dialog.size();
      okShown = ok->isVisible() && dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint()), ok->size()));
      dialog.accept();
    });
    DialogAnswer answer([](MapSaveWindow&) { return static_cast<int>(QDialog::Rejected); });
    Choose(g.maps(), 0);
    QTest::mouseClick(Find<QPushButton>(g.window(), "btnEditSAV"), Qt::LeftButton);
    views::SetMessageDialogHook({});
    QCOMPARE(text.count("claims 5 local variables from number 4, but the map holds 6"), 75);
    QVERIFY(text.startsWith("V13ENT.SAV: "));
    QVERIFY2(size.width() <= screen.width() * 0.8 && size.height() <= screen.height() * 0.8,
             qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
    QVERIFY(okShown);
    QCOMPARE(answer.calls, 1);
  }

  void namesThatAreNoMapSaveFilesOpenNothing() {
    MapsGame g;
    kit::WriteFile(g.SlotFile("AUTOMAP.SAV"), kit::Bytes(1234, 0));
    kit::WriteFile(g.SlotFile("SHADYE.SAV"), kit::Bytes(100, 0));
    SaveSection& list = *EditableSave(g.editor()).Section(kMapListSection);
    list.bytes.clear();
    kit::PutU32(list.bytes, 5);
    for (const char* name : {"V13ENT.SAV", "SHADYE.SAV", "HUBENT.SAV", "..\\SLOT01\\V13ENT.SAV", "AUTOMAP.SAV"}) {
      kit::PutText(list.bytes, name);
      list.bytes.push_back(0);
    }
    kit::PutU32(list.bytes, 1234);
    g.page().FillMapList();
    DialogAnswer answer([](MapSaveWindow&) { return static_cast<int>(QDialog::Accepted); });
    const struct {
      int row;
      QString message;
    } cases[] = {
        {1, "This map save file cannot be opened: " + QString::fromStdString(g.SlotFile("SHADYE.SAV"))},
        {2, "Can't find: " + QString::fromStdString(g.SlotFile("HUBENT.SAV"))},
        {3, "Can't find: "},
        {4, "AUTOMAP.SAV holds the slot's automaps"},
    };
    for (const auto& c : cases) {
      MessageRecorder recorder;
      Choose(g.maps(), c.row);
      Find<QPushButton>(g.window(), "btnEditSAV")->click();
      QCOMPARE(recorder.messages.size(), 1);
      QVERIFY2(recorder.messages[0].startsWith(c.message), qPrintable(recorder.messages[0]));
    }
    QCOMPARE(answer.calls, 0);
    QCOMPARE(kit::ReadFile(g.SlotFile("AUTOMAP.SAV")), kit::Bytes(1234, 0));
  }

  void theMapListStaysReachableWhileTheWorldMapPageIsHidden() {
    MapsGame hidden;
    QTabWidget* pages = Find<QTabWidget>(hidden.window(), "pcMain");
    QVERIFY(!pages->isTabVisible(pages->indexOf(&hidden.page())));
    QVERIFY(hidden.window()->miscPage->isAncestorOf(hidden.maps()));
    QVERIFY(hidden.window()->miscPage->isAncestorOf(Find<QPushButton>(hidden.window(), "btnEditSAV")));

    QTimer::singleShot(0, [&] {
      auto* options = hidden.program->optionsDialog;
      Find<QCheckBox>(options, "cbShowWorldMap")->setChecked(true);
      QTest::mouseClick(Find<QPushButton>(options, "btnOk"), Qt::LeftButton);
    });
    Find<QAction>(hidden.window(), "miOptions")->trigger();
    QCOMPARE(GetProfileString(hidden.w.settingsPath(), "Options", "ShowWorldMapPage", ""), std::string("1"));
    QVERIFY(pages->isTabVisible(pages->indexOf(&hidden.page())));
    QVERIFY(hidden.page().isAncestorOf(hidden.maps()));
  }

  void choosingCitiesShowsTheirRecordsWithTheirEntrances() {
    MapsGame g(false, true);
    PutWorldMap(g, WorldSection({{250, 130, 1, 1}, {650, 90, 0, 0, 7, 8, 9}}));
    QListWidget* cities = Find<QListWidget>(&g.page(), "lbCities");
    QListWidget* city = Find<QListWidget>(&g.page(), "lbCity");
    Choose(cities, 0);
    QCOMPARE(Items(city), QStringList({"X=250", "Y=130", "State=1", "City button=1"}));
    Choose(cities, 1);
    QCOMPARE(Items(city), QStringList({"X=650", "Y=90", "State=0", "City button=0", "Entrance_0=7", "Entrance_1=8",
                                       "Entrance_2=9"}));
    Choose(cities, 0);
    QCOMPARE(city->count(), 4);
    Choose(cities, 5);  // no record for this city
    QCOMPARE(city->count(), 0);
    const kit::Bytes before = g.editor().save().sections[worldmap::kSection].bytes;
    Type(Find<QLineEdit>(&g.page(), "eCityVal"), "5");
    QCOMPARE(g.editor().save().sections[worldmap::kSection].bytes, before);
  }

  void editingALineWritesItsOwnFourBytes() {
    MapsGame g(false, true);
    PutWorldMap(g, WorldSection({{250, 130, 1, 1}, {650, 90, 0, 0, 7, 8, 9}}));
    SaveSection& section = EditableSave(g.editor()).sections[worldmap::kSection];
    const struct {
      int city, line;
      size_t offset;
    } cases[] = {{0, 0, 48}, {1, 4, 68 + 20}, {1, 6, 68 + 28}};
    for (const auto& c : cases) {
      kit::Bytes expected = section.bytes;
      WriteI32BE(expected.data() + c.offset, -77);
      Choose(Find<QListWidget>(&g.page(), "lbCities"), c.city);
      Choose(Find<QListWidget>(&g.page(), "lbCity"), c.line);
      Type(Find<QLineEdit>(&g.page(), "eCityVal"), "-77");
      QCOMPARE(section.bytes, expected);
      QCOMPARE(Find<QListWidget>(&g.page(), "lbCity")->currentRow(), c.line);
      QVERIFY(Find<QListWidget>(&g.page(), "lbCity")->item(c.line)->text().endsWith("=-77"));
    }
    QVERIFY(g.window()->windowTitle().endsWith(" *"));
  }

  void theWorldMapsBoxesTakeOnlySigned32BitNumbers() {
    MapsGame g(false, true);
    PutWorldMap(g, WorldSection({{250, 130, 1, 1}}));
    const SaveSection& section = g.editor().save().sections[worldmap::kSection];
    const kit::Bytes before = section.bytes;
    Choose(Find<QListWidget>(&g.page(), "lbCities"), 0);
    Choose(Find<QListWidget>(&g.page(), "lbCity"), 0);
    const auto bytes = [&] { return QString::number(qHash(QByteArrayView(section.bytes))); };
    for (QLineEdit* box : {Find<QLineEdit>(&g.page(), "eCityVal"), Find<QLineEdit>(&g.page(), "eXPos"),
                           Find<QLineEdit>(&g.page(), "eFuel")}) {
      const QString problem = CheckRefused(box, {"abc", "99999999999", "-5x"}, "from -2147483648 to 2147483647", bytes);
      QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QCOMPARE(section.bytes, before);
    Type(Find<QLineEdit>(&g.page(), "eXPos"), "-77");
    QCOMPARE(Find<QLineEdit>(&g.page(), "eXPos")->styleSheet(), QString());
  }

  void positionCarAndRevealWorkOnTheSection() {
    MapsGame g(false, true);
    PutWorldMap(g, WorldSection({{250, 130, 1, 1, 5}}));
    QCOMPARE(Find<QLineEdit>(&g.page(), "eXPos")->text(), QString("100"));
    QCOMPARE(Find<QComboBox>(&g.page(), "cbCarMap")->currentIndex(), 3);
    SaveSection& section = EditableSave(g.editor()).sections[worldmap::kSection];
    Pick(Find<QComboBox>(&g.page(), "cbCarMap"), 0);
    QCOMPARE(section.GetInt(36), -1);
    Pick(Find<QComboBox>(&g.page(), "cbCarMap"), 3);
    QCOMPARE(section.GetInt(36), 2);
    const size_t t = 48 + 24;
    kit::Bytes expected(section.bytes.begin(), section.bytes.begin() + static_cast<ptrdiff_t>(t + 8));
    for (int i = 0; i < 84; ++i) kit::PutU32(expected, 2);
    QTest::mouseClick(Find<QPushButton>(&g.page(), "btnRevealWorldmap"), Qt::LeftButton);
    QCOMPARE(section.bytes, expected);
  }

  void revealingTheWorldMapMarksTheSaveAsChanged() {
    MapsGame g(false, true);
    PutWorldMap(g, WorldSection({{250, 130, 1, 1, 5}}));
    QVERIFY(!g.window()->windowTitle().endsWith(" *"));
    QTest::mouseClick(Find<QPushButton>(&g.page(), "btnRevealWorldmap"), Qt::LeftButton);
    QVERIFY(g.window()->windowTitle().endsWith(" *"));
  }

  // Every Fallout 1 save: the world map's controls are disabled under one
  // line saying why; a digit typed raises no message and nothing is written.
  // The map list beside them stays usable.
  void fallout1SavesHaveNoWorldMapAndThePageSaysSo() {
    MapsGame g(false, true);
    QCOMPARE(g.editor().save().size(worldmap::kSection), 0);
    views::MapsPage& page = g.page();
    const QList<QWidget*> controls = {
        Find<QListWidget>(&page, "lbCities"), Find<QListWidget>(&page, "lbCity"),
        Find<QLineEdit>(&page, "eCityVal"),   Find<QLineEdit>(&page, "eXPos"),
        Find<QLineEdit>(&page, "eYPos"),      Find<QLineEdit>(&page, "eFuel"),
        Find<QComboBox>(&page, "cbCarMap"),   Find<QPushButton>(&page, "btnRevealWorldmap"),
        Find<QLineEdit>(&page, "eFilterCity")};
    QVERIFY(Find<QLabel>(&page, "lblNoWorldMap")->isVisibleTo(&page));
    QCOMPARE(Find<QLabel>(&page, "lblNoWorldMap")->text(), QString("This save holds no world map data."));
    for (QWidget* control : controls) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(g.maps()->isEnabled() && Find<QPushButton>(g.window(), "btnEditSAV")->isEnabled());

    MessageRecorder recorder;
    Choose(Find<QListWidget>(&page, "lbCities"), 0);
    QCOMPARE(Find<QListWidget>(&page, "lbCity")->count(), 0);
    QTest::mouseClick(Find<QPushButton>(&page, "btnRevealWorldmap"), Qt::LeftButton);
    QTest::keyClicks(Find<QLineEdit>(&page, "eXPos"), "12");
    QTest::keyClick(Find<QLineEdit>(&page, "eXPos"), Qt::Key_Return);
    Type(Find<QLineEdit>(&page, "eCityVal"), "3");
    QCOMPARE(recorder.messages, QStringList());
    QVERIFY(!g.editor().save().Modified());

    PutWorldMap(g, WorldSection({{250, 130, 1, 1}}));
    QVERIFY(!Find<QLabel>(&page, "lblNoWorldMap")->isVisibleTo(&page));
    for (QWidget* control : controls) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
  }
};

QTEST_MAIN(MapsTest)
#include "maps_test.moc"
