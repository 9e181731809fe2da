/*
 * Shows a block of bytes as rows of offset, hex digits and characters, and edits it from keyboard
 * and mouse. Input becomes either a caret move or a change to model_, whose onChanged callback
 * keeps the caret in range and lays the view out again; the editing method then places the caret.
 * caret_ and anchor_ are byte positions, and while selecting_ is set they are the two ends of the
 * selection, both included. lowNibble_ means that the next hex digit goes into the low half of the
 * caret's byte. Painting, scrolling and hit testing share HexLayout's cell positions, so they must
 * use the same bytesPerRow_ and charWidth_.
 */
#include "views/hexeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "session/hextext.h"
#include "views/uihooks.h"

namespace tarnel::views {

namespace {

constexpr int kMargin = 4;  // pixels left of the offset column

// Hex pairs alternate between two blues by column, which sets neighbouring bytes apart.
const QColor kOddColumn(0, 0, 255);         // blue
const QColor kEvenColumn(0, 0, 128);        // navy
const QColor kChangedText(128, 0, 0);       // maroon
const QColor kChangedBack(255, 255, 168);   // pale yellow
const QColor kCaretFocused(0, 0, 128);      // navy
const QColor kCaretUnfocused(0, 255, 255);  // aqua

constexpr char kHexDigits[] = "0123456789ABCDEF";

// For example 'c' gives 99 - 97 + 10 = 12. The -1 for other characters lets handleTyping leave the
// key unused.
int HexValue(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Latin-1 characters that have a visible picture; the others (controls, the
// no-break space and the soft hyphen among them) show as ".".
bool IsShown(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF && c != 0xAD); }

// How a byte is drawn. The text of one row is drawn as one string per style,
// blanks standing for the bytes of the other styles: a handful of drawText
// calls per row instead of two per byte.
enum Style { kEven, kOdd, kChars, kChanged, kSelected, kStyleCount };

}  // namespace

HexEditor::HexEditor(QWidget* parent) : QAbstractScrollArea(parent) {
  // Cells are placed by multiplying one character width, which only works with a fixed-pitch font.
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  // The upper bound is size(), not size() - 1, because the caret may stand just after the last
  // byte, where typing appends.
  model_.onChanged = [this](const HexChange&) {
    caret_ = std::clamp<int64_t>(caret_, 0, model_.size());
    anchor_ = std::clamp<int64_t>(anchor_, 0, model_.size());
    relayout();
    viewport()->update();
  };
  relayout();
}

void HexEditor::loadData(std::span<const uint8_t> bytes) {
  // Position 0 is valid for data of any length, so the caret is reset before the new bytes arrive.
  caret_ = anchor_ = 0;
  selecting_ = lowNibble_ = false;
  model_.Load(bytes);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  emit selectionChanged();
}

// For fresh bytes in the same view: unlike loadData it keeps the caret and the scroll position,
// and drops only the selection.
void HexEditor::reloadData(std::span<const uint8_t> bytes) {
  // Taken before Load because a new layout can change the scroll range; setValue limits it to the
  // range valid afterwards.
  const int top = verticalScrollBar()->value();
  selecting_ = lowNibble_ = false;
  model_.Load(bytes);
  anchor_ = caret_;
  verticalScrollBar()->setValue(top);
  emit selectionChanged();
}

// Both ends count: anchor 5 and caret 8 are 4 bytes, and equal ends are 1 byte, which differs from
// no selection.
int64_t HexEditor::selCount() const { return selecting_ ? std::abs(caret_ - anchor_) + 1 : 0; }

void HexEditor::select(int64_t from, int64_t to) {
  // Without bytes, last would be -1, and std::clamp needs its lower bound not to exceed the upper.
  // selectAll relies on this check too.
  if (model_.empty()) return;
  const int64_t last = model_.size() - 1;
  anchor_ = std::clamp<int64_t>(from, 0, last);
  selecting_ = true;
  backward_ = false;
  // The caret goes to the `to` end, so that is the end scrolled into view.
  caret_ = std::clamp<int64_t>(to, 0, last);
  lowNibble_ = false;
  caretMoved();
}

void HexEditor::selectAll() { select(0, model_.size() - 1); }

void HexEditor::setCaret(int64_t pos) { moveCaret(pos, false); }

void HexEditor::setInsertMode(bool on) {
  insertMode_ = on;
  viewport()->update();
}

// Rounds up so that a row cut off at the bottom is painted too, where fullRowCount rounds down for
// paging and scrolling. A height of 105 with lines of 20 gives 6 visible and 5 full rows.
int HexEditor::visibleRowCount() const { return std::max(1, (viewport()->height() + lineHeight_ - 1) / lineHeight_); }

int HexEditor::fullRowCount() const { return std::max(1, viewport()->height() / lineHeight_); }

// Must run whenever the font, the viewport's size or the number of bytes changes. The steps build
// on each other: character size, then bytes per row, then the scroll ranges, which use both.
void HexEditor::relayout() {
  const QFontMetricsF metrics(font());
  charWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
  lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.height())));
  ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
  // A viewport 804 wide with characters 8 wide has (804 - 8) / 8 = 99 whole cells.
  const int cells = static_cast<int>((viewport()->width() - 2 * kMargin) / charWidth_);
  bytesPerRow_ = HexLayout::BytesPerRowFor(cells, model_.size());

  const HexLayout lay = layout();
  const int rows = fullRowCount();
  // Scroll bars count in int while rows are 64-bit, so the range is capped instead of wrapping.
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(lay.lastTopRow(rows), INT32_MAX)));
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setSingleStep(1);
  const int contentWidth = static_cast<int>(std::ceil(lay.totalCells() * charWidth_)) + 2 * kMargin;
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(static_cast<int>(charWidth_));
}

