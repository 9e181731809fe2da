/*
 * Tests whether a save cut into sections obeys the rules of its layout, and describes a broken
 * rule as a LayoutFault with its place in the file. CheckSaveLayout passes one fault list from
 * check to check, so a broken rule doesn't hide those tested after it. CheckReadsBack works the
 * other way round: it joins the sections, measures the bytes afresh and compares sizes.
 * FindGlobalCount relies on MapListLength too, so loosening that changes which counts it accepts.
 */
#include "savegame/savechecks.h"

#include <algorithm>

#include "platform/bytes.h"
#include "savegame/inventory.h"
#include "savegame/maplist.h"
#include "savegame/savedat.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"

namespace tarnel {

namespace {

constexpr size_t kLongestName = 255;
// The game has some 70 maps; a list far longer is no map list.
constexpr int64_t kMostMapNames = 4096;
using save::kEventQueueSection;
using save::kGlobalsCopySection;
using save::kGlobalsSection;
using save::kMapListSection;
using save::kPlayerSection;
using save::kRestSection;

std::string At(int64_t offset) { return " (offset " + std::to_string(offset) + ")"; }

// Sections lie back to back, so a start is the sum of the sizes before it: 30051 + 0 + 4 puts
// section 3 at 30055.
int64_t SectionStart(const SectionSpans& sections, int s) {
  int64_t offset = 0;
  for (int i = 0; i < s; ++i) offset += static_cast<int64_t>(sections[static_cast<size_t>(i)].size());
  return offset;
}

// Folds case by ASCII arithmetic, free of the locale. A bare ".SAV" passes, and with its NUL makes
// the 5-byte minimum that MapListLength divides by.
bool EndsWithSav(std::string_view name) {
  if (name.size() < 4) return false;
  std::string tail(name.substr(name.size() - 4));
  for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return tail == ".SAV";
}

void CheckMapList(const SectionSpans& sections, std::vector<LayoutFault>& faults) {
  const std::span<const uint8_t> list = sections[kMapListSection];
  const int64_t start = SectionStart(sections, kMapListSection);
  // MapListLength answers 0 here as for other damage, so this case is picked out first to get its
  // own text.
  if (list.size() >= 4 && ReadI32BE(list.data()) < 1) {
    faults.push_back({LayoutRule::MapList, start, "the map list holds no map names" + At(start)});
    return;
  }
  // A failed walk gives 0, which equals the size of an empty section; hence the separate test for
  // empty().
  if (MapListLength(list) != list.size() || list.empty())
    faults.push_back(
        {LayoutRule::MapList, start, "the map list is not a list of map file names ending in .SAV" + At(start)});
}

void CheckGlobalCopies(const SectionSpans& sections, std::vector<LayoutFault>& faults) {
  const std::span<const uint8_t> first = sections[kGlobalsSection], second = sections[kGlobalsCopySection];
  if (std::equal(first.begin(), first.end(), second.begin(), second.end())) return;
  // mismatch gets no end for the second copy, so the first is cut to the common length. When one
  // copy is merely longer, the offset, counted in the second copy, is where the shorter one would
  // end.
  const size_t common = std::min(first.size(), second.size());
  const size_t differs = static_cast<size_t>(
      std::mismatch(first.begin(), first.begin() + static_cast<ptrdiff_t>(common), second.begin()).first -
      first.begin());
  const int64_t offset = SectionStart(sections, kGlobalsCopySection) + static_cast<int64_t>(differs);
  faults.push_back({LayoutRule::GlobalCopies, offset, "the two copies of the global variables differ" + At(offset)});
}

void CheckEventQueue(const SectionSpans& sections, std::vector<LayoutFault>& faults) {
  const std::span<const uint8_t> queue = sections[kEventQueueSection];
  const size_t walked = EventQueueLength(queue);
  // A queue without events still walks to 4 bytes, its count, so 0 can only mean failure; without
  // that test an empty section would pass as 0 == 0.
  if (walked != 0 && walked == queue.size()) return;
  const int64_t start = SectionStart(sections, kEventQueueSection);
  const std::string what =
      walked == 0
          ? "the event queue cannot be walked event by event within its " + std::to_string(queue.size()) + " bytes"
          : "the event queue walks to " + std::to_string(walked) + " bytes but its section holds " +
                std::to_string(queue.size()) + ", so the traits are not where they are read";
  faults.push_back({LayoutRule::EventQueue, start, what + At(start)});
}

void CheckRest(const SectionSpans& sections, std::vector<LayoutFault>& faults) {
  const std::span<const uint8_t> rest = sections[kRestSection];
  const int64_t start = SectionStart(sections, kRestSection);
  const int64_t size = static_cast<int64_t>(rest.size());
  // The member count fills bytes 1347 to 1350, so it can't be read from fewer than 1351.
  if (rest.size() < kRestBeforeParty + 4) {
    faults.push_back(
        {LayoutRule::RestOfFile, start,
         "the rest of the file is " + std::to_string(size) + " bytes, too short for the party block" + At(start)});
    return;
  }
  const int64_t members = ReadI32BE(rest.data() + kRestBeforeParty);
  const int64_t countOffset = start + static_cast<int64_t>(kRestBeforeParty);
  if (members < 1) {
    faults.push_back({LayoutRule::RestOfFile, countOffset,
                      "the party holds " + std::to_string(members) + " members, not at least 1" + At(countOffset)});
    return;
  }
  // Worked in 64 bits, as a damaged count times 4 could overflow 32. Three members give 1371 + 4 x
  // 2 = 1379 bytes.
  const int64_t expected = static_cast<int64_t>(kRestWithOneMember) + 4 * (members - 1);
  if (size != expected)
    faults.push_back({LayoutRule::RestOfFile, start,
                      "the rest of the file is " + std::to_string(size) + " bytes where " + std::to_string(members) +
                          " party member(s) make " + std::to_string(expected) + At(start)});
}

void CheckInventory(const SectionSpans& sections, const std::function<int32_t(int32_t)>& itemTypeOf,
                    std::vector<LayoutFault>& faults) {
  SaveSection player;
  player.Assign(sections[kPlayerSection].data(), sections[kPlayerSection].size());
  const ItemPrototypeLookup types = ItemTypesOnly(itemTypeOf);
  if (InventoryFits(player, types)) return;
  // Walked again only to tell where and how it went wrong; `end` counts from the start of the
  // section, whose own offset is added.
  const InventoryWalk walk = WalkInventory(player, types);
  const int64_t offset = SectionStart(sections, kPlayerSection) + static_cast<int64_t>(walk.end);
  faults.push_back({LayoutRule::Inventory, offset,
                    std::string(walk.complete ? "the player's inventory ends before its section does"
                                              : "the player's inventory cannot be walked to its end") +
                        At(offset)});
}

}  // namespace

// Separators and the colon are refused so that a name can't lead to another folder or drive, and
// an inner NUL because names in the list end at their first NUL.
bool IsMapFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name == "." || name == "..") return false;
  if (name.find_first_of("\\/:") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  return EndsWithSav(name);
}

