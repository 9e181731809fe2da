#include "views/hexeditor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarnel::views {

namespace {

constexpr int kMargin = 4;  // pixels left of the offset column

const QColor kOddColumn(0, 0, 255);         // blue
const QColor kEvenColumn(0, 0, 128);        // navy
const QColor kChangedText(128, 0, 0);       // maroon
const QColor kChangedBack(255, 255, 168);   // pale yellow
const QColor kCaretFocused(0, 0, 128);      // navy
const QColor kCaretUnfocused(0, 255, 255);  // aqua

QString hexByte(uint8_t value) {
  static const char digits[] = "0123456789ABCDEF";
  const QChar pair[2] = {QLatin1Char(digits[value >> 4]), QLatin1Char(digits[value & 15])};
  return QString(pair, 2);
}

int hexValue(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

HexEditor::HexEditor(QWidget* parent) : QAbstractScrollArea(parent) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  relayout();
}

void HexEditor::loadData(const QByteArray& bytes) {
  data_ = bytes;
  changed_ = QByteArray(bytes.size(), '\0');
  caret_ = anchor_ = 0;
  selecting_ = false;
  lowNibble_ = false;
  verticalScrollBar()->setValue(0);
  relayout();
  viewport()->update();
  emit selectionChanged();
}

QByteArray HexEditor::readBuffer(int64_t pos, int64_t count) const {
  const int64_t size = data_.size();
  if (pos < 0 || pos >= size || count <= 0) return {};
  return data_.mid(pos, std::min(count, size - pos));
}

int64_t HexEditor::selCount() const { return selecting_ ? std::abs(caret_ - anchor_) + 1 : 0; }

void HexEditor::selectAll() {
  if (data_.isEmpty()) return;
  anchor_ = 0;
  selecting_ = true;
  moveCaret(data_.size() - 1, true);
}

void HexEditor::setInsertMode(bool on) {
  insertMode_ = on;
  viewport()->update();
}

bool HexEditor::isChanged(int64_t pos) const { return pos >= 0 && pos < changed_.size() && changed_.at(pos) != 0; }

void HexEditor::setMinBytesPerRow(int bytes) {
  minBytesPerRow_ = std::max(bytes, 1);
  relayout();
  viewport()->update();
}

int HexEditor::visibleRows() const { return std::max(1, viewport()->height() / lineHeight_); }

void HexEditor::relayout() {
  const QFontMetrics metrics(font());
  charWidth_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
  lineHeight_ = std::max(1, metrics.height());
  const int cells = (viewport()->width() - 2 * kMargin) / charWidth_;
  bytesPerRow_ = HexLayout::BytesPerRowFor(cells, data_.size(), minBytesPerRow_);

  const HexLayout lay = layout();
  const int rows = visibleRows();
  const auto lastTop = std::max<int64_t>(0, lay.rowCount() - rows);
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(lastTop, INT32_MAX)));
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setSingleStep(1);
  const int contentWidth = lay.totalCells() * charWidth_ + 2 * kMargin;
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(charWidth_);
}

void HexEditor::ensureCaretVisible() {
  const HexLayout lay = layout();
  const int64_t row = lay.rowOf(caret_);
  const int rows = visibleRows();
  QScrollBar* vbar = verticalScrollBar();
  if (row < vbar->value())
    vbar->setValue(static_cast<int>(row));
  else if (row >= vbar->value() + rows)
    vbar->setValue(static_cast<int>(row - rows + 1));

  const int column = lay.columnOf(caret_);
  const int cell = pane_ == HexLayout::Pane::Hex ? lay.hexCell(column) : lay.charCell(column);
  const int left = kMargin + cell * charWidth_;
  const int right = left + 2 * charWidth_;
  QScrollBar* hbar = horizontalScrollBar();
  if (left < hbar->value())
    hbar->setValue(left - kMargin);
  else if (right > hbar->value() + viewport()->width())
    hbar->setValue(right - viewport()->width() + kMargin);
}

HexLayout::Hit HexEditor::hitAt(const QPoint& point) const {
  const int64_t row =
      verticalScrollBar()->value() + static_cast<int64_t>(std::floor(double(point.y()) / lineHeight_));
  const int x = point.x() + horizontalScrollBar()->value() - kMargin;
  const int cell = static_cast<int>(std::floor(double(x) / charWidth_));
  return layout().hitTest(row, cell);
}

void HexEditor::moveCaret(int64_t pos, bool extend) {
  const int64_t size = data_.size();
  if (extend && size > 0) {
    if (!selecting_) {
      anchor_ = std::min(caret_, size - 1);
      selecting_ = true;
    }
    caret_ = std::clamp<int64_t>(pos, 0, size - 1);
  } else {
    selecting_ = false;
    caret_ = anchor_ = std::clamp<int64_t>(pos, 0, size);
  }
  lowNibble_ = false;
  ensureCaretVisible();
  viewport()->update();
  emit selectionChanged();
}

