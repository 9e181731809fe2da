// The yardstick of the editor's start: a bare Qt window as big as the
// editor's first window, showing one line of text (an empty window would
// never load a font, which every window with words does). With
// TARNEL_QUIT_AFTER_FIRST_PAINT set it ends once it has been painted, as the
// editor then does; startpairs.cpp times the two.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class EndAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLabel("Tarnel"));
  window.setGeometry(0, 0, 730, 540);
  if (qEnvironmentVariableIsSet("TARNEL_QUIT_AFTER_FIRST_PAINT"))
    window.installEventFilter(new EndAfterFirstPaint(&app));
  window.show();
  return app.exec();
}
