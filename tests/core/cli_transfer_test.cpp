// tarnel-cli export and import: parts of a slot to a JSON file and back,
// through the editor's edits, the layout checks and the backup store; exit
// status 2 for anything wrong in the arguments or the file, the slot's file
// untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "clirun.h"
#include "demoinstall.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// Runs export and import in-process against a demo installation of the test's own and compares the
// slots before and after. Run puts the game folder into the argument list; Fields and Inventory
// read a slot back through the commands as lists that can be compared, and Backups counts the
// lines of the backup listing. The first test makes two slots differ, then equal; the others feed
// in refused arguments, broken files and slots that fail, and compare the save's bytes. Counts and
// bytes have to be taken just before the step they measure, as setup edits change the slots too.
class CliTransfer : public CliDemoGame {
 protected:
  CliRun Run(std::vector<std::string> args) {
    // The game folder becomes the second argument, so {"field", "SLOT01"} runs as field, game
    // folder, SLOT01. args must hold at least the command word, or begin() + 1 lies past the end.
    args.insert(args.begin() + 1, game_.path());
    return RunCli(args);
  }
  size_t Backups(const std::string& slot) {
    // An empty listing gives no lines and so counts as 0.
    return OutputLines(RunCli({"backup", "list", game_.path(), slot}).out).size();
  }
  // Every field of the slot, "key<TAB>value" a line, but for those of the
  // parts left out: the header's and the world map's.
  std::vector<std::string> Fields(const std::string& slot) {
    std::vector<std::string> fields;
    // The test exports neither of these two parts, so their lines may still differ between the
    // slots after a full import.
    for (const std::string& line : OutputLines(Run({"field", slot}).out))
      if (!line.starts_with("header.") && !line.starts_with("worldmap.")) fields.push_back(line);
    return fields;
  }
  // The inventory as listed, without the offsets.
  std::vector<std::string> Inventory(const std::string& slot) {
    std::vector<std::string> entries;
    for (const std::string& line : OutputLines(Run({"inventory", slot}).out)) {
      // The offset is the second column: a<TAB>offset<TAB>b becomes a<TAB>b. A line with fewer
      // than two tabs leaves npos here, and substr then throws.
      const size_t second = line.find('\t', line.find('\t') + 1);
      entries.push_back(line.substr(0, line.find('\t')) + line.substr(second));
    }
    return entries;
  }

  kit::TempDir files_;
};

TEST_F(CliTransfer, exportThenImportIntoAnotherSlotMakesThePartsEqualAndSavesWithABackup) {
  const std::string file = files_.Join("character.json");
  // The slots must differ first, or the equalities after the import would hold even if it did
  // nothing.
  ASSERT_EQ(Run({"inventory", "SLOT03", "remove", "0"}).status, 0);
  ASSERT_EQ(Run({"field", "SLOT03", "stat.agility", "9"}).status, 0);
  ASSERT_NE(Fields("SLOT01"), Fields("SLOT03"));
  ASSERT_NE(Inventory("SLOT01"), Inventory("SLOT03"));
  const std::string header = Run({"field", "SLOT03", "header.save_name"}).out;

  const CliRun exported =
      Run({"export", "SLOT01", "--only", "stats,skills,perks,traits,inventory,globals", "-o", file});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The parts are listed in an order of the command's own: globals comes before inventory although
  // --only names them the other way round.
  EXPECT_EQ(OutputLines(exported.out), (std::vector<std::string>{"stats\t97", "skills\t22", "perks\t64", "traits\t2",
                                                                 "globals\t320", "inventory\t7"}));
  EXPECT_EQ(kit::ReadFile(file).at(0), '{');
  // Counted after the two setup edits, so that the one extra copy expected below can only come
  // from the import.
  const size_t backups = Backups("SLOT03");
  const CliRun imported = Run({"import", "SLOT03", file});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, exported.out);

  EXPECT_EQ(Fields("SLOT01"), Fields("SLOT03"));
  EXPECT_EQ(Inventory("SLOT01"), Inventory("SLOT03"));
  // The file holds no header, so SLOT03 keeps its own save name.
  EXPECT_EQ(Run({"field", "SLOT03", "header.save_name"}).out, header);
  EXPECT_EQ(Backups("SLOT03"), backups + 1);
  EXPECT_EQ(RunCli({"save", "check", game_.path(), "SLOT03"}).out, "ok\n");

  // The same again changes nothing and writes nothing.
  const CliRun again = Run({"import", "SLOT03", file, "--only", "stats"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "stats\t97\n");
  EXPECT_NE(again.err.find("not written"), std::string::npos) << again.err;
  EXPECT_EQ(again.err.find("holds no"), std::string::npos) << again.err;
  // A part asked for but absent from the file is only a note on stderr; traits is still taken and
  // the status stays 0.
  const CliRun lacking = Run({"import", "SLOT03", file, "--only", "header,traits"});
  EXPECT_EQ(lacking.status, 0);
  EXPECT_EQ(lacking.out, "traits\t2\n");
  EXPECT_NE(lacking.err.find("holds no header"), std::string::npos) << lacking.err;
  EXPECT_EQ(Backups("SLOT03"), backups + 1);
}