void HexEditor::insertBytes(int64_t pos, const QByteArray& bytes) {
  data_.insert(pos, bytes);
  changed_.insert(pos, QByteArray(bytes.size(), '\1'));
}

void HexEditor::setByte(int64_t pos, char value) {
  data_.data()[pos] = value;
  changed_.data()[pos] = 1;
}

void HexEditor::eraseBytes(int64_t pos, int64_t count) {
  data_.remove(pos, count);
  changed_.remove(pos, count);
}

void HexEditor::typeNibble(int value) {
  selecting_ = false;
  if (caret_ >= data_.size() || (insertMode_ && !lowNibble_)) insertBytes(caret_, QByteArray(1, '\0'));
  auto byte = static_cast<uint8_t>(data_.at(caret_));
  byte = lowNibble_ ? uint8_t((byte & 0xF0) | value) : uint8_t((byte & 0x0F) | (value << 4));
  setByte(caret_, static_cast<char>(byte));
  if (lowNibble_) ++caret_;
  lowNibble_ = !lowNibble_;
  anchor_ = caret_;
  contentChanged();
}

void HexEditor::typeByte(char value) {
  selecting_ = false;
  lowNibble_ = false;
  if (caret_ >= data_.size() || insertMode_) insertBytes(caret_, QByteArray(1, '\0'));
  setByte(caret_, value);
  anchor_ = ++caret_;
  contentChanged();
}

void HexEditor::deleteSelection() {
  if (selecting_) {
    const int64_t first = std::min(anchor_, caret_);
    eraseBytes(first, selCount());
    caret_ = anchor_ = first;
    selecting_ = false;
  } else if (caret_ < data_.size()) {
    eraseBytes(caret_, 1);
  } else {
    return;
  }
  lowNibble_ = false;
  contentChanged();
}

void HexEditor::contentChanged() {
  caret_ = std::clamp<int64_t>(caret_, 0, data_.size());
  anchor_ = std::clamp<int64_t>(anchor_, 0, data_.size());
  relayout();
  ensureCaretVisible();
  viewport()->update();
  emit selectionChanged();
}

bool HexEditor::handleNavigation(QKeyEvent* event) {
  if (event == QKeySequence::SelectAll) {
    selectAll();
    return true;
  }
  const HexLayout lay = layout();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int64_t row = lay.rowOf(caret_);
  const int64_t page = int64_t(visibleRows()) * bytesPerRow_;
  int64_t target = caret_;
  switch (event->key()) {
    case Qt::Key_Left: target = caret_ - 1; break;
    case Qt::Key_Right: target = caret_ + 1; break;
    case Qt::Key_Up: target = caret_ >= bytesPerRow_ ? caret_ - bytesPerRow_ : caret_; break;
    case Qt::Key_Down: target = std::min<int64_t>(caret_ + bytesPerRow_, data_.size()); break;
    case Qt::Key_PageUp: target = caret_ >= page ? caret_ - page : lay.columnOf(caret_); break;
    case Qt::Key_PageDown: target = std::min<int64_t>(caret_ + page, data_.size()); break;
    case Qt::Key_Home: target = ctrl ? 0 : lay.rowStart(row); break;
    case Qt::Key_End: target = ctrl ? data_.size() : lay.rowEnd(row); break;
    default: return false;
  }
  moveCaret(target, event->modifiers() & Qt::ShiftModifier);
  return true;
}

void HexEditor::keyPressEvent(QKeyEvent* event) {
  if (handleNavigation(event)) return;
  switch (event->key()) {
    case Qt::Key_Insert:
      if (event->modifiers() == Qt::NoModifier) {
        setInsertMode(!insertMode_);
        return;
      }
      break;
    case Qt::Key_Delete:
      deleteSelection();
      return;
    case Qt::Key_Backspace:
      if (selecting_) {
        deleteSelection();
      } else if (insertMode_ && caret_ > 0) {
        --caret_;
        anchor_ = caret_;
        eraseBytes(caret_, 1);
        lowNibble_ = false;
        contentChanged();
      } else {
        moveCaret(caret_ - 1, false);
      }
      return;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    const QChar ch = text.front();
    if (pane_ == HexLayout::Pane::Hex) {
      if (const int value = hexValue(ch); value >= 0) {
        typeNibble(value);
        return;
      }
    } else if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
      typeByte(static_cast<char>(ch.unicode()));
      return;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void HexEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const HexLayout::Hit hit = hitAt(event->position().toPoint());
  pane_ = hit.pane;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  moveCaret(hit.pos, extend);
  if (!extend && hit.pane == HexLayout::Pane::Hex) lowNibble_ = hit.lowNibble;
}

void HexEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const HexLayout::Hit hit = hitAt(event->position().toPoint());
  const int64_t pos = std::min<int64_t>(hit.pos, std::max<int64_t>(data_.size() - 1, 0));
  if (pos == caret_ && (selecting_ || pos == anchor_)) return;
  moveCaret(pos, true);
}

