#include "views/typinglimit.h"

#include <QLineEdit>
#include <QValidator>

namespace tarnel::views {

namespace {

constexpr int kNoLimit = 32767;

class LengthValidator : public QValidator {
 public:
  LengthValidator(int limit, QLineEdit* edit) : QValidator(edit), limit_(limit), edit_(edit) {}
  // A deletion is always taken, even from a text longer than the limit (a
  // value shown through a wide integer format such as "%04d").
  State validate(QString& input, int&) const override {
    return input.size() <= limit_ || input.size() < edit_->text().size() ? Acceptable : Invalid;
  }

 private:
  int limit_;
  QLineEdit* edit_;
};

}  // namespace

void LimitTypingOnly(QWidget* window) {
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    const int limit = edit->maxLength();
    if (limit >= kNoLimit || edit->validator()) continue;
    edit->setMaxLength(kNoLimit);
    edit->setValidator(new LengthValidator(limit, edit));
  }
}

}  // namespace tarnel::views
