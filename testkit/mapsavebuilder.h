#pragma once
// Writing map save files as Fallout writes them into a slot folder
// ("V13ENT.SAV"), and gzip-packed ones for the later games' form.
//
//   0 version 19, 4 map name (16), 20 entering tile, elevation, rotation,
//   32 local variable count L, 36 map script, 40 flags (0x2, 0x4, 0x8: tile
//   block absent), 44 darkness, 48 map variable count M, 52 map number,
//   56 last visit time, up to 236; M map variables; L local variables;
//   40000 bytes per tile block present; five script sections; the objects.
//
// Script section: count c, then ceil(c / 16) blocks of 16 records and two
// ints (the records used in the block, a link). Record, by type (the top
// byte of its id): id, link, for type 1 (spatial) built tile and radius, for
// type 2 (timed) a time, then flags, script index, program, owner id, first
// local variable, local variable count, return value, action, fixed param,
// and five more ints: 72, 68 or 64 bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamefiles.h"
#include "kitbytes.h"
#include "savebuilder.h"

namespace tarnel::kit {

struct MapScriptRecord {
  int type = 4;
  int32_t scriptIndex = 0;  // line of scripts.lst in the low 16 bits
  int32_t firstLocal = 0;
  int32_t localCount = 0;
};

struct MapSaveContent {
  std::string mapName = "V13ENT.MAP";
  int32_t flags = 0;
  int32_t mapNumber = 0;
  std::vector<int32_t> mapVars;
  std::vector<int32_t> localVars;
  std::array<std::vector<MapScriptRecord>, 5> scripts;
  // Type of the unused records after the last script of a section's last
  // block; the game leaves them zeroed (type 0).
  int unusedType = 0;
  // The objects after the scripts: their total count, then their records.
  int32_t objectCount = 3;
  Bytes objects = Bytes(300, 0x5A);
};

Bytes BuildMapSave(const MapSaveContent& content);

// The size of one record of `type`.
size_t MapScriptRecordSize(int type);

// `bytes` as one gzip member (RFC 1952) with the given header fields.
struct GzipHeader {
  uint8_t flags = 0;
  uint32_t mtime = 0x5F3759DF;
  uint8_t extraFlags = 0;
  uint8_t system = 11;   // NTFS, as written on Windows
  std::string fileName;  // written (flag 0x08) when not empty
};
Bytes Gzip(const Bytes& bytes, const GzipHeader& header = {});

// The unpacked bytes of one gzip member, for checking what was written.
Bytes Gunzip(const Bytes& packed);

// Section 20 of SAVE.DAT, the world map (empty in Fallout 1's saves):
// 8 X, 12 Y, 36 the car's city, 40 fuel, 44 the number of city records,
// from 48 the records (X, Y, state, city button, entrance count, the
// entrances), then A, an int of 0x33333333, and A x 42 uncovered states.
struct WorldMapContent {
  int32_t x = 100, y = 200, carCity = 2, fuel = 80;
  std::vector<std::vector<int32_t>> cities;  // X, Y, state, button, then the entrances
  int32_t blocks = 2;                        // A
  int32_t state = 1;                         // of every uncovered-state int
};
Bytes BuildWorldMapSection(const WorldMapContent& content);

// A small game for the map tests: ten global variables, data\city.txt of
// six cities, data\maps.txt naming three maps, maps\V13ENT.GAM of three variables, scripts.lst, and
// SLOT01 whose map list names V13ENT.SAV, SHADYE.SAV and HUBENT.SAV while
// the header's current map is spelled "v13ent.sav". V13ENT.SAV holds five
// map variables (two beyond its list), six local variables and scripts in
// three sections; SHADYE.SAV has all tile blocks; HUBENT.SAV is missing.
struct MapGame {
  SaveContent save;
  std::vector<MapInfo> maps;
  std::vector<CityInfo> cities;
  std::vector<GamVar> v13entVars;
  std::vector<ScriptLine> scripts;
  MapSaveContent v13ent;
  MapSaveContent shadye;
  bool gzip = false;  // V13ENT.SAV packed
  GzipHeader gzipHeader;

  MapGame();
  // The bytes of V13ENT.SAV as written into the slot.
  Bytes V13entFile() const;
  void Write(const std::string& root) const;
  static std::string SlotFile(const std::string& root, const std::string& name) {
    return root + "/DATA/SAVEGAME/SLOT01/" + name;
  }
};

}  // namespace tarnel::kit
