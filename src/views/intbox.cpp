/*
 * Turns a QLineEdit into a checked number box by giving it a child object that watches its signals
 * and key events. The free functions look that child up by name and pass their calls to it. Typing
 * and program text both arrive through textChanged, and the flag set by textEdited tells them
 * apart. Enter and loss of focus lead to Finish, which runs the handlers for an accepted number;
 * Escape leads to Drop, which puts the earlier text back.
 */
#include "views/intbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <string>
#include <utility>
#include <vector>

#include "session/formatting.h"
#include "session/gameinstall.h"
#include "views/filling.h"
#include "views/gametext.h"
#include "views/namevaluelist.h"

namespace tarnel::views {

namespace {

// A box without this property reads as false, so IntBoxRefuses also works on a box that was never
// attached.
const char* const kRefusedProperty = "refusedNumber";
const char* const kCheckName = "intBoxCheck";

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// One per box and owned by it, so it goes when the box does; the GameInstall is held by reference
// and has to outlive the box.
class IntBoxCheck : public QObject {
 public:
  IntBoxCheck(QLineEdit* box, const GameInstall& install, int32_t minimum, bool decimal)
      : QObject(box), box_(box), install_(install), minimum_(minimum), decimal_(decimal), shown_(box->text()) {
    setObjectName(kCheckName);
    // textEdited comes just before the textChanged of the same change.
    QObject::connect(box, &QLineEdit::textEdited, this, [this] { editing_ = true; });
    QObject::connect(box, &QLineEdit::textChanged, this, [this] { Changed(); });
    box->installEventFilter(this);
  }

  void SetMinimum(int32_t minimum) {
    minimum_ = minimum;
    Mark();
  }

  void AddHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  bool Begins(char c) const { return BeginsTypedNumber(c, Format()); }
  void ReturnFocusTo(QWidget* origin) { origin_ = origin; }

  TypedNumber Typed() const {
    return ReadTypedNumber(GameBytes(box_->text()), {.format = Format(), .minimum = minimum_});
  }
  std::optional<int32_t> Read() const { return Typed().number(); }

  // The frame and the tooltip follow the text; the box's own tooltip comes
  // back once the text is a number again.
  void Mark() {
    const TypedNumber::Kind kind = Typed().kind;
    // An empty box is not marked, although it has no number to store.
    const bool refused = kind != TypedNumber::Kind::Number && kind != TypedNumber::Kind::Empty;
    if (refused) {
      // Saved only on the first refusal: at a second refused keystroke the tooltip is already the
      // refusal text, which would then replace the box's own for good.
      if (!marked_) ownToolTip_ = box_->toolTip();
      box_->setStyleSheet("QLineEdit { border: 2px solid #d00000; }");
      box_->setToolTip(QString::fromStdString("Not stored: type " + ShownIntRange(Format(), minimum_) + "."));
    } else if (marked_) {
      box_->setStyleSheet(QString());
      box_->setToolTip(ownToolTip_);
    }
    marked_ = refused;
    box_->setProperty(kRefusedProperty, refused);
  }

  // The typed text goes to the handlers once; a refused one stays typed.
  void Finish() {
    // This keeps the handlers from running again when the focus leaves after Enter has already
    // stored the number.
    if (!typed_) return;
    const TypedNumber typed = Typed();
    if (typed.kind == TypedNumber::Kind::Empty) {
      Drop();
      return;
    }
    // typed_ stays set here, so the next Enter or loss of focus checks the text again.
    if (!typed.ok()) {
      Mark();
      ShowStatus(box_->toolTip());
      return;
    }
    // Cleared before the handlers run, so that one which moves the focus away does not start a
    // second Finish through FocusOut.
    typed_ = false;
    // A handler may fill the box again; the handlers are not changed while
    // they run.
    const std::vector<std::function<void()>> handlers = handlers_;
    for (const std::function<void()>& handler : handlers) handler();
    // The accepted text becomes the one Escape restores: with 5 shown, typing 12 and Enter makes
    // it 12. If a handler left the box with newly typed text, the old one is kept.
    if (!typed_) shown_ = box_->text();
  }

  void Drop() {
    box_->setText(shown_);  // set, not typed
    Mark();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::FocusOut) {
      // A context menu of the box leaves the typing open.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
      // The focus is already going elsewhere, so a later Enter must not send it back to the old
      // origin.
      origin_ = nullptr;
      Finish();
      return false;
    }
    // Returning false passes the event on, so with nothing typed Enter and Escape reach the box
    // and then its window.
    if (event->type() != QEvent::KeyPress || !typed_ || !box_->isEnabled()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (IsEnter(key)) {
      Finish();
      // A refused number leaves typed_ set, and the focus then stays in the box for the
      // correction.
      if (!typed_) GoBack();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      Drop();
      GoBack();
      return true;
    }
    return false;
  }