void HexEditor::ensureCaretVisible() {
  const HexLayout lay = layout();
  const int64_t row = lay.rowOf(caret_);
  const int rows = fullRowCount();
  QScrollBar* vbar = verticalScrollBar();
  // Scrolls no further than needed. With top row 10 and 5 full rows, a caret on row 17 makes 17 -
  // 5 + 1 = 13 the top row, so 17 becomes the last full one.
  if (row < vbar->value())
    vbar->setValue(static_cast<int>(row));
  else if (row >= vbar->value() + rows)
    vbar->setValue(static_cast<int>(row - rows + 1));

  // The byte is followed in the pane being typed in, as the two panes may not fit side by side.
  const int column = lay.columnOf(caret_);
  const int cell = pane_ == HexLayout::Pane::Hex ? lay.hexCell(column) : lay.charCell(column);
  const int left = kMargin + static_cast<int>(cell * charWidth_);
  const int right = left + static_cast<int>(std::ceil(2 * charWidth_));
  QScrollBar* hbar = horizontalScrollBar();
  if (left < hbar->value())
    hbar->setValue(left - kMargin);
  else if (right > hbar->value() + viewport()->width())
    hbar->setValue(right - viewport()->width() + kMargin);
}

HexLayout::Hit HexEditor::hitAt(const QPoint& point) const {
  // During a drag the point can lie above the viewport. Floor turns y = -5 with lines of 20 into
  // -1, the row above the top one, where plain truncation would give 0; this lets the drag scroll
  // upwards.
  const int64_t row = verticalScrollBar()->value() + static_cast<int64_t>(std::floor(double(point.y()) / lineHeight_));
  const double x = point.x() + horizontalScrollBar()->value() - kMargin;
  return layout().hitTest(row, static_cast<int>(std::floor(x / charWidth_)));
}

// Any position is accepted and clamped. A selection ends on a byte, so its limit is size - 1,
// while a plain caret may go to size.
void HexEditor::moveCaret(int64_t pos, bool extend) {
  const int64_t size = model_.size();
  backward_ = false;
  if (extend && size > 0) {
    if (!selecting_) {
      // A caret after the last byte stands on none, so the selection starts at the last byte: size
      // 16 and caret 16 give anchor 15.
      anchor_ = std::min(caret_, size - 1);
      selecting_ = true;
    }
    caret_ = std::clamp<int64_t>(pos, 0, size - 1);
  } else {
    selecting_ = false;
    caret_ = anchor_ = std::clamp<int64_t>(pos, 0, size);
  }
  // Moving away ends a half-typed byte; the next digit starts a new one.
  lowNibble_ = highNibbleTyped_ = false;
  caretMoved();
}

// Unlike moveCaret this leaves lowNibble_ alone, so callers must clear it first.
void HexEditor::placeCaretAfterEdit(int64_t pos) {
  selecting_ = false;
  caret_ = anchor_ = std::clamp<int64_t>(pos, 0, model_.size());
  caretMoved();
}

