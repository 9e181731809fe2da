/*
 * Compares two saves and turns their differences into lines. CompareSaves pairs the bytes of both
 * saves in an Unexplained ledger, lets the inventory, map list and field comparisons add lines and
 * clear the bits these speak for, and adds a line for each section where something is left.
 * Pairing has to come before explaining, because pairing writes the ledger and explaining clears
 * it. The remaining functions compare map variables, list the saves to choose from, and word a
 * difference for display through callbacks that may be unset.
 */
#include "session/savecompare.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>

#include "gamedata/prototypecache.h"
#include "platform/gamepath.h"
#include "savegame/fieldcatalog.h"
#include "savegame/inventory.h"
#include "savegame/maplist.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"
#include "savegame/slots.h"
#include "session/formatting.h"
#include "session/gamedate.h"
#include "session/lines.h"
#include "session/saveeditor.h"

namespace tarnel {

namespace {

constexpr const char* kBytesDiffer = "bytes differ";

// The bits of each section that differ between A and B and that no line
// made so far accounts for, at A's offsets. Only bytes paired with bytes of
// B can hold such bits; a section whose bytes cannot be paired is unpaired
// and differs as a whole. Bytes neither paired nor unpaired belong to lines
// (an entry or a global that one save holds alone).
class Unexplained {
 public:
  // The ledger has the size of A's sections and starts at zero, so a byte that is never paired
  // counts as no difference.
  explicit Unexplained(const SaveDatFile& a) {
    for (int s = 0; s < kSectionCount; ++s) bits_[Index(s)].assign(a.Section(s)->bytes.size(), 0);
  }

  // `length` bytes of A from `fromA` against those of B from `fromB`.
  void Pair(int s, const SaveSection& a, size_t fromA, const SaveSection& b, size_t fromB, size_t length) {
    if (fromA > a.bytes.size() || a.bytes.size() - fromA < length || fromB > b.bytes.size() ||
        b.bytes.size() - fromB < length) {
      unpaired_[Index(s)] = true;
      return;
    }
    // The XOR leaves a 1 wherever the saves disagree: 0x0F against 0x0D leaves 0x02. It overwrites
    // what was there, so pairing a range after explaining it would bring the explained bits back.
    for (size_t i = 0; i < length; ++i) bits_[Index(s)][fromA + i] = a.bytes[fromA + i] ^ b.bytes[fromB + i];
  }
  // Everything from `fromA` in A against everything from `fromB` in B.
  void PairTails(int s, const SaveSection& a, size_t fromA, const SaveSection& b, size_t fromB) {
    // The starts may differ as long as the rests are equally long: 100 bytes from 20 and 110 bytes
    // from 30 both leave 80 and are paired. Rests of unequal length mark the whole section.
    if (fromA > a.bytes.size() || fromB > b.bytes.size() || a.bytes.size() - fromA != b.bytes.size() - fromB) {
      unpaired_[Index(s)] = true;
      return;
    }
    Pair(s, a, fromA, b, fromB, a.bytes.size() - fromA);
  }
  void PairWhole(int s, const SaveSection& a, const SaveSection& b) { PairTails(s, a, 0, b, 0); }
  void Unpair(int s) { unpaired_[Index(s)] = true; }

  // A line accounts for the bytes.
  void Explain(int s, size_t offset, size_t length) {
    std::vector<uint8_t>& bits = bits_[Index(s)];
    // Offsets past the end of A's section are ignored. The unpaired mark stays as it is, so a
    // section that could not be paired is reported whatever its lines explain.
    for (size_t i = offset; i < offset + length && i < bits.size(); ++i) bits[i] = 0;
  }
  // A line accounts for the bits of `mask` in a big-endian value of `width`
  // bytes.
  void ExplainBits(int s, size_t offset, size_t width, int32_t mask) {
    std::vector<uint8_t>& bits = bits_[Index(s)];
    // Byte 0 is the highest. For width 4 and mask 0x100, byte 2 is shifted by 8 and loses its
    // lowest bit, while the other bytes keep all of theirs.
    for (size_t i = 0; i < width && offset + i < bits.size(); ++i)
      bits[offset + i] &= static_cast<uint8_t>(~(static_cast<uint32_t>(mask) >> (8 * (width - 1 - i))));
  }

  bool Left(int s) const {
    const std::vector<uint8_t>& bits = bits_[Index(s)];
    return unpaired_[Index(s)] || std::any_of(bits.begin(), bits.end(), [](uint8_t b) { return b != 0; });
  }

