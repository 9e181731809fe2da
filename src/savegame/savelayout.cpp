#include "savegame/savelayout.h"

#include <algorithm>

#include "platform/bytes.h"
#include "savegame/inventory.h"
#include "savegame/maplist.h"
#include "savegame/savechecks.h"
#include "savegame/savedat.h"
#include "savegame/sections.h"

namespace tarnel {

namespace {

constexpr size_t kTileNumber = 4;  // after the player's inventory
constexpr int32_t kLastTrait = 15;

// Reads the file front to back; every read is checked against its end.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> file) : file_(file) {}

  size_t size() const { return file_.size(); }
  bool Has(size_t pos, size_t n) const { return pos <= file_.size() && n <= file_.size() - pos; }
  bool IntAt(size_t pos, int64_t& value) const {
    if (!Has(pos, 4)) return false;
    value = ReadI32BE(file_.data() + pos);
    return true;
  }
  std::span<const uint8_t> From(size_t pos) const { return file_.subspan(pos); }

 private:
  std::span<const uint8_t> file_;
};

bool IsTrait(int64_t value) { return value >= -1 && value <= kLastTrait; }

// Bytes of data that follow an event of the game's queue, by event type.
std::optional<size_t> EventDataSize(int64_t type) {
  switch (type) {
    case 0: return 24;  // drug effect
    case 2: return 12;  // withdrawal
    case 3: return 8;   // script
    case 6: return 8;   // radiation
    default: return type >= 0 && type <= kLastEventType ? std::optional<size_t>(0) : std::nullopt;
  }
}

struct Measure {
  const Reader& r;
  SaveLayout& layout;
  size_t pos = 0;

  bool Fixed(int s, size_t n, const char* what) {
    if (!r.Has(pos, n)) return Fail(std::string(what) + " runs past the end of the file");
    layout.sizes[static_cast<size_t>(s)] = n;
    pos += n;
    return true;
  }
  bool Fail(std::string problem) {
    layout.measured = Outcome::Failed(std::move(problem));
    return false;
  }

  // Count N, then N NUL-ended names, then 4 bytes.
  bool MapList() {
    if (!r.Has(pos, 4)) return Fail("the map list runs past the end of the file");
    MapListWalk walk(r.From(pos));
    while (walk.Next()) {
    }
    if (!walk.finished()) return Fail("the map list runs past the end of the file");
    return Fixed(save::kMapListSection, walk.end() + kAutomapSizeBytes, "the map list");
  }

  // The player object: inventory entries from offset 128, containers adding
  // their contents, sized by their prototypes' item types.
  bool Player(const std::function<int32_t(int32_t)>& itemTypeOf) {
    int64_t remaining = 0;
    if (!r.IntAt(pos + save::kPlayerInventoryCount, remaining))
      return Fail("the player object runs past the end of the file");
    size_t entry = pos + save::kPlayerFirstEntry;
    for (; remaining > 0; --remaining) {
      int64_t pid = 0;
      if (!r.IntAt(entry + item::kPid, pid)) return Fail("the player's inventory runs past the end of the file");
      const int32_t type = itemTypeOf ? itemTypeOf(static_cast<int32_t>(pid)) : 0;
      const std::optional<size_t> entrySize = InventoryEntrySize(type);
      if (!entrySize)
        return Fail("an inventory item at offset " + std::to_string(entry) + " has the unknown item type " +
                    std::to_string(type));
      if (type == item::kContainer) {
        int64_t inside = 0;
        if (!r.IntAt(entry + item::kContents, inside))
          return Fail("the player's inventory runs past the end of the file");
        if (inside < 0)
          return Fail("a container at offset " + std::to_string(entry) + " holds " + std::to_string(inside) + " items");
        remaining += inside;
      }
      entry += *entrySize;
      if (entry > r.size()) return Fail("the player's inventory runs past the end of the file");
    }
    return Fixed(save::kPlayerSection, entry - pos + kTileNumber, "the player object");
  }

  // State word; in combat (bit 0 set) seven more ints and one per combatant.
  bool Combat() {
    int64_t state = 0;
    if (!r.IntAt(pos, state)) return Fail("the combat state runs past the end of the file");
    if ((state & save::kInCombatBit) == 0)
      return Fixed(save::kCombatSection, save::kCombatStateSize, "the combat state");
    int64_t combatants = 0;
    if (!r.IntAt(pos + save::kCombatCount, combatants) || combatants < 0 ||
        !r.Has(pos, save::kCombatHeaderSize + 4 * static_cast<size_t>(combatants)))
      return Fail("the combat state runs past the end of the file");
    return Fixed(save::kCombatSection, save::kCombatHeaderSize + 4 * static_cast<size_t>(combatants),
                 "the combat state");
  }

