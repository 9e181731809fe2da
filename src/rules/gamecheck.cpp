/*
 * Tests a loaded save against a table of rules and lists what would crash the game or be changed
 * by it. CheckSave walks kRules in order and gives each test function a CheckFindings that stamps
 * the rule's id and severity on whatever the test appends to one shared list. The tests read raw
 * words of the save's sections, the inventory walk and the computed character sheet, and change
 * nothing; a fix is only a kind and a value attached to the problem. IntroducedProblems compares
 * two such lists by rule and subject, not by offset.
 */
#include "rules/gamecheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

#include "gamedata/prototypecache.h"
#include "platform/bytes.h"
#include "savegame/fieldcatalog.h"
#include "savegame/maplist.h"
#include "savegame/savechecks.h"
#include "savegame/savedat.h"
#include "savegame/savelayout.h"
#include "savegame/sections.h"

namespace tarnel::rules {

namespace {

using save::kPlayerSection;

// The game keeps map file names in the 8.3 form.
constexpr size_t kLongestMapName = 12;
// The party list and the party loader's stack array hold this many.
constexpr int32_t kMostPartyMembers = 20;
// The interface draws the ammunition bar as rounds x 70 / magazine rows
// into a buffer with room for 75 (rows 26 to 100): 76 writes past it.
constexpr int64_t kAmmoBarScale = 70;
constexpr int64_t kAmmoBarPastBuffer = 76;
// Travel indexes the terrain table by x / 50 and y / 50, and a walk mask of
// 1500 rows.
constexpr int32_t kWorldMapWidth = 1400;
constexpr int32_t kWorldMapHeight = 1500;

// The cast to unsigned prints negative PIDs as their bit pattern: -1 becomes 0xFFFFFFFF. The
// longest text is 10 characters and the end byte, which fits the buffer.
std::string PidText(int32_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(pid));
  return text;
}

std::string Title(const CheckedSave& s, std::string_view key) {
  if (s.fieldTitle) return s.fieldTitle(key);
  // Without a title source the part after the first dot serves: "stat.carry_weight" becomes
  // "carry_weight". For a key without a dot, find answers npos, npos + 1 wraps to 0 and the whole
  // key is kept.
  return std::string(key.substr(key.find('.') + 1));
}

// "10mm Pistol", or "the item of PID 0x00000008" without a name.
std::string ItemCalled(const CheckedSave& s, int32_t pid) {
  std::string name = s.itemName ? s.itemName(pid) : std::string();
  return name.empty() ? "the item of PID " + PidText(pid) : name;
}

// Names an item by its PID and not by its place, so that a problem keeps its subject when entries
// before it come or go. Two items of one PID share a subject; IntroducedProblems counts them.
std::string PidSubject(int32_t pid) { return "pid " + std::to_string(pid); }

std::string N(int64_t value) { return std::to_string(value); }

int32_t FieldValue(const CheckedSave& s, std::string_view key) {
  const std::optional<SaveField> field = FindSaveField(key, kEveryGlobalVariable);
  // An unknown key reads as 0, which a caller cannot tell from a stored 0.
  return field ? ReadFieldInt(s.save, *field) : 0;
}

const SaveSection* Player(const CheckedSave& s) { return s.save.Section(kPlayerSection); }

// Word `offset` of an inventory entry.
int32_t EntryWord(const CheckedSave& s, const InventoryEntry& entry, size_t offset) {
  // Dereferences the player section without a test, so it may be called only where the section is
  // known to exist, as inside ForEachEntry.
  return Player(s)->GetInt(entry.offset + offset);
}

bool HoldsPrototype(const CheckedSave& s, int32_t pid) {
  // The PID's own type is tested first, so the callback is asked about item PIDs only.
  if (PidObjectType(pid) != kItemObjectType) return false;
  // Without a callback to ask, an item PID counts as having a prototype, so that missing game data
  // raises no findings.
  return !s.save.hasItemPrototype || s.save.hasItemPrototype(pid);
}

bool IsAmmunition(const CheckedSave& s, int32_t pid) {
  // The prototype has to exist before its item type is asked for.
  return HoldsPrototype(s, pid) && s.save.ItemTypeOf(pid) == item::kAmmo;
}

// Runs `visit` on every inventory entry with its index in the walk.
template <typename Visit>
void ForEachEntry(const CheckedSave& s, Visit visit) {
  // This test is what allows the visitors to call EntryWord.
  if (!Player(s)) return;
  // The index k is what the tests store in a problem's `entry`, so it has to be the position in
  // the walk and not in the findings.
  for (size_t k = 0; k < s.inventory.entries.size(); ++k) visit(static_cast<int>(k), s.inventory.entries[k]);
}

// ---- what breaks the game ----

void DeathFlags(const CheckedSave& s, CheckFindings& found) {
  const int32_t flags = s.save.GetInt(kPlayerSection, save::kCrippledOffset);
  // The crippled bits share this word and are masked out here. With 0x01 for knocked out and 0x80
  // for dead, flags of 0x85 give 0x81, and the fix below stores the remaining 0x04.
  const int32_t set = flags & (kKnockedOutFlag | kDeadFlag);
  if (set == 0) return;
  const std::string what = set == kDeadFlag ? "dead" : set == kKnockedOutFlag ? "knocked out" : "dead and knocked out";
  // The fix carries the whole new word and not just the bits to clear, so the other condition
  // flags survive it.
  found.At(kPlayerSection, save::kCrippledOffset,
           "The player is marked " + what + ": the game shows the death scene and ends as soon as this save is loaded.",
           "condition", {FixKind::ClearDeathFlags, flags & ~(kKnockedOutFlag | kDeadFlag)});
}

void HitPointsWithoutLife(const CheckedSave& s, CheckFindings& found) {
  const ConditionLine& condition = s.sheet.condition;
  // Condition() has decided this already: hit points at 0 or below and no dead flag. A player
  // marked dead falls to DeathFlags instead.
  if (!condition.dying) return;
  // Offered only for a positive maximum; raising hit points to a maximum of 0 or less would leave
  // the player in the same state.
  const CheckFix fix =
      condition.maxHitPoints > 0 ? CheckFix{FixKind::HitPointsToMaximum, condition.maxHitPoints} : CheckFix{};
  found.OfField("player.hit_points",
                "Hit points are " + N(condition.hitPoints) +
                    " but the player is not marked dead: the next change of hit points kills the player and the "
                    "game ends.",
                fix);
}

void PlayerRoom(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* player = Player(s);
  // The count and the room lie in the fixed part before the first entry, so a section shorter than
  // that part is not read.
  if (!player || player->bytes.size() < save::kPlayerFirstEntry) return;
  const int32_t count = player->GetInt(save::kPlayerInventoryCount);
  const int32_t room = player->GetInt(save::kPlayerInventoryCapacity);
  // An empty inventory needs no room, so a count of 0 with a room of 0 is in order, as is a room
  // equal to the count.
  if (count <= 0 || count <= room) return;
  found.At(kPlayerSection, save::kPlayerInventoryCapacity,
           "The inventory holds " + N(count) + " entries but has room for " + N(room) +
               ": loading this save writes past the game's memory for it.",
           "inventory room", {FixKind::RoomToEntryCount, count});
}

void ContainerRoom(const CheckedSave& s, CheckFindings& found) {
  ForEachEntry(s, [&](int k, const InventoryEntry& entry) {
    // The contents words mean something for containers only; in other items the same offsets are
    // not looked at.
    if (entry.type != item::kContainer) return;
    const int32_t count = EntryWord(s, entry, item::kContents);
    const int32_t room = EntryWord(s, entry, item::kContentsCapacity);
    // The same test as for the player's own inventory, applied to the words of this entry.
    if (count <= 0 || count <= room) return;
    const int32_t pid = EntryWord(s, entry, item::kPid);
    // The call answers a reference to the problem just appended. The entry index is set in the
    // same statement because a later addition may move the list's storage and leave the reference
    // dangling.
    found
        .At(kPlayerSection, entry.offset + item::kContentsCapacity,
            ItemCalled(s, pid) + " holds " + N(count) + " entries but has room for " + N(room) +
                ": loading this save writes past the game's memory for it.",
            PidSubject(pid), {FixKind::RoomToEntryCount, count})
        .entry = k;
  });
}

void ItemWithoutPrototype(const CheckedSave& s, CheckFindings& found) {
  ForEachEntry(s, [&](int k, const InventoryEntry& entry) {
    const int32_t pid = EntryWord(s, entry, item::kPid);
    // No fix is offered, as the PID gives no hint which item was meant.
    if (HoldsPrototype(s, pid)) return;
    found
        .At(kPlayerSection, entry.offset + item::kPid,
            "An inventory entry has the PID " + PidText(pid) +
                ", which names no item prototype of the game: the game crashes loading this save, or refuses it.",
            PidSubject(pid))
        .entry = k;
  });
}

void AmmunitionThatIsNone(const CheckedSave& s, CheckFindings& found) {
  ForEachEntry(s, [&](int k, const InventoryEntry& entry) {
    if (entry.type != item::kWeapon) return;
    const int32_t rounds = EntryWord(s, entry, item::kLoadedAmmo);
    const int32_t ammo = EntryWord(s, entry, item::kLoadedAmmoPid);
    // An empty weapon and an ammunition PID of -1 are passed over, so the finding needs at least
    // one round of something that is not ammunition.
    if (rounds <= 0 || ammo == -1 || IsAmmunition(s, ammo)) return;
    const int32_t pid = EntryWord(s, entry, item::kPid);
    found
        .At(kPlayerSection, entry.offset + item::kLoadedAmmoPid,
            ItemCalled(s, pid) + " is loaded with the PID " + PidText(ammo) +
                ", which is no ammunition: the game crashes when it weighs or prices the weapon (at barter, for "
                "one).",
            PidSubject(pid))
        .entry = k;
  });
}

// What an item holds and the most it can hold, drawn as a bar of the
// interface: a weapon's rounds and magazine, a misc item's charges.
struct ItemLoad {
  int32_t type;
  size_t offset;  // in the entry
  // A pointer to member, so that OverfilledItem can read either limit from the prototype with the
  // same code.
  int32_t ItemPrototypeValues::*most;
};
constexpr ItemLoad kMagazine{item::kWeapon, item::kLoadedAmmo, &ItemPrototypeValues::ammoCapacity};
constexpr ItemLoad kCharges{item::kMisc, item::kCharges, &ItemPrototypeValues::maxCharges};

// An item holding more than it can: what it holds and the most.
struct Overfilled {
  int32_t pid;
  int32_t held;
  int32_t most;
  // Splits the overfilled items between two rules: true for the one that breaks the game, false
  // for the one where the game corrects the value.
  bool pastTheBar;
};
std::optional<Overfilled> OverfilledItem(const CheckedSave& s, const InventoryEntry& entry, const ItemLoad& load) {
  // Must come before the words are read: the rule table places both rounds and charges at entry +
  // 92, so the item's type decides what that word means.
  if (entry.type != load.type) return std::nullopt;
  const int32_t pid = EntryWord(s, entry, item::kPid);
  const int32_t held = EntryWord(s, entry, load.offset);
  // Without a prototype source the limit becomes 0, and the next test then reports nothing.
  const int32_t most = s.prototypes ? s.prototypes(pid).*load.most : 0;
  // A limit of 0 or below means there is nothing to compare with; exactly full is in order.
  if (most <= 0 || held <= most) return std::nullopt;
  // Cross-multiplied to avoid a rounded division, in 64 bits because the scale constants are. A
  // magazine of 24 with 26 rounds gives 1820 against 1824 and stays inside; 27 rounds give 1890
  // and go past.
  return Overfilled{pid, held, most, kAmmoBarScale * held >= kAmmoBarPastBuffer * most};
}

// Instantiated twice in kRules, once for each side of the bar's limit. The two instances cover all
// overfilled weapons between them, and a weapon is reported by exactly one.
template <bool pastTheAmmoBar>
void WeaponOverfilled(const CheckedSave& s, CheckFindings& found) {
  ForEachEntry(s, [&](int k, const InventoryEntry& entry) {
    const std::optional<Overfilled> weapon = OverfilledItem(s, entry, kMagazine);
    if (!weapon || weapon->pastTheBar != pastTheAmmoBar) return;
    const std::string holds =
        ItemCalled(s, weapon->pid) + " holds " + N(weapon->held) + " rounds in a magazine of " + N(weapon->most);
    // The branch is fixed by the template argument, so an instance builds one of the two texts for
    // all its findings.
    const std::string effect =
        pastTheAmmoBar ? " (109 % or more): the interface draws its ammunition bar past the memory for it."
                       : ": the game shows " + N(weapon->held) + "/" + N(weapon->most) +
                             ", cannot reload it and keeps at most " + N(weapon->most) + " after the first shot.";
    found
        .At(kPlayerSection, entry.offset + item::kLoadedAmmo, holds + effect, PidSubject(weapon->pid),
            {FixKind::RoundsToMagazine, weapon->most})
        .entry = k;
  });
}

// The counterpart for misc items, with the same split. For small limits the milder case cannot
// occur: of at most 10 charges, 11 already give 770 against 760. Of at most 20, 21 give 1470
// against 1520 and stay below.
template <bool pastTheChargeBar>
void MiscItemOvercharged(const CheckedSave& s, CheckFindings& found) {
  ForEachEntry(s, [&](int k, const InventoryEntry& entry) {
    const std::optional<Overfilled> misc = OverfilledItem(s, entry, kCharges);
    if (!misc || misc->pastTheBar != pastTheChargeBar) return;
    const std::string holds =
        ItemCalled(s, misc->pid) + " holds " + N(misc->held) + " charges, more than its " + N(misc->most);
    const std::string effect = pastTheChargeBar
                                   ? " (109 % or more): the interface draws its charge bar past the memory for it."
                                   : ": the game keeps at most " + N(misc->most) + " once the item is used.";
    found
        .At(kPlayerSection, entry.offset + item::kCharges, holds + effect, PidSubject(misc->pid),
            {FixKind::ChargesToMaximum, misc->most})
        .entry = k;
  });
}

void PlayerRotationOutOfRange(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* player = Player(s);
  if (!player || player->bytes.size() < save::kPlayerFirstEntry) return;
  const int32_t rotation = player->GetInt(save::kPlayerRotationOffset);
  // Directions start at 0, so kRotationCount itself is already outside.
  if (rotation >= 0 && rotation < save::kRotationCount) return;
  found.At(kPlayerSection, save::kPlayerRotationOffset,
           "The player faces the direction " + N(rotation) + "; the game knows 0 to " + N(save::kRotationCount - 1) +
               " and reads past its art tables drawing the player.",
           "rotation", {FixKind::RotationToFirst, 0});
}

void TraitOutOfRange(const CheckedSave& s, CheckFindings& found) {
  // Slots are counted from 1 because the field keys are; both slots are tested, so one save can
  // give two findings.
  for (int slot = 1; slot <= kTraitSlots; ++slot) {
    const std::string key = "player.trait" + N(slot);
    const int32_t trait = FieldValue(s, key);
    // -1 is the empty slot and therefore allowed, while anything lower is not.
    if (trait >= -1 && trait < kTraitCount) continue;
    found.OfField(key, "Trait slot " + N(slot) + " holds " + N(trait) + ", which is no trait (0 to " +
                           N(kTraitCount - 1) + ", or -1 for none): the game crashes when its character screen opens.");
  }
}

void PartyTooLarge(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* rest = s.save.Section(save::kRestSection);
  // The 4 is the width of the count itself: the section must reach past the word about to be read.
  if (!rest || rest->bytes.size() < kRestBeforeParty + 4) return;
  const int32_t members = rest->GetInt(kRestBeforeParty);
  // The count includes the player, so 20 passes and 21 is reported.
  if (members <= kMostPartyMembers) return;
  found.At(save::kRestSection, kRestBeforeParty,
           "The party counts " + N(members) + " members, the player among them; the game has room for " +
               N(kMostPartyMembers) + " and corrupts its memory loading this save.",
           "party");
}

void EventOfUnknownType(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* queue = s.save.Section(save::kEventQueueSection);
  if (!queue) return;
  for (const QueuedEvent& event : QueuedEvents(queue->bytes)) {
    // Type 0 and kLastEventType are both valid; the range is closed at both ends.
    if (event.type >= 0 && event.type <= kLastEventType) continue;
    // The offset points at the event's type word, but the subject names the type, so the finding
    // keeps its identity when the queue shifts.
    found.At(save::kEventQueueSection, event.offset + kEventTypeOffset,
             "A queued event has the type " + N(event.type) + "; the game knows the types 0 to " + N(kLastEventType) +
                 " and crashes when the event comes due.",
             "event type " + N(event.type));
  }
}

void ActiveHandOutOfRange(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* rest = s.save.Section(save::kRestSection);
  // Shorter sections are left alone; the offset below counts back from the end and needs the
  // interface data to be there.
  if (!rest || rest->bytes.size() < kRestWithOneMember) return;
  // The interface data closes the section while the part before it varies in length, so the hand's
  // place is counted from the end and not from the start.
  const size_t offset = rest->bytes.size() - kRestInterfaceSize + kActiveHandInInterface;
  const int32_t hand = rest->GetInt(offset);
  if (hand == 0 || hand == 1) return;
  found.At(save::kRestSection, offset,
           "The active hand is " + N(hand) +
               "; the game knows 0 (left) and 1 (right) and reads past its interface's memory with any other.",
           "active hand");
}

void NegativeLevel(const CheckedSave& s, CheckFindings& found) {
  const LevelLine& level = s.sheet.level;
  // Three rules share out the level: this one takes values below 0, LevelZero takes 0 and
  // LevelAgainstExperience takes 1 and up, so one level never gives two findings.
  if (level.level >= 0) return;
  found.OfField("player.level",
                "The level is " + N(level.level) +
                    ": the game's next experience award reads outside its table of levels and may never end.",
                {FixKind::LevelFromExperience, level.levelOfExperience});
}

void MapNameTooLong(const CheckedSave& s, CheckFindings& found) {
  if (const std::optional<SaveField> field = FindSaveField("header.map_name", 0)) {
    const std::string name = ReadFieldText(s.save, *field);
    // Eight characters, a dot and three more make 12, which still passes.
    if (name.size() > kLongestMapName)
      found.OfField(field->key, "The current map's name " + name + " is longer than the " + N(kLongestMapName) +
                                    " characters of a map file name: the game cannot load the map.");
  }
  const SaveSection* list = s.save.Section(save::kMapListSection);
  if (!list) return;
  MapListWalk walk(list->bytes);
  // `at` is taken from the walk before Next() moves it on, so it holds the offset where the name
  // just read begins. Both the start and the step of the loop keep that order; reading walk.end()
  // inside the body would give the offset after the name.
  for (size_t at = walk.end(); const std::optional<std::string_view> name = walk.Next(); at = walk.end()) {
    // Names of lawful length are skipped and the walk goes on, so several long names give several
    // findings.
    if (name->size() <= kLongestMapName) continue;
    found.At(save::kMapListSection, at,
             "The map list names " + std::string(*name) + ", longer than " + N(kLongestMapName) +
                 " characters: the game stops copying the slot's maps there, or misreads the rest of the list.",
             "map " + std::string(*name));
  }
}

void PlayerNameWithoutEnd(const CheckedSave& s, CheckFindings& found) {
  const std::optional<SaveField> field = FindSaveField("header.player_name", 0);
  // Text as long as its field has no end byte left. In a field of 32 bytes a name of 31 characters
  // passes and one of 32 is reported.
  if (!field || ReadFieldText(s.save, *field).size() < field->width) return;
  found.OfField(field->key, "The player's name fills all " + N(static_cast<int64_t>(field->width)) +
                                " bytes without an end byte: the game refuses it and reads on into the next field.");
}

void WorldMapPositionOutside(const CheckedSave& s, CheckFindings& found) {
  // The axes are tested independently, and a position outside on both gives two findings.
  const auto check = [&](std::string_view key, int32_t size, const char* axis) {
    const std::optional<SaveField> field = FindSaveField(key, 0);
    // A save that does not hold the field is passed over, as there is no value to judge.
    if (!field || !FieldPresent(s.save, *field)) return;
    const int32_t value = ReadFieldInt(s.save, *field);
    // The size is the first coordinate outside: on a width of 1400, 1399 passes and 1400 is
    // reported.
    if (value >= 0 && value < size) return;
    found.OfField(key, "The world map position's " + std::string(axis) + " is " + N(value) +
                           ", outside the map (0 to " + N(size - 1) +
                           "): travelling reads outside the game's map tables.");
  };
  check("worldmap.x", kWorldMapWidth, "x");
  check("worldmap.y", kWorldMapHeight, "y");
}

void RadiationLevelOutOfRange(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* queue = s.save.Section(save::kEventQueueSection);
  if (!queue) return;
  for (const QueuedEvent& event : QueuedEvents(queue->bytes)) {
    // The level is the first word of the event's data, so events with fewer than 4 bytes of it are
    // not read.
    if (event.type != kRadiationEventType || event.data.size() < 4) continue;
    // Numbers in the save are stored with the high byte first.
    const int32_t level = ReadI32BE(event.data.data());
    if (level >= kLowestRadiationLevel && level <= kHighestRadiationLevel) continue;
    found.At(save::kEventQueueSection, event.offset + kEventDataOffset,
             "A queued radiation event has the level " + N(level) + "; the game knows " + N(kLowestRadiationLevel) +
                 " to " + N(kHighestRadiationLevel) + " and reads outside its table of effects when it comes due.",
             "radiation level " + N(level));
  }
}

// ---- what the game changes ----

void StatisticOutOfRange(const CheckedSave& s, CheckFindings& found) {
  for (int stat = 0; stat < kStatCount; ++stat) {
    const StatRule& rule = StatRules()[static_cast<size_t>(stat)];
    // Derived statistics are left to DerivedStatisticDiffers, which compares them with their
    // formula instead of their range.
    if (rule.derived) continue;
    const StatLine& line = s.sheet.stats[static_cast<size_t>(stat)];
    // The trait part is added up from the reasons on the sheet, so this rule follows the sheet's
    // trait modifiers without repeating them.
    int64_t traits = 0;
    for (const StatReason& reason : line.reasons)
      if (reason.kind == StatReason::Kind::Trait) traits += reason.amount;
    // Bonus, blindness and age are left out on purpose: they may push the shown value past the
    // range without the stored base being at fault.
    const int64_t stored = int64_t{line.base} + traits;
    if (stored >= rule.min && stored <= rule.max) continue;
    const std::string key = StatKey(stat);
    // The fix is a base to store, so the traits are taken off again after the clamp. In a range of
    // 1 to 10, a base of 10 with +1 from Gifted counts 11, is clamped to 10 and yields a base of
    // 9, which shows as 10 before any bonus.
    const int64_t base = std::clamp<int64_t>(stored, rule.min, rule.max) - traits;
    const std::string withTraits = traits != 0 ? " with its traits" : "";
    found.OfField(key,
                  Title(s, key) + " is stored as " + N(stored) + withTraits + ", outside " + N(rule.min) + " to " +
                      N(rule.max) + ": the game shows it as " + N(line.shown) + ".",
                  {FixKind::ClampStatistic, static_cast<int32_t>(base)});
  }
}

void DerivedStatisticDiffers(const CheckedSave& s, CheckFindings& found) {
  // The list holds statistics whose `recomputed` is set and differs from the base, so
  // dereferencing it below is allowed. Primary statistics never appear in it, as the sheet leaves
  // theirs empty.
  for (const int stat : s.sheet.StatsRecomputed()) {
    const StatLine& line = s.sheet.stats[static_cast<size_t>(stat)];
    const std::string key = StatKey(stat);
    found.OfField(key,
                  Title(s, key) + " is stored as " + N(line.base) + "; the game's character screen sets it to " +
                      N(*line.recomputed) + " when it opens.",
                  {FixKind::RecomputeDerived, *line.recomputed});
  }
}

void HitPointsOverMaximum(const CheckedSave& s, CheckFindings& found) {
  const ConditionLine& condition = s.sheet.condition;
  // Compares with the shown maximum, which includes the bonus, and not with the stored base.
  if (!condition.overMaximum) return;
  found.OfField("player.hit_points",
                "Hit points " + N(condition.hitPoints) + " are above the maximum of " + N(condition.maxHitPoints) +
                    ": the game lowers them to it at their next change.",
                {FixKind::HitPointsToMaximum, condition.maxHitPoints});
}

void LevelZero(const CheckedSave& s, CheckFindings& found) {
  const LevelLine& level = s.sheet.level;
  // Level 0 is no danger to the table of levels, unlike a negative one, so it is a rule of its own
  // with the milder severity.
  if (level.level != 0) return;
  found.OfField(
      "player.level",
      "The level is 0: the game raises it to " + N(level.levelOfExperience) + " at the next experience award.",
      {FixKind::LevelFromExperience, level.levelOfExperience});
}

void LevelAgainstExperience(const CheckedSave& s, CheckFindings& found) {
  const LevelLine& level = s.sheet.level;
  // Leaves 0 and below to the other two level rules and a matching level without a finding.
  if (level.level < 1 || level.level == level.levelOfExperience) return;
  const std::string reaches = "the experience " + N(level.experience) + " reaches level " + N(level.levelOfExperience);
  std::string message;
  // What the game does next depends on the side the level lies on. With 3000 experience, which
  // reaches level 3, a stored 2 will be raised, while a stored 5 waits until 10000. The test
  // against kMaxLevel can come second because the experience never reaches beyond that level.
  if (level.level < level.levelOfExperience)
    message = "The level is " + N(level.level) + " but " + reaches +
              ": the game raises the level at the next experience award.";
  else if (level.level > kMaxLevel)
    message = "The level " + N(level.level) + " is above the game's highest, " + N(kMaxLevel) + ", and above what " +
              reaches + ": the game keeps it and gives no level ever again.";
  else
    message = "The level " + N(level.level) + " is above what " + reaches +
              ": the game keeps it and gives no level until the experience catches up.";
  found.OfField("player.level", message, {FixKind::LevelFromExperience, level.levelOfExperience});
}

void PerkRankAboveMaximum(const CheckedSave& s, CheckFindings& found) {
  for (int perk = 0; perk < kPerkCount; ++perk) {
    const PerkLine& line = s.sheet.perks[static_cast<size_t>(perk)];
    // Perks that can never be picked have a highest rank of -1 and are skipped, since any rank
    // would be above it.
    if (line.maxRank < 1 || line.rank <= line.maxRank) continue;
    const std::string key = PerkKey(perk);
    found.OfField(key,
                  Title(s, key) + " has the rank " + N(line.rank) + ", above its highest, " + N(line.maxRank) +
                      ": the game no longer offers it, and what counts its ranks counts " + N(line.rank) + ".",
                  {FixKind::LowerRank, line.maxRank});
  }
}

void SkillTaggedTwice(const CheckedSave& s, CheckFindings& found) {
  std::array<int32_t, kTagSkillCount> tags{};
  for (int slot = 0; slot < kTagSkillCount; ++slot) {
    const std::string key = "player.tag" + N(slot + 1);
    tags[static_cast<size_t>(slot)] = FieldValue(s, key);
    const int32_t skill = tags[static_cast<size_t>(slot)];
    // A negative value is an empty slot, and several empty slots are not a repetition.
    if (skill < 0) continue;
    // Searches only the slots before this one, which the loop has already filled. Tags 3, 7, 3, 3
    // give two findings, slots 1 and 3 and slots 1 and 4, as the search stops at the first match.
    const auto first = std::find(tags.begin(), tags.begin() + slot, skill);
    if (first == tags.begin() + slot) continue;
    found.OfField(key, Title(s, SkillKey(skill)) + " is tagged twice (tag skills " + N(first - tags.begin() + 1) +
                           " and " + N(slot + 1) + "): the game counts the tag once, and the second slot is wasted.");
  }
}

void QuantityBelowOne(const CheckedSave& s, CheckFindings& found) {
  ForEachEntry(s, [&](int k, const InventoryEntry& entry) {
    const int32_t quantity = EntryWord(s, entry, item::kQuantity);
    // No fix is offered, since the right quantity cannot be told from the save.
    if (quantity >= item::kLeastQuantity) return;
    const int32_t pid = EntryWord(s, entry, item::kPid);
    found
        .At(kPlayerSection, entry.offset + item::kQuantity,
            ItemCalled(s, pid) + " has the quantity " + N(quantity) +
                ": the game cannot move or drop it, and counts its weight and price " + N(quantity) + " times.",
            PidSubject(pid))
        .entry = k;
  });
}

void WeightOverCarryLimit(const CheckedSave& s, CheckFindings& found) {
  // The shown carry weight counts, so traits and the bonus move the limit; a load of exactly that
  // weight passes.
  const int32_t limit = s.sheet.stats[stat::kCarryWeight].shown;
  if (s.inventoryWeight <= limit) return;
  found.OfField("stat.carry_weight", "What the player carries weighs " + N(s.inventoryWeight) +
                                         ", above the carry weight of " + N(limit) +
                                         ": the game lets the player pick nothing more up.");
}

void PlayerTileOutside(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* player = Player(s);
  if (!player || player->bytes.size() < save::kPlayerFirstEntry) return;
  // Tile and elevation are judged separately with their own subject, so either can be reported
  // without the other.
  const auto check = [&](size_t offset, int32_t count, const char* what, const char* subject) {
    const int32_t value = player->GetInt(offset);
    if (value >= 0 && value < count) return;
    found.At(kPlayerSection, offset,
             "The player's " + std::string(what) + " is " + N(value) + ", outside 0 to " + N(count - 1) +
                 ": the game refuses the move and leaves the player where the map places him.",
             subject);
  };
  check(save::kPlayerTileOffset, save::kTileCount, "tile", "tile");
  check(save::kPlayerElevationOffset, save::kElevationCount, "elevation", "elevation");
}

void PlayerPidOther(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* player = Player(s);
  if (!player || player->bytes.size() < save::kPlayerFirstEntry) return;
  const int32_t pid = player->GetInt(save::kPlayerPidOffset);
  // The fix writes the constant the value is compared with, after which the rule no longer
  // applies.
  if (pid == save::kPlayerPid) return;
  found.At(kPlayerSection, save::kPlayerPidOffset,
           "The player's PID is " + PidText(pid) + ", not the player's own " + PidText(save::kPlayerPid) +
               ": the game gives the player an ordinary critter's prototype.",
           "player pid", {FixKind::PlayerPid, save::kPlayerPid});
}

void SkillUseAfterGameTime(const CheckedSave& s, CheckFindings& found) {
  const SaveSection* rest = s.save.Section(save::kRestSection);
  // The table of skill uses lies inside the part this size guarantees.
  if (!rest || rest->bytes.size() < kRestWithOneMember) return;
  // The game takes a stored time of 0 for 1.
  const int32_t stored = s.save.GetInt(save::kHeaderSection, save::kGameTimeOffset);
  const int32_t now = stored == 0 ? 1 : stored;
  for (int skill = 0; skill < save::kSkillCount; ++skill) {
    for (int slot = 0; slot < kSkillUseSlots; ++slot) {
      // The uses are stored skill by skill, slot by slot, 4 bytes each. With three slots a skill,
      // slot 1 of skill 2 is word 2 x 3 + 1 = 7, 28 bytes into the table.
      const size_t offset = kRestSkillUses + 4 * static_cast<size_t>(skill * kSkillUseSlots + slot);
      const int32_t used = rest->GetInt(offset);
      // A use at the very moment of the save is in order.
      if (used <= now) continue;
      const std::string key = SkillKey(skill);
      // Skill and slot together form the subject, so several late uses of one skill stay apart in
      // a comparison.
      found.At(save::kRestSection, offset,
               Title(s, key) + " was last used at the game time " + N(used) + ", after the save's " + N(now) +
                   ": the game may keep the skill blocked until a day after that time.",
               key + " use " + N(slot + 1), {FixKind::ClearSkillUse, 0});
    }
  }
}

constexpr Severity kBreaks = Severity::Breaks;
constexpr Severity kChanges = Severity::Changes;

// A row ties a rule's id, place, severity and text to the kind of fix its test may offer and to
// the test itself. The id is half of what IntroducedProblems matches by, so it must be unique. The
// limits in the texts are written out by hand: changing a constant such as kMostPartyMembers or
// kLongestMapName means changing the text here too.
constexpr std::array kRules = {
    CheckRule{"death-flags", "section.6+100", kBreaks,
              "the player's condition holds the knocked-out (0x01) or dead (0x80) flag: the game ends at once",
              FixKind::ClearDeathFlags, DeathFlags},
    CheckRule{"hit-points-without-life", "player.hit_points", kBreaks,
              "hit points 0 or below without the dead flag: the next change of hit points kills the player",
              FixKind::HitPointsToMaximum, HitPointsWithoutLife},
    CheckRule{"inventory-room", "section.6+76", kBreaks,
              "the player's inventory holds more entries than its room: the load writes past the game's memory",
              FixKind::RoomToEntryCount, PlayerRoom},
    CheckRule{"container-room", "section.6+(entry+80)", kBreaks,
              "a container holds more entries than its room: the load writes past the game's memory",
              FixKind::RoomToEntryCount, ContainerRoom},
    CheckRule{"item-without-prototype", "section.6+(entry+48)", kBreaks,
              "an item whose PID names no item prototype of the game: the load crashes or fails", FixKind::None,
              ItemWithoutPrototype},
    CheckRule{"ammunition-that-is-none", "section.6+(entry+96)", kBreaks,
              "a loaded weapon whose ammunition PID is no ammunition: the game crashes weighing or pricing it",
              FixKind::None, AmmunitionThatIsNone},
    CheckRule{"weapon-past-ammo-bar", "section.6+(entry+92)", kBreaks,
              "a weapon loaded with 109 % or more of its magazine: the ammunition bar is drawn past its memory",
              FixKind::RoundsToMagazine, WeaponOverfilled<true>},
    CheckRule{"trait-out-of-range", "player.trait1, player.trait2", kBreaks,
              "a trait slot holding no trait (outside -1 to 15): the character screen crashes", FixKind::None,
              TraitOutOfRange},
    CheckRule{"party-too-large", "section.17+1347", kBreaks,
              "more than 20 party members: the load corrupts the game's memory", FixKind::None, PartyTooLarge},
    CheckRule{"event-of-unknown-type", "section.15+(event+4)", kBreaks,
              "a queued event of a type outside 0 to 12: the game crashes when it comes due", FixKind::None,
              EventOfUnknownType},
    CheckRule{"active-hand-out-of-range", "section.17+(size-8)", kBreaks,
              "an active hand other than 0 (left) or 1 (right): the interface reads past its memory", FixKind::None,
              ActiveHandOutOfRange},
    CheckRule{"negative-level", "player.level", kBreaks,
              "a negative level: the next experience award reads outside the game's table and may never end",
              FixKind::LevelFromExperience, NegativeLevel},
    CheckRule{"map-name-too-long", "header.map_name, section.4+(name)", kBreaks,
              "a map name longer than 12 characters: the game cannot load the map or misreads the map list",
              FixKind::None, MapNameTooLong},
    CheckRule{"player-name-without-end", "header.player_name", kBreaks,
              "a player name of 32 characters, without its end byte: the game refuses it", FixKind::None,
              PlayerNameWithoutEnd},
    CheckRule{"world-map-position-outside", "worldmap.x, worldmap.y", kBreaks,
              "a world map position outside the map (x 0 to 1399, y 0 to 1499): travel reads outside its tables",
              FixKind::None, WorldMapPositionOutside},
    CheckRule{"misc-past-charge-bar", "section.6+(entry+92)", kBreaks,
              "a misc item holding 109 % or more of its most charges: the charge bar is drawn past its memory",
              FixKind::ChargesToMaximum, MiscItemOvercharged<true>},
    CheckRule{"player-rotation-out-of-range", "section.6+28", kBreaks,
              "the player facing a direction outside 0 to 5: the player's art is read past its tables",
              FixKind::RotationToFirst, PlayerRotationOutOfRange},
    CheckRule{"radiation-level-out-of-range", "section.15+(event+12)", kBreaks,
              "a queued radiation event of a level outside 1 to 6: its effects are read outside their table",
              FixKind::None, RadiationLevelOutOfRange},
    CheckRule{"statistic-out-of-range", "stat.*", kChanges,
              "a statistic stored outside its range: the game shows it clamped", FixKind::ClampStatistic,
              StatisticOutOfRange},
    CheckRule{"derived-statistic-differs", "stat.*", kChanges,
              "a derived statistic other than its formula gives: the character screen recomputes it",
              FixKind::RecomputeDerived, DerivedStatisticDiffers},
    CheckRule{"hit-points-over-maximum", "player.hit_points", kChanges,
              "hit points above the maximum: the game lowers them at their next change", FixKind::HitPointsToMaximum,
              HitPointsOverMaximum},
    CheckRule{"level-zero", "player.level", kChanges, "level 0: the game raises it at the next experience award",
              FixKind::LevelFromExperience, LevelZero},
    CheckRule{"level-against-experience", "player.level", kChanges,
              "a level other than the experience reaches: levels rise at the next experience award, never fall",
              FixKind::LevelFromExperience, LevelAgainstExperience},
    CheckRule{"perk-rank-above-maximum", "perk.*", kChanges,
              "a perk rank above the perk's highest: the game no longer offers it, and ranks count as stored",
              FixKind::LowerRank, PerkRankAboveMaximum},
    CheckRule{"skill-tagged-twice", "player.tag1 to player.tag4", kChanges,
              "a skill tagged in two slots: the tag counts once, the second slot is wasted", FixKind::None,
              SkillTaggedTwice},
    CheckRule{"quantity-below-one", "section.6+(entry+0)", kChanges,
              "an item's quantity below 1: the item cannot be moved or dropped", FixKind::None, QuantityBelowOne},
    CheckRule{"weapon-past-magazine", "section.6+(entry+92)", kChanges,
              "a weapon loaded past its magazine, below 109 %: the first shot lowers it to the magazine",
              FixKind::RoundsToMagazine, WeaponOverfilled<false>},
    CheckRule{"weight-over-carry-limit", "stat.carry_weight", kChanges,
              "what the player carries weighs more than the carry weight: nothing more can be picked up", FixKind::None,
              WeightOverCarryLimit},
    CheckRule{"misc-past-charges", "section.6+(entry+92)", kChanges,
              "a misc item holding more charges than its most, below 109 %: the game keeps at most its most once "
              "the item is used",
              FixKind::ChargesToMaximum, MiscItemOvercharged<false>},
    CheckRule{"player-tile-outside", "section.6+4, section.6+40", kChanges,
              "the player's tile outside 0 to 39999 or elevation outside 0 to 2: the player stays where the map "
              "places him",
              FixKind::None, PlayerTileOutside},
    CheckRule{"player-pid-other", "section.6+44", kChanges,
              "the player's PID other than 0x01000000: the player uses an ordinary critter's prototype",
              FixKind::PlayerPid, PlayerPidOther},
    CheckRule{"skill-use-after-game-time", "section.17+(1131 to 1346)", kChanges,
              "a skill use later than the game time: the skill may stay blocked until a day after it",
              FixKind::ClearSkillUse, SkillUseAfterGameTime},
};

// Checked at compile time, so a breaking rule added below a milder one stops the build. CheckSave
// keeps the table's order, and its problems therefore come out with the breaking ones first as
// well.
static_assert(std::is_sorted(kRules.begin(), kRules.end(),
                             [](const CheckRule& a, const CheckRule& b) { return a.severity < b.severity; }),
              "the rules that break the game come first");

}  // namespace

