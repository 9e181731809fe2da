// tarnel-cli maps and mapvars on the map game of the test kit.
#include <gtest/gtest.h>

#include "clirun.h"
#include "mapsavebuilder.h"
#include "platform/bytes.h"
#include "savegame/backupstore.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

class CliMaps : public CliFixture {
 protected:
  void SetUp() override { map_.Write(game_.path()); }
  CliRun Run(const std::vector<std::string>& args) { return RunCli(args); }

  kit::MapGame map_;
};

TEST_F(CliMaps, mapsListsTheNamesWithTheirFiles) {
  const CliRun run = Run({"maps", game_.path(), "SLOT01"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "V13ENT.SAV\tpresent\nSHADYE.SAV\tpresent\nHUBENT.SAV\tmissing\n");
}

TEST_F(CliMaps, aMapTheListDoesNotNameIsRefusedNamingTheSlotByFolderAndSaveName) {
  const CliRun run = Run({"mapvars", game_.path(), "SLOT01", "NOWHERE.SAV"});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("no map NOWHERE.SAV in the map list of SLOT01 (Vault 13)"), std::string::npos) << run.err;
}

TEST_F(CliMaps, mapvarsPrintsTheDialogsLinesAndTheScripts) {
  const CliRun vars = Run({"mapvars", game_.path(), "SLOT01", "v13ent.sav"});
  EXPECT_EQ(vars.status, 0) << vars.err;
  // "???" and "=" written apart: "??=" would read as a trigraph.
  EXPECT_EQ(vars.out,
            "0:MVAR_DOOR_OPEN=1\n1:MVAR_GUARDS_ALERTED=0\n2:MVAR_LOOT_TAKEN=7\n3:???"
            "=40\n4:???"
            "=50\n");
  const CliRun scripts = Run({"mapvars", game_.path(), "SLOT01", "V13ENT.SAV", "--scripts"});
  EXPECT_EQ(scripts.status, 0) << scripts.err;
  EXPECT_EQ(scripts.out,
            "V13ENTRY.INT[system]\n  LVAR_0=10\n  LVAR_1=11\n  LVAR_2=12\n  LVAR_3=13\n"
            "V13DOOR.INT[spatial]\n  LVAR_0=20\n  LVAR_1=21\n"
            "OVERSEER.INT[critter]\n");
}

TEST_F(CliMaps, settingAVariableWritesOnlyItsBytesAfterABackup) {
  for (bool gzip : {false, true}) {
    map_.gzip = gzip;
    map_.Write(game_.path());
    const CliRun run = Run({"mapvars", game_.path(), "SLOT01", "V13ENT.SAV", "3", "-9"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("3:???"
                           "=-9\n"),
              std::string::npos);
    kit::Bytes expected = kit::BuildMapSave(map_.v13ent);
    WriteI32BE(expected.data() + 236 + 12, -9);
    const kit::Bytes written = kit::ReadFile(SlotFile("SLOT01", "V13ENT.SAV"));
    EXPECT_EQ(gzip ? kit::Gunzip(written) : written, expected) << gzip;
  }
  const BackupStore store(store_.Join("tarnel/backups"));
  EXPECT_EQ(store.List(game_.path(), "SLOT01", "V13ENT.SAV").size(), 2u);
}

TEST_F(CliMaps, badNamesIndexesAndValuesAreRefusedWithoutWriting) {
  kit::WriteFile(SlotFile("SLOT01", "AUTOMAP.SAV"), kit::Bytes(16, 0));
  const std::vector<std::vector<std::string>> refused = {
      {"NOPE.SAV"},
      {"AUTOMAP.SAV"},
      {"V13ENT.SAV", "5", "1"},
      {"V13ENT.SAV", "-1", "1"},
      {"V13ENT.SAV", "1", "abc"},
      {"V13ENT.SAV", "1", "5000000000"},
      {"V13ENT.SAV", "x", "1"},
      {"V13ENT.SAV", "1"},
      {"V13ENT.SAV", "--script"},
  };
  for (const std::vector<std::string>& extra : refused) {
    std::vector<std::string> args = {"mapvars", game_.path(), "SLOT01"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << extra.back();
    EXPECT_FALSE(run.err.empty()) << extra.back();
  }
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01", "V13ENT.SAV")), map_.V13entFile());
}

TEST_F(CliMaps, aMissingOrDamagedFileIsADataFault) {
  kit::WriteFile(SlotFile("SLOT01", "SHADYE.SAV"), kit::Bytes(300, 0x7F));
  for (const char* name : {"HUBENT.SAV", "SHADYE.SAV"}) {
    const CliRun run = Run({"mapvars", game_.path(), "SLOT01", name});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace tarnel