  // The event queue walked event by event to two trait values; answers its
  // size or 0.
  size_t WalkEvents() const {
    if (!r.Has(pos, 0)) return 0;
    const size_t length = EventQueueLength(r.From(pos));
    int64_t a = 0, b = 0;
    if (length == 0 || !r.IntAt(pos + length, a) || !r.IntAt(pos + length + 4, b) || !IsTrait(a) || !IsTrait(b))
      return 0;
    return length;
  }

  // The older way: the first -2 at a multiple of 4 that two trait values
  // follow; the marker ends the section.
  size_t ScanForMarker() const {
    for (size_t at = pos; r.Has(at, 4);) {
      int64_t value = 0, a = 0, b = 0;
      r.IntAt(at, value);
      at += 4;
      if (value != -2) continue;
      if (!r.IntAt(at, a) || !r.IntAt(at + 4, b)) return 0;
      if (IsTrait(a) && IsTrait(b)) return at - pos;
      at += 8;
    }
    return 0;
  }

  bool Events() {
    size_t size = WalkEvents();
    if (size == 0) size = ScanForMarker();
    if (size == 0) return Fail("the event queue has no end that two trait values follow");
    return Fixed(save::kEventQueueSection, size, "the event queue");
  }
};

// The queue from its count, event by event: `visit` gets each event's offset,
// type and data (empty when it runs past the end) before its data is passed. Answers the length walked, or 0 when
// the count cannot be walked: an event of an unknown type, or one running
// past the end.
template <typename Visit>
size_t WalkEvents(std::span<const uint8_t> bytes, Visit visit) {
  if (bytes.size() < 4) return 0;
  const int64_t count = ReadI32BE(bytes.data());
  if (count < 0) return 0;
  // Every event takes 12 bytes at least, so the walk ends within the bytes.
  size_t at = 4;
  for (int64_t i = 0; i < count; ++i) {
    if (bytes.size() - at < kEventDataOffset) return 0;
    const int32_t type = ReadI32BE(bytes.data() + at + kEventTypeOffset);
    const std::optional<size_t> data = EventDataSize(type);
    const bool whole = data && bytes.size() - at - kEventDataOffset >= *data;
    visit(at, type, whole ? bytes.subspan(at + kEventDataOffset, *data) : std::span<const uint8_t>());
    if (!whole) return 0;
    at += kEventDataOffset + *data;
  }
  return at;
}

}  // namespace

size_t EventQueueLength(std::span<const uint8_t> bytes) {
  return WalkEvents(bytes, [](size_t, int32_t, std::span<const uint8_t>) {});
}

std::vector<QueuedEvent> QueuedEvents(std::span<const uint8_t> bytes) {
  std::vector<QueuedEvent> events;
  WalkEvents(bytes, [&](size_t offset, int32_t type, std::span<const uint8_t> data) {
    events.push_back({offset, type, data});
  });
  return events;
}

std::optional<size_t> InventoryEntrySize(int32_t typeCode) {
  static constexpr size_t kSizes[] = {92, 92, 92, 100, 96, 96, 96};
  if (typeCode < 0 || typeCode > 6) return std::nullopt;
  return kSizes[typeCode];
}

SaveLayout MeasureSave(std::span<const uint8_t> file, int32_t globals,
                       const std::function<int32_t(int32_t)>& itemTypeOf, int perkBlocks) {
  SaveLayout layout;
  Reader r(file);
  Measure m{r, layout};
  const size_t globalsSize = 4 * static_cast<size_t>(globals < 0 ? 0 : globals) + 1;
  using namespace save;
  const bool whole =
      m.Fixed(kHeaderSection, kHeaderSize, "the 30051-byte header") &&
      m.Fixed(kWordSection, kWordSectionSize, "section 2") &&
      m.Fixed(kGlobalsSection, globalsSize, "the global variables") && m.MapList() &&
      m.Fixed(kGlobalsCopySection, globalsSize, "the second copy of the global variables") && m.Player(itemTypeOf) &&
      m.Fixed(kStatsSection, kStatsSectionSize, "the statistics") &&
      m.Fixed(kKillsSection, kKillsSectionSize, "the kill counters") &&
      m.Fixed(kTagSkillsSection, kTagSkillsSectionSize, "the tag skills") &&
      m.Fixed(kPerksSection, kPerkBlockSize * static_cast<size_t>(perkBlocks < 0 ? 0 : perkBlocks), "the perks") &&
      m.Combat() && m.Fixed(kLevelSection, kLevelSectionSize, "the experience section") && m.Events() &&
      m.Fixed(kTraitsSection, kTraitsSectionSize, "the traits");
  if (!whole) return layout;
  layout.sizes[kRestSection] = file.size() - m.pos;
  return layout;
}