// The single name "A.SAV" makes 4 + 6 + 4 = 14 bytes. Use `names` only after a nonzero answer: a
// failure may leave it untouched or partly filled.
size_t MapListLength(std::span<const uint8_t> bytes, std::vector<std::string>* names) {
  if (bytes.size() < 4) return 0;
  MapListWalk walk(bytes);
  const int64_t count = walk.count();
  // Each name takes at least 5 bytes ("x.SAV" would need its NUL too).
  if (count < 1 || count > kMostMapNames || static_cast<uint64_t>(count) > (bytes.size() - 4) / 5) return 0;
  if (names) names->clear();
  while (const std::optional<std::string_view> name = walk.Next(kLongestName)) {
    if (!IsMapFileName(*name)) return 0;
    if (names) names->emplace_back(*name);
  }
  // The loop also ends when a name can't be read, so finished() tells that from the true end of
  // the list. The trailing bytes lie beyond the walk and need their own check.
  if (!walk.finished() || bytes.size() - walk.end() < kAutomapSizeBytes) return 0;
  return walk.end() + kAutomapSizeBytes;
}

std::vector<LayoutFault> CheckSaveLayout(const SectionSpans& sections,
                                         const std::function<int32_t(int32_t)>& itemTypeOf) {
  std::vector<LayoutFault> faults;
  CheckMapList(sections, faults);
  CheckGlobalCopies(sections, faults);
  CheckEventQueue(sections, faults);
  CheckRest(sections, faults);
  // Load passes no function: MeasureSave has just sized the player section by walking that
  // inventory.
  if (itemTypeOf) CheckInventory(sections, itemTypeOf, faults);
  return faults;
}

std::vector<LayoutFault> CheckSaveLayout(const SaveDatFile& save) {
  SectionSpans spans;
  for (int s = 0; s < kSectionCount; ++s) spans[static_cast<size_t>(s)] = save.sections[static_cast<size_t>(s)].bytes;
  return CheckSaveLayout(spans, save.ItemTypeFunction());
}

std::optional<LayoutFault> CheckReadsBack(const SaveDatFile& save) {
  const std::vector<uint8_t> file = save.Bytes();
  // Entries of PIDs without prototype sized as a load would size them.
  const UnknownItemSearch unknown =
      FindUnknownItemTypes(file, save.loadedGlobalCount, save.itemTypeOf, save.hasItemPrototype, 1);
  const SaveLayout layout =
      MeasureSave(file, save.loadedGlobalCount, WithUnknownItemTypes(save.itemTypeOf, unknown.chosen), 1);
  for (int s = 0; s < kSectionCount; ++s) {
    // Comparing sizes is enough, since both sides are the same bytes. If 92 bytes are appended to
    // section 6 without raising its item count, it holds 92 more than is measured.
    const size_t held = save.sections[static_cast<size_t>(s)].bytes.size();
    const size_t read = layout.sizes[static_cast<size_t>(s)];
    // A measure that stopped leaves the sections from there on at 0.
    if (held == read || (read == 0 && !layout.ok())) continue;
    const int64_t offset = save.SectionOffset(s);
    return LayoutFault{LayoutRule::ReadBack, offset,
                       "section " + std::to_string(s) + " (" +
                           std::string(save::kSectionDescriptions[static_cast<size_t>(s)]) + ") holds " +
                           std::to_string(held) + " bytes where a load measures " + std::to_string(read) +
                           ", so the sections after it would be misread" + At(offset)};
  }
  // Reached when the sections measured before the stop agree in size, so no single one can be
  // named.
  if (!layout.ok())
    return LayoutFault{LayoutRule::ReadBack, 0,
                       "the file would no longer read as a saved game: " + layout.measured.problem()};
  return std::nullopt;
}

int SectionAtOffset(const SaveDatFile& save, int64_t offset) {
  // Backwards, because an empty section shares its start with the next: sections 1 and 2 both
  // start at 30051, and the byte there belongs to section 2. A negative offset falls through to
  // the header.
  for (int s = kSectionCount - 1; s > 0; --s)
    if (offset >= save.SectionOffset(s)) return s;
  return 0;
}

std::string DescribeFaults(const std::vector<LayoutFault>& faults) {
  std::string text;
  for (const LayoutFault& fault : faults) text += (text.empty() ? "" : "\n") + fault.text;
  return text;
}

}  // namespace tarnel
