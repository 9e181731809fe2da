/*
 * Keeps a byte buffer, a parallel list of change marks and two edit histories in step. After a
 * Load, Replace, Undo and Redo all change the content through Splice, which edits bytes and marks
 * alike so that both lists keep the same length. Replace records a step, and Undo and Redo move
 * that step between the histories. The applied_ count stamped on each step tells Undo whether the
 * marks saved with it still hold. The listener is called last, when the new state is complete.
 */
#include "session/hexbytes.h"

#include <algorithm>

namespace tarnel {

void HexBytes::Load(std::span<const uint8_t> bytes) {
  // Read before the content is replaced, because the listener is told the old length as removed.
  const int64_t old = size();
  bytes_.assign(bytes.begin(), bytes.end());
  taken_ = bytes_;
  marks_.assign(bytes_.size(), 0);
  undo_.clear();
  redo_.clear();
  Notify({0, old, size()});
}

std::vector<uint8_t> HexBytes::Read(int64_t pos, int64_t count) const {
  if (!Inside(pos) || count <= 0) return {};
  const auto first = bytes_.begin() + pos;
  return std::vector<uint8_t>(first, first + std::min(count, size() - pos));
}

bool HexBytes::HasChanges() const { return std::find(marks_.begin(), marks_.end(), 1) != marks_.end(); }

// Clamps pos first, since the room left for count depends on it: with 10 bytes, pos 8 and count 5
// become 8 and 2. An edit that removes and writes nothing returns before it can clear the redo
// history.
void HexBytes::Replace(int64_t pos, int64_t count, std::span<const uint8_t> with, bool joinLast) {
  pos = std::clamp<int64_t>(pos, 0, size());
  count = std::clamp<int64_t>(count, 0, size() - pos);
  if (count == 0 && with.empty()) return;
  const auto first = static_cast<size_t>(pos), last = static_cast<size_t>(pos + count);
  if (joinLast && JoinsLast(pos, count)) {
    // Only the outcome is replaced; before and marksBefore stay from the first edit. Typing 4 then
    // 1 over 00 leaves one step from 00 to 41.
    undo_.back().after.assign(with.begin(), with.end());
  } else {
    Step step;
    step.pos = pos;
    step.before.assign(bytes_.begin() + first, bytes_.begin() + last);
    step.marksBefore.assign(marks_.begin() + first, marks_.begin() + last);
    step.after.assign(with.begin(), with.end());
    step.applied = applied_;
    // The loop below drops the oldest steps; a limit of 0 counts as 1, so the step just added
    // survives.
    undo_.push_back(std::move(step));
    while (undo_.size() > std::max<size_t>(undoLimit, 1)) undo_.pop_front();
  }
  // Undone steps hold positions in content that this edit has changed, so they can't be replayed.
  redo_.clear();
  const std::vector<uint8_t> marks(with.size(), 1);
  Splice(pos, count, with, marks);
  Notify({pos, count, static_cast<int64_t>(with.size())});
}

// The stamp must match as well as the range: joining across a MarkApplied would keep marks saved
// before it.
bool HexBytes::JoinsLast(int64_t pos, int64_t count) const {
  if (undo_.empty()) return false;
  const Step& last = undo_.back();
  return last.applied == applied_ && last.pos == pos && static_cast<int64_t>(last.after.size()) == count;
}

std::optional<HexChange> HexBytes::Undo() {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // Bytes put back after an Apply differ from what was applied.
  const std::vector<uint8_t> marks =
      step.applied == applied_ ? step.marksBefore : std::vector<uint8_t>(step.before.size(), 1);
  const HexChange change{step.pos, static_cast<int64_t>(step.after.size()), static_cast<int64_t>(step.before.size())};
  // Steps come off newest first, so the content is as this step left it and its stored position
  // fits.
  Splice(step.pos, change.removed, step.before, marks);
  redo_.push_back(std::move(step));
  Notify(change);
  return change;
}

std::optional<HexChange> HexBytes::Redo() {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  const HexChange change{step.pos, static_cast<int64_t>(step.before.size()), static_cast<int64_t>(step.after.size())};
  const std::vector<uint8_t> marks(step.after.size(), 1);
  Splice(step.pos, change.removed, step.after, marks);
  undo_.push_back(std::move(step));
  Notify(change);
  return change;
}

// The histories are kept, so earlier edits can still be undone; raising applied_ makes their saved
// marks count as outdated.
void HexBytes::MarkApplied() {
  std::fill(marks_.begin(), marks_.end(), 0);
  taken_ = bytes_;
  ++applied_;
  Notify({});
}

// Overwrites the shared length, then erases or inserts only the difference: 5 bytes for 3 copies 3
// and inserts 2. Nothing is clamped here, so callers pass a range inside the content and as many
// marks as bytes.
void HexBytes::Splice(int64_t pos, int64_t count, std::span<const uint8_t> bytes, std::span<const uint8_t> marks) {
  const auto replaceIn = [pos, count](std::vector<uint8_t>& target, std::span<const uint8_t> with) {
    const auto first = target.begin() + pos;
    const int64_t common = std::min<int64_t>(count, static_cast<int64_t>(with.size()));
    std::copy(with.begin(), with.begin() + common, first);
    if (count > common)
      target.erase(first + common, first + count);
    else
      target.insert(first + common, with.begin() + common, with.end());
  };
  replaceIn(bytes_, bytes);
  replaceIn(marks_, marks);
}

void HexBytes::Notify(const HexChange& change) const {
  if (onChanged) onChanged(change);
}

}  // namespace tarnel
