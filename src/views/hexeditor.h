#pragma once
// A hex editor over a HexBytes model: an offset column, the bytes in hex and
// the same bytes as characters, as many bytes per row as the width allows.
// The widget draws, takes the keys and the mouse, and forwards every edit to
// the model; the arithmetic lives in HexLayout and the model.
//
//   hex digits (hex pane), characters (character pane)  type over the byte
//       under the caret, or insert a byte in insert mode (Insert toggles);
//       typing at the slot after the last byte appends
//   Delete, Backspace    remove the selection, or the byte under / before
//                        the caret
//   arrows, Page Up/Down, Home/End, Ctrl+Home/End  move; with Shift, select
//                        the bytes passed (Shift+Right four times: 4 bytes)
//   Ctrl+C, Ctrl+X, Ctrl+V   copy, cut and paste the bytes as hex text
//   Ctrl+Z, Ctrl+Y (Ctrl+Shift+Z)   undo and redo, at least 100 steps
//   Ctrl+G               go to an offset (decimal, or hex with 0x)
//   Ctrl+A               select everything
//
// The selection runs from selStart() (where it began) to selEnd() (the caret
// end), both ends included; selEnd() may lie below selStart(). Without a
// selection both are the caret position and selCount() is 0. Bytes written
// since the content was loaded are drawn in their own colours until
// markApplied().
#include <QAbstractScrollArea>
#include <cstdint>
#include <span>
#include <vector>

#include "session/hexbytes.h"
#include "session/hexlayout.h"
#include "session/hexstatus.h"

namespace tarnel::views {

class HexEditor : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit HexEditor(QWidget* parent = nullptr);

  // Replaces the whole content; the caret goes to 0, nothing is selected,
  // marked as changed or left to undo.
  void loadData(std::span<const uint8_t> bytes);
  // The same, but the caret and the view stay where they were, as far as the
  // new content reaches.
  void reloadData(std::span<const uint8_t> bytes);
  const HexBytes& model() const { return model_; }
  const std::vector<uint8_t>& data() const { return model_.bytes(); }
  int64_t dataSize() const { return model_.size(); }
  // Up to `count` bytes from `pos`, fewer where the data ends.
  std::vector<uint8_t> readBuffer(int64_t pos, int64_t count) const { return model_.Read(pos, count); }

  int64_t selStart() const { return anchor_; }
  int64_t selEnd() const { return caret_; }
  int64_t selCount() const;
  HexSelection selection() const { return {selStart(), selEnd(), selCount()}; }
  // Selects the bytes from `from` to `to`, both included (the caret on `to`).
  void select(int64_t from, int64_t to);
  void selectAll();
  // Moves the caret and drops the selection.
  void setCaret(int64_t pos);

  bool insertMode() const { return insertMode_; }
  void setInsertMode(bool on);
  int bytesPerRow() const { return bytesPerRow_; }

  void undo();
  void redo();
  void copy() const;
  void cut();
  // Hex text from the clipboard: replaces the selection, or is inserted at
  // the caret in insert mode, or overwrites from the caret on (growing the
  // data at its end). Text that is no hex changes nothing.
  void paste();
  void deleteForward();
  void deleteBackward();
  // Asks for an offset and moves the caret there.
  void goToOffset();
  // The content has been taken over: no byte is shown as changed any more.
  void markApplied();

 signals:
  // The caret, the selection or the bytes changed.
  void selectionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  HexLayout layout() const { return HexLayout(model_.size(), bytesPerRow_); }
  // Rows with room in the viewport, a partly shown one counted.
  int visibleRowCount() const;
  int fullRowCount() const;
  void relayout();
  void ensureCaretVisible();
  HexLayout::Hit hitAt(const QPoint& point) const;
  // Moves the caret; with `extend` the selection grows from its anchor,
  // otherwise it is dropped.
  void moveCaret(int64_t pos, bool extend);
  // After an edit: the caret on `pos`, no selection.
  void placeCaretAfterEdit(int64_t pos);
  void caretMoved();
  int64_t selectionFirst() const { return std::min(anchor_, caret_); }
  void typeNibble(int value);
  void typeByte(uint8_t value);
  void eraseSelection();
  bool handleCommand(QKeyEvent* event);
  bool handleNavigation(QKeyEvent* event);
  bool handleTyping(QKeyEvent* event);

  void paintRow(QPainter& painter, int64_t row, qreal y, qreal x0) const;
  void paintCaret(QPainter& painter, qreal y, qreal x0) const;

  HexBytes model_;
  int64_t caret_ = 0;
  int64_t anchor_ = 0;
  bool selecting_ = false;  // a selection exists (from anchor_ to caret_)
  bool backward_ = false;   // a one-byte selection made with Shift+Left (HexKeySelection)
  bool lowNibble_ = false;
  // The caret's high digit was just typed: the low one completes that edit.
  bool highNibbleTyped_ = false;
  bool insertMode_ = false;
  HexLayout::Pane pane_ = HexLayout::Pane::Hex;
  int bytesPerRow_ = 16;
  qreal charWidth_ = 1;
  int lineHeight_ = 1;
  int ascent_ = 0;
};

}  // namespace tarnel::views
