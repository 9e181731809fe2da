/*
 * Builds map saves, gzip members and world map sections as byte vectors, and assembles a small
 * game from them. BuildMapSave joins header, variables, tiles, script sections and objects, taking
 * each variable and script count from the vector itself so that counts and data agree. MapGame
 * holds the content to be written; its constructor fills in defaults that a caller may change
 * before Write. Write passes V13ENT.SAV through V13entFile, which packs it with Gzip when asked,
 * and hands everything to SlotGame. Save fields go out through PutInt, gzip fields through
 * PutLE32, because gzip is little-endian.
 */
#include "mapsavebuilder.h"

#include <zlib.h>

#include "installbuilder.h"
#include "slotgame.h"

#include <algorithm>
#include <stdexcept>

namespace tarnel::kit {

namespace {

constexpr size_t kHeaderSize = 236;
constexpr size_t kTileBlock = 40000;
constexpr int kRecordsPerBlock = 16;

void PutInt(Bytes& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

void PutLE32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes Header(const MapSaveContent& c) {
  Bytes out;
  PutInt(out, 19);
  // At most 15 characters are copied into the 16 zeroed bytes, so a longer name is cut and a zero
  // always ends it.
  Bytes name(16, 0);
  std::copy_n(c.mapName.begin(), std::min<size_t>(c.mapName.size(), 15), name.begin());
  PutBytes(out, name);
  // Ten ints from offset 20 to 59: the local variable count lands at 32, the flags at 40 and the
  // map variable count at 48. Adding or dropping one shifts all that follow.
  for (int32_t v : {20100, 0, 3, static_cast<int32_t>(c.localVars.size()), 7, c.flags, 0,
                    static_cast<int32_t>(c.mapVars.size()), c.mapNumber, 123456})
    PutInt(out, v);
  out.resize(kHeaderSize, 0);
  return out;
}

// Tiles of an elevation: every int a floor and roof id pair.
Bytes TileBlock(int elevation) {
  Bytes out;
  out.reserve(kTileBlock);
  // The high half tells elevations apart, and the period of 251 does not divide a power of two, so
  // a misplaced read shows. Elevation 1, int 252 gives 0x00020001.
  for (size_t i = 0; i < kTileBlock / 4; ++i) PutU32(out, static_cast<uint32_t>((elevation + 1) << 16 | (i % 251)));
  return out;
}

// Two leading ints and fourteen closing ones make 64 bytes; type 1 adds two ints (72) and type 2
// one (68). MapScriptRecordSize must be kept in step with this.
void PutRecord(Bytes& out, const MapScriptRecord& r, int32_t serial) {
  PutInt(out, static_cast<int32_t>(static_cast<uint32_t>(r.type) << 24 | static_cast<uint32_t>(serial)));
  PutInt(out, -1);  // link
  if (r.type == 1) {
    PutInt(out, 0x0400 | 20100);  // built tile
    PutInt(out, 3);               // radius
  } else if (r.type == 2) {
    PutInt(out, 777);  // time
  }
  for (int32_t v : {0x20, r.scriptIndex, 0, 0x4E20 + serial, r.firstLocal, r.localCount, 0, 0, 0, 0, 0, 0, 0, 0})
    PutInt(out, v);
}

// An empty section is just its count 0. With 17 scripts there are two blocks: the second holds one
// real record, 15 fillers, then the ints 1 and 0. The type of the fillers matters because it sets
// their size.
void PutSection(Bytes& out, const std::vector<MapScriptRecord>& scripts, int unusedType) {
  PutInt(out, static_cast<int32_t>(scripts.size()));
  for (size_t first = 0; first < scripts.size(); first += kRecordsPerBlock) {
    const size_t used = std::min<size_t>(kRecordsPerBlock, scripts.size() - first);
    for (size_t slot = 0; slot < kRecordsPerBlock; ++slot) {
      if (slot < used)
        PutRecord(out, scripts[first + slot], static_cast<int32_t>(first + slot));
      else
        PutRecord(out, MapScriptRecord{unusedType, 0, 0, 0}, 0);
    }
    PutInt(out, static_cast<int32_t>(used));
    PutInt(out, 0);
  }
}

// Z_STREAM_END counts as success because deflate returns it when Z_FINISH has completed.
void Check(int status, const char* what) {
  if (status != Z_OK && status != Z_STREAM_END) throw std::runtime_error(what);
}

}  // namespace

size_t MapScriptRecordSize(int type) { return type == 1 ? 72 : type == 2 ? 68 : 64; }

Bytes BuildMapSave(const MapSaveContent& c) {
  Bytes out = Header(c);
  // Map variables precede local ones, although the header gives the local count first.
  for (int32_t v : c.mapVars) PutInt(out, v);
  for (int32_t v : c.localVars) PutInt(out, v);
  const int32_t absent[] = {0x2, 0x4, 0x8};
  // A set flag leaves the elevation's block out: flags 0 writes 120000 tile bytes, flags 0xE none.
  for (int elevation = 0; elevation < 3; ++elevation)
    if ((c.flags & absent[elevation]) == 0) PutBytes(out, TileBlock(elevation));
  for (const auto& section : c.scripts) PutSection(out, section, c.unusedType);
  PutInt(out, c.objectCount);
  PutBytes(out, c.objects);
  return out;
}

// Raw deflate between a header and a trailer written here, so the result
// does not come from the gzip writer the program uses.
Bytes Gzip(const Bytes& bytes, const GzipHeader& header) {
  Bytes out = {0x1F, 0x8B, 8, header.flags};
  PutLE32(out, header.mtime);
  out.push_back(header.extraFlags);
  out.push_back(header.system);
  // The flag alone decides whether the name is written; setting fileName without it has no effect.
  if (header.flags & 0x08) {
    PutText(out, header.fileName);
    out.push_back(0);
  }
  z_stream z{};
  // Negative window bits select raw deflate, without zlib's own header and trailer, which would
  // corrupt the gzip member.
  Check(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), "deflateInit2");
  // deflateBound leaves room for the worst case, so a single deflate call with Z_FINISH can
  // complete; the surplus is cut off afterwards.
  Bytes packed(deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  Check(deflate(&z, Z_FINISH), "deflate");
  packed.resize(z.total_out);
  deflateEnd(&z);
  PutBytes(out, packed);
  // Both trailer values describe the unpacked bytes, not the packed ones.
  PutLE32(out, static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size()))));
  PutLE32(out, static_cast<uint32_t>(bytes.size()));
  return out;
}