void HexEditor::caretMoved() {
  // A typed high digit counts only while its low digit is awaited, so clearing lowNibble_ is
  // enough to reset both.
  highNibbleTyped_ = highNibbleTyped_ && lowNibble_;
  ensureCaretVisible();
  viewport()->update();
  // Sent for plain caret moves too, not only when a selection changes.
  emit selectionChanged();
}

// A byte takes two calls. Typing 4 then B over 0x7F gives 0x4F, then 0x4B, and only then does the
// caret advance. When adding a byte, the first digit inserts 0x40 and the second replaces it with
// 0x4B.
void HexEditor::typeNibble(int value) {
  // The selected bytes are not deleted; typing just starts at the first of them.
  if (selecting_) caret_ = selectionFirst();
  selecting_ = false;
  if (!lowNibble_) {
    // After the last byte there is nothing to overwrite, so a byte is added in either mode.
    const bool adds = insertMode_ || caret_ >= model_.size();
    const uint8_t kept = adds ? 0 : static_cast<uint8_t>(model_.at(caret_) & 0x0F);
    const uint8_t byte = static_cast<uint8_t>(value << 4 | kept);
    model_.Replace(caret_, adds ? 0 : 1, std::span(&byte, 1));
    // Both are set before caretMoved, which would otherwise reset highNibbleTyped_.
    lowNibble_ = highNibbleTyped_ = true;
    anchor_ = caret_;
    caretMoved();
    return;
  }
  const uint8_t byte = static_cast<uint8_t>((model_.at(caret_) & 0xF0) | value);
  // The last argument tells the model whether this digit completes a byte whose high digit was
  // just typed. After a click on a low digit it is false.
  model_.Replace(caret_, 1, std::span(&byte, 1), highNibbleTyped_);
  lowNibble_ = false;
  placeCaretAfterEdit(caret_ + 1);
}

// The character pane's counterpart of typeNibble, with a whole byte per key.
void HexEditor::typeByte(uint8_t value) {
  if (selecting_) caret_ = selectionFirst();
  lowNibble_ = false;
  const bool adds = insertMode_ || caret_ >= model_.size();
  model_.Replace(caret_, adds ? 0 : 1, std::span(&value, 1));
  placeCaretAfterEdit(caret_ + 1);
}

void HexEditor::eraseSelection() {
  // Taken before Erase, because the change callback may clamp caret_ and anchor_, from which the
  // start is derived.
  const int64_t first = selectionFirst();
  model_.Erase(first, selCount());
  lowNibble_ = false;
  placeCaretAfterEdit(first);
}

void HexEditor::deleteForward() {
  if (selecting_) return eraseSelection();
  if (caret_ >= model_.size()) return;
  lowNibble_ = false;
  model_.Erase(caret_, 1);
  // The position stays the same because the following byte moves into it.
  placeCaretAfterEdit(caret_);
}

void HexEditor::deleteBackward() {
  if (selecting_) return eraseSelection();
  if (caret_ <= 0) return;
  lowNibble_ = false;
  model_.Erase(caret_ - 1, 1);
  placeCaretAfterEdit(caret_ - 1);
}

void HexEditor::undo() {
  lowNibble_ = false;
  // The caret goes to where the undone change began; with nothing to undo it stays.
  if (const auto change = model_.Undo()) placeCaretAfterEdit(change->pos);
}

void HexEditor::redo() {
  lowNibble_ = false;
  // Redoing a change that inserted 4 bytes at 16 puts the caret at 20, just after them.
  if (const auto change = model_.Redo()) placeCaretAfterEdit(change->pos + change->inserted);
}

void HexEditor::copy() const {
  if (!selecting_) return;
  // The clipboard gets hex text whichever pane is active, the form paste reads back.
  const std::vector<uint8_t> bytes = model_.Read(selectionFirst(), selCount());
  QGuiApplication::clipboard()->setText(QString::fromStdString(FormatHexText(bytes)));
}

void HexEditor::cut() {
  if (!selecting_) return;
  // Copying comes first, as erasing removes both the bytes and the selection.
  copy();
  eraseSelection();
}