CheckProblem& CheckFindings::Add(std::string key, std::string message, CheckFix fix) {
  // The reference answered points into the growing list and holds only until the next problem is
  // added.
  CheckProblem& problem = problems_.emplace_back();
  problem.rule = rule_.id;
  problem.severity = rule_.severity;
  problem.key = std::move(key);
  problem.message = std::move(message);
  problem.fix = fix;
  return problem;
}

CheckProblem& CheckFindings::OfField(std::string_view key, std::string message, CheckFix fix) {
  CheckProblem& problem = Add(std::string(key), std::move(message), fix);
  // Section and offset are looked up from the key; for a key the catalogue does not know they keep
  // their initial values.
  if (const std::optional<SaveField> field = FindSaveField(key, kEveryGlobalVariable)) {
    problem.section = field->section;
    problem.offset = field->offset;
  }
  // The key alone is the subject, without the value: a field that was wrong before and is wrong in
  // another way now counts as the same problem of that rule.
  problem.subject = problem.key;
  return problem;
}

CheckProblem& CheckFindings::At(int section, size_t offset, std::string message, std::string subject, CheckFix fix) {
  // The key is built from the place, as in "section.6+100". The subject comes from the caller
  // because such an offset changes when entries are added or removed before it.
  CheckProblem& problem = Add("section." + N(section) + "+" + N(static_cast<int64_t>(offset)), std::move(message), fix);
  problem.section = section;
  problem.offset = offset;
  problem.subject = std::move(subject);
  return problem;
}

