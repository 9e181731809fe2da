#include "views/intbox.h"

#include <QLineEdit>

#include "session/formatting.h"
#include "session/gamesession.h"
#include "views/gametext.h"

namespace tarnel::views {

namespace {

const char* const kRefusedProperty = "refusedNumber";
const char* const kCheckName = "intBoxCheck";

class IntBoxCheck : public QObject {
 public:
  IntBoxCheck(QLineEdit* box, const GameSession& session, int32_t minimum)
      : QObject(box), box_(box), session_(session), minimum_(minimum) {
    setObjectName(kCheckName);
    QObject::connect(box, &QLineEdit::textChanged, this, [this] { Mark(); });
  }

  void SetMinimum(int32_t minimum) {
    minimum_ = minimum;
    Mark();
  }

  std::optional<int32_t> Read() const {
    return ReadShownInt(session_.settings.intFormat, GameBytes(box_->text()), minimum_);
  }

  // The frame and the tooltip follow the text; the box's own tooltip comes
  // back once the text is a number again.
  void Mark() {
    const bool refused = !box_->text().isEmpty() && !Read();
    if (refused) {
      if (!marked_) ownToolTip_ = box_->toolTip();
      box_->setStyleSheet("QLineEdit { border: 2px solid #d00000; }");
      box_->setToolTip(QString::fromStdString("Not stored: type " + ShownIntRange(session_.settings.intFormat, minimum_) + "."));
    } else if (marked_) {
      box_->setStyleSheet(QString());
      box_->setToolTip(ownToolTip_);
    }
    marked_ = refused;
    box_->setProperty(kRefusedProperty, refused);
  }

 private:
  QLineEdit* box_;
  const GameSession& session_;
  int32_t minimum_;
  bool marked_ = false;
  QString ownToolTip_;
};

IntBoxCheck* CheckOf(const QLineEdit* box) {
  return static_cast<IntBoxCheck*>(box->findChild<QObject*>(kCheckName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void AttachIntBox(QLineEdit* box, const GameSession& session, int32_t minimum) {
  if (IntBoxCheck* check = CheckOf(box)) {
    check->SetMinimum(minimum);
    return;
  }
  new IntBoxCheck(box, session, minimum);  // owned by the box
}

void SetIntBoxMinimum(QLineEdit* box, int32_t minimum) {
  if (IntBoxCheck* check = CheckOf(box)) check->SetMinimum(minimum);
}

std::optional<int32_t> ReadIntBox(QLineEdit* box) {
  IntBoxCheck* check = CheckOf(box);
  if (!check) return ParseInt32(GameBytes(box->text()));
  check->Mark();
  return check->Read();
}

bool IntBoxRefuses(const QLineEdit* box) { return box->property(kRefusedProperty).toBool(); }

}  // namespace tarnel::views