namespace {

// The type an entry of a PID without prototype is read as, in the order the
// sizes are tried: 92, 96 and 100 bytes.
constexpr int32_t kReadAsTypes[] = {0, 5, 3};
// PIDs beyond the third are read at the first size without a search.
constexpr size_t kMostUnknownPids = 3;
// Every choice for three PIDs (27) and the measures that met them.
constexpr int kMostItemMeasures = 40;
// What the item type function answers for a PID still to be chosen: no
// entry has this type, so the measure stops there.
constexpr int32_t kNotChosen = -1;

SectionSpans SpansOf(std::span<const uint8_t> file, const SaveLayout& layout) {
  SectionSpans spans;
  size_t pos = 0;
  for (size_t s = 0; s < spans.size(); ++s) {
    spans[s] = file.subspan(pos, layout.sizes[s]);
    pos += layout.sizes[s];
  }
  return spans;
}

// Whether the rules that an entry size measured wrongly would break hold:
// those of the sections after the player's.
bool RulesAfterThePlayerHold(std::span<const uint8_t> file, const SaveLayout& layout) {
  if (!layout.ok()) return false;
  const std::vector<LayoutFault> faults = CheckSaveLayout(SpansOf(file, layout));
  return std::none_of(faults.begin(), faults.end(), [](const LayoutFault& f) {
    return f.rule == LayoutRule::EventQueue || f.rule == LayoutRule::RestOfFile;
  });
}

// Depth first: each measure stops at the first entry whose PID has no
// prototype and no size yet; each size is then tried for that PID.
class UnknownItemSearcher {
 public:
  UnknownItemSearcher(std::span<const uint8_t> file, int32_t globals, const std::function<int32_t(int32_t)>& itemTypeOf,
                      const std::function<bool(int32_t)>& hasPrototype, int perkBlocks, int& measuresLeft)
      : file_(file),
        globals_(globals),
        itemTypeOf_(itemTypeOf),
        hasPrototype_(hasPrototype),
        perkBlocks_(perkBlocks),
        measuresLeft_(measuresLeft) {}

  UnknownItemSearch Run() {
    UnknownItemSearch search;
    UnknownItemTypes chosen;
    Extend(chosen);
    if (best_) {
      search.chosen = std::move(*best_);
    } else if (firstUnknown_) {
      search.fits = false;
      search.firstUnknown = *firstUnknown_;
    }
    return search;
  }

 private:
  // An entry that does not start where one was read has no item's PID in
  // its place: item PIDs have the high byte 0 and a list position from 1.
  static bool CouldBeItemPid(int32_t pid) {
    const uint32_t bits = static_cast<uint32_t>(pid);
    return (bits & 0xFF000000u) == 0 && (bits & 0x00FFFFFFu) != 0;
  }

  // Every choice that fits is measured; the one with the fewest PIDs
  // without prototype is kept (the first of them in the order tried): an
  // entry read at a wrong size makes the next one start inside an entry,
  // which seldom holds a PID the game knows.
  void Extend(UnknownItemTypes& chosen) {
    if (measuresLeft_ <= 0) return;
    --measuresLeft_;
    std::optional<int32_t> unchosen;
    // Beyond the PIDs searched, the rest are read at the first size.
    UnknownItemTypes beyond;
    const auto typeOf = [&](int32_t pid) {
      if (hasPrototype_(pid)) return itemTypeOf_ ? itemTypeOf_(pid) : 0;
      if (const auto it = chosen.find(pid); it != chosen.end()) return it->second;
      if (!firstUnknown_) firstUnknown_ = pid;
      if (!CouldBeItemPid(pid)) return kNotChosen;
      if (chosen.size() == kMostUnknownPids) return beyond[pid] = kReadAsTypes[0];
      unchosen = pid;
      return kNotChosen;
    };
    const SaveLayout layout = MeasureSave(file_, globals_, typeOf, perkBlocks_);
    if (!unchosen) {
      if (!RulesAfterThePlayerHold(file_, layout)) return;
      if (best_ && best_->size() <= chosen.size() + beyond.size()) return;
      best_ = chosen;
      best_->merge(beyond);
      return;
    }
    for (int32_t type : kReadAsTypes) {
      chosen[*unchosen] = type;
      Extend(chosen);
    }
    chosen.erase(*unchosen);
  }