TEST_F(CliTransfer, anythingWrongIsABadArgumentAndLeavesTheSlot) {
  const std::string file = files_.Join("one.json");
  const kit::Bytes before = kit::ReadFile(Save("SLOT01"));
  kit::WriteFile(files_.Join("unknown.json"), R"({"stats": {"stat.strength": 9, "stat.strenght": 9}})");
  // The strength is acceptable and only the trait is refused, so a file applied part by part would
  // show up as a changed slot.
  kit::WriteFile(files_.Join("range.json"), R"({"stats": {"stat.strength": 9}, "traits": {"player.trait1": 16}})");
  kit::WriteFile(files_.Join("type.json"), R"({"stats": {"stat.strength": "9"}})");
  kit::WriteFile(files_.Join("broken.json"), R"({"stats": )");
  kit::WriteFile(files_.Join("pid.json"), R"({"inventory": [{"pid": 999999, "quantity": 1}]})");
  // Many JSON readers quietly keep one of two equal keys; here a repeated key, or a repeated part
  // in the next file, refuses the file.
  kit::WriteFile(files_.Join("twice.json"), R"({"stats": {"stat.strength": 7, "stat.strength": 9}})");
  kit::WriteFile(files_.Join("parts.json"), R"({"stats": {"stat.strength": 7}, "stats": {"stat.agility": 9}})");
  fs::create_directories(files_.Join("folder.json"));
  // Opening a FIFO for reading normally blocks until a writer comes, so a command that opened it
  // like a file could hang here.
  ASSERT_EQ(mkfifo(files_.Join("fifo.json").c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> refused = {
      {"import", "SLOT01", files_.Join("unknown.json")},
      {"import", "SLOT01", files_.Join("range.json")},
      {"import", "SLOT01", files_.Join("type.json")},
      {"import", "SLOT01", files_.Join("broken.json")},
      {"import", "SLOT01", files_.Join("pid.json")},
      {"import", "SLOT01", files_.Join("twice.json")},
      {"import", "SLOT01", files_.Join("parts.json")},
      {"import", "SLOT01", files_.Join("range.json"), "--only", "stats"},
      {"import", "SLOT01", files_.Join("pid.json"), "--only", "traits"},
      {"import", "SLOT01", files_.Join("missing.json")},
      {"import", "SLOT01", files_.Join("folder.json")},
      {"import", "SLOT01", files_.Join("fifo.json")},
      {"import", "SLOT01", files_.Join("type.json"), "--only", "stats,kills"},
      {"import", "SLOT01", files_.Join("type.json"), "--only"},
      {"import", "SLOT01", files_.Join("type.json"), "-o", file},
      {"import", "SLOT01"},
      {"export", "SLOT01", "--only", "", "-o", file},
      {"export", "SLOT01", "--only", "stat", "-o", file},
      {"export", "SLOT01"},
      {"export", "SLOT01", "-o", file, "-o", file},
      {"export", "SLOT01", "SLOT02", "-o", file},
      {"export", "SLOT01", "-o", files_.Join("folder.json")},
      {"export", "SLOT01", "-o", files_.Join("fifo.json")},
  };
  for (const std::vector<std::string>& args : refused) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), before);
  EXPECT_EQ(Backups("SLOT01"), 0u);
  // This is the -o path of the refused exports, so not even an empty file may have been made.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::is_directory(files_.Join("folder.json")));
  // The messages say what is wrong.
  EXPECT_NE(Run({"import", "SLOT01", files_.Join("unknown.json")}).err.find("stat.strenght"), std::string::npos);
  EXPECT_NE(Run({"import", "SLOT01", files_.Join("range.json")}).err.find("player.trait1"), std::string::npos);
  // --only does not narrow the checks: the bad trait refuses the file although only stats was
  // asked for.
  EXPECT_NE(Run({"import", "SLOT01", files_.Join("range.json"), "--only", "stats"}).err.find("player.trait1"),
            std::string::npos);
  EXPECT_NE(Run({"import", "SLOT01", files_.Join("twice.json")}).err.find("\"stat.strength\" twice in \"stats\""),
            std::string::npos);
  EXPECT_NE(Run({"import", "SLOT01", files_.Join("parts.json")}).err.find("\"stats\" twice"), std::string::npos);
}

TEST_F(CliTransfer, aSlotThatCannotBeOpenedOrWrittenIsExitOne) {
  const std::string file = files_.Join("all.json");
  // This file is good, so the failed imports below come from the slot and not from the file.
  ASSERT_EQ(Run({"export", "SLOT02", "-o", file}).status, 0);
  // The arguments are well formed and only the slot fails, hence status 1 and not 2.
  EXPECT_EQ(Run({"export", "SLOT09", "-o", files_.Join("none.json")}).status, 1);
  EXPECT_EQ(Run({"import", "SLOT09", file}).status, 1);

  // Cut inside the rest of the file: it loads with a warning, and no write
  // of it passes the layout checks.
  kit::Bytes cut = kit::ReadFile(Save("SLOT01"));
  cut.resize(cut.size() - 19);
  kit::WriteFile(Save("SLOT01"), cut);
  const CliRun run = Run({"import", "SLOT01", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("not written"), std::string::npos) << run.err;
  // The counts of parts are not printed when the slot could not be written.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), cut);
}

}  // namespace
}  // namespace tarnel