 private:
  static size_t Index(int s) { return static_cast<size_t>(s); }
  std::array<std::vector<uint8_t>, kSectionCount> bits_;
  std::array<bool, kSectionCount> unpaired_{};
};

const SaveSection& SectionOf(const SaveDatFile& save, int s) { return *save.Section(s); }

std::string Number(const CompareTexts& texts, int32_t value) {
  return texts.formatInt ? texts.formatInt(value) : std::to_string(value);
}

// ---- fields ----

std::string FieldValue(const SaveDatFile& save, const SaveField& field, const CompareTexts& texts) {
  // Int32 fields alone go through the caller's number format; flags and enums are written as plain
  // decimals.
  switch (field.kind) {
    case FieldKind::Text: return EscapedField(ReadFieldText(save, field));
    case FieldKind::Int32: return Number(texts, ReadFieldInt(save, field));
    case FieldKind::Enum:
    case FieldKind::Flag: break;
  }
  return std::to_string(ReadFieldInt(save, field));
}

// Compares what the fields read as, not their bytes. Should two texts read alike from different
// bytes, no field line is made and the difference stays in the ledger.
bool SameValue(const SaveDatFile& a, const SaveDatFile& b, const SaveField& field) {
  if (field.kind == FieldKind::Text) return ReadFieldText(a, field) == ReadFieldText(b, field);
  return ReadFieldInt(a, field) == ReadFieldInt(b, field);
}

bool IsGlobal(const SaveField& field) { return field.section == save::kGlobalsSection; }

// "global.23 GVAR_VAULT_WATER"; the key alone for a variable without name.
std::string LineKey(const SaveField& field, const CompareTexts& texts) {
  if (!IsGlobal(field) || !texts.globalName) return field.key;
  // A global takes four bytes, so offset 92 is number 23.
  const std::string name = texts.globalName(static_cast<uint32_t>(field.offset / 4));
  return name.empty() ? field.key : field.key + " " + name;
}

// Whether a save's second copy of the field holds what its first does.
bool CopyAgrees(const SaveDatFile& save, const SaveField& field) {
  // Needs a field that has a copy; ExplainField tests copySection before calling. The copy lies at
  // the same offset in its own section.
  return save.GetInt(field.copySection, field.offset) == save.GetInt(field.section, field.offset);
}

void ExplainField(const SaveDatFile& a, const SaveDatFile& b, const SaveField& field, Unexplained& unexplained) {
  // Clears the flag's own bits alone, so a change elsewhere in the same value still needs a line
  // of its own.
  if (field.kind == FieldKind::Flag) {
    unexplained.ExplainBits(field.section, field.offset, field.width, field.mask);
    return;
  }
  unexplained.Explain(field.section, field.offset, field.width);
  // The line speaks for the copy too when each save keeps both alike.
  if (field.copySection >= 0 && CopyAgrees(a, field) && CopyAgrees(b, field))
    unexplained.Explain(field.copySection, field.offset, field.width);
}

// A negative count becomes 0 before the cast, which would otherwise turn -1 into more than four
// billion globals.
uint32_t GlobalsHeld(const SaveDatFile& save) { return static_cast<uint32_t>(std::max(save.loadedGlobalCount, 0)); }

void CompareFields(const SaveDatFile& a, const SaveDatFile& b, const CompareTexts& texts, Unexplained& unexplained,
                   std::vector<SaveDifference>& out) {
  // The larger count is used so that globals held by one save alone are visited too. The side that
  // lacks a field gets an empty value.
  for (const SaveField& field : SaveFields(std::max(GlobalsHeld(a), GlobalsHeld(b)))) {
    const bool inA = FieldPresent(a, field), inB = FieldPresent(b, field);
    if (!inA && !inB) continue;
    if (inA && inB && SameValue(a, b, field)) continue;
    SaveDifference difference;
    difference.key = LineKey(field, texts);
    difference.values = {inA ? FieldValue(a, field, texts) : "", inB ? FieldValue(b, field, texts) : ""};
    difference.field = field.key;
    difference.section = field.section;
    out.push_back(std::move(difference));
    // A field that one save lacks has its line but clears nothing, since there is no value on the
    // other side to set it against.
    if (inA && inB) ExplainField(a, b, field, unexplained);
  }
}

// The globals by number: the variables both saves hold byte for byte, and
// what follows the variables; those one save holds alone have lines.
void PairGlobals(int s, const SaveDatFile& a, const SaveDatFile& b, Unexplained& unexplained) {
  const SaveSection& sa = SectionOf(a, s);
  const SaveSection& sb = SectionOf(b, s);
  // Sections of equal size are paired straight through, whatever the two counts say.
  if (sa.bytes.size() == sb.bytes.size()) return unexplained.PairWhole(s, sa, sb);
  // With 3 globals in A and 5 in B, bytes 0 to 11 are paired with each other, then A from 12 with
  // B from 20. Bytes 12 to 19 of B belong to no pair.
  const size_t both = 4 * size_t{std::min(GlobalsHeld(a), GlobalsHeld(b))};
  unexplained.Pair(s, sa, 0, sb, 0, both);
  unexplained.PairTails(s, sa, 4 * size_t{GlobalsHeld(a)}, sb, 4 * size_t{GlobalsHeld(b)});
}

// ---- inventory ----

ItemPrototypeLookup TypesOf(const SaveDatFile& save) {
  // The lookup refers to `save` and does not copy it, so it must not be used after the save is
  // gone.
  return ItemTypesOnly([&save](int32_t pid) { return save.ItemTypeOf(pid); });
}

// The entries directly inside each container: slot 0 the top level, slot
// k + 1 entry k.
std::vector<std::vector<size_t>> Children(const InventoryWalk& walk) {
  // A parent of -1 lands in slot 0. Parents -1, 0, -1 put entries 0 and 2 in slot 0 and entry 1 in
  // slot 1; each list rises, because the entries are visited in walk order.
  std::vector<std::vector<size_t>> children(walk.entries.size() + 1);
  for (size_t k = 0; k < walk.entries.size(); ++k)
    children[static_cast<size_t>(walk.entries[k].parent + 1)].push_back(k);
  return children;
}

// Matches two inventories level by level, adding lines and keeping the ledger of the player
// section as it goes. Run is the entry point: it pairs what surrounds the entries, then
// CompareContents and CompareEntry call each other down through the containers. matchedB_ is
// filled along the way and not reset, so an object serves for one run.
class InventoryComparison {
 public:
  InventoryComparison(const SaveDatFile& a, const SaveDatFile& b, const CompareTexts& texts, Unexplained& unexplained,
                      std::vector<SaveDifference>& out)
      : a_(SectionOf(a, save::kPlayerSection)),
        b_(SectionOf(b, save::kPlayerSection)),
        walkA_(WalkInventory(a_, TypesOf(a))),
        walkB_(WalkInventory(b_, TypesOf(b))),
        childrenA_(Children(walkA_)),
        childrenB_(Children(walkB_)),
        matchedB_(walkB_.entries.size(), false),
        texts_(texts),
        unexplained_(unexplained),
        out_(out) {}

