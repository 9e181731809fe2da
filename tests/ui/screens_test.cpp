// Every page of the main window at the sizes players use, 800x600 and
// 1280x900: the window fits the screen and no caption, button or check box
// text is cut. With TARNEL_SCREENSHOTS naming a folder, each page is also
// written there as NAME-WIDTHxHEIGHT.png (tools/screenshots.sh).
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "demoinstall.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"

using namespace tarnel;
using namespace tarnel::uitest;
using tarnel::shell::MainWindow;

namespace {

// The texts of `root` that are shown narrower than they need: labels that do
// not wrap, buttons and check boxes.
QStringList CutTexts(QWidget* root) {
  QStringList cut;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(root) || widget->width() <= 0) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap() && label->pixmap().isNull())
      text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
      text = button->text();
    if (text.isEmpty()) continue;
    if (widget->sizeHint().width() > widget->width())
      cut << QString("%1 \"%2\" (%3 of %4 pixels)")
                 .arg(widget->objectName(), text)
                 .arg(widget->width())
                 .arg(widget->sizeHint().width());
  }
  return cut;
}

void LaidOut(QLayout* layout, QList<QWidget*>& widgets) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* widget = item->widget())
      widgets << widget;
    else if (QLayout* inner = item->layout())
      LaidOut(inner, widgets);
  }
}

// Controls of one layout drawn over each other, as a layout squeezed below
// its minimum size draws them.
QStringList Overlaps(QWidget* root) {
  QStringList found;
  QList<QWidget*> parents = root->findChildren<QWidget*>();
  parents.prepend(root);
  for (QWidget* parent : parents) {
    if (!parent->layout() || !parent->isVisibleTo(root)) continue;
    QList<QWidget*> laid;
    LaidOut(parent->layout(), laid);
    for (qsizetype i = 0; i < laid.size(); ++i)
      for (qsizetype j = i + 1; j < laid.size(); ++j) {
        QWidget* a = laid[i];
        QWidget* b = laid[j];
        if (a->isVisibleTo(root) && b->isVisibleTo(root) && a->geometry().intersects(b->geometry()))
          found << a->objectName() + " over " + b->objectName();
      }
  }
  return found;
}

void WriteShot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("TARNEL_SCREENSHOTS");
  if (folder.isEmpty()) return;
  const QString file = QString("%1/%2-%3x%4.png").arg(folder, name).arg(widget->width()).arg(widget->height());
  QVERIFY2(widget->grab().save(file), qPrintable(file));
}

}  // namespace

class ScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPageFitsAndCutsNoText_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("800x600") << QSize(800, 600) << false;
    QTest::newRow("1280x900") << QSize(1280, 900) << false;
    // The warning bar above the pages takes room: they scroll instead.
    QTest::newRow("800x600, damaged-save bar") << QSize(800, 600) << true;
    QTest::newRow("1280x900, damaged-save bar") << QSize(1280, 900) << true;
  }
  void everyPageFitsAndCutsNoText() {
    QFETCH(QSize, screen);
    QFETCH(bool, damaged);
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    if (damaged) {
      const std::string slot = w.game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT");
      kit::Bytes bytes = kit::ReadFile(slot);
      bytes.resize(bytes.size() - 4);  // the last section short: a layout rule broken
      kit::WriteFile(slot, bytes);
    }
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    MainWindow* window = program->mainWindow.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A window manager takes about 30 pixels for the title bar. (Sized after
    // the first show, which fits the window to the offscreen screen.)
    window->resize(screen - QSize(0, 30));
    OpenSlot(window, 1);
    QCoreApplication::processEvents();
    QCOMPARE(!Find<QLabel>(window, "lblSaveWarning")->isHidden(), damaged);
    QVERIFY(window->minimumSizeHint().width() <= 800);
    QVERIFY(window->minimumSizeHint().height() <= 570);
    QTabWidget* pages = Find<QTabWidget>(window, "pcMain");
    for (int page = 0; page < pages->count(); ++page) {
      if (!pages->isTabVisible(page)) continue;
      pages->setCurrentIndex(page);
      QCoreApplication::processEvents();
      const QStringList cut = CutTexts(pages->widget(page));
      QVERIFY2(cut.isEmpty(), qPrintable(pages->tabText(page) + ": " + cut.join(", ")));
      const QStringList overlaps = Overlaps(pages->widget(page));
      QVERIFY2(overlaps.isEmpty(), qPrintable(pages->tabText(page) + ": " + overlaps.join(", ")));
      WriteShot(window, pages->widget(page)->objectName() + (damaged ? "-bar" : ""));
    }
  }
};

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
