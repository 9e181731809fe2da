// File > Export... and Import...: parts of the loaded save to a JSON file and
// back, chosen in a dialog of check boxes; an import refills the pages, marks
// the caption and is one step to undo; a refused one changes nothing and
// says why.
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "demoinstall.h"
#include "session/saveeditor.h"
#include "shell/mainwindow.h"
#include "tempfiles.h"
#include "uitestkit.h"
#include "views/partsdialog.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// Runs the main window's export and import actions on the demo's slots, with hooks answering in
// place of the file and parts dialogs. Each hook records what it was asked, then returns `file` or
// `chosen`, so a test sets those before it triggers an action. Results are read from the page
// widgets, the edit history and the bytes of the save. The last test needs none of this and builds
// the parts dialog directly.
struct Demo : DemoEditor {
  kit::TempDir files;
  // What the dialogs were asked and answer.
  QStringList fileTitles;
  QString file;
  // One entry for each time the parts are asked for, in order, so an export followed by an import
  // leaves the import's at index 1.
  std::vector<SaveParts> offered;
  SaveParts chosen = SaveParts::All();

  Demo() {
    Start();
    window()->show();
    // The hooks capture `this` and read the members when called, so an answer can change between
    // two actions.
    views::SetFileHook([this](const QString& title) {
      fileTitles << title;
      return std::optional<QString>(file);
    });
    views::SetSavePartsHook([this](const QString&, const SaveParts& parts) {
      offered.push_back(parts);
      return std::optional<SaveParts>(chosen);
    });
  }
  // Without this the hooks would outlive the object they point to, and a later dialog would use a
  // destroyed Demo.
  ~Demo() {
    views::SetFileHook({});
    views::SetSavePartsHook({});
  }
  // Read from disk at each call; it equals the slot as loaded as long as the test saves nothing.
  std::vector<uint8_t> ThirdSlotFile() const { return kit::ReadFile(w.game.Join("DATA/SAVEGAME/SLOT03/SAVE.DAT")); }
  bool Starred() { return window()->windowTitle().endsWith(" *"); }
};

}  // namespace

class TransferTest : public QObject {
  Q_OBJECT

 private slots:
  void exportThenImportIntoAnotherSlotRefillsThePagesAsOneStep() {
    Demo d;
    OpenSlot(d.window(), 0);
    const QString name = d.Get<QLineEdit>("ePlayerName")->text();
    const QString level = d.Get<QLineEdit>("eLevel")->text();
    d.file = QString::fromStdString(d.files.Join("shady.json"));
    d.Get<QAction>("miExport")->trigger();
    QCOMPARE(d.fileTitles.size(), 1);
    QCOMPARE(d.offered.size(), 1u);
    QVERIFY(d.offered[0] == SaveParts::All());
    QVERIFY(kit::ReadFile(d.files.Join("shady.json")).size() > 100);

    OpenSlot(d.window(), 2);
    // The two slots have to differ here, or the same checks after the import would pass with
    // nothing imported.
    QVERIFY(d.Get<QLineEdit>("ePlayerName")->text() != name);
    QVERIFY(d.Get<QLineEdit>("eLevel")->text() != level);
    d.Get<QAction>("miImport")->trigger();
    QCOMPARE(d.fileTitles.size(), 2);
    QVERIFY(d.offered[1] == SaveParts::All());  // the parts the file holds
    QCOMPARE(d.Get<QLineEdit>("ePlayerName")->text(), name);
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), level);
    QCOMPARE(d.Get<QTreeWidget>("tvItems")->topLevelItemCount(), 4);
    QVERIFY(d.Starred());
    QCOMPARE(d.editor().history().steps().size(), 1u);
    QVERIFY(d.Get<QAction>("miUndo")->toolTip().contains("Imported shady.json"));

    d.Get<QAction>("miUndo")->trigger();
    // Compares the whole save, so a change left behind in a field no page shows would fail too.
    QCOMPARE(d.editor().save().Bytes(), d.ThirdSlotFile());
    QVERIFY(!d.Starred());
    QVERIFY(d.Get<QLineEdit>("eLevel")->text() != level);
  }

  void theChosenPartsAloneAreImportedAndARefusalChangesNothing() {
    Demo d;
    OpenSlot(d.window(), 2);
    const QString name = d.Get<QLineEdit>("ePlayerName")->text();
    d.file = QString::fromStdString(d.files.Join("level.json"));
    // The file holds two parts but only Stats is chosen below: the level becomes 12 while the name
    // stays.
    kit::WriteFile(d.files.Join("level.json"),
                   R"({"header": {"header.player_name": "Zoë"}, "stats": {"player.level": 12}})");
    // Clears the default of all parts before one is set.
    d.chosen = SaveParts();
    d.chosen.Set(SavePart::Stats);
    d.Get<QAction>("miImport")->trigger();
    SaveParts held;
    held.Set(SavePart::Header);
    held.Set(SavePart::Stats);
    // The dialog is offered what the file holds, whatever is then chosen from it.
    QVERIFY(d.offered.back() == held);
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), QString("12"));
    QCOMPARE(d.Get<QLineEdit>("ePlayerName")->text(), name);

    const std::vector<uint8_t> before = d.editor().save().Bytes();
    // The level is a valid entry, but the unknown key beside it refuses the whole file, so the
    // level stays 12 rather than 13.
    kit::WriteFile(d.files.Join("level.json"), R"({"stats": {"player.level": 13, "stat.strenght": 9}})");
    MessageRecorder recorder;
    d.Get<QAction>("miImport")->trigger();
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY(recorder.messages[0].contains("stat.strenght"));
    QCOMPARE(d.editor().save().Bytes(), before);
    QCOMPARE(d.Get<QLineEdit>("eLevel")->text(), QString("12"));
    // The one step is the first import; the refused one adds none.
    QCOMPARE(d.editor().history().steps().size(), 1u);
  }

  void theDialogOffersThePartsAFileHolds() {
    SaveParts offered;
    offered.Set(SavePart::Stats);
    offered.Set(SavePart::Inventory);
    views::SavePartsDialog dialog("Import", offered);
    QVERIFY(dialog.Box(SavePart::Stats)->isChecked());
    // A part that was not offered keeps its box, but disabled.
    QVERIFY(!dialog.Box(SavePart::Header)->isEnabled());
    QVERIFY(dialog.Chosen() == offered);
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The box starts checked, so this click takes Inventory out and leaves Stats alone.
    dialog.Box(SavePart::Inventory)->click();
    SaveParts stats;
    stats.Set(SavePart::Stats);
    QVERIFY(dialog.Chosen() == stats);
    QVERIFY(ok->isEnabled());
    dialog.Box(SavePart::Stats)->click();
    // With the last part unchecked there is nothing to transfer, so OK is disabled.
    QVERIFY(!ok->isEnabled());
  }
};

QTEST_MAIN(TransferTest)
#include "transfer_test.moc"
