/*
 * Builds a saved game as 28 consecutive sections. Sections makes them all from one SaveContent;
 * BuildSave joins them, while SaveSectionSizes only measures them, so adding up the sizes before a
 * section gives its offset in the built save. Sections that get no content stay empty but keep
 * their index. Fixed-layout parts are zeroed first and patched with SetU32 or PutField, and
 * variable parts are appended.
 */
#include "savebuilder.h"

#include <algorithm>
#include <numeric>

namespace tarnel::kit {

namespace {

// Cuts text at `length` and adds no terminator: shorter text ends in the zeros already in `out`,
// and text that fills the field has none. `out` must already cover the field.
void PutField(Bytes& out, size_t offset, const std::string& text, size_t length) {
  std::copy_n(text.begin(), std::min(text.size(), length), out.begin() + static_cast<ptrdiff_t>(offset));
}

void SetU32(Bytes& out, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

Bytes GradientThumbnail() {
  Bytes pixels(kThumbnailWidth * kThumbnailHeight);
  for (int y = 0; y < kThumbnailHeight; ++y)
    for (int x = 0; x < kThumbnailWidth; ++x)
      pixels[static_cast<size_t>(y * kThumbnailWidth + x)] = static_cast<uint8_t>((x / 14 + y / 14 * 16) & 0xFF);
  return pixels;
}

void PutInts(Bytes& out, const std::vector<int32_t>& values) {
  for (int32_t v : values) PutU32(out, static_cast<uint32_t>(v));
}

// Pre-order: a container, then its contents.
void PutItems(Bytes& out, const std::vector<SaveItem>& items) {
  // A bag holding two items, followed by a knife, comes out as bag, item, item, knife. A reader
  // needs the bag's count at 76 to know that the knife is not inside it.
  for (const SaveItem& item : items) {
    Bytes entry(SaveItemSize(item.type), 0);
    SetU32(entry, 0, static_cast<uint32_t>(item.quantity));
    SetU32(entry, 36, 0x07000000u | static_cast<uint32_t>(item.pid));
    SetU32(entry, 48, static_cast<uint32_t>(item.pid));
    if (item.type == 1) {
      SetU32(entry, 76, static_cast<uint32_t>(item.contents.size()));
      SetU32(entry, 80, static_cast<uint32_t>(item.contents.size()));  // room, as the game allocates it
    }
    PutBytes(out, entry);
    PutItems(out, item.contents);
  }
}

Bytes PlayerSection(const SaveContent& content) {
  Bytes out(128, 0);
  SetU32(out, 0, 0x00004E20u);   // object id
  SetU32(out, 44, 0x01000000u);  // the player's own PID
  // Counts top-level items only; nested ones are counted in their container's entry.
  SetU32(out, 72, static_cast<uint32_t>(content.inventory.size()));
  SetU32(out, 76, static_cast<uint32_t>(content.inventory.size() + 5));  // capacity
  SetU32(out, 116, static_cast<uint32_t>(content.hitPoints));
  SetU32(out, 120, static_cast<uint32_t>(content.radiation));
  SetU32(out, 124, static_cast<uint32_t>(content.poison));
  PutItems(out, content.inventory);
  // The tile number follows the items, so its offset depends on the whole inventory, nested
  // contents included.
  PutU32(out, static_cast<uint32_t>(content.tileNumber));
  return out;
}

// Outside combat the section is the single int 2. In combat seven ints follow the first, with the
// combatant count at offset 24 and the combatants from 32.
Bytes CombatSection(const SaveContent& content) {
  Bytes out;
  if (!content.inCombat) {
    PutU32(out, 2);
    return out;
  }
  PutU32(out, 3);
  PutInts(out, {0, 0, 0, 0, 0, static_cast<int32_t>(content.combatants.size()), 0});
  PutInts(out, content.combatants);
  return out;
}

Bytes EventSection(const SaveContent& content) {
  Bytes out;
  PutU32(out, static_cast<uint32_t>(content.events.size()));
  for (const SaveEvent& e : content.events) {
    PutInts(out, {e.time, e.type, e.owner});
    Bytes data = e.data;
    // Data is padded or cut to the length its type demands, since no length is stored: a type 0
    // event always takes 12 + 24 bytes, and a type without data drops what was given.
    data.resize(EventDataSize(e.type), 0);
    PutBytes(out, data);
  }
  return out;
}

std::vector<Bytes> Sections(const SaveContent& content) {
  std::vector<Bytes> s(28);
  s[0] = BuildSaveHeader(content.header);
  PutU32(s[2], 0x11223344);
  PutInts(s[3], content.globals);
  // The extra byte makes the section 4n + 1 bytes long, so what follows is no longer aligned to 4.
  s[3].push_back(0);
  PutU32(s[4], static_cast<uint32_t>(content.maps.size()));
  for (const std::string& map : content.maps) {
    PutText(s[4], map);
    s[4].push_back(0);
  }
  PutU32(s[4], static_cast<uint32_t>(content.automapSize));
  // Must come after section 3 is finished, because it is copied as it stands.
  s[5] = s[3];
  s[6] = PlayerSection(content);
  PutInts(s[7], {0, 0});  // base statistics start at offset 8
  PutInts(s[7], content.baseStats);
  s[7].resize(372, 0);
  PutInts(s[8], content.kills);
  PutInts(s[9], {content.tags[0], content.tags[1], content.tags[2], content.tags[3]});
  PutInts(s[11], content.perks);
  s[12] = CombatSection(content);
  PutInts(s[14], {content.skillPoints, content.level, content.experience, 0, 0});
  s[15] = EventSection(content);
  PutInts(s[16], {content.traits[0], content.traits[1]});
  s[17].resize(content.restSize);
  // Nonzero filler makes a read at a wrong offset show up; the known fields below are written over
  // it.
  for (size_t i = 0; i < s[17].size(); ++i) s[17][i] = static_cast<uint8_t>(i * 7);
  // These sums give 1131 for the skill uses and 1347 for the party. Each field is written only if
  // restSize reaches past it, so a short section keeps plain filler.
  constexpr size_t kSkillUses = 4 + 80 + 5 + 1028 + 14;
  constexpr size_t kParty = kSkillUses + 216;
  // No skill used yet: every slot free.
  if (s[17].size() >= kParty) std::fill_n(s[17].begin() + kSkillUses, 216, 0);
  if (s[17].size() >= kParty + 8) {
    SetU32(s[17], kParty, static_cast<uint32_t>(content.partyMembers));
    SetU32(s[17], kParty + 4, 0);
  }
  // The interface's four ints end it: buttons enabled, hidden, the active
  // hand, the end-turn button.
  if (s[17].size() >= kParty + 8 + 16) {
    // Counted from the end, so these ints move with restSize.
    const size_t interface = s[17].size() - 16;
    SetU32(s[17], interface, 1);
    SetU32(s[17], interface + 4, 0);
    SetU32(s[17], interface + 8, static_cast<uint32_t>(content.activeHand));
    SetU32(s[17], interface + 12, 0);
  }
  return s;
}

}  // namespace

size_t EventDataSize(int32_t type) {
  switch (type) {
    case 0: return 24;
    case 2: return 12;
    case 3: return 8;
    case 6: return 8;
    default: return 0;
  }
}

// Types 0 to 2 take 92 bytes, type 3 takes 100, and 4 and up 96.
size_t SaveItemSize(int type) { return type == 3 ? 100 : type >= 4 ? 96 : 92; }

Bytes BuildSaveHeader(const SaveHeader& header) {
  Bytes out(kSaveHeaderSize, 0);
  PutField(out, 0, "FALLOUT SAVE FILE", 24);
  PutField(out, 29, header.playerName, 32);
  PutField(out, 61, header.saveName, 30);
  SetU32(out, 107, header.ticks);
  PutField(out, 115, header.mapName, 16);
  // An empty thumbnail selects the gradient; one that is too short leaves zeros after it, and one
  // too long is cut.
  const Bytes thumbnail = header.thumbnail.empty() ? GradientThumbnail() : header.thumbnail;
  std::copy_n(thumbnail.begin(), std::min<size_t>(thumbnail.size(), kThumbnailWidth * kThumbnailHeight),
              out.begin() + 131);
  return out;
}

std::vector<size_t> SaveSectionSizes(const SaveContent& content) {
  std::vector<size_t> sizes;
  for (const Bytes& section : Sections(content)) sizes.push_back(section.size());
  return sizes;
}

Bytes BuildSave(const SaveContent& content) {
  Bytes out;
  for (const Bytes& section : Sections(content)) PutBytes(out, section);
  return out;
}

}  // namespace tarnel::kit
