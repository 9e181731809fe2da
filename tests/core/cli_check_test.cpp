// tarnel-cli check, and the game check before the commands that write a save:
// what breaks the game is refused unless --force, what the game changes is a
// warning and the save is written.
#include <gtest/gtest.h>

#include <functional>

#include "clirun.h"
#include "platform/bytes.h"
#include "savegame/sections.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

// Runs the check command and three writing commands on a demo game and compares exit status,
// messages and the bytes of the save. Status 0 goes with a save that nothing breaks, 1 with a
// broken save or a refused write, and 2 with a missing slot argument. The base fixture supplies
// the game and program folders, while files_ holds the JSON and section bytes the tests feed back
// in.
class CliCheck : public CliDemoGame {
 protected:
  CliRun Run(const std::vector<std::string>& args) { return RunCliCapturing(args, exe_.path()); }

  kit::TempDir files_;
};

TEST_F(CliCheck, listsWhatBreaksAndWhatChangesAndExitsOneWhenSomethingBreaks) {
  const CliRun clean = Run({"check", game_.path(), "SLOT01"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  ASSERT_FALSE(clean.out.empty());  // the demo's derived statistics are stored as 5
  for (const std::string& line : OutputLines(clean.out)) {
    EXPECT_TRUE(line.starts_with("changes\t")) << line;
    // Two tabs make three columns: the kind, the field key and the message.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
  // Without --force this edit would be refused, and the check below would find nothing broken.
  ASSERT_EQ(Run({"field", game_.path(), "SLOT01", "player.hit_points", "-5", "--force"}).status, 0);
  const CliRun broken = Run({"check", game_.path(), "SLOT01"});
  EXPECT_EQ(broken.status, 1);
  // The save already listed changes before the edit, so front() also requires the breaking line to
  // come first.
  EXPECT_TRUE(OutputLines(broken.out).front().starts_with("breaks\tplayer.hit_points\tHit points are -5"))
      << broken.out;
  EXPECT_EQ(Run({"check", game_.path()}).status, 2);
}

TEST_F(CliCheck, writesThatBreakTheGameAreRefusedUnlessForced) {
  kit::WriteFile(files_.Join("dying.json"), R"({"stats": {"player.hit_points": -5}})");
  ASSERT_EQ(Run({"section", game_.path(), "SLOT01", "6", "-o", files_.Join("player.bin")}).status, 0);
  kit::Bytes player = kit::ReadFile(files_.Join("player.bin"));
  // The write replaces the whole word, so its four bytes become 00 00 00 80 and the section keeps
  // its size.
  WriteI32BE(player.data() + save::kCrippledOffset, 0x80);  // dead
  kit::WriteFile(files_.Join("dead.bin"), player);
  const struct {
    const char* name;
    std::vector<std::string> args;
  } writes[] = {
      {"field", {"field", game_.path(), "SLOT01", "player.hit_points", "0"}},
      {"import", {"import", game_.path(), "SLOT01", files_.Join("dying.json")}},
      {"section --put", {"section", game_.path(), "SLOT01", "6", "--put", files_.Join("dead.bin")}},
  };
  for (const auto& write : writes) {
    SCOPED_TRACE(write.name);
    // The forced write of the previous case altered the slot, so each case starts from a fresh
    // installation.
    kit::WriteDemoInstallation(game_.path());
    const kit::Bytes original = kit::ReadFile(Save("SLOT01"));
    const CliRun refused = Run(write.args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("breaks the game"), std::string::npos) << refused.err;
    EXPECT_EQ(kit::ReadFile(Save("SLOT01")), original);
    std::vector<std::string> forced = write.args;
    forced.push_back("--force");
    const CliRun written = Run(forced);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(kit::ReadFile(Save("SLOT01")), original);
  }
}

TEST_F(CliCheck, whatTheGameChangesIsAWarningAndTheSaveIsWritten) {
  const kit::Bytes original = kit::ReadFile(Save("SLOT01"));
  // No --force is passed: a warning must not stop the write.
  const CliRun run = Run({"field", game_.path(), "SLOT01", "stat.strength", "50"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: the game changes this: stat.strength: Strength is stored as 50"), std::string::npos)
      << run.err;
  EXPECT_NE(kit::ReadFile(Save("SLOT01")), original);
}

}  // namespace
}  // namespace tarnel
