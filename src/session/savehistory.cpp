#include "session/savehistory.h"

#include <utility>

namespace tarnel {

SaveHistory::Snapshot SaveHistory::Take(const SaveDatFile& save) {
  Snapshot snapshot;
  for (int s = 0; s < kSectionCount; ++s) snapshot.sections[static_cast<size_t>(s)] = save.sections[static_cast<size_t>(s)].bytes;
  snapshot.faults = save.faults;
  return snapshot;
}

void SaveHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

std::string SaveHistory::Step::Text() const {
  if (label.from.empty() && label.to.empty()) return label.title;
  return label.title + " " + label.from + " -> " + label.to;
}

namespace {

std::vector<SaveHistory::SectionChange> Changes(const std::array<std::vector<uint8_t>, kSectionCount>& before,
                                                const SaveDatFile& save) {
  std::vector<SaveHistory::SectionChange> changes;
  for (int s = 0; s < kSectionCount; ++s) {
    const std::vector<uint8_t>& was = before[static_cast<size_t>(s)];
    const std::vector<uint8_t>& is = save.sections[static_cast<size_t>(s)].bytes;
    if (was != is) changes.push_back({s, was, is});
  }
  return changes;
}

}  // namespace

void SaveHistory::Record(Label label, const Snapshot& before, const SaveDatFile& save) {
  if (Changes(before.sections, save).empty()) return;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  if (!steps_.empty() && !label.mergeKey.empty() && steps_.back().label.mergeKey == label.mergeKey) {
    // The step starts where it started: its sections before it, then those
    // this edit changed for the first time.
    Step& last = steps_.back();
    Snapshot start = before;
    for (const SectionChange& change : last.changes) start.sections[static_cast<size_t>(change.section)] = change.before;
    last.changes = Changes(start.sections, save);
    last.label.to = std::move(label.to);
    last.faultsAfter = save.faults;
    if (last.changes.empty()) steps_.pop_back();
    done_ = steps_.size();
    return;
  }
  steps_.push_back({std::move(label), Changes(before.sections, save), before.faults, save.faults});
  done_ = steps_.size();
}

bool SaveHistory::MoveTo(size_t done, SaveDatFile& save) {
  if (done > steps_.size() || done == done_) return false;
  while (done_ > done) {
    const Step& step = steps_[--done_];
    for (const SectionChange& change : step.changes) save.sections[static_cast<size_t>(change.section)].bytes = change.before;
    save.faults = step.faultsBefore;
  }
  while (done_ < done) {
    const Step& step = steps_[done_++];
    for (const SectionChange& change : step.changes) save.sections[static_cast<size_t>(change.section)].bytes = change.after;
    save.faults = step.faultsAfter;
  }
  return true;
}

}  // namespace tarnel
