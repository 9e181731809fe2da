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
      cut << QString("%1 \"%2\" (%3 of %4 pixels)").arg(widget->objectName(), text).arg(widget->width()).arg(widget->sizeHint().width());
  }
  return cut;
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
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x900") << QSize(1280, 900);
  }
  void everyPageFitsAndCutsNoText() {
    QFETCH(QSize, screen);
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    MainWindow* window = program->mainWindow.get();
    // A window manager takes about 30 pixels for the title bar.
    window->resize(screen - QSize(0, 30));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    OpenSlot(window, 1);
    QCoreApplication::processEvents();
    QVERIFY(window->minimumSizeHint().width() <= 800);
    QVERIFY(window->minimumSizeHint().height() <= 570);
    QTabWidget* pages = window->ui.pcMain;
    for (int page = 0; page < pages->count(); ++page) {
      if (!pages->isTabVisible(page)) continue;
      pages->setCurrentIndex(page);
      QCoreApplication::processEvents();
      const QStringList cut = CutTexts(pages->widget(page));
      QVERIFY2(cut.isEmpty(), qPrintable(pages->tabText(page) + ": " + cut.join(", ")));
      WriteShot(window, pages->widget(page)->objectName());
    }
  }
};

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