void HexEditor::paste() {
  const auto bytes = ParseHexText(QGuiApplication::clipboard()->text().toStdString());
  // Text that does not parse as hex, or holds no bytes, changes nothing, and a selection survives.
  if (!bytes || bytes->empty()) {
    QApplication::beep();
    return;
  }
  const int64_t at = selecting_ ? selectionFirst() : caret_;
  const auto pasted = static_cast<int64_t>(bytes->size());
  // A selection is replaced whole and insert mode replaces nothing. Overwriting takes as many
  // bytes as are pasted, but no more than remain: 4 bytes pasted at 8 of 10 replace 2, and the
  // data grows to 12.
  const int64_t replaced = selecting_ ? selCount() : insertMode_ ? 0 : std::min(pasted, model_.size() - at);
  lowNibble_ = false;
  model_.Replace(at, replaced, *bytes);
  placeCaretAfterEdit(at + pasted);
}

void HexEditor::goToOffset() {
  // The size itself is offered because the caret may stand after the last byte. For 256 bytes the
  // text reads "0 to 256 (0x100)".
  const QString range = QString("0 to %1 (0x%2)").arg(model_.size()).arg(model_.size(), 0, 16);
  const std::optional<QString> text =
      AskText(this, "Go to offset", "Offset in this section, " + range + "; decimal or 0x hex:");
  if (!text) return;
  const std::optional<int64_t> offset = ParseHexOffset(text->toStdString(), caret_, model_.size());
  if (!offset) {
    ShowMessage(this, "\"" + *text + "\" is no offset of this section: offsets run from " + range + ".");
    return;
  }
  moveCaret(*offset, false);
}

void HexEditor::markApplied() { model_.MarkApplied(); }

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo the bytes typed here, not
// the edits of the save that the window's actions undo.
bool HexEditor::event(QEvent* event) {
  // Qt asks the focused widget with this event before it triggers a shortcut. Accepting it makes
  // the key arrive as an ordinary key press, which handleCommand takes.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool HexEditor::handleCommand(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // Comparing with the standard sequences follows the platform's own key bindings, which can
  // include combinations of Insert and Delete; the branches for those keys below therefore ask for
  // no modifier.
  if (event == QKeySequence::Copy) {
    copy();
  } else if (event == QKeySequence::Cut) {
    cut();
  } else if (event == QKeySequence::Paste) {
    paste();
  } else if (event == QKeySequence::SelectAll) {
    selectAll();
  } else if (ctrl && event->key() == Qt::Key_Z) {
    shift ? redo() : undo();
  } else if (ctrl && event->key() == Qt::Key_Y) {
    redo();
  } else if (ctrl && event->key() == Qt::Key_G) {
    goToOffset();
  } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
    setInsertMode(!insertMode_);
  } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    deleteForward();
  } else if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
    deleteBackward();
  } else {
    return false;
  }
  return true;
}

bool HexEditor::handleNavigation(QKeyEvent* event) {
  const HexLayout lay = layout();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // With Shift the keys move the selection's edge (see HexKeySelection).
  const HexKeySelection now{anchor_, caret_, selecting_, backward_};
  // With Shift, positions here are edges between bytes, 0 to size; without it they are the bytes
  // themselves.
  const int64_t from = shift ? CaretEdge(now) : caret_;
  const int64_t row = lay.rowOf(from);
  const int64_t page = int64_t(fullRowCount()) * bytesPerRow_;
  const int64_t size = model_.size();
  // Left at 0 gives -1 and Right at the end gives size + 1; without Shift, moveCaret clamps them.
  int64_t target = from;
  switch (event->key()) {
    case Qt::Key_Left: target = from - 1; break;
    case Qt::Key_Right: target = from + 1; break;
    // On the first row the caret stays put instead of jumping to 0.
    case Qt::Key_Up: target = from >= bytesPerRow_ ? from - bytesPerRow_ : from; break;
    case Qt::Key_Down: target = std::min<int64_t>(from + bytesPerRow_, size); break;
    // With less than a page above, goes to the same column of the first row: from 35 with 16 bytes
    // per row that is 3.
    case Qt::Key_PageUp: target = from >= page ? from - page : lay.columnOf(from); break;
    case Qt::Key_PageDown: target = std::min<int64_t>(from + page, size); break;
    case Qt::Key_Home: target = ctrl ? 0 : lay.rowStart(row); break;
    // An edge lies after its byte, hence the 1 added for Shift: in a row of bytes 0 to 15, End
    // goes to byte 15 and Shift+End to edge 16, which takes byte 15 in.
    case Qt::Key_End: target = ctrl ? size : std::min<int64_t>(lay.rowEnd(row) + (shift ? 1 : 0), size); break;
    default: return false;
  }
  if (!shift) {
    moveCaret(target, false);
    return true;
  }
  const HexKeySelection next = SelectBetweenEdges(AnchorEdge(now), target, size);
  // Assigned here rather than through moveCaret, which takes a byte instead of an edge and would
  // clear backward_.
  anchor_ = next.anchor;
  caret_ = next.caret;
  selecting_ = next.selecting;
  backward_ = next.backward;
  lowNibble_ = highNibbleTyped_ = false;
  caretMoved();
  return true;
}