  void Run() {
    constexpr int s = save::kPlayerSection;
    // An inventory that cannot be walked is compared as bytes.
    if (!walkA_.complete || !walkB_.complete) return unexplained_.PairWhole(s, a_, b_);
    // What precedes the first entry is paired at equal offsets, and what follows the list is
    // paired from where each walk ended, as the lists may differ in length. The entries between
    // are left to CompareEntry.
    unexplained_.Pair(s, a_, 0, b_, 0, save::kPlayerFirstEntry);
    unexplained_.PairTails(s, a_, walkA_.end, b_, walkB_.end);
    CompareContents(-1, -1);
  }

 private:
  int32_t Pid(const SaveSection& player, const InventoryEntry& entry) const {
    return ReadItemWords(player, entry).pid();
  }
  int32_t Quantity(const SaveSection& player, const InventoryEntry& entry) const {
    return ReadItemWords(player, entry).quantity();
  }

  // The entries directly inside container `inA` of A and `inB` of B (-1:
  // the top levels), matched by PID and place among the entries of that PID.
  void CompareContents(int inA, int inB) {
    const std::vector<size_t>& listA = childrenA_[static_cast<size_t>(inA + 1)];
    const std::vector<size_t>& listB = childrenB_[static_cast<size_t>(inB + 1)];
    // Holds, for each PID, B's entries on this level in list order, so that the nth entry of a PID
    // in A can be matched with the nth in B.
    std::map<int32_t, std::vector<size_t>> byPidB;
    for (size_t k : listB) byPidB[Pid(b_, walkB_.entries[k])].push_back(k);
    std::map<int32_t, size_t> seenA;
    std::vector<std::pair<size_t, size_t>> matched;  // entries of A and B, in A's order
    // Set just when an entry is added or missing. A count or capacity that differs without such a
    // line stays in the ledger and shows up as a section line.
    bool countChanged = false;
    for (size_t k : listA) {
      const int32_t pid = Pid(a_, walkA_.entries[k]);
      // If A holds a PID twice and B once, the first has place 0 and is matched; the second has
      // place 1, finds no partner and becomes an "inventory-" line.
      const size_t place = seenA[pid]++;
      const std::vector<size_t>& candidates = byPidB[pid];
      if (place >= candidates.size()) {
        AddLines("inventory-", walkA_, a_, k, static_cast<int>(k));
        countChanged = true;
        continue;
      }
      // Indexed by B's entry number over all levels. The loop over listB below relies on it to
      // find the entries that A lacks.
      matchedB_[candidates[place]] = true;
      matched.emplace_back(k, candidates[place]);
      CompareEntry(k, candidates[place]);
    }
    for (size_t k : listB) {
      if (matchedB_[k]) continue;
      // An entry that B alone holds has no number in A, which the -1 records.
      AddLines("inventory+", walkB_, b_, k, -1);
      countChanged = true;
    }
    AddOrderLines(matched);
    // The lines speak for the list's count and for the room the game
    // keeps for it.
    if (countChanged && inA < 0) {
      unexplained_.Explain(save::kPlayerSection, save::kPlayerInventoryCount, 4);
      unexplained_.Explain(save::kPlayerSection, save::kPlayerInventoryCapacity, 4);
    } else if (countChanged) {
      // The offset is that of A's container, since the ledger is kept in A's offsets.
      const size_t container = walkA_.entries[static_cast<size_t>(inA)].offset;
      unexplained_.Explain(save::kPlayerSection, container + item::kContents, 4);
      unexplained_.Explain(save::kPlayerSection, container + item::kContentsCapacity, 4);
    }
  }