std::span<const CheckRule> CheckRules() { return kRules; }

std::vector<CheckProblem> CheckSave(const CheckedSave& save) {
  std::vector<CheckProblem> problems;
  // A save that is not loaded gives an empty list, the same answer as a save without problems, so
  // callers have to tell the two apart themselves.
  if (!save.save.loaded()) return problems;
  for (const CheckRule& rule : kRules) {
    // A fresh collector for each rule stamps that rule's id and severity, while all of them append
    // to the same list.
    CheckFindings found(rule, problems);
    rule.test(save, found);
  }
  return problems;
}

std::vector<CheckProblem> IntroducedProblems(const std::vector<CheckProblem>& before,
                                             const std::vector<CheckProblem>& after) {
  // The keys are views into the strings of the two lists, which outlive the map because both are
  // held by the caller during the call.
  std::map<std::pair<std::string_view, std::string_view>, int> held;
  for (const CheckProblem& problem : before) ++held[{problem.rule, problem.subject}];
  std::vector<CheckProblem> introduced;
  for (const CheckProblem& problem : after) {
    // Problems are matched by number and not just by presence. With two overfilled pistols before
    // and three after, the first two use up the count and the third is introduced. A pair not seen
    // before is inserted with 0 and so is introduced at once.
    int& count = held[{problem.rule, problem.subject}];
    if (count > 0)
      --count;
    else
      introduced.push_back(problem);
  }
  return introduced;
}

