#include "views/typinglimit.h"

#include <QLineEdit>
#include <QValidator>

namespace tarnel::views {

namespace {

constexpr int kNoLimit = 32767;

class LengthValidator : public QValidator {
 public:
  LengthValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
  State validate(QString& input, int&) const override { return input.size() <= limit_ ? Acceptable : Invalid; }

 private:
  int limit_;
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