  void CompareEntry(size_t inA, size_t inB) {
    const InventoryEntry& ea = walkA_.entries[inA];
    const InventoryEntry& eb = walkB_.entries[inB];
    constexpr int s = save::kPlayerSection;
    // Pairing comes first because it writes the entry's bits, quantity included, which the
    // explaining below then clears. Entries of unequal size cannot be set byte against byte, so
    // the whole section is marked unpaired and gets its own line.
    if (ea.size == eb.size)
      unexplained_.Pair(s, a_, ea.offset, b_, eb.offset, ea.size);
    else
      unexplained_.Unpair(s);
    const int32_t qa = Quantity(a_, ea), qb = Quantity(b_, eb);
    if (qa != qb) {
      const int32_t pid = Pid(a_, ea);
      Add("inventory~", {std::to_string(pid), std::to_string(qa), std::to_string(qb), ItemName(pid)},
          static_cast<int>(inA));
      unexplained_.Explain(s, ea.offset + item::kQuantity, 4);
    }
    // The contents come after the pairing above, as CompareContents may clear the container's
    // count and capacity.
    if (ea.type == item::kContainer && eb.type == item::kContainer)
      CompareContents(static_cast<int>(inA), static_cast<int>(inB));
  }

  // The matched entries of one list that stand in another order in B: the
  // fewest that moved, those outside a longest run that keeps A's order.
  // Each entry's bytes were paired with its partner's wherever it lies, so
  // the order is what these lines account for.
  void AddOrderLines(const std::vector<std::pair<size_t, size_t>>& matched) {
    // Added and missing entries are not in `matched`, so a shift they cause makes no line: pairs
    // (0, 1) and (1, 2) still rise in both saves and are both kept.
    const std::vector<bool> kept = KeptInOrder(matched);
    for (size_t i = 0; i < matched.size(); ++i) {
      if (kept[i]) continue;
      const auto [inA, inB] = matched[i];
      const int32_t pid = Pid(a_, walkA_.entries[inA]);
      Add("inventory^", {std::to_string(pid), std::to_string(inA), std::to_string(inB), ItemName(pid)},
          static_cast<int>(inA));
    }
  }

  // Which pairs lie on a longest run whose B entries rise as A's do
  // (patience sorting, n log n).
  static std::vector<bool> KeptInOrder(const std::vector<std::pair<size_t, size_t>>& matched) {
    std::vector<size_t> tails;                          // per run length, the pair ending the best run
    std::vector<ptrdiff_t> before(matched.size(), -1);  // the pair before each in its run
    // For B entries 2, 0, 1 the first pair starts a run, the second replaces it as the better end
    // of a run of one, and the third extends that to length two. The second and third pairs are
    // kept and the first is the one that moved.
    for (size_t i = 0; i < matched.size(); ++i) {
      // The search needs the tails' B entries to rise. They do, because a pair either replaces the
      // first tail that is not below it or goes behind them all.
      const auto at = std::lower_bound(tails.begin(), tails.end(), matched[i].second,
                                       [&](size_t pair, size_t inB) { return matched[pair].second < inB; });
      // The pair before this one is the tail of the run one shorter. It is read here because the
      // push_back below may invalidate `at`.
      if (at != tails.begin()) before[i] = static_cast<ptrdiff_t>(*(at - 1));
      if (at == tails.end())
        tails.push_back(i);
      else
        *at = i;
    }
    std::vector<bool> kept(matched.size(), false);
    // Walks back from the end of the longest run until -1, the mark of a run's first pair. The
    // index is signed for that mark, and an empty list starts at -1 and skips the loop.
    for (ptrdiff_t i = tails.empty() ? -1 : static_cast<ptrdiff_t>(tails.back()); i >= 0;
         i = before[static_cast<size_t>(i)])
      kept[static_cast<size_t>(i)] = true;
    return kept;
  }

