/*
 * Keeps critter prototypes in memory with edits applied directly to their bytes, beside a copy of
 * the bytes as last read or written. Open fills both and the names, and must come before any edit.
 * SetValue checks the critter, offset, range and prototype length before it writes, then compares
 * the entry with its copy to set the edited mark. MarkSaved moves the copy up to the edits, while
 * DropEdits goes back to it.
 */
#include "session/critters.h"

#include <algorithm>

#include "resources/filefinder.h"

namespace tarnel {

namespace {

constexpr int32_t kCritterListKind = 1;
constexpr CritterList kCritterLists[] = {CritterList::BaseStats, CritterList::BonusStats, CritterList::Skills};

// Name returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kNoName;

bool IsCritterValueOffset(int32_t offset) {
  if (offset == kCritterFlagsOffset) return true;
  for (const CritterList list : kCritterLists) {
    const int32_t first = CritterValueOffset(list, 0);
    const int32_t end = CritterValueOffset(list, CritterListLength(list));
    if (offset >= first && offset < end && (offset - first) % 4 == 0) return true;
  }
  return false;
}

}  // namespace

int CritterListLength(CritterList list) { return list == CritterList::Skills ? kCritterSkillCount : kCritterStatCount; }

int32_t CritterValueOffset(CritterList list, int line) {
  switch (list) {
    case CritterList::BaseStats: return kCritterBaseStatsOffset + 4 * line;
    case CritterList::BonusStats: return kCritterBonusStatsOffset + 4 * line;
    case CritterList::Skills: return kCritterSkillsOffset + 4 * line;
  }
  return -1;
}

// `bit` is a mask, not a bit number: clearing 4 in 5 leaves 1.
int32_t WithFlag(int32_t flags, int32_t bit, bool on) { return on ? flags | bit : flags & ~bit; }

Outcome CheckCritterValue(int32_t offset, int64_t value) {
  if (!IsCritterValueOffset(offset))
    return Outcome::BadArgument(
        "offset " + std::to_string(offset) +
        " of a critter prototype is no value to set: the flags are at 44, the base statistics from 48, the "
        "bonus statistics from 188 and the skills from 328, four bytes each");
  // The value arrives as 64 bits so that a number too large is refused here instead of being cut
  // to 32 bits.
  if (value < INT32_MIN || value > INT32_MAX)
    return Outcome::BadArgument("a critter value takes a signed 32-bit number, not " + std::to_string(value));
  return {};
}

void CritterStore::Open(FileFinder& finder, const std::string& msgDir, const ConversionTable* conversion,
                        const std::string& critterDirectory) {
  if (critterDirectory.empty()) return;
  FileFinder::Batch batch(finder);
  if (!messagesLoaded_) {
    // A file missing from the new message folder leaves no old names behind.
    messages_.ClearMessages();
    messages_.notFoundText = std::string(kErrorText);
    LoadMessageFile(messages_, finder, msgDir + "game\\pro_crit.msg", conversion);
    messagesLoaded_ = true;
  }
  // Reloading replaces the bytes, the copy and the edited marks together, since all three are
  // indexed by critter.
  if (prototypes_.protoCount == 0 || readFor_ != critterDirectory) {
    prototypes_.LoadPrototypes(kCritterListKind, finder);
    saved_ = prototypes_.data;
    edited_.assign(saved_.size(), false);
    readFor_ = critterDirectory;
  }
  // Done on each opening, because the messages may have been reloaded while the prototypes stayed.
  FillNames();
}

const std::string& CritterStore::Name(int32_t critter) const {
  if (critter < 0 || static_cast<size_t>(critter) >= names_.size()) return kNoName;
  return names_[static_cast<size_t>(critter)];
}

int32_t CritterStore::Value(int32_t critter, CritterList list, int line) const {
  return prototypes_.ReadByIndex(critter, CritterValueOffset(list, line));
}

Outcome CritterStore::SetValue(int32_t critter, int32_t offset, int64_t value) {
  if (critter < 0 || critter >= Count())
    return Outcome::BadArgument("no critter " + std::to_string(critter) + " (there are " + std::to_string(Count()) +
                                ")");
  if (Outcome taken = CheckCritterValue(offset, value); !taken.ok()) return taken;
  const std::optional<int32_t> size = prototypes_.EntrySize(critter);
  if (!size) return Outcome::Failed("the game data holds no prototype " + FileName(critter));
  // The whole value must fit: one at offset 396 needs at least 400 bytes.
  if (*size < offset + 4)
    return Outcome::Failed("the prototype " + FileName(critter) + " is " + std::to_string(*size) +
                           " bytes long and holds no value at offset " + std::to_string(offset));
  prototypes_.WriteByIndex(critter, offset, static_cast<int32_t>(value));
  // Compared anew rather than set to true, so typing the old value back clears the mark.
  edited_[static_cast<size_t>(critter)] = DiffersFromSaved(critter);
  return {};
}

bool CritterStore::IsEdited(int32_t critter) const {
  return critter >= 0 && static_cast<size_t>(critter) < edited_.size() && edited_[static_cast<size_t>(critter)];
}

std::vector<int32_t> CritterStore::Edited() const {
  std::vector<int32_t> edited;
  for (int32_t c = 0; c < Count(); ++c)
    if (IsEdited(c)) edited.push_back(c);
  return edited;
}

void CritterStore::MarkSaved(int32_t critter) {
  if (critter < 0 || critter >= Count() || static_cast<size_t>(critter) >= saved_.size()) return;
  const std::span<const uint8_t> held = prototypes_.EntryBytes(critter);
  // EntryBytes gives a view of the held bytes; the copy keeps later edits from changing the saved
  // state.
  saved_[static_cast<size_t>(critter)].assign(held.begin(), held.end());
  edited_[static_cast<size_t>(critter)] = false;
}

// Names need no refill, as SetValue refuses the offset of the name message.
void CritterStore::DropEdits() {
  prototypes_.data = saved_;
  edited_.assign(saved_.size(), false);
}

bool CritterStore::DiffersFromSaved(int32_t critter) const {
  const size_t c = static_cast<size_t>(critter);
  // A negative index becomes a huge size_t and fails the bound, so it counts as unchanged.
  return c < saved_.size() && !std::ranges::equal(prototypes_.EntryBytes(critter), saved_[c]);
}

void CritterStore::FillNames() {
  names_.clear();
  names_.reserve(static_cast<size_t>(Count()));
  for (int32_t c = 0; c < Count(); ++c)
    names_.push_back(GetText(messages_, prototypes_.ReadByIndex(c, kCritterNameOffset)));
}

}  // namespace tarnel
