// Every dialog on a screen of 800 x 600:
// it opens inside it, can be resized, cuts no caption and no line of its
// lists at the smallest size it allows, and keeps the size the user gave it
// from one run to the next, shrunk to the screen when the screen is smaller.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "platform/profile.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "tempfiles.h"
#include "uitestkit.h"
#include "views/crittereditor.h"
#include "views/inventorypage.h"
#include "views/itemeditor.h"
#include "views/mapsavewindow.h"
#include "views/mapspage.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

// Room a dialog may take at first, leaving some of an 800 x 600 screen to a
// desktop's panel and the window's frame.
constexpr QSize kFirstSizeLimit(790, 560);

using WhileShown = std::function<void(QDialog&)>;

// The demo game with SLOT01 loaded and one backup of it in the store.
struct Editor {
  Workspace w;
  kit::TempDir store;
  std::unique_ptr<shell::Program> program;

  Editor() {
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    Start();
    const Outcome kept = program->install.backups().Keep(program->install.gameDir(), "SLOT01",
                                                         w.game.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT"));
    QVERIFY2(kept.ok(), kept.problem().c_str());
  }
  // Ends the editor and starts it anew on the same settings.
  void Start() {
    program.reset();
    program = StartProgram(w.exe.path());
    EditableBackups(program->install).root = store.path();
    OpenSlot(window(), 0);
  }
  shell::MainWindow* window() { return program->mainWindow.get(); }
};

// Opens one dialog as the user would, filled with the demo's lines, runs
// `act` while it is shown and closes it with Cancel.
struct DialogCase {
  const char* settingsName;
  void (*open)(Editor&, const WhileShown& act);
};

void OpenOptions(Editor& e, const WhileShown& act) {
  QTimer::singleShot(0, [&] {
    act(*e.program->optionsDialog);
    e.program->optionsDialog->reject();
  });
  Find<QAction>(e.window(), "miOptions")->trigger();
}

void OpenCritters(Editor& e, const WhileShown& act) {
  views::SetEditCrittersHook([&](views::CritterEditor& d) {
    d.show();
    Find<QListWidget>(&d, "lbCritters")
        ->currentItem()
        ->setSelected(false);  // none chosen, as Ctrl+click on the first leaves it
    QTest::mouseClick(Find<QPushButton>(&d, "btnSave"), Qt::LeftButton);  // the longest status line: no critter chosen
    Find<QListWidget>(&d, "lbCritters")->setCurrentRow(2);                // Peasant Woman, the longest name
    act(d);
    d.reject();
    return int(QDialog::Rejected);
  });
  QTest::mouseClick(Find<QPushButton>(e.window(), "btnEditCritters"), Qt::LeftButton);
  views::SetEditCrittersHook({});
}

void OpenMapVariables(Editor& e, const WhileShown& act) {
  views::SetMapVariablesHook([&](views::MapSaveWindow& d) {
    d.show();
    Find<QListWidget>(&d, "lbScripts")->setCurrentRow(1);
    act(d);
    d.reject();
    return int(QDialog::Rejected);
  });
  Find<QListWidget>(e.window(), "lbSavFiles")->setCurrentRow(0);
  Find<QPushButton>(e.window(), "btnEditSAV")->click();
  views::SetMapVariablesHook({});
}

void OpenItemEditor(Editor& e, const WhileShown& act) {
  views::SetEditItemHook([&](views::ItemEditor& d) {
    d.show();
    act(d);
    d.reject();
    return int(QDialog::Rejected);
  });
  QTreeWidget* items = Find<QTreeWidget>(e.window()->inventoryPage, "tvItems");
  items->setCurrentItem(items->topLevelItem(0));  // the knife: a weapon has the most named words
  Find<QPushButton>(e.window()->inventoryPage, "btnEditItem")->click();
  views::SetEditItemHook({});
}

void OpenRestoreBackup(Editor& e, const WhileShown& act) {
  views::SetChooseLineHook({});
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = true;
    act(*dialog);
    dialog->reject();
  });
  Find<QAction>(e.window(), "miRestoreBackup")->trigger();
  views::SetChooseLineHook([](const QStringList&) { return std::optional<int>(); });
  QVERIFY2(shown, "the backup chooser was not shown");
}

const DialogCase kDialogs[] = {{"Options", OpenOptions},
                               {"EditCritters", OpenCritters},
                               {"MapVariables", OpenMapVariables},
                               {"EditItem", OpenItemEditor},
                               {"RestoreBackup", OpenRestoreBackup}};

void Resize(QDialog& dialog, QSize size) {
  dialog.resize(size);
  QCoreApplication::processEvents();
}

