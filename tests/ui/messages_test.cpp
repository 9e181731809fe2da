// Messages as a player sees them: a short one in a message box, a long one
// in a scrollable text area of a dialog that fits the screen with its OK
// button in view. Qt's offscreen platform is given an 800x600 screen.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "views/uihooks.h"

using namespace tarnel;

namespace {

// Looks at the dialog a message builds instead of running it.
struct ShownDialog {
  QString kind;  // "box" or "scrolling"
  QSize size;    // without the window frame
  QSize frame;   // with it
  QRect okButton;
  QString text;
  int visibleLines = 0;
};

ShownDialog Show(const std::function<void()>& message) {
  ShownDialog shown;
  views::SetMessageHook({});
  views::SetMessageDialogHook([&](QDialog& dialog) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    shown.size = dialog.size();
    shown.frame = dialog.frameGeometry().size();
    const auto* area = dialog.findChild<QPlainTextEdit*>("eMessage");
    shown.kind = area ? "scrolling" : qobject_cast<QMessageBox*>(&dialog) ? "box" : "other";
    if (area) {
      shown.text = area->toPlainText();
      QVERIFY(area->isReadOnly());
      shown.visibleLines = area->viewport()->height() / area->fontMetrics().lineSpacing();
    }
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    QVERIFY(ok);
    QVERIFY(ok->isVisible());
    shown.okButton = QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size());
    QVERIFY2(dialog.rect().contains(shown.okButton), "the OK button lies inside the dialog");
    dialog.accept();
  });
  message();
  views::SetMessageDialogHook({});
  return shown;
}

QString Lines(int count, const QString& line) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QString::number(i) + ": " + line;
  return lines.join('\n');
}

}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  void theScreenIsThatOfASmallLaptop() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
  }

  void aLongMessageScrollsInADialogThatFitsTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    const QString note =
        "the script OVERSEER.INT[critter] claims 5 local variables from number 4, but the map "
        "holds 6: only those that exist are shown";
    QTest::newRow("75 notes of a map") << "V13ENT.SAV: " + Lines(75, note) << false;
    QTest::newRow("16 short lines") << Lines(16, "x") << false;
    QTest::newRow("an error of 2000 lines") << Lines(2000, "bad") << true;
    QTest::newRow("one paragraph of 30000 characters") << QString("word ").repeated(6000) << true;
  }

  void aLongMessageScrollsInADialogThatFitsTheScreen() {
    QFETCH(QString, text);
    QFETCH(bool, error);
    const ShownDialog shown = Show([&] {
      if (error)
        views::ShowError(nullptr, text);
      else
        views::ShowMessage(nullptr, text);
    });
    QCOMPARE(shown.kind, QString("scrolling"));
    QCOMPARE(shown.text, text);
    // At most 80% of the screen, so that a window frame still fits.
    QVERIFY2(shown.size.width() <= 640 && shown.size.height() <= 480,
             qPrintable(QString("%1x%2").arg(shown.size.width()).arg(shown.size.height())));
    QVERIFY(shown.frame.width() <= 800 && shown.frame.height() <= 600);
    QVERIFY(shown.visibleLines >= 5);
  }

  void aShortMessageStaysAMessageBox_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << "The saved game was not written: the disk is full";
    QTest::newRow("15 lines") << Lines(15, "a line");
  }

  void aShortMessageStaysAMessageBox() {
    QFETCH(QString, text);
    const ShownDialog shown = Show([&] { views::ShowMessage(nullptr, text); });
    QCOMPARE(shown.kind, QString("box"));
  }

  // Tests that answer messages never see a dialog.
  void theMessageHookStillTakesEveryMessage() {
    QStringList seen;
    views::SetMessageHook([&](const QString& text) { seen << text; });
    bool built = false;
    views::SetMessageDialogHook([&](QDialog&) { built = true; });
    views::ShowMessage(nullptr, Lines(100, "x"));
    views::ShowError(nullptr, "short");
    views::SetMessageDialogHook({});
    views::SetMessageHook({});
    QCOMPARE(seen.size(), 2);
    QVERIFY(!built);
  }
};

// The offscreen platform with one screen of 800x600 pixels, whatever the
// platform the test was started with.
int main(int argc, char** argv) {
  const QTemporaryDir dir;
  const QString config = dir.filePath("screen.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication app(argc, argv);
  MessagesTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "messages_test.moc"