  // A line for entry `k` of one save and one for each entry inside it.
  void AddLines(const char* key, const InventoryWalk& walk, const SaveSection& player, size_t k, int entryInA) {
    // Relies on the walk listing a container's contents right behind it: entry 3 with two entries
    // inside gives lines for 3, 4 and 5.
    const size_t last = k + EntriesInside(walk.entries, static_cast<int>(k));
    for (size_t j = k; j <= last; ++j) {
      const int32_t pid = Pid(player, walk.entries[j]);
      // Of entryInA just the sign matters here; each line gets its own entry number `j`, or -1 for
      // entries of B.
      Add(key, {std::to_string(pid), std::to_string(Quantity(player, walk.entries[j])), ItemName(pid)},
          entryInA < 0 ? -1 : static_cast<int>(j));
    }
  }

  // The order of `values` is part of the format: the PID first, then one quantity, or both for
  // "inventory~", or both entry numbers for "inventory^", and the name last. ItemView reads the
  // values back by position.
  void Add(const char* key, std::vector<std::string> values, int entryInA) {
    SaveDifference difference;
    difference.kind = DifferenceKind::Inventory;
    difference.key = key;
    difference.values = std::move(values);
    difference.section = save::kPlayerSection;
    difference.entry = entryInA;
    out_.push_back(std::move(difference));
  }

  std::string ItemName(int32_t pid) const { return texts_.itemName ? EscapedField(texts_.itemName(pid)) : ""; }