 private:
  // Read from the settings at each call, so a changed integer format applies without attaching the
  // box again.
  std::string Format() const { return decimal_ ? std::string("%d") : install_.settings().intFormat; }

  // Text the program put there (setText, clear) is the text Escape gives
  // back.
  void Changed() {
    // The exchange uses up the textEdited flag, so it counts for one change only and a later
    // setText is not taken for typing.
    typed_ = std::exchange(editing_, false);
    if (!typed_) shown_ = box_->text();
    Mark();
  }

  void GoBack() {
    // Emptied before setFocus, whose FocusOut comes back into eventFilter; the QPointer is null if
    // the origin was destroyed meanwhile.
    QPointer<QWidget> origin = std::exchange(origin_, nullptr);
    if (origin && origin->isEnabled()) origin->setFocus(Qt::OtherFocusReason);
  }

  QLineEdit* box_;
  const GameInstall& install_;
  int32_t minimum_;
  bool decimal_;
  bool marked_ = false;
  QString ownToolTip_;
  QString shown_;
  bool editing_ = false;  // a textEdited waits for its textChanged
  bool typed_ = false;    // typed since the program last set the text
  std::vector<std::function<void()>> handlers_;
  QPointer<QWidget> origin_;
};

IntBoxCheck* CheckOf(const QLineEdit* box) {
  // The class has no Q_OBJECT, so it is found as a plain QObject by name. The cast relies on no
  // other direct child of the box having that name.
  return static_cast<IntBoxCheck*>(box->findChild<QObject*>(kCheckName, Qt::FindDirectChildrenOnly));
}

void Attach(QLineEdit* box, const GameInstall& install, int32_t minimum, bool decimal) {
  // Attaching again changes only the minimum: a box first attached as decimal stays decimal, and
  // its handlers remain.
  if (IntBoxCheck* check = CheckOf(box)) {
    check->SetMinimum(minimum);
    return;
  }
  new IntBoxCheck(box, install, minimum, decimal);  // owned by the box
}

}  // namespace

void AttachIntBox(QLineEdit* box, const GameInstall& install, int32_t minimum) { Attach(box, install, minimum, false); }

void AttachDecimalBox(QLineEdit* box, const GameInstall& install, int32_t minimum) {
  Attach(box, install, minimum, true);
}

void SetIntBoxMinimum(QLineEdit* box, int32_t minimum) {
  if (IntBoxCheck* check = CheckOf(box)) check->SetMinimum(minimum);
}

std::optional<int32_t> ReadIntBox(QLineEdit* box) {
  IntBoxCheck* check = CheckOf(box);
  if (!check) return ReadTypedNumber(GameBytes(box->text())).number();
  // Marked anew because the integer format may have changed since the text did.
  check->Mark();
  return check->Read();
}

bool BeginsNumberInBox(const QLineEdit* box, const QString& key) {
  // Key text of no or several characters begins no number, and the ASCII limit keeps the cast to
  // char exact.
  if (key.size() != 1 || key[0].unicode() > 0x7F) return false;
  const char c = static_cast<char>(key[0].unicode());
  const IntBoxCheck* check = CheckOf(box);
  return check ? check->Begins(c) : BeginsTypedNumber(c, "%d");
}

bool IntBoxRefuses(const QLineEdit* box) { return box->property(kRefusedProperty).toBool(); }

void OnIntBoxFinished(QLineEdit* box, std::function<void()> handler) {
  // Handlers add up and run in the order added. The box has to be attached first, or the handler
  // is dropped.
  if (IntBoxCheck* check = CheckOf(box)) check->AddHandler(std::move(handler));
}

void FinishTyping(QLineEdit* box) {
  if (IntBoxCheck* check = CheckOf(box)) check->Finish();
}

void DropTyping(QLineEdit* box) {
  if (IntBoxCheck* check = CheckOf(box)) check->Drop();
}

void FinishTypingInFocus() {
  QWidget* focus = QApplication::focusWidget();
  FinishTypingOnLine(focus);
  // The cast gives null for no focus or another kind of widget, and FinishTyping ignores a line
  // edit that is no integer box.
  if (auto* box = qobject_cast<QLineEdit*>(focus)) FinishTyping(box);
}

void ReturnFocusAfterTyping(QLineEdit* box, QWidget* origin) {
  if (IntBoxCheck* check = CheckOf(box)) check->ReturnFocusTo(origin);
}

}  // namespace tarnel::views
