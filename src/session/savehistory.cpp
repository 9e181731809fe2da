#include "session/savehistory.h"

#include <algorithm>
#include <utility>

namespace tarnel {

SaveHistory::Snapshot SaveHistory::Take(const SaveDatFile& save) {
  Snapshot snapshot;
  for (int s = 0; s < kSectionCount; ++s)
    snapshot.sections[static_cast<size_t>(s)] = save.sections[static_cast<size_t>(s)].bytes;
  snapshot.faults = save.faults;
  return snapshot;
}

void SaveHistory::Clear() {
  steps_.clear();
  done_ = 0;
  dropped_ = 0;
  bytes_ = 0;
  saved_ = 0;
}

std::string SaveHistory::Step::Text() const {
  if (label.from.empty() && label.to.empty()) return label.title;
  return label.title + " " + label.from + " -> " + label.to;
}

namespace {

// Heap bytes of a text beyond what the string object holds itself.
size_t TextBytes(const std::string& text) {
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

size_t FaultBytes(const std::vector<LayoutFault>& faults) {
  size_t bytes = faults.capacity() * sizeof(LayoutFault);
  for (const LayoutFault& fault : faults) bytes += TextBytes(fault.text);
  return bytes;
}

bool SameFaults(const std::vector<LayoutFault>& a, const std::vector<LayoutFault>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LayoutFault& x, const LayoutFault& y) {
    return x.rule == y.rule && x.offset == y.offset && x.text == y.text;
  });
}

// Equal bytes between two changed runs that are kept with them rather than
// starting a hunk of their own (which costs more than a few bytes).
constexpr size_t kJoinGap = 8;

// A changed run: `removed` bytes at `at` of the section before, `added`
// bytes at `to` of the section after.
struct Run {
  size_t at, removed, to, added;
};

void AppendRun(std::vector<Run>& runs, Run run) {
  if (!runs.empty()) {
    Run& last = runs.back();
    if (run.at - (last.at + last.removed) < kJoinGap) {
      last.removed = run.at + run.removed - last.at;
      last.added = run.to + run.added - last.to;
      return;
    }
  }
  runs.push_back(run);
}

// The hunks that make `is` of `was`: past the bytes both share at their
// start and end, the shorter middle is lined up with the longer one's
// start up to some byte and with its end from there, the extra bytes of the
// longer one put in or taken out at that byte; the byte chosen is the one
// that leaves the fewest differing bytes. The bytes that still differ form
// runs, and runs close together one hunk.
void AddSectionHunks(SaveHistory::Step& step, uint32_t section, const std::vector<uint8_t>& was,
                     const std::vector<uint8_t>& is) {
  if (was == is) return;
  const size_t nWas = was.size(), nIs = is.size();
  size_t head = 0;
  while (head < nWas && head < nIs && was[head] == is[head]) ++head;
  size_t tail = 0;
  while (tail < nWas - head && tail < nIs - head && was[nWas - 1 - tail] == is[nIs - 1 - tail]) ++tail;
  const uint8_t* w = was.data() + head;
  const uint8_t* i = is.data() + head;
  const size_t mWas = nWas - head - tail, mIs = nIs - head - tail;
  const size_t shorter = std::min(mWas, mIs);
  const size_t extra = std::max(mWas, mIs) - shorter;
  const bool grew = mIs > mWas;
  // Byte k of the shorter middle against the longer one's byte k (lined up
  // at the start) or k + extra (lined up at the end).
  const auto differsAtStart = [&](size_t k) { return w[k] != i[k]; };
  const auto differsAtEnd = [&](size_t k) { return grew ? w[k] != i[k + extra] : w[k + extra] != i[k]; };
  size_t split = 0;
  if (extra > 0) {
    size_t cost = 0;
    for (size_t k = 0; k < shorter; ++k) cost += differsAtEnd(k);
    size_t best = cost;
    for (size_t k = 0; k < shorter; ++k) {
      cost = cost + differsAtStart(k) - differsAtEnd(k);
      if (cost < best) {
        best = cost;
        split = k + 1;
      }
    }
  } else {
    split = shorter;
  }

  std::vector<Run> runs;
  for (size_t k = 0; k < split;) {
    if (!differsAtStart(k)) {
      ++k;
      continue;
    }
    const size_t from = k;
    while (k < split && differsAtStart(k)) ++k;
    AppendRun(runs, {head + from, k - from, head + from, k - from});
  }
  if (extra > 0) AppendRun(runs, {head + split, grew ? 0 : extra, head + split, grew ? extra : 0});
  for (size_t k = split; k < shorter;) {
    if (!differsAtEnd(k)) {
      ++k;
      continue;
    }
    const size_t from = k;
    while (k < shorter && differsAtEnd(k)) ++k;
    const size_t at = head + from + (grew ? 0 : extra);
    const size_t to = head + from + (grew ? extra : 0);
    AppendRun(runs, {at, k - from, to, k - from});
  }
  for (const Run& run : runs) {
    step.hunks.push_back(
        {section, static_cast<uint32_t>(run.at), static_cast<uint32_t>(run.removed), static_cast<uint32_t>(run.added)});
    step.bytes.insert(step.bytes.end(), was.begin() + static_cast<std::ptrdiff_t>(run.at),
                      was.begin() + static_cast<std::ptrdiff_t>(run.at + run.removed));
    step.bytes.insert(step.bytes.end(), is.begin() + static_cast<std::ptrdiff_t>(run.to),
                      is.begin() + static_cast<std::ptrdiff_t>(run.to + run.added));
  }
}

using SectionBytes = std::array<std::vector<uint8_t>, kSectionCount>;

SaveHistory::Step Changes(SaveHistory::Label label, const SectionBytes& was, const SaveDatFile& save) {
  SaveHistory::Step step{std::move(label), {}, {}, nullptr};
  for (uint32_t s = 0; s < kSectionCount; ++s) AddSectionHunks(step, s, was[s], save.sections[s].bytes);
  step.hunks.shrink_to_fit();
  step.bytes.shrink_to_fit();
  return step;
}

void SetFaults(SaveHistory::Step& step, const std::vector<LayoutFault>& before, const std::vector<LayoutFault>& after) {
  if (SameFaults(before, after)) return;
  step.faults = std::make_unique<SaveHistory::FaultChange>(SaveHistory::FaultChange{before, after});
}

// Puts `count` bytes from `from` in place of `length` bytes at `at`.
void Replace(std::vector<uint8_t>& bytes, size_t at, size_t length, const uint8_t* from, size_t count) {
  const auto place = bytes.begin() + static_cast<std::ptrdiff_t>(at);
  const size_t common = std::min(length, count);
  std::copy(from, from + common, place);
  if (count > length)
    bytes.insert(place + static_cast<std::ptrdiff_t>(common), from + common, from + count);
  else if (length > count)
    bytes.erase(place + static_cast<std::ptrdiff_t>(common), place + static_cast<std::ptrdiff_t>(length));
}

// Takes sections from before the step to after it (`forward`) or back.
// The hunks are applied last first, so that those before each one are not
// applied yet: forward its place in the section before is where it is;
// backward it lies as far off that place as the hunks before it in its
// section grew or shrank the section.
template <typename Sections>
void Apply(const SaveHistory::Step& step, bool forward, Sections&& sectionBytes) {
  std::array<int64_t, kSectionCount> shift{};
  if (!forward)
    for (const SaveHistory::Hunk& hunk : step.hunks)
      shift[hunk.section] += static_cast<int64_t>(hunk.added) - static_cast<int64_t>(hunk.removed);
  size_t end = step.bytes.size();
  for (auto hunk = step.hunks.rbegin(); hunk != step.hunks.rend(); ++hunk) {
    const uint8_t* removed = step.bytes.data() + (end - hunk->removed - hunk->added);
    const uint8_t* added = removed + hunk->removed;
    end -= hunk->removed + hunk->added;
    std::vector<uint8_t>& bytes = sectionBytes(hunk->section);
    if (forward) {
      Replace(bytes, hunk->at, hunk->removed, added, hunk->added);
    } else {
      shift[hunk->section] -= static_cast<int64_t>(hunk->added) - static_cast<int64_t>(hunk->removed);
      Replace(bytes, static_cast<size_t>(hunk->at + shift[hunk->section]), hunk->added, removed, hunk->removed);
    }
  }
}

}  // namespace