bool BreaksTheGame(const std::vector<CheckProblem>& problems) {
  // An empty list answers false.
  return std::any_of(problems.begin(), problems.end(),
                     [](const CheckProblem& p) { return p.severity == Severity::Breaks; });
}

std::string_view SeverityWord(Severity severity) { return severity == Severity::Breaks ? "breaks" : "changes"; }

std::string_view FixName(FixKind kind) {
  // There is no default case, so that a compiler that checks enum switches can point out a new
  // kind without a name. FixKind::None leaves the switch and answers the empty text at the end.
  switch (kind) {
    case FixKind::None: break;
    case FixKind::HitPointsToMaximum: return "hit points to the maximum";
    case FixKind::LevelFromExperience: return "the level the experience reaches";
    case FixKind::RoomToEntryCount: return "room for the entries it holds";
    case FixKind::RoundsToMagazine: return "rounds to the magazine's size";
    case FixKind::ClearDeathFlags: return "the dead and knocked-out flags cleared";
    case FixKind::RecomputeDerived: return "derived statistics recomputed as the game does";
    case FixKind::ClampStatistic: return "the statistic into its range";
    case FixKind::LowerRank: return "the rank lowered to the highest";
    case FixKind::ChargesToMaximum: return "charges to the maximum";
    case FixKind::RotationToFirst: return "the rotation to the first direction";
    case FixKind::PlayerPid: return "the player's own PID";
    case FixKind::ClearSkillUse: return "the skill use cleared";
  }
  return {};
}

}  // namespace tarnel::rules
