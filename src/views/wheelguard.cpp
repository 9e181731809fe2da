#include "views/wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

namespace tarnel::views {

namespace {

// The drop-down or number box `object` belongs to (itself, or the box whose
// line editor it is); null for any other widget.
QWidget* ChoiceOf(QObject* object) {
  for (QObject* at = object; at; at = at->parent()) {
    if (qobject_cast<QComboBox*>(at) || qobject_cast<QAbstractSpinBox*>(at)) return static_cast<QWidget*>(at);
    if (at->isWidgetType() && static_cast<QWidget*>(at)->isWindow()) break;
  }
  return nullptr;
}

class WheelFilter : public QObject {
 public:
  explicit WheelFilter(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    QWidget* choice = ChoiceOf(watched);
    if (!choice || choice->hasFocus() || choice->isAncestorOf(QApplication::focusWidget())) return false;
    // The parent gets the wheel as if the box were not there: a scrolling
    // page scrolls.
    QWidget* parent = choice->parentWidget();
    if (!parent) return true;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPointF at = choice->mapToParent(wheel->position());
    QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
    QApplication::sendEvent(parent, &passed);
    return true;
  }
};

}  // namespace

void KeepWheelOffUnfocusedChoices(QObject* owner) {
  auto* filter = new WheelFilter(owner);
  qApp->installEventFilter(filter);
}

}  // namespace tarnel::views
