#pragma once
// The edits made to a loaded save, oldest first, so that undoing and redoing
// give back exactly the bytes there were. A step keeps only the bytes it
// changed (the runs of differing bytes, and where a section grew or shrank
// the bytes put in or taken out there), with the layout faults on either
// side when the edit changed them. Edits undone stay until a new edit drops
// them. The history holds at most `byteLimit` bytes: past it the oldest
// steps go (the newest one always stays).
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "savegame/savedat.h"

namespace tarnel {

class SaveHistory {
 public:
  // The save's state an edit starts from.
  struct Snapshot {
    std::array<std::vector<uint8_t>, kSectionCount> sections;
    std::vector<LayoutFault> faults;
  };
  static Snapshot Take(const SaveDatFile& save);

  // What the history calls an edit: "Added Stimpak (Drug) x 3", or for a
  // value "Strength" from "6" to "9".
  struct Label {
    explicit Label(std::string title, std::string from = {}, std::string to = {}, std::string mergeKey = {})
        : title(std::move(title)), from(std::move(from)), to(std::move(to)), mergeKey(std::move(mergeKey)) {}
    std::string title;
    std::string from;
    std::string to;
    // Edits of one value in a row (each digit typed into a box) become one
    // step when they share a non-empty key.
    std::string mergeKey;
  };

  // One place of one section where an edit changed bytes: at byte `at` of
  // the section as it was before, `removed` bytes became `added` bytes.
  struct Hunk {
    uint32_t section = 0;
    uint32_t at = 0;
    uint32_t removed = 0;
    uint32_t added = 0;
  };
  struct FaultChange {
    std::vector<LayoutFault> before;
    std::vector<LayoutFault> after;
  };
  struct Step {
    Label label;
    // By section, then by place; `bytes` holds each hunk's removed bytes
    // followed by its added bytes, hunk after hunk.
    std::vector<Hunk> hunks;
    std::vector<uint8_t> bytes;
    // Only when the edit changed the layout faults.
    std::unique_ptr<FaultChange> faults;
    // "Strength 6 -> 9"
    std::string Text() const;
    // What the step takes in memory.
    size_t ByteCount() const;
  };

  static constexpr size_t kDefaultByteLimit = size_t{8} << 20;
  size_t byteLimit = kDefaultByteLimit;

  // Forgets every edit: a save was loaded, written from elsewhere or dropped.
  void Clear();
  // Keeps what changed from `before` to `save` under `label`, after the
  // edits not undone (the undone ones are dropped); nothing when no byte
  // changed. An edit of the value the last step edited (same merge key, no
  // step undone, not saved since) joins that step, which goes when the
  // value is back to what it was. Then the oldest steps go while the
  // history holds more than byteLimit.
  void Record(Label label, const Snapshot& before, const SaveDatFile& save);

  const std::deque<Step>& steps() const { return steps_; }
  // How many of the steps are in effect: steps()[0 .. done()).
  size_t done() const { return done_; }
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // How many of the oldest steps were dropped to keep within byteLimit
  // since the history was last cleared: steps()[0] starts where they ended.
  size_t dropped() const { return dropped_; }
  // What the steps hold in memory.
  size_t ByteCount() const { return bytes_; }

  // The save as it was last read or written is the state with `done` steps
  // in effect; nullopt when no step count gives it any more (the steps that
  // led there were dropped, or undone and replaced).
  std::optional<size_t> saved() const { return saved_; }
  // The save as it is now was written.
  void MarkSaved() { saved_ = done_; }

  // Takes steps back or forward until `done` of them are in effect, writing
  // their bytes and faults into `save`. Answers whether anything changed.
  bool MoveTo(size_t done, SaveDatFile& save);

 private:
  void DropUndone();
  void KeepWithinLimit();

  std::deque<Step> steps_;
  size_t done_ = 0;
  size_t dropped_ = 0;
  size_t bytes_ = 0;
  std::optional<size_t> saved_ = 0;
};

}  // namespace tarnel