Bytes Gunzip(const Bytes& packed) {
  z_stream z{};
  // Adding 16 makes zlib expect a gzip wrapper and check its CRC and length.
  Check(inflateInit2(&z, 16 + 15), "inflateInit2");
  Bytes out;
  Bytes chunk(1 << 16);
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&z, Z_NO_FLUSH);
    // Truncated input ends here too: inflate returns Z_BUF_ERROR once it can make no progress.
    if (status != Z_OK && status != Z_STREAM_END) {
      inflateEnd(&z);
      throw std::runtime_error("not one gzip member");
    }
    out.insert(out.end(), chunk.begin(), chunk.end() - z.avail_out);
  }
  inflateEnd(&z);
  return out;
}

Bytes BuildWorldMapSection(const WorldMapContent& c) {
  Bytes out;
  for (int32_t v : {0, 0, c.x, c.y, 0, 0, 0, 0, 0, c.carCity, c.fuel, static_cast<int32_t>(c.cities.size())})
    PutInt(out, v);
  // Each city needs at least four values; those beyond are entrances, so seven values give an
  // entrance count of 3.
  for (const std::vector<int32_t>& city : c.cities) {
    for (size_t i = 0; i < 4; ++i) PutInt(out, city[i]);
    PutInt(out, static_cast<int32_t>(city.size() - 4));
    for (size_t i = 4; i < city.size(); ++i) PutInt(out, city[i]);
  }
  PutInt(out, c.blocks);
  PutInt(out, 0x33333333);
  for (int32_t i = 0; i < c.blocks * 42; ++i) PutInt(out, c.state);
  return out;
}

MapGame::MapGame() {
  save.header.mapName = "v13ent.sav";
  save.maps = {"V13ENT.SAV", "SHADYE.SAV", "HUBENT.SAV"};
  maps = {{"Vault 13 Entrance", "V13ENT", "11VAULT"},
          {"Shady Sands East", "SHADYE", "15SHADY"},
          {"Hub Entrance", "HUBENT", "10LABONE"}};
  for (const char* name : {"Vault13", "Vault15", "ShadySands", "Raiders", "Junktown", "Hub"}) {
    CityInfo city;
    city.areaName = name;
    cities.push_back(city);
  }
  v13entVars = {{"MVAR_DOOR_OPEN", 1, " the vault door"}, {"MVAR_GUARDS_ALERTED", 0, ""}, {"MVAR_LOOT_TAKEN", 7, ""}};
  scripts = {{"V13ENTRY.INT", "Vault 13 entrance", 4},
             {"V13DOOR.INT", "Vault 13 door", 2},
             {"OVERSEER.INT", "The Overseer", 8}};
  v13ent.flags = 0x1 | 0x2 | 0x4 | 0x8;
  v13ent.mapNumber = 0;
  v13ent.mapVars = {1, 0, 7, 40, 50};
  v13ent.localVars = {10, 11, 12, 13, 20, 21};
  // Records sit in the section of their own type. Their local variables split the six values: the
  // first record takes 0 to 3, the next 4 and 5.
  v13ent.scripts[0] = {{0, 0, 0, 4}};
  v13ent.scripts[1] = {{1, 1, 4, 2}};
  // The script index is 2 in the low 16 bits; the set high half checks that a reader masks it off.
  v13ent.scripts[4] = {{4, 0x00010002, 0, 0}};
  shadye.mapName = "SHADYE.MAP";
  shadye.mapNumber = 1;
  shadye.mapVars = {3};
}

Bytes MapGame::V13entFile() const {
  const Bytes plain = BuildMapSave(v13ent);
  return gzip ? Gzip(plain, gzipHeader) : plain;
}

void MapGame::Write(const std::string& root) const {
  SlotGame(root, NumberedGlobals(static_cast<int>(save.globals.size())))
      .Loose("DATA/DATA/MAPS.TXT", MapsTxtText(maps))
      .Loose("DATA/DATA/CITY.TXT", CityTxtText(cities))
      .Loose("DATA/MAPS/V13ENT.GAM", GamFileText("MAP_GLOBAL_VARS:", v13entVars))
      .Loose("DATA/SCRIPTS/SCRIPTS.LST", ScriptListText(scripts))
      .Loose(SlotPath("SLOT01"), BuildSave(save))
      .Loose(SlotPath("SLOT01", "V13ENT.SAV"), V13entFile())
      .Loose(SlotPath("SLOT01", "SHADYE.SAV"), BuildMapSave(shadye))
      .Write();
}

}  // namespace tarnel::kit