bool HexEditor::handleTyping(QKeyEvent* event) {
  const QString text = event->text();
  // Control and Alt combinations are left to shortcuts and menus.
  if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QChar ch = text.front();
  if (pane_ == HexLayout::Pane::Hex) {
    const int value = HexValue(ch);
    if (value < 0) return false;
    typeNibble(value);
    return true;
  }
  // Characters beyond Latin-1 are refused here, so the cast to a byte below loses nothing: U+00E9
  // becomes 0xE9, while U+20AC is not typed.
  if (!IsShown(ch.unicode())) return false;
  typeByte(static_cast<uint8_t>(ch.unicode()));
  return true;
}

void HexEditor::keyPressEvent(QKeyEvent* event) {
  if (handleCommand(event) || handleNavigation(event) || handleTyping(event)) return;
  QAbstractScrollArea::keyPressEvent(event);
}

void HexEditor::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const HexLayout::Hit hit = hitAt(event->position().toPoint());
  // Set before moveCaret, which scrolls to the caret's cell in the current pane.
  pane_ = hit.pane;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  moveCaret(hit.pos, extend);
  // Has to follow moveCaret, which clears lowNibble_.
  if (!extend && hit.pane == HexLayout::Pane::Hex) lowNibble_ = hit.lowNibble;
}

void HexEditor::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const HexLayout::Hit hit = hitAt(event->position().toPoint());
  // A drag beyond the data ends on the last byte, or on 0 when there is none.
  const int64_t pos = std::min<int64_t>(hit.pos, std::max<int64_t>(model_.size() - 1, 0));
  // A press on byte 5 selects nothing while the mouse stays on it. Reaching 6 selects both, and
  // coming back leaves 5 selected alone.
  if (pos == caret_ && (selecting_ || pos == anchor_)) return;
  moveCaret(pos, true);
}

void HexEditor::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

void HexEditor::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The caret's colour depends on the focus, so gaining or losing it needs a repaint.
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
  const HexLayout lay = layout();
  // Everything in a row is placed from here, so the offset column scrolls sideways along with the
  // bytes.
  const qreal x0 = kMargin - horizontalScrollBar()->value();
  const qreal offsetRight = x0 + (lay.offsetCells() + 0.5) * charWidth_;
  painter.fillRect(viewport()->rect(), pal.base());
  painter.fillRect(QRectF(0, 0, offsetRight, viewport()->height()), pal.button());

  const HexLayout::RowRange rows = lay.visibleRows(verticalScrollBar()->value(), visibleRowCount());
  for (int64_t row = rows.first; row <= rows.last; ++row)
    paintRow(painter, row, static_cast<qreal>((row - rows.first) * lineHeight_), x0);
  // Painted after the rows, whose coloured bands would otherwise cover the caret.
  const int64_t caretRow = lay.rowOf(caret_);
  if (caretRow >= rows.first && caretRow <= rows.last)
    paintCaret(painter, static_cast<qreal>((caretRow - rows.first) * lineHeight_), x0);
}