void HexEditor::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void HexEditor::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void HexEditor::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void HexEditor::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    relayout();
    viewport()->update();
  }
}

void HexEditor::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QPalette& pal = palette();
  const QFontMetrics metrics(font());
  const HexLayout lay = layout();
  const int cw = charWidth_;
  const int x0 = kMargin - horizontalScrollBar()->value();
  const int height = viewport()->height();

  painter.fillRect(viewport()->rect(), pal.base());
  painter.fillRect(QRect(0, 0, x0 + lay.offsetCells() * cw + cw / 2, height), pal.button());

  const int64_t selFirst = selecting_ ? std::min(anchor_, caret_) : -1;
  const int64_t selLast = selecting_ ? std::max(anchor_, caret_) : -2;
  const int64_t caretRow = lay.rowOf(caret_);
  const int64_t firstRow = verticalScrollBar()->value();
  const int64_t lastRow = std::min(lay.rowCount() - 1, firstRow + height / lineHeight_);

  for (int64_t row = firstRow; row <= lastRow; ++row) {
    const int y = int(row - firstRow) * lineHeight_;
    const int baseline = y + metrics.ascent();
    const int64_t first = row * bytesPerRow_;

    const QString offset =
        QStringLiteral("0x") + QString::number(first, 16).toUpper().rightJustified(lay.offsetDigits(), QLatin1Char('0'));
    if (row == caretRow) {
      painter.fillRect(QRect(0, y, x0 + lay.offsetCells() * cw + cw / 2, lineHeight_), pal.mid());
      painter.setPen(pal.color(QPalette::Light));
    } else {
      painter.setPen(Qt::black);
    }
    painter.drawText(x0, baseline, offset);

    const int count = lay.bytesInRow(row);
    for (int column = 0; column < count; ++column) {
      const int64_t pos = first + column;
      const auto byte = static_cast<uint8_t>(data_.at(pos));
      const bool selected = pos >= selFirst && pos <= selLast;
      const bool changed = changed_.at(pos) != 0;
      const int hexX = x0 + lay.hexCell(column) * cw;
      const int charX = x0 + lay.charCell(column) * cw;
      QColor text = column % 2 ? kOddColumn : kEvenColumn;
      if (selected) {
        // Join neighbouring selected bytes into one band.
        const bool joins = pos < selLast && column + 1 < bytesPerRow_;
        painter.fillRect(QRect(hexX, y, (joins ? 3 : 2) * cw, lineHeight_), pal.highlight());
        painter.fillRect(QRect(charX, y, cw, lineHeight_), pal.highlight());
        text = pal.color(QPalette::HighlightedText);
      } else if (changed) {
        painter.fillRect(QRect(hexX, y, 2 * cw, lineHeight_), kChangedBack);
        painter.fillRect(QRect(charX, y, cw, lineHeight_), kChangedBack);
        text = kChangedText;
      }
      painter.setPen(text);
      painter.drawText(hexX, baseline, hexByte(byte));
      if (!selected && !changed) painter.setPen(pal.color(QPalette::Text));
      const QChar shown = byte >= 0x20 && byte < 0x7F ? QChar(QLatin1Char(char(byte))) : QChar(u'.');
      painter.drawText(charX, baseline, QString(shown));
    }
  }

  if (caretRow < firstRow || caretRow > lastRow) return;
  const int y = int(caretRow - firstRow) * lineHeight_;
  const int column = lay.columnOf(caret_);
  const QColor caretColor = hasFocus() ? kCaretFocused : kCaretUnfocused;
  const bool inHex = pane_ == HexLayout::Pane::Hex;
  const int hexX = x0 + lay.hexCell(column) * cw;
  const QRect charRect(x0 + lay.charCell(column) * cw, y, cw, lineHeight_);
  // The caret of the pane being typed in, and a dotted mark on the same byte
  // in the other pane.
  const QRect active = inHex ? QRect(hexX + (lowNibble_ ? cw : 0), y, cw, lineHeight_) : charRect;
  const QRect mirror = inHex ? charRect : QRect(hexX, y, 2 * cw, lineHeight_);
  if (insertMode_) {
    painter.fillRect(QRect(active.left(), y, 2, lineHeight_), caretColor);
  } else {
    painter.setPen(QPen(caretColor, 1));
    painter.drawRect(active.adjusted(0, 0, -1, -1));
  }
  painter.setPen(QPen(caretColor, 1, Qt::DotLine));
  painter.drawRect(mirror.adjusted(0, 0, -1, -1));
}

}  // namespace tarnel::views
