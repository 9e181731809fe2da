#include "session/critters.h"

#include <algorithm>

#include "resources/filefinder.h"

namespace tarnel {

namespace {

constexpr int32_t kCritterListKind = 1;

const std::string kNoName;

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

int32_t WithFlag(int32_t flags, int32_t bit, bool on) { return on ? flags | bit : flags & ~bit; }

void CritterStore::Open(FileFinder& finder, const std::string& msgDir, const ConversionTable* conversion,
                        const std::string& critterDirectory) {
  if (critterDirectory.empty()) return;
  FileFinder::Batch batch(finder);
  if (!messagesLoaded) {
    // A file missing from the new message folder leaves no old names behind.
    messages.ClearMessages();
    messages.notFoundText = std::string(kErrorText);
    LoadMessageFile(messages, finder, msgDir + "game\\pro_crit.msg", conversion);
    messagesLoaded = true;
  }
  if (prototypes.protoCount == 0 || loadedFor != critterDirectory) {
    prototypes.LoadPrototypes(kCritterListKind, finder);
    saved_ = prototypes.data;
    loadedFor = critterDirectory;
  }
  FillNames();
}

const std::string& CritterStore::Name(int32_t critter) const {
  if (critter < 0 || static_cast<size_t>(critter) >= names.size()) return kNoName;
  return names[static_cast<size_t>(critter)];
}

int32_t CritterStore::Value(int32_t critter, CritterList list, int line) const {
  return prototypes.ReadByIndex(critter, CritterValueOffset(list, line));
}

void CritterStore::SetValue(int32_t critter, CritterList list, int line, int32_t value) {
  prototypes.WriteByIndex(critter, CritterValueOffset(list, line), value);
}

bool CritterStore::IsEdited(int32_t critter) const {
  if (critter < 0 || critter >= Count()) return false;
  const size_t c = static_cast<size_t>(critter);
  return c < saved_.size() && !std::ranges::equal(prototypes.EntryBytes(critter), saved_[c]);
}

std::vector<int32_t> CritterStore::Edited() const {
  std::vector<int32_t> edited;
  for (int32_t c = 0; c < Count(); ++c)
    if (IsEdited(c)) edited.push_back(c);
  return edited;
}

void CritterStore::MarkSaved(int32_t critter) {
  if (critter < 0 || critter >= Count() || static_cast<size_t>(critter) >= saved_.size()) return;
  const std::span<const uint8_t> held = prototypes.EntryBytes(critter);
  saved_[static_cast<size_t>(critter)].assign(held.begin(), held.end());
}

void CritterStore::FillNames() {
  names.clear();
  names.reserve(static_cast<size_t>(Count()));
  for (int32_t c = 0; c < Count(); ++c)
    names.push_back(GetText(messages, prototypes.ReadByIndex(c, kCritterNameOffset)));
}

}  // namespace tarnel