  // The members are initialised in the order declared here, and each group is built from those
  // above it: sections, walks, children, then matchedB_. Keep that order when adding or moving
  // members.
  const SaveSection& a_;
  const SaveSection& b_;
  const InventoryWalk walkA_, walkB_;
  const std::vector<std::vector<size_t>> childrenA_, childrenB_;
  std::vector<bool> matchedB_;
  const CompareTexts& texts_;
  Unexplained& unexplained_;
  std::vector<SaveDifference>& out_;
};

// ---- map list ----

void AddMapLine(const char* key, const std::string& name, std::vector<SaveDifference>& out) {
  SaveDifference difference;
  difference.kind = DifferenceKind::MapList;
  difference.key = key;
  difference.values = {EscapedField(name)};
  difference.section = save::kMapListSection;
  // `map` keeps the name as read, while the value in the line is escaped.
  difference.map = name;
  out.push_back(std::move(difference));
}

// The names one list holds more often than the other, in list order.
std::vector<std::string> NamesBeyond(const std::vector<std::string>& names, const std::vector<std::string>& other) {
  std::map<std::string, int> left;
  for (const std::string& name : other) ++left[name];
  std::vector<std::string> beyond;
  // Each name uses up one of the other list's copies. For a, a, b against a single a, the first a
  // finds its copy, and the second a and the b are returned.
  for (const std::string& name : names)
    if (left[name]-- <= 0) beyond.push_back(name);
  return beyond;
}

// Where the names end and the size of AUTOMAP.SAV starts.
size_t NamesEnd(const SaveSection& list) {
  // The walk is run to its end just for the offset it stops at.
  MapListWalk walk(list.bytes);
  while (walk.Next()) {
  }
  return walk.end();
}

void CompareMapLists(const SaveDatFile& a, const SaveDatFile& b, Unexplained& unexplained,
                     std::vector<SaveDifference>& out) {
  constexpr int s = save::kMapListSection;
  const SaveSection& la = SectionOf(a, s);
  const SaveSection& lb = SectionOf(b, s);
  const std::vector<std::string> namesA = MapListNames(la), namesB = MapListNames(lb);
  const std::vector<std::string> onlyA = NamesBeyond(namesA, namesB), onlyB = NamesBeyond(namesB, namesA);
  for (const std::string& name : onlyB) AddMapLine("map+", name, out);
  for (const std::string& name : onlyA) AddMapLine("map-", name, out);
  // The same names in another order differ as bytes.
  if (onlyA.empty() && onlyB.empty()) return unexplained.PairWhole(s, la, lb);
  // Added or removed names shift what follows them, so the rests are paired from where each list
  // ends. The names themselves stay unpaired, as the lines above already speak for them.
  unexplained.PairTails(s, la, NamesEnd(la), lb, NamesEnd(lb));
}

void AddSectionLine(int s, std::vector<SaveDifference>& out) {
  SaveDifference difference;
  difference.kind = DifferenceKind::Section;
  difference.key = "section." + std::to_string(s);
  difference.values = {kBytesDiffer};
  difference.section = s;
  out.push_back(std::move(difference));
}

void AddSectionLines(const Unexplained& unexplained, std::vector<SaveDifference>& out) {
  for (int s = 0; s < kSectionCount; ++s)
    if (unexplained.Left(s)) AddSectionLine(s, out);
}

// A safety net under the lines above: the sections whose bytes differ.
void AddDifferingSections(const SaveDatFile& a, const SaveDatFile& b, std::vector<SaveDifference>& out) {
  for (int s = 0; s < kSectionCount; ++s)
    if (SectionOf(a, s).bytes != SectionOf(b, s).bytes) AddSectionLine(s, out);
}

}  // namespace

std::string DifferenceLine(const SaveDifference& difference) {
  std::string line = difference.key;
  // An empty value still gets its tab, so the columns keep their places: a field that A alone
  // holds ends in a tab.
  for (const std::string& value : difference.values) line += '\t' + value;
  return line;
}

std::vector<SaveDifference> CompareSaves(const SaveDatFile& a, const SaveDatFile& b, const CompareTexts& texts) {
  Unexplained unexplained(a);
  for (int s = 0; s < kSectionCount; ++s) {
    // Both globals sections are paired by variable number, since the saves may hold different
    // counts. The map list and player sections are skipped here because their own comparisons pair
    // them.
    if (s == save::kGlobalsSection || s == save::kGlobalsCopySection)
      PairGlobals(s, a, b, unexplained);
    else if (s != save::kMapListSection && s != save::kPlayerSection)
      unexplained.PairWhole(s, SectionOf(a, s), SectionOf(b, s));
  }
  // The inventory and the map list pair their sections' bytes as they go,
  // so they run before the fields explain any of them.
  std::vector<SaveDifference> inventory, maps, out;
  InventoryComparison(a, b, texts, unexplained, inventory).Run();
  CompareMapLists(a, b, unexplained, maps);
  // The fields run last but their lines come first in the result, followed by inventory, map list
  // and whole sections. That is why the other two collect their lines in vectors of their own.
  CompareFields(a, b, texts, unexplained, out);
  out.insert(out.end(), std::make_move_iterator(inventory.begin()), std::make_move_iterator(inventory.end()));
  out.insert(out.end(), std::make_move_iterator(maps.begin()), std::make_move_iterator(maps.end()));
  AddSectionLines(unexplained, out);
  // No line says the saves are equal only when their bytes are.
  if (out.empty()) AddDifferingSections(a, b, out);
  return out;
}

std::vector<SaveDifference> CompareMapVariables(const std::string& mapName, const std::vector<int32_t>& a,
                                                const std::vector<int32_t>& b,
                                                const std::function<std::string(size_t)>& variableName,
                                                const CompareTexts& texts) {
  std::vector<SaveDifference> out;
  // Runs to the longer list. For {1, 2} against {1, 3, 4} there is a line for number 1 with 2 and
  // 3, and one for number 2 with an empty first value and 4.
  for (size_t n = 0; n < std::max(a.size(), b.size()); ++n) {
    const bool inA = n < a.size(), inB = n < b.size();
    if (inA && inB && a[n] == b[n]) continue;
    SaveDifference difference;
    difference.kind = DifferenceKind::MapVariable;
    const std::string name = variableName ? variableName(n) : "";
    difference.key = "mapvar." + mapName + "." + std::to_string(n) + (name.empty() ? "" : " " + name);
    difference.values = {inA ? Number(texts, a[n]) : "", inB ? Number(texts, b[n]) : ""};
    difference.map = mapName;
    out.push_back(std::move(difference));
  }
  return out;
}

// The callbacks hold a reference to `install` and read its tables when called, so it must outlive
// the texts made here.
CompareTexts CompareTextsOf(const GameInstall& install) {
  CompareTexts texts;
  texts.formatInt = [&install](int32_t value) { return install.FormatInt(value); };
  texts.globalName = [&install](uint32_t n) {
    const GamFile& globals = install.tables().globals;
    // A number beyond the table gives an empty name, for which LineKey writes the key alone.
    return n < globals.VariableCount() ? globals.Variable(n).name : std::string();
  };
  texts.itemName = [&install](int32_t pid) { return install.ItemName(pid); };
  return texts;
}

Outcome ReadSaveToCompare(const GameInstall& install, const std::string& path, SaveDatFile& other) {
  return install.ReadSave(path, other);
}

// The loaded save is A and `other` is B, so "inventory+" means an item that the other save holds
// and the loaded one does not.
std::vector<SaveDifference> CompareWithLoaded(const SaveEditor& editor, const SaveDatFile& other) {
  return CompareSaves(editor.save(), other, CompareTextsOf(editor.install()));
}

std::vector<CompareChoice> CompareChoices(const SaveEditor& editor) {
  std::vector<CompareChoice> choices;
  if (!editor.save().loaded()) return choices;
  const GameInstall& install = editor.install();
  for (const std::string& slot : install.slotDirs()) {
    // The loaded save's own slot is left out; its backups are added below.
    if (slot == editor.slotFolder()) continue;
    const std::string path =
        NativePath(SaveDatPath(install.gameDir(), slot)).value_or(SaveDatPath(install.gameDir(), slot));
    SaveSummary summary;
    // A slot whose summary cannot be read is still offered, with an empty save name in its title.
    const bool read = ReadSaveSummary(path, summary);
    choices.push_back({path, slot, SlotTitle(slot, read ? summary.saveName : "")});
  }
  const std::vector<BackupEntry> copies = editor.LoadedSlotBackups();
  // Numbered from 1 in the order LoadedSlotBackups returns them.
  for (size_t n = 0; n < copies.size(); ++n)
    choices.push_back({copies[n].path, "backup " + std::to_string(n + 1) + " (" + copies[n].utcTime + " UTC)",
                       BackupColumnTitle(n + 1, copies[n].utcTime)});
  return choices;
}

std::string CompareChoiceLine(const CompareChoice& choice) {
  SaveSummary summary;
  // The summary is read from the file at each call. If that fails, "?" fills both columns, so the
  // line keeps its three parts.
  const bool read = ReadSaveSummary(choice.path, summary);
  return choice.title + "\t" + (read ? summary.saveName : "?") + "\t" + (read ? DateText(summary.ticks) : "?");
}

// ---- the editor's comparison in the player's words ----

namespace {

constexpr const char* kNotHeld = "not held";

std::string Words(const CompareWords& words, int32_t value) {
  return words.formatInt ? words.formatInt(value) : std::to_string(value);
}

// Falls back to the key when the callback is unset or knows no title.
std::string FieldTitle(const CompareWords& words, const std::string& key) {
  const std::string title = words.fieldTitle ? words.fieldTitle(key) : std::string();
  return title.empty() ? key : title;
}

std::string FieldWords(const SaveDatFile& save, const SaveField& field, const CompareWords& words) {
  if (!FieldPresent(save, field)) return "not in this save";
  const int32_t value = ReadFieldInt(save, field);
  switch (field.kind) {
    case FieldKind::Text: return ReadFieldText(save, field);
    case FieldKind::Flag: return value ? "yes" : "no";
    case FieldKind::Enum: {
      // Negative choices are handled before the casts to size_t below, which would turn them into
      // huge indexes.
      if (value < 0) return "None";
      // The callback's name wins, then the field's built-in names, and the bare number is the last
      // resort.
      const std::string name = words.choiceName ? words.choiceName(field.key, value) : std::string();
      if (!name.empty()) return name;
      if (static_cast<size_t>(value) < field.names.size()) return std::string(field.names[static_cast<size_t>(value)]);
      return std::to_string(value);
    }
    case FieldKind::Int32: break;
  }
  // The time is read as a signed number like the other fields; the cast gives DateText the same 32
  // bits as an unsigned count.
  if (field.key == "header.game_time") return DateText(static_cast<uint32_t>(value));
  return Words(words, value);
}

// The key and the values as the line holds them.
DifferenceView AsListed(const SaveDifference& difference) {
  DifferenceView view{difference.key, "", "", ""};
  // The first value goes to A and the rest are joined in B with two spaces: "5", "2", "Knife"
  // become "5" and "2  Knife".
  for (size_t i = 0; i < difference.values.size(); ++i) {
    std::string& to = i == 0 ? view.valueA : view.valueB;
    if (!to.empty()) to += "  ";
    to += difference.values[i];
  }
  return view;
}

DifferenceView ItemView(const SaveDifference& difference, const CompareWords& words) {
  const std::vector<std::string>& v = difference.values;
  const std::optional<int32_t> pid = v.empty() ? std::nullopt : ReadTypedNumber(v[0]).number();
  const bool changed = difference.key == "inventory~";
  // A changed quantity needs v[2] as well as v[1], the other kinds just v[1]. Anything shorter, or
  // a PID that does not read as a number, is shown as listed.
  if (!pid || v.size() < (changed ? 3u : 2u)) return AsListed(difference);
  DifferenceView view;
  view.title = words.itemName ? words.itemName(*pid) : std::string();
  if (view.title.empty()) view.title = "PID " + std::to_string(*pid);
  view.tip = "PID " + std::to_string(*pid);
  if (changed) {
    view.valueA = v[1];
    view.valueB = v[2];
  } else if (difference.key == "inventory+") {
    view.valueA = kNotHeld;
    view.valueB = v[1];
  } else {
    view.valueA = v[1];
    view.valueB = kNotHeld;
  }
  return view;
}

}  // namespace

// As with CompareTextsOf, `install` is held by reference and has to outlive the words.
CompareWords CompareWordsOf(const GameInstall& install) {
  CompareWords words;
  words.fieldTitle = [&install](const std::string& key) { return install.FieldTitle(key); };
  words.choiceName = [&install](const std::string& key, int32_t value) {
    // Traits and tag skills are the Enum fields.
    const GameTables& tables = install.tables();
    const std::optional<SaveField> field = FindSaveField(key, kEveryGlobalVariable);
    // Fields of the TagSkill group take their names from the skills, any other key from the
    // traits. A value outside the table gives an empty string, which sends FieldWords on to the
    // field's own names.
    const bool tagSkill = field && field->group == FieldGroup::TagSkill;
    const std::vector<std::string>& names = tagSkill ? tables.skillNames : tables.traitNames;
    return value >= 0 && static_cast<size_t>(value) < names.size() ? names[static_cast<size_t>(value)] : std::string();
  };
  words.itemName = [&install](int32_t pid) { return install.ItemName(pid); };
  words.sectionName = [&install](int section) { return install.SectionLabel(section); };
  words.formatInt = [&install](int32_t value) { return install.FormatInt(value); };
  return words;
}

// Field values are read from the saves again, not taken from the line, so `a` and `b` must be the
// saves the difference was made from, in the same order. A case that cannot be worded breaks out
// of the switch and is shown by AsListed.
DifferenceView ViewDifference(const SaveDatFile& a, const SaveDatFile& b, const SaveDifference& difference,
                              const CompareWords& words) {
  switch (difference.kind) {
    case DifferenceKind::Field: {
      // Uses the same larger count as CompareFields, so that a global held by one save alone is
      // found here too.
      const std::optional<SaveField> field = FindSaveField(difference.field, std::max(GlobalsHeld(a), GlobalsHeld(b)));
      if (!field) break;
      return {FieldTitle(words, field->key), FieldWords(a, *field, words), FieldWords(b, *field, words), ""};
    }
    case DifferenceKind::Inventory:
      // An "inventory^" line carries entry numbers where ItemView expects quantities, so it is
      // shown as listed.
      if (difference.key == "inventory+" || difference.key == "inventory-" || difference.key == "inventory~")
        return ItemView(difference, words);
      break;
    case DifferenceKind::MapList:
      if (difference.key != "map+" && difference.key != "map-") break;
      return {"Map save " + difference.map, difference.key == "map-" ? "listed" : "not listed",
              difference.key == "map+" ? "listed" : "not listed", ""};
    case DifferenceKind::Section: {
      const std::string name = words.sectionName ? words.sectionName(difference.section) : std::string();
      return {"Bytes no field shows: " + (name.empty() ? difference.key : name), "differ", "differ",
              "Double-click to see the section's bytes on the HEX page"};
    }
    case DifferenceKind::MapVariable: break;
  }
  return AsListed(difference);
}

// Turns a UTC time into a short local one: "backup 1, 5 Mar 09:07". Text that does not parse or
// convert is put in the title unchanged.
std::string BackupColumnTitle(size_t n, const std::string& utcTime) {
  const std::string title = "backup " + std::to_string(n) + ", ";
  std::tm utc{};
  if (std::sscanf(utcTime.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec) != 6)
    return title + utcTime;
  // std::tm counts years from 1900 and months from 0, so year 2000 becomes 100 and March becomes
  // 2.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  // timegm reads the fields as UTC and localtime_r converts to the local zone, so the day shown
  // may differ from the one in the text.
  const std::time_t when = timegm(&utc);
  std::tm local{};
  // -1 is how timegm reports failure. The month is checked because it indexes kMonths below.
  if (when == -1 || !localtime_r(&when, &local) || local.tm_mon < 0 || local.tm_mon > 11) return title + utcTime;
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[32];
  std::snprintf(text, sizeof text, "%d %s %02d:%02d", local.tm_mday, kMonths[local.tm_mon], local.tm_hour,
                local.tm_min);
  return title + text;
}

}  // namespace tarnel