void HexEditor::paintRow(QPainter& painter, int64_t row, qreal y, qreal x0) const {
  const QPalette& pal = palette();
  const HexLayout lay = layout();
  const qreal cw = charWidth_;
  const qreal baseline = y + ascent_;
  const int64_t first = row * bytesPerRow_;

  QString offset = QString::number(first, 16).toUpper().rightJustified(lay.offsetDigits(), QLatin1Char('0'));
  offset.prepend(QLatin1String("0x"));
  if (row == lay.rowOf(caret_)) {
    painter.fillRect(QRectF(0, y, x0 + (lay.offsetCells() + 0.5) * cw, lineHeight_), pal.mid());
    painter.setPen(pal.color(QPalette::Light));
  } else {
    painter.setPen(Qt::black);
  }
  painter.drawText(QPointF(x0, baseline), offset);

  // Cells from the first hex digit to the last character, one string per style.
  const int base = lay.hexCell(0);
  const int width = lay.totalCells() - base;
  std::array<QString, kStyleCount> runs;
  std::array<bool, kStyleCount> used{};
  // Without a selection the range -1 to -2 is empty, so no position falls into it.
  const int64_t selFirst = selecting_ ? selectionFirst() : -1;
  const int64_t selLast = selecting_ ? std::max(anchor_, caret_) : -2;
  const int count = lay.bytesInRow(row);
  for (int column = 0; column < count; ++column) {
    const int64_t pos = first + column;
    const uint8_t byte = model_.at(pos);
    const bool selected = pos >= selFirst && pos <= selLast;
    const bool changed = model_.changed(pos);
    // A selected byte looks selected even if it was changed; the column colours apply only to
    // bytes that are neither.
    const Style hexStyle = selected ? kSelected : changed ? kChanged : column % 2 ? kOdd : kEven;
    const Style charStyle = selected ? kSelected : changed ? kChanged : kChars;
    const int hex = lay.hexCell(column) - base, chars = lay.charCell(column) - base;
    for (Style style : {hexStyle, charStyle}) {
      // Filled with blanks once per row, so that a character can be set at its own cell. When both
      // styles are the same, the second pass must not wipe the string.
      if (!used[style]) runs[style].fill(QLatin1Char(' '), width);
      used[style] = true;
    }
    // The high digit comes first: 0xA7 gives 'A' from 0xA7 >> 4 = 10, then '7'.
    runs[hexStyle][hex] = QLatin1Char(kHexDigits[byte >> 4]);
    runs[hexStyle][hex + 1] = QLatin1Char(kHexDigits[byte & 15]);
    runs[charStyle][chars] = IsShown(byte) ? QChar(char16_t{byte}) : QChar(u'.');
    if (!selected && !changed) continue;
    // Neighbouring selected bytes make one band.
    const bool joins = selected && pos < selLast && column + 1 < bytesPerRow_;
    const QBrush back = selected ? pal.highlight() : QBrush(kChangedBack);
    // Three cells cover the two digits and the gap before the next pair. The last byte of the
    // selection or of the row takes two, so the band does not stick out.
    painter.fillRect(QRectF(x0 + (base + hex) * cw, y, (joins ? 3 : 2) * cw, lineHeight_), back);
    painter.fillRect(QRectF(x0 + (base + chars) * cw, y, cw, lineHeight_), back);
  }
  // The order must match the Style enumeration, which indexes this array.
  const std::array<QColor, kStyleCount> colours = {kEvenColumn, kOddColumn, pal.color(QPalette::Text), kChangedText,
                                                   pal.color(QPalette::HighlightedText)};
  // Text is drawn after the loop over the bytes, so that the bands lie behind it.
  for (int style = 0; style < kStyleCount; ++style) {
    if (!used[style]) continue;
    painter.setPen(colours[style]);
    painter.drawText(QPointF(x0 + base * cw, baseline), runs[style]);
  }
}

void HexEditor::paintCaret(QPainter& painter, qreal y, qreal x0) const {
  const HexLayout lay = layout();
  const qreal cw = charWidth_;
  const int column = lay.columnOf(caret_);
  const QColor caretColor = hasFocus() ? kCaretFocused : kCaretUnfocused;
  const bool inHex = pane_ == HexLayout::Pane::Hex;
  const qreal hexX = x0 + lay.hexCell(column) * cw;
  const QRectF charRect(x0 + lay.charCell(column) * cw, y, cw, lineHeight_);
  // The caret of the pane being typed in, and a dotted mark on the same byte
  // in the other pane.
  const QRectF active = inHex ? QRectF(hexX + (lowNibble_ ? cw : 0), y, cw, lineHeight_) : charRect;
  // In the hex pane the mark spans both digits, as the character pane has no current digit.
  const QRectF mirror = inHex ? charRect : QRectF(hexX, y, 2 * cw, lineHeight_);
  // A bar before the cell means that typing inserts, a frame around it that typing overwrites.
  if (insertMode_) {
    painter.fillRect(QRectF(active.left(), y, 2, lineHeight_), caretColor);
  } else {
    painter.setPen(QPen(caretColor, 1));
    // The half-pixel inset keeps the one-pixel outline inside the cell.
    painter.drawRect(active.adjusted(0.5, 0.5, -0.5, -0.5));
  }
  painter.setPen(QPen(caretColor, 1, Qt::DotLine));
  painter.drawRect(mirror.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace tarnel::views