// The size a control needs to show all of its caption, or, for a list,
// its longest line, or, for a box, any 32-bit number; invalid for other
// controls.
QSize Needed(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (!label->wordWrap()) return label->sizeHint();
    return {0, label->heightForWidth(label->width())};
  }
  if (qobject_cast<QAbstractButton*>(w)) return w->sizeHint();
  if (qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w)) return w->minimumSizeHint();
  if (qobject_cast<QLineEdit*>(w)) {
    // The smallest box holds one widest letter; here the number replaces it.
    const QFontMetrics metrics = w->fontMetrics();
    return w->minimumSizeHint() + QSize(metrics.horizontalAdvance("-2147483648") - metrics.maxWidth(), 0);
  }
  if (auto* list = qobject_cast<QListWidget*>(w))
    return {list->sizeHintForColumn(0) + list->frameWidth() * 2 + list->verticalScrollBar()->sizeHint().width(), 0};
  return {};
}

// The controls of the form `dialog` that show less than their caption or
// reach outside the dialog; with `lines`, also the lists narrower than
// their longest line. Lists hold names of any length, so at the smallest
// size they may scroll; the size a dialog opens in shows the demo's lines.
QStringList CutControls(QDialog& dialog, bool lines) {
  QStringList cut;
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    // Parts of Qt's own controls have no name or one starting with "qt_".
    if (!w->isVisibleTo(&dialog) || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
    if (!dialog.rect().contains(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size())))
      cut << w->objectName() + " reaches outside the dialog";
    if (!lines && qobject_cast<QListWidget*>(w)) continue;
    const QSize needed = Needed(w);
    if (needed.width() > w->width() || needed.height() > w->height())
      cut << QString("%1 needs %2 x %3, has %4 x %5")
                 .arg(w->objectName())
                 .arg(needed.width())
                 .arg(needed.height())
                 .arg(w->width())
                 .arg(w->height());
  }
  return cut;
}

QSize StoredSize(const Editor& e, const char* name) {
  return {GetProfileInt(e.w.settingsPath(), "Options", std::string(name) + "Width", -1),
          GetProfileInt(e.w.settingsPath(), "Options", std::string(name) + "Height", -1)};
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(800, 600)); }

  void fitsTheScreenResizesAndCutsNothing_data() { Rows(); }
  void fitsTheScreenResizesAndCutsNothing() {
    QFETCH(int, row);
    Editor e;
    bool checked = false;
    kDialogs[row].open(e, [&](QDialog& dialog) {
      checked = true;
      const QSize first = dialog.size();
      QVERIFY2(first.boundedTo(kFirstSizeLimit) == first,
               qPrintable(QString("opens at %1 x %2").arg(first.width()).arg(first.height())));
      QVERIFY2(CutControls(dialog, true).isEmpty(), qPrintable(CutControls(dialog, true).join('\n')));

      Resize(dialog, {1, 1});
      const QSize smallest = dialog.size();

      QVERIFY(smallest.width() < first.width() || smallest.height() < first.height());
      QVERIFY2(CutControls(dialog, false).isEmpty(), qPrintable(CutControls(dialog, false).join('\n')));

      const QSize larger = first + QSize(120, 90);
      Resize(dialog, larger);
      QCOMPARE(dialog.size(), larger);
      QVERIFY2(CutControls(dialog, true).isEmpty(), qPrintable(CutControls(dialog, true).join('\n')));
    });
    QVERIFY(checked);
  }

  void keepsItsSizeAcrossRunsShrunkToTheScreen_data() { Rows(); }
  void keepsItsSizeAcrossRunsShrunkToTheScreen() {
    QFETCH(int, row);
    const DialogCase& d = kDialogs[row];
    Editor e;
    d.open(e, [](QDialog&) {});
    QCOMPARE(StoredSize(e, d.settingsName), QSize(-1, -1));  // closed as it came: nothing written

    QSize chosen;
    d.open(e, [&](QDialog& dialog) {
      chosen = (dialog.size() + dialog.minimumSize()) / 2;
      Resize(dialog, chosen);
    });
    QCOMPARE(StoredSize(e, d.settingsName), chosen);

    e.Start();
    QSize reopened;
    d.open(e, [&](QDialog& dialog) { reopened = dialog.size(); });
    QCOMPARE(reopened, chosen);

    WriteProfileString(e.w.settingsPath(), "Options", std::string(d.settingsName) + "Width", "3000");
    WriteProfileString(e.w.settingsPath(), "Options", std::string(d.settingsName) + "Height", "2000");
    e.Start();
    d.open(e, [&](QDialog& dialog) { reopened = dialog.frameGeometry().size(); });
    QCOMPARE(reopened, QSize(800, 600));  // the frame too
  }

 private:
  static void Rows() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kDialogs)); ++row) QTest::newRow(kDialogs[row].settingsName) << row;
  }
};

// Qt's offscreen screen as small as the smallest screen the editor is made
// for.
int main(int argc, char** argv) {
  kit::TempDir platform;
  kit::WriteFile(platform.Join("screen.json"),
                 R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600}]})");
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + platform.Join("screen.json").c_str());
  QApplication app(argc, argv);
  DialogsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "dialogs_test.moc"
