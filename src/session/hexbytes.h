#pragma once
// The bytes a hex editor works on: read a byte, replace a range (which
// inserts or erases when the lengths differ), undo and redo every edit, and
// tell a listener after each change. Bytes written by an edit are marked as
// changed until MarkApplied(); undoing an edit from before the last
// MarkApplied() marks the bytes it puts back, because they differ from what
// was applied.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tarnel {

// What one change did: at `pos`, `removed` bytes gave way to `inserted`
// bytes. Load reports the whole old content replaced by the whole new one;
// MarkApplied reports nothing removed and nothing inserted.
struct HexChange {
  int64_t pos = 0;
  int64_t removed = 0;
  int64_t inserted = 0;
};

class HexBytes {
 public:
  static constexpr size_t kDefaultUndoSteps = 100;

  // The most edits kept for undo; the oldest go first.
  size_t undoLimit = kDefaultUndoSteps;
  std::function<void(const HexChange&)> onChanged;

  // Replaces the whole content; nothing is marked and nothing can be undone.
  void Load(std::span<const uint8_t> bytes);

  int64_t size() const { return static_cast<int64_t>(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }
  // 0 outside the content.
  uint8_t at(int64_t pos) const { return Inside(pos) ? bytes_[static_cast<size_t>(pos)] : 0; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Up to `count` bytes from `pos`, fewer where the content ends.
  std::vector<uint8_t> Read(int64_t pos, int64_t count) const;
  bool changed(int64_t pos) const { return Inside(pos) && marks_[static_cast<size_t>(pos)] != 0; }
  bool HasChanges() const;
  // Whether the content differs from what was loaded or last applied: edits
  // that would be lost, whether or not they left changed bytes (a deletion
  // leaves none; an edit undone again leaves nothing pending).
  bool HasPendingEdits() const { return bytes_ != taken_; }

  // Puts `with` in place of `count` bytes at `pos` (both kept inside the
  // content). With `joinLast`, an edit of exactly the bytes the last edit
  // wrote becomes part of that edit, so one undo takes back both (the two
  // digits typed into one byte).
  void Replace(int64_t pos, int64_t count, std::span<const uint8_t> with, bool joinLast = false);
  void Insert(int64_t pos, std::span<const uint8_t> bytes) { Replace(pos, 0, bytes); }
  void Erase(int64_t pos, int64_t count) { Replace(pos, count, {}); }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The change made by taking back the last edit (or doing it again);
  // nullopt when there is none.
  std::optional<HexChange> Undo();
  std::optional<HexChange> Redo();

  // The content has been taken over: no byte is changed any more.
  void MarkApplied();

 private:
  struct Step {
    int64_t pos = 0;
    std::vector<uint8_t> before, after;
    std::vector<uint8_t> marksBefore;
    uint64_t applied = 0;  // the MarkApplied count when it was made
  };

  bool Inside(int64_t pos) const { return pos >= 0 && pos < size(); }
  // Puts `bytes` with `marks` in place of `count` bytes at `pos`.
  void Splice(int64_t pos, int64_t count, std::span<const uint8_t> bytes, std::span<const uint8_t> marks);
  bool JoinsLast(int64_t pos, int64_t count) const;
  void Notify(const HexChange& change) const;

  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> marks_;  // 1 for each changed byte
  std::vector<uint8_t> taken_;  // the content as loaded or last applied
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  uint64_t applied_ = 0;
};

}  // namespace tarnel
