// Writes seed inputs for every fuzz target into DIR/<target>/ (default
// build-fuzz/corpus), made from the test kit's files: the demo saves,
// message files, tables, prototypes, pictures and palettes of a small game,
// a DAT archive, INI and language texts, a few game paths, and a Wine
// registry and a Steam library list.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../sessionaccess.h"
#include "datbuilder.h"
#include "demoinstall.h"
#include "gamedatabuilder.h"
#include "gamefiles.h"
#include "homebuilder.h"
#include "lzssencoder.h"
#include "mapsavebuilder.h"
#include "savebuilder.h"
#include "session/saveeditor.h"
#include "session/savetransfer.h"
#include "tempfiles.h"

namespace fs = std::filesystem;
using tarnel::kit::Bytes;

namespace {

fs::path corpus = "build-fuzz/corpus";
int written = 0;

void Seed(const std::string& target, const std::string& name, std::span<const uint8_t> bytes) {
  fs::create_directories(corpus / target);
  std::ofstream out(corpus / target / ("seed-" + name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the seed " + (corpus / target / name).string());
  ++written;
}

void Seed(const std::string& target, const std::string& name, std::string_view text) {
  Seed(target, name, tarnel::kit::ToBytes(text));
}

// `prefix` followed by `bytes`.
Bytes After(std::initializer_list<uint8_t> prefix, std::span<const uint8_t> bytes) {
  Bytes out(prefix);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

// The file's name in lower case, "\" becoming "_".
std::string SeedName(std::string path) {
  for (char& c : path) c = c == '\\' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path;
}

void SmallSaveSeeds(const std::string& target, uint8_t first, int32_t weapon, int32_t container, int32_t key) {
  tarnel::kit::SaveContent content;
  content.inventory = {{weapon, 3, 1, {}}, {container, 1, 1, {{key, 6, 1, {}}}}};
  content.events = {{100, 3, 1234, Bytes(8, 0)}, {200, 5, -2, {}}};
  tarnel::kit::SaveContent combat = content;
  combat.inCombat = true;
  combat.combatants = {0x4E20, 0x4E21};
  combat.partyMembers = 2;
  combat.restSize += 4;
  int n = 0;
  for (const tarnel::kit::SaveContent* save : {&content, &combat}) {
    const Bytes file = tarnel::kit::BuildSave(*save);
    const std::span<const uint8_t> body(file.begin() + tarnel::kit::kSaveHeaderSize, file.end());
    Seed(target, "body" + std::to_string(++n), After({first}, body));
  }
}

// Edits, four bytes each, then the save: quantity 5 for the first entry,
// the second entry removed, a drug inserted, a byte of the event queue
// flipped, an int of the statistics replaced, a write, a write that accepts
// faults.
void SessionEditSeeds(const tarnel::kit::TempDir& demo) {
  const Bytes edits = {7, 0, 0, 0, 5, 4, 1, 0, 0, 8, 2, 0, 2, 2, 15, 2, 3, 2, 7, 3, 1, 3, 0, 0, 0, 3, 1, 0, 0};
  auto seed = [&](const std::string& name, uint8_t globals, const Bytes& save) {
    Bytes input = {globals};
    input.insert(input.end(), edits.begin(), edits.end());
    input.insert(input.end(), save.begin(), save.end());
    Seed("fuzz_sessionedits", name, input);
  };
  seed("demo-slot1", 160, tarnel::kit::ReadFile(demo.Join("DATA/SAVEGAME/SLOT01/SAVE.DAT")));
  // PIDs beyond 1000 have no prototype: one written as a 96-byte entry.
  tarnel::kit::SaveContent content;
  content.inventory = {{4, 3, 1, {}}, {2000, 5, 3, {}}, {2, 1, 1, {{7, 6, 1, {}}}}};
  content.events = {{100, 0, -2, Bytes(24, 1)}, {150, 6, -2, Bytes(8, 0)}, {200, 3, 1234, Bytes(8, 0)}};
  const Bytes file = tarnel::kit::BuildSave(content);
  seed("unknown-item", 5, Bytes(file.begin() + tarnel::kit::kSaveHeaderSize, file.end()));
}

void HexTextSeeds() {
  Seed("fuzz_hextext", "copied", "01 0A FF 7E 00");
  Seed("fuzz_hextext", "pasted", "0x0A0B, 0c:0D-0E\n\tff");
  // Size 0x100, caret 0x10, offset 0x20, 16 bytes a row, then a typed offset.
  for (const char* typed : {"+0x1F", "-$a", "20h", "  255 ", "0x", "-"}) {
    std::string input = std::string("\0\0\1\0\0\0\0\x10\0\0\0\x20", 12) + typed;
    Seed("fuzz_hextext", "offset-" + std::to_string(written), input);
  }
}

void SaveSeeds() {
  // The demo's three slots, whole; the loader is told 2 x 160 variables.
  tarnel::kit::TempDir dir;
  tarnel::kit::WriteDemoInstallation(dir.path());
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string file = "DATA/SAVEGAME/SLOT0" + std::to_string(slot) + "/SAVE.DAT";
    Seed("fuzz_saveload", "demo-slot" + std::to_string(slot), After({160}, tarnel::kit::ReadFile(dir.Join(file))));
  }
  // Small saves without their header: 10 global variables, in and out of
  // combat, with a weapon, a key in a container and events. The item types
  // follow each target's function of the prototype id.
  SmallSaveSeeds("fuzz_saveload", 5, 4, 2, 7);
  SmallSaveSeeds("fuzz_save", 10, 3, 10, 6);
  SessionEditSeeds(dir);
}

// The demo's first two slots exported whole, a file of a few parts with an
// entry made from its PID alone, and one that an import refuses.
void ImportSeeds() {
  tarnel::kit::TempDir dir;
  tarnel::kit::WriteDemoInstallation(dir.Join("game"));
  tarnel::kit::WriteFile(dir.Join("program/portable"), "");
  tarnel::TestEditor editor(dir.Join("program"));
  if (editor.install().LoadGame(dir.Join("game")) != tarnel::GameInstall::GameLoad::Loaded)
    throw std::runtime_error("the demo installation does not load");
  for (const char* slot : {"SLOT01", "SLOT02"}) {
    std::string json;
    if (!editor.OpenSlot(slot).ok() || !tarnel::ExportSave(editor, tarnel::SaveParts::All(), json).ok())
      throw std::runtime_error(std::string("cannot export the demo's ") + slot);
    Seed("fuzz_import", std::string("export-") + slot, json);
  }
  Seed(
      "fuzz_import", "parts",
      R"({"header": {"header.player_name": "Tycho"}, "stats": {"stat.strength": 9}, "globals": {"global.3": 7},)"
      R"( "inventory": [{"pid": 1, "quantity": 2}, {"pid": 2, "quantity": 1, "contents": [{"pid": 7, "quantity": 1}]}]})");
  Seed("fuzz_import", "unknown-key", R"({"stats": {"stat.nothing": 1}})");
}

void MapSaveSeeds() {
  // The demo's map save files: all tile blocks absent, one present, and a
  // gzip one.
  tarnel::kit::TempDir dir;
  tarnel::kit::WriteDemoInstallation(dir.path());
  for (const char* name : {"SLOT01/V13ENT.SAV", "SLOT01/SHADYE.SAV", "SLOT02/HUBENT.SAV"}) {
    std::string seed = SeedName(name);
    seed[6] = '_';
    Seed("fuzz_mapsave", seed, tarnel::kit::ReadFile(dir.Join(std::string("DATA/SAVEGAME/") + name)));
  }
  tarnel::kit::MapSaveContent blocks;
  blocks.flags = 0x2 | 0x4 | 0x8;
  blocks.unusedType = 1;
  for (int i = 0; i < 17; ++i) blocks.scripts[2].push_back({2, i, 0, 0});
  Seed("fuzz_mapsave", "seventeen-scripts", tarnel::kit::BuildMapSave(blocks));
}

void GameDataSeeds() {
  const tarnel::kit::GameData data =
      tarnel::kit::DescribeGameData({.itemCount = 14, .critterCount = 2, .globalCount = 80});
  int items = 0;
  int critters = 0;
  int pictures = 0;
  for (const tarnel::kit::GameFile& file : tarnel::kit::GameDataFiles(data)) {
    const std::string& path = file.path;
    const std::string name = SeedName(path);
    if (path.ends_with(".MSG")) {
      Seed("fuzz_msgfile", name, file.bytes);
    } else if (path.ends_with(".TXT") || path.ends_with(".GAM") || path == "SCRIPTS\\SCRIPTS.LST") {
      Seed("fuzz_texttables", name, file.bytes);
    } else if (path.starts_with("PROTO\\ITEMS\\") && path.ends_with(".PRO") && items++ < 7) {
      Seed("fuzz_proto", name, After({0}, file.bytes));
    } else if (path.starts_with("PROTO\\CRITTERS\\") && path.ends_with(".PRO") && critters++ < 2) {
      Seed("fuzz_proto", name, After({1}, file.bytes));
    } else if (path.starts_with("ART\\INVEN\\") && (path.ends_with(".PAL") || pictures++ < 4)) {
      Seed("fuzz_frm", name, After({path.ends_with(".PAL") ? uint8_t{1} : uint8_t{0}, 48, 38}, file.bytes));
    } else if (path == "COLOR.PAL") {
      Seed("fuzz_frm", name, After({1, 8, 8}, file.bytes));
    }
  }
  Seed("fuzz_msgfile", "demo-patched-stat.msg", tarnel::kit::DemoPatchedStatMsg());
}

void ArchiveSeeds() {
  tarnel::kit::DatBuilder dat;
  dat.Add("TEXT\\ENGLISH\\GAME\\STAT.MSG", tarnel::kit::MessageFileText(tarnel::kit::StatMessages()));
  dat.Add("DATA\\QUOTES.TXT", "War. War never changes.\r\n", tarnel::kit::Storage::Stored32);
  dat.Add("DATA\\CREDITS.TXT", std::string(3000, 'x') + "\r\nthanks\r\n", tarnel::kit::Storage::Mixed);
  dat.Add("COLOR.PAL", "0123456789", tarnel::kit::Storage::Stored0);
  Seed("fuzz_archive", "small.dat", dat.Build());

  const Bytes text = tarnel::kit::ToBytes(tarnel::kit::MessageFileText(tarnel::kit::SkillMessages()));
  const Bytes blocks = tarnel::kit::EncodeBlocks(
      text,
      {.plan = {tarnel::kit::BlockKind::Lzss, tarnel::kit::BlockKind::Stored}, .blockSize = 512, .terminator = true});
  const size_t quarter = (text.size() + 3) / 4;
  Seed("fuzz_blocks", "skill.msg", After({static_cast<uint8_t>(quarter >> 8), static_cast<uint8_t>(quarter)}, blocks));
}

void TextSeeds() {
  const tarnel::kit::KeyValues system = tarnel::kit::StandardSystemKeys();
  Seed("fuzz_profile", "fallout.cfg",
       tarnel::kit::CfgSectionText("system", system) +
           tarnel::kit::CfgSectionText("sound", {{"music_path1", "sound\\music\\"}}));
  Seed("fuzz_profile", "orvane.ini",
       "\xEF\xBB\xBF[Options]\nFalloutDir=/games/fallout\nBackupsKept = 12 ; "
       "comment\n\n[Window]\nLeft=-4\nName=\"quoted\"\n");
  Seed("fuzz_profile", "sections.ini",
       "; comment\r\n[system]\r\nmaster_dat=master.dat\r\n[SYSTEM]\r\nmaster_dat=other\r\n[half\r\nkey=1\r\n");

  Seed("fuzz_language", "deutsch.lng",
       "[TEXT]\r\ncantfind=Kann nicht finden\r\n[frmMain]\r\nCaption=Tarnel\r\nmiExit = "
       "Beenden=jetzt\r\n[frmOptions]\r\nOK=OK\r\n");
  Seed("fuzz_language", "unix.lng", "noise before\n[ TEXT ]\nsaved=Gespeichert\n\n[text]\nsaved=second\n");

  Seed("fuzz_installs", "system.reg", tarnel::kit::WineRegistryText("C:\\Games\\Fallout \u00e9\\", true));
  Seed("fuzz_installs", "libraryfolders.vdf",
       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/me/.local/share/Steam\"\n"
       "\t\t\"apps\"\n\t\t{\n\t\t\t\"38400\"\t\t\"612345\"\n\t\t}\n\t}\n"
       "\t\"1\"\t\"/mnt/old \\\"style\\\"\"\n}\n// end\n");

  int n = 0;
  for (const char* path :
       {"data\\SAVEGAME\\SLOT01", "data\\SAVEGAME\\SLOT01\\SAVE.DAT", "DATA/text/english/game/stat.msg", "..\\x",
        "Q:..\\..", "Q:\\data", "master.dat", "./data/../MASTER.DAT", "C:\\fallout", "/etc"})
    Seed("fuzz_paths", "path" + std::to_string(++n), path);
}

// Names, then steps: an operation byte (game, slot, file and what to do)
// and what it takes (see fuzz_backupstore.cpp).
void BackupStoreSeeds() {
  std::string names;
  for (std::string name : {"Fallout", "", "Before boss", "Before_boss", "SLOT01", "SAVE.DAT", "V13ENT.SAV"})
    names += static_cast<char>(name.size()) + name;
  // A write into game 0's slot `slot` of file 0, with its content.
  auto write = [](char slot, const std::string& content) {
    return std::string{static_cast<char>(slot << 1), static_cast<char>(content.size())} + content;
  };
  const std::string again{'\x20'}, clockBack{'\x30', '\x80', '\x14'}, clockOn{'\x30', '\x7f', '\x10'},
      keepOne{'\x40', '\x01'};
  Seed("fuzz_backupstore", "steps",
       names + write(0, "a") + write(1, "b") + clockBack + write(0, "c") + again + keepOne + write(0, "d") + clockOn +
           write(0, "ee") + write(2, "x") + write(0, "a"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) corpus = argv[1];
  SaveSeeds();
  MapSaveSeeds();
  GameDataSeeds();
  ArchiveSeeds();
  TextSeeds();
  BackupStoreSeeds();
  HexTextSeeds();
  ImportSeeds();
  std::cout << written << " seeds in " << corpus.string() << "\n";
  return 0;
}
