#include "savebuilder.h"

#include <algorithm>
#include <numeric>

namespace tarnel::kit {

namespace {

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
  for (const SaveItem& item : items) {
    Bytes entry(SaveItemSize(item.type), 0);
    SetU32(entry, 0, static_cast<uint32_t>(item.quantity));
    SetU32(entry, 36, 0x07000000u | static_cast<uint32_t>(item.pid));
    SetU32(entry, 48, static_cast<uint32_t>(item.pid));
    if (item.type == 1) SetU32(entry, 76, static_cast<uint32_t>(item.contents.size()));
    PutBytes(out, entry);
    PutItems(out, item.contents);
  }
}

Bytes PlayerSection(const SaveSpec& spec) {
  Bytes out(128, 0);
  SetU32(out, 0, 0x00004E20u);  // object id
  SetU32(out, 72, static_cast<uint32_t>(spec.inventory.size()));
  SetU32(out, 76, static_cast<uint32_t>(spec.inventory.size() + 5));  // capacity
  SetU32(out, 116, static_cast<uint32_t>(spec.hitPoints));
  SetU32(out, 120, static_cast<uint32_t>(spec.radiation));
  SetU32(out, 124, static_cast<uint32_t>(spec.poison));
  PutItems(out, spec.inventory);
  PutU32(out, static_cast<uint32_t>(spec.tileNumber));
  return out;
}

Bytes CombatSection(const SaveSpec& spec) {
  Bytes out;
  if (!spec.inCombat) {
    PutU32(out, 2);
    return out;
  }
  PutU32(out, 3);
  PutInts(out, {0, 0, 0, 0, 0, static_cast<int32_t>(spec.combatants.size()), 0});
  PutInts(out, spec.combatants);
  return out;
}

Bytes EventSection(const SaveSpec& spec) {
  Bytes out;
  PutU32(out, static_cast<uint32_t>(spec.events.size()));
  for (const SaveEvent& e : spec.events) {
    PutInts(out, {e.time, e.type, e.owner});
    Bytes data = e.data;
    data.resize(EventDataSize(e.type), 0);
    PutBytes(out, data);
  }
  return out;
}

std::vector<Bytes> Sections(const SaveSpec& spec) {
  std::vector<Bytes> s(28);
  s[0] = BuildSaveHeader(spec.header);
  PutU32(s[2], 0x11223344);
  PutInts(s[3], spec.globals);
  s[3].push_back(0);
  PutU32(s[4], static_cast<uint32_t>(spec.maps.size()));
  for (const std::string& map : spec.maps) {
    PutText(s[4], map);
    s[4].push_back(0);
  }
  PutU32(s[4], static_cast<uint32_t>(spec.automapSize));
  s[5] = s[3];
  s[6] = PlayerSection(spec);
  PutInts(s[7], {0, 0});  // base statistics start at offset 8
  PutInts(s[7], spec.baseStats);
  s[7].resize(372, 0);
  PutInts(s[8], spec.kills);
  PutInts(s[9], {spec.tags[0], spec.tags[1], spec.tags[2], spec.tags[3]});
  PutInts(s[11], spec.perks);
  s[12] = CombatSection(spec);
  PutInts(s[14], {spec.skillPoints, spec.level, spec.experience, 0, 0});
  s[15] = EventSection(spec);
  PutInts(s[16], {spec.traits[0], spec.traits[1]});
  s[17].resize(spec.restSize);
  for (size_t i = 0; i < s[17].size(); ++i) s[17][i] = static_cast<uint8_t>(i * 7);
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

size_t SaveItemSize(int type) { return type == 3 ? 100 : type >= 4 ? 96 : 92; }

Bytes BuildSaveHeader(const SaveHeader& header) {
  Bytes out(kSaveHeaderSize, 0);
  PutField(out, 0, "FALLOUT SAVE FILE", 24);
  PutField(out, 29, header.playerName, 32);
  PutField(out, 61, header.saveName, 30);
  SetU32(out, 107, header.ticks);
  PutField(out, 115, header.mapName, 16);
  const Bytes thumbnail = header.thumbnail.empty() ? GradientThumbnail() : header.thumbnail;
  std::copy_n(thumbnail.begin(), std::min<size_t>(thumbnail.size(), kThumbnailWidth * kThumbnailHeight),
              out.begin() + 131);
  return out;
}

std::vector<size_t> SaveSectionSizes(const SaveSpec& spec) {
  std::vector<size_t> sizes;
  for (const Bytes& section : Sections(spec)) sizes.push_back(section.size());
  return sizes;
}

Bytes BuildSave(const SaveSpec& spec) {
  Bytes out;
  for (const Bytes& section : Sections(spec)) PutBytes(out, section);
  return out;
}

}  // namespace tarnel::kit
