#pragma once
// The edits made to a loaded save, oldest first, each kept as the bytes of
// the sections it changed before and after it and the layout faults on
// either side, so that undoing and redoing give back exactly the bytes there
// were. Edits undone stay until a new edit drops them.
#include <array>
#include <cstddef>
#include <cstdint>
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

  struct SectionChange {
    int section = 0;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
  };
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
  struct Step {
    Label label;
    std::vector<SectionChange> changes;
    std::vector<LayoutFault> faultsBefore;
    std::vector<LayoutFault> faultsAfter;
    // "Strength 6 -> 9"
    std::string Text() const;
  };

  // Forgets every edit: a save was loaded, written from elsewhere or dropped.
  void Clear();
  // Keeps what changed from `before` to `save` under `label`, after the
  // edits not undone (the undone ones are dropped); nothing when no byte
  // changed. An edit of the value the last step edited (same merge key, no
  // step undone) joins that step, which goes when the value is back to what
  // it was.
  void Record(Label label, const Snapshot& before, const SaveDatFile& save);

  const std::vector<Step>& steps() const { return steps_; }
  // How many of the steps are in effect: steps()[0 .. done()).
  size_t done() const { return done_; }
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }

  // Takes steps back or forward until `done` of them are in effect, writing
  // their sections and faults into `save`. Answers whether anything changed.
  bool MoveTo(size_t done, SaveDatFile& save);

 private:
  std::vector<Step> steps_;
  size_t done_ = 0;
};

}  // namespace tarnel
