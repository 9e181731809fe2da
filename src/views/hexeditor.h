#pragma once
// A small hex editor: an offset column, the bytes in hex and the same bytes as
// characters, as many bytes per row as the width allows (at least
// minBytesPerRow). Hex digits typed in the hex pane overwrite the nibble under
// the caret, printable characters typed in the character pane the whole byte;
// Insert toggles insert mode, Delete removes the selection (or the byte under
// the caret), Backspace in insert mode the byte before the caret. Typing at the
// slot past the last byte appends. Changed bytes are drawn in their own
// colours until the next loadData.
//
// The selection runs from selStart() (where it began) to selEnd() (the caret
// end), both ends included; selEnd() may lie below selStart(). Without a
// selection both are the caret position and selCount() is 0.
#include <QAbstractScrollArea>
#include <QByteArray>
#include <cstdint>

#include "views/hexlayout.h"

namespace tarnel::views {

class HexEditor : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit HexEditor(QWidget* parent = nullptr);

  // Replaces the whole content; the caret goes to 0 and nothing is selected
  // or marked as changed.
  void loadData(const QByteArray& bytes);
  const QByteArray& data() const { return data_; }
  int64_t dataSize() const { return data_.size(); }
  // Up to `count` bytes from `pos`, fewer where the data ends.
  QByteArray readBuffer(int64_t pos, int64_t count) const;

  int64_t selStart() const { return anchor_; }
  int64_t selEnd() const { return caret_; }
  int64_t selCount() const;
  void selectAll();

  bool insertMode() const { return insertMode_; }
  void setInsertMode(bool on);
  bool isChanged(int64_t pos) const;

  int minBytesPerRow() const { return minBytesPerRow_; }
  void setMinBytesPerRow(int bytes);
  int bytesPerRow() const { return bytesPerRow_; }

 signals:
  // The caret, the selection or the bytes changed.
  void selectionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  HexLayout layout() const { return HexLayout(data_.size(), bytesPerRow_); }
  int visibleRows() const;
  void relayout();
  void ensureCaretVisible();
  HexLayout::Hit hitAt(const QPoint& point) const;
  // Moves the caret; with `extend` the selection grows from its anchor,
  // otherwise it is dropped.
  void moveCaret(int64_t pos, bool extend);
  void typeNibble(int value);
  void typeByte(char value);
  // Writes one byte (pos < dataSize()) and marks it as changed.
  void setByte(int64_t pos, char value);
  void insertBytes(int64_t pos, const QByteArray& bytes);
  void eraseBytes(int64_t pos, int64_t count);
  void deleteSelection();
  bool handleNavigation(QKeyEvent* event);
  void contentChanged();

  QByteArray data_;
  QByteArray changed_;  // one flag byte per data byte
  int64_t caret_ = 0;
  int64_t anchor_ = 0;
  bool selecting_ = false;  // a selection exists (from anchor_ to caret_)
  bool lowNibble_ = false;
  bool insertMode_ = false;
  HexLayout::Pane pane_ = HexLayout::Pane::Hex;
  int minBytesPerRow_ = 10;
  int bytesPerRow_ = 10;
  int charWidth_ = 1;
  int lineHeight_ = 1;
};

}  // namespace tarnel::views