  std::span<const uint8_t> file_;
  int32_t globals_;
  const std::function<int32_t(int32_t)>& itemTypeOf_;
  const std::function<bool(int32_t)>& hasPrototype_;
  int perkBlocks_;
  int& measuresLeft_;
  std::optional<int32_t> firstUnknown_;
  std::optional<UnknownItemTypes> best_;
};

}  // namespace

UnknownItemSearch FindUnknownItemTypes(std::span<const uint8_t> file, int32_t globals,
                                       const std::function<int32_t(int32_t)>& itemTypeOf,
                                       const std::function<bool(int32_t)>& hasPrototype, int perkBlocks) {
  if (!hasPrototype) return {};
  int measuresLeft = kMostItemMeasures;
  return UnknownItemSearcher(file, globals, itemTypeOf, hasPrototype, perkBlocks, measuresLeft).Run();
}

std::function<int32_t(int32_t)> WithUnknownItemTypes(std::function<int32_t(int32_t)> itemTypeOf,
                                                     UnknownItemTypes chosen) {
  if (chosen.empty()) return itemTypeOf;
  return [typeOf = std::move(itemTypeOf), chosen = std::move(chosen)](int32_t pid) {
    const auto it = chosen.find(pid);
    return it != chosen.end() ? it->second : typeOf ? typeOf(pid) : 0;
  };
}

namespace {

// The globals start after the header and the 4 bytes of section 2.
constexpr size_t kGlobalsStart = kHeaderSize + save::kWordSectionSize;
// The released game has some 620 global variables; mods add hundreds.
constexpr int64_t kLargestGlobalCount = 65536;
constexpr int kMostMeasures = 16;

bool GlobalCountFits(std::span<const uint8_t> file, size_t count) {
  const size_t copy = 4 * count + 1;
  const size_t listStart = kGlobalsStart + copy;
  if (listStart >= file.size()) return false;
  const size_t listLength = MapListLength(file.subspan(listStart));
  if (listLength == 0) return false;
  const size_t secondStart = listStart + listLength;
  if (file.size() - secondStart < copy) return false;
  return std::equal(file.begin() + kGlobalsStart, file.begin() + static_cast<ptrdiff_t>(kGlobalsStart + copy),
                    file.begin() + static_cast<ptrdiff_t>(secondStart));
}

}  // namespace

std::optional<int32_t> FindGlobalCount(std::span<const uint8_t> file, int32_t named,
                                       const std::function<int32_t(int32_t)>& itemTypeOf, int perkBlocks,
                                       const std::function<bool(int32_t)>& hasPrototype) {
  // Two copies of 4 x count + 1 bytes and a map list of at least 9 bytes.
  if (file.size() < kGlobalsStart + 2 + 9) return std::nullopt;
  const int64_t largest =
      std::min(kLargestGlobalCount, static_cast<int64_t>((file.size() - kGlobalsStart - 2 - 9) / 8));
  const int64_t wanted = std::clamp<int64_t>(named, 0, largest);
  // Measuring walks the whole file; a damaged file in which many counts pass
  // the cheap tests must not make the search quadratic.
  int measuresLeft = kMostMeasures;
  // The searches for entry sizes share one budget.
  int itemMeasuresLeft = kMostItemMeasures;
  auto fits = [&](int64_t count) {
    if (count < 0 || count > largest || measuresLeft == 0 || !GlobalCountFits(file, static_cast<size_t>(count)))
      return false;
    --measuresLeft;
    if (MeasureSave(file, static_cast<int32_t>(count), itemTypeOf, perkBlocks).ok()) return true;
    if (!hasPrototype) return false;
    const UnknownItemSearch search =
        UnknownItemSearcher(file, static_cast<int32_t>(count), itemTypeOf, hasPrototype, perkBlocks, itemMeasuresLeft)
            .Run();
    return search.fits && !search.chosen.empty();
  };
  if (fits(wanted)) return static_cast<int32_t>(wanted);
  for (int64_t distance = 1; wanted - distance >= 0 || wanted + distance <= largest; ++distance) {
    if (fits(wanted - distance)) return static_cast<int32_t>(wanted - distance);
    if (fits(wanted + distance)) return static_cast<int32_t>(wanted + distance);
  }
  return std::nullopt;
}

}  // namespace tarnel