size_t SaveHistory::Step::ByteCount() const {
  size_t count = sizeof(Step) + hunks.capacity() * sizeof(Hunk) + bytes.capacity() + TextBytes(label.title) +
                 TextBytes(label.from) + TextBytes(label.to) + TextBytes(label.mergeKey);
  if (faults) count += sizeof(FaultChange) + FaultBytes(faults->before) + FaultBytes(faults->after);
  return count;
}

void SaveHistory::DropUndone() {
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().ByteCount();
    steps_.pop_back();
  }
  if (saved_ && *saved_ > done_) saved_.reset();
}

void SaveHistory::KeepWithinLimit() {
  while (steps_.size() > 1 && bytes_ > byteLimit) {
    bytes_ -= steps_.front().ByteCount();
    steps_.pop_front();
    ++dropped_;
    if (done_ > 0) --done_;
    if (saved_) saved_ = *saved_ > 0 ? std::optional<size_t>(*saved_ - 1) : std::nullopt;
  }
}

void SaveHistory::Record(Label label, const Snapshot& before, const SaveDatFile& save) {
  Step step = Changes(std::move(label), before.sections, save);
  if (step.hunks.empty()) return;
  DropUndone();
  // A value typed again after a save starts a step of its own, so that the
  // saved state stays one of the history's.
  if (!steps_.empty() && !step.label.mergeKey.empty() && steps_.back().label.mergeKey == step.label.mergeKey &&
      saved_ != steps_.size()) {
    // The step starts where it started: the sections before this edit with
    // the step taken back.
    Step& last = steps_.back();
    bytes_ -= last.ByteCount();
    SectionBytes start = before.sections;
    Apply(last, false, [&](uint32_t s) -> std::vector<uint8_t>& { return start[s]; });
    Label merged(std::move(last.label.title), std::move(last.label.from), std::move(step.label.to),
                 std::move(last.label.mergeKey));
    const std::vector<LayoutFault> startFaults = last.faults ? last.faults->before : before.faults;
    last = Changes(std::move(merged), start, save);
    if (last.hunks.empty()) {
      steps_.pop_back();
    } else {
      SetFaults(last, startFaults, save.faults);
      bytes_ += last.ByteCount();
    }
  } else {
    SetFaults(step, before.faults, save.faults);
    bytes_ += step.ByteCount();
    steps_.push_back(std::move(step));
  }
  done_ = steps_.size();
  KeepWithinLimit();
}

bool SaveHistory::MoveTo(size_t done, SaveDatFile& save) {
  if (done > steps_.size() || done == done_) return false;
  const auto section = [&](uint32_t s) -> std::vector<uint8_t>& { return save.sections[s].bytes; };
  while (done_ > done) {
    const Step& step = steps_[--done_];
    Apply(step, false, section);
    if (step.faults) save.faults = step.faults->before;
  }
  while (done_ < done) {
    const Step& step = steps_[done_++];
    Apply(step, true, section);
    if (step.faults) save.faults = step.faults->after;
  }
  return true;
}

}  // namespace tarnel
