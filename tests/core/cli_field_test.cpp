// tarnel-cli field: the save's fields by key, listed, read and set through
// the editor's edits and its safe write, on the demo installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "../sessionaccess.h"
#include "clirun.h"
#include "demoinstall.h"
#include "gamenames.h"
#include "savegame/fieldcatalog.h"
#include "savegame/sections.h"
#include "session/saveeditor.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

std::string Key(const std::string& line) { return line.substr(0, line.find('\t')); }

// A demo installation of the test's own, written to by the commands.
class CliField : public CliDemoGame {
 protected:
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"field", game_.path()});
    return RunCli(args);
  }
};

// An environment variable set for a test, its value before given back at
// the end: LC_ALL for the locale a command runs under.
class EnvForTest {
 public:
  EnvForTest(const char* name, const std::string& value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    setenv(name, value.c_str(), 1);
  }
  ~EnvForTest() {
    if (was_)
      setenv(name_, was_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

void PutWord(kit::Bytes& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
}
uint32_t Word(const kit::Bytes& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | bytes.at(at + i);
  return value;
}

TEST_F(CliField, listsEveryFieldTheSaveHoldsInCatalogOrder) {
  const CliRun run = Run({"SLOT01"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  std::vector<std::string> keys;
  for (const std::string& line : lines) keys.push_back(Key(line));
  // The world map and the pick-a-perk flag lie in sections this game's saves
  // leave empty.
  std::vector<std::string> expected;
  for (const SaveField& field : SaveFields(static_cast<uint32_t>(kit::DemoGameData().globals.size())))
    if (!field.key.starts_with("worldmap.") && field.key != "character.pick_perk") expected.push_back(field.key);
  EXPECT_EQ(keys, expected);
  for (const char* line : {"header.player_name\tAradesh's Friend", "header.save_name\tShady Sands",
                           "header.game_time\t2000000", "header.map_name\tSHADYE.SAV", "player.level\t3",
                           "player.experience\t3150", "player.hit_points\t30", "player.tag2\t3", "player.tag3\t-1",
                           "player.trait1\t-1", "player.ghost_mode\t0", "stat.strength\t5", "kills.man\t0"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  const auto global = kit::DemoGameData().globals[1];
  EXPECT_NE(std::find(lines.begin(), lines.end(), "global.1\t" + std::to_string(global.value)), lines.end());
}

TEST_F(CliField, numbersFollowTheIntegerFormatAndTextsAreEscaped) {
  kit::WriteFile(exe_.Join("Orvane.ini"), "[Options]\r\nIntFormat=<%d>\r\n");
  ASSERT_EQ(Run({"SLOT01", "header.player_name", "Tab\there\\\\"}).status, 0);
  const std::vector<std::string> lines = OutputLines(Run({"SLOT01"}).out);
  for (const char* line : {"header.player_name\tTab\\there\\\\", "header.game_time\t<2000000>", "player.level\t<3>",
                           "player.tag3\t-1", "player.crippled_eyes\t0"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(Run({"SLOT01", "player.level"}).out, "<3>\n");
  EXPECT_EQ(Run({"SLOT01", "player.trait2"}).out, "-1\n");
}

TEST_F(CliField, aKeyGivesItsValue) {
  EXPECT_EQ(Run({"slot02", "header.save_name"}).out, "Before the Hub\n");
  EXPECT_EQ(Run({"SLOT02", "player.level"}).out, "5\n");
  EXPECT_EQ(Run({"SLOT02", "player.trait2"}).out, "15\n");
  const uint32_t globals = static_cast<uint32_t>(kit::DemoGameData().globals.size());
  EXPECT_EQ(Run({"SLOT02", GlobalKey(globals - 1)}).out,
            std::to_string(kit::DemoGameData().globals.back().value) + "\n");

  for (const std::string& key :
       {std::string("player.hp"), GlobalKey(globals), std::string("global.01"), std::string("")}) {
    const CliRun run = Run({"SLOT02", key});
    EXPECT_EQ(run.status, 2) << key;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
  const CliRun absent = Run({"SLOT02", "worldmap.car_fuel"});
  EXPECT_EQ(absent.status, 1);
  EXPECT_EQ(absent.out, "");
  EXPECT_NE(absent.err.find("worldmap.car_fuel"), std::string::npos) << absent.err;
  EXPECT_EQ(Run({"SLOT09", "player.level"}).status, 1);
  EXPECT_EQ(Run({}).status, 2);
  EXPECT_EQ(Run({"SLOT01", "player.level", "3", "4"}).status, 2);
}

// Each kind set through the command: the value reads back, only the field's
// bytes (both copies of a global) change on disk, and a backup was kept.
TEST_F(CliField, settingAFieldWritesExactlyItsBytes) {
  struct Case {
    std::string key, value, shown;
  };
  const Case cases[] = {
      {"player.hit_points", "0x2A", "42"},
      {"player.experience", "-7", "-7"},
      {"header.save_name", "Glow run", "Glow run"},
      {"header.map_name", "", ""},
      {"player.tag4", "17", "17"},
      {"player.trait1", "12", "12"},
      {"player.tag1", "-1", "-1"},
      {"player.ghost_mode", "1", "1"},
      {"player.crippled_left_arm", "1", "1"},
      {"perk.toughness", "2", "2"},
      {"global.5", "-9", "-9"},
  };
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  size_t writes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::optional<SaveField> field = editor->Field(c.key);
    ASSERT_TRUE(field.has_value());
    const kit::Bytes before = kit::ReadFile(Save("SLOT01"));
    const CliRun run = Run({"SLOT01", c.key, c.value});
    ASSERT_EQ(run.status, 0) << run.err;
    ++writes;
    EXPECT_EQ(run.out, c.shown + "\n");
    EXPECT_EQ(Run({"SLOT01", c.key}).out, c.shown + "\n");
    const kit::Bytes after = kit::ReadFile(Save("SLOT01"));
    ASSERT_EQ(after.size(), before.size());
    size_t changed = 0, inCopy = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      if (after[i] == before[i]) continue;
      ++changed;
      auto inside = [&](int section) {
        if (section < 0) return false;
        const size_t first = static_cast<size_t>(editor->save().SectionOffset(section)) + field->offset;
        return i >= first && i < first + field->width;
      };
      EXPECT_TRUE(inside(field->section) || inside(field->copySection)) << i;
      inCopy += inside(field->copySection);
    }
    EXPECT_GT(changed, 0u);
    if (field->copySection >= 0) {
      EXPECT_EQ(inCopy * 2, changed);  // the same bytes in both copies
    }
  }
  EXPECT_EQ(OutputLines(RunCli({"backup", "list", game_.path(), "SLOT01"}).out).size(), writes);
  EXPECT_EQ(RunCli({"save", "check", game_.path(), "SLOT01"}).out, "ok\n");
  EXPECT_EQ(OutputLines(RunCli({"gvar", game_.path(), "SLOT01", "5"}).out)[0],
            "5:" + kit::DemoGameData().globals[5].name + "=-9");
}

TEST_F(CliField, valuesOutOfRangeAndUnknownKeysAreBadArguments) {
  const kit::Bytes before = kit::ReadFile(Save("SLOT01"));
  const std::vector<std::string> refused[] = {
      {"player.tag1", "18"},
      {"player.tag1", "-2"},
      {"player.trait2", "16"},
      {"player.ghost_mode", "2"},
      {"player.crippled_eyes", "-1"},
      {"header.save_name", std::string(31, 'x')},
      {"header.map_name", std::string(17, 'x')},
      {"player.level", "2147483648"},
      {"player.level", "-2147483649"},
      {"player.level", "0x100000000"},
      {"player.level", "12abc"},
      {"player.level", ""},
      {"global.3", "x"},
      {"player.hp", "1"},
      {"global.320", "1"},
  };
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const CliRun run = Run({"SLOT01", args[0], args[1]});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(Run({"SLOT01", "player.level", "2147483647"}).status, 0);
  // A negative level breaks the game: the field's range takes it, the game
  // check asks for --force.
  EXPECT_EQ(Run({"SLOT01", "player.level", "-2147483648", "--force"}).status, 0);
  EXPECT_EQ(Run({"SLOT01", "header.save_name", std::string(30, 'x')}).status, 0);
  EXPECT_EQ(Run({"SLOT01", "header.save_name"}).out, std::string(30, 'x') + "\n");
  // Only the accepted edits reached the file: one backup each.
  EXPECT_EQ(OutputLines(RunCli({"backup", "list", game_.path(), "SLOT01"}).out).size(), 3u);
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")).size(), before.size());
}

TEST_F(CliField, aRefusedWriteIsExitOneAndLeavesTheFile) {
  // Absent from the save: the world map.
  kit::Bytes before = kit::ReadFile(Save("SLOT01"));
  CliRun run = Run({"SLOT01", "worldmap.x", "3"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), before);

  // Cut inside the rest of the file: it loads with a warning, and no write
  // of it passes the layout checks.
  before = kit::ReadFile(Save("SLOT02"));
  before.resize(before.size() - 19);
  kit::WriteFile(Save("SLOT02"), before);
  run = Run({"SLOT02", "player.level", "9"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("not written"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(kit::ReadFile(Save("SLOT02")), before);
  EXPECT_EQ(Run({"SLOT02", "player.level"}).out, "5\n");
}

struct RoundTripCase {
  const char* name;
  const char* locale;
  const char* intFormat;
  bool everyGlobal;  // else global.0 to global.9, all of one kind
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class CliFieldRoundTrip : public CliField, public testing::WithParamInterface<RoundTripCase> {};

// Every key the listing gives, set to the value it lists, changes no byte and
// keeps no backup: texts holding a backslash, tab, newline, a character
// beyond ASCII or bytes after their NUL, flags whose word holds bits besides
// those setting them writes, numbers through each integer format.
TEST_P(CliFieldRoundTrip, settingEveryKeyToTheValueItListsChangesNoByte) {
  const EnvForTest locale("LC_ALL", GetParam().locale);
  kit::WriteFile(exe_.Join("Orvane.ini"), std::string("[Options]\r\nIntFormat=") + GetParam().intFormat + "\r\n");
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  const size_t header = static_cast<size_t>(editor->save().SectionOffset(save::kHeaderSection));
  const size_t player = static_cast<size_t>(editor->save().SectionOffset(save::kPlayerSection));
  kit::Bytes bytes = kit::ReadFile(Save("SLOT01"));
  const std::string name = "Jo\xE3o \\ a\tb\nc\r";
  std::copy(name.begin(), name.end() + 1, bytes.begin() + static_cast<ptrdiff_t>(header + save::kPlayerNameOffset));
  const std::string saveName = std::string("Shady\0Sands", 11);
  std::copy(saveName.begin(), saveName.end(), bytes.begin() + static_cast<ptrdiff_t>(header + save::kSaveNameOffset));
  // Ghost mode by the bit the game reads, not the one setting it writes;
  // crippled eyes among bits no key names.
  const size_t ghost = player + save::kObjectFlagsOffset, crippled = player + save::kCrippledOffset;
  PutWord(bytes, ghost, (Word(bytes, ghost) & ~0x18u) | 0x08u);
  PutWord(bytes, crippled, 0x40u | 0x183u);
  kit::WriteFile(Save("SLOT01"), bytes);

  const std::vector<std::string> lines = OutputLines(Run({"SLOT01"}).out);
  for (const char* line : {"header.player_name\tJo\xC3\xA3o \\\\ a\\tb\\nc\\r", "header.save_name\tShady",
                           "player.ghost_mode\t1", "player.crippled_eyes\t1", "player.crippled_left_arm\t0"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  ASSERT_GT(lines.size(), 500u);
  for (const std::string& line : lines) {
    const std::string key = Key(line), value = line.substr(key.size() + 1);
    if (!GetParam().everyGlobal && key.starts_with("global.") && key.size() > 8) continue;
    SCOPED_TRACE(line);
    const CliRun run = Run({"SLOT01", key, value});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, value + "\n");
  }
  EXPECT_EQ(kit::ReadFile(Save("SLOT01")), bytes);
  EXPECT_EQ(RunCli({"backup", "list", game_.path(), "SLOT01"}).out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CliFieldRoundTrip,
                         testing::Values(RoundTripCase{"decimal", "C.UTF-8", "%d", true},
                                         RoundTripCase{"hexadecimal", "C.UTF-8", "%x", false},
                                         RoundTripCase{"decoratedAndPadded", "C", "<%5d>", false},
                                         RoundTripCase{"prefixedHexadecimal", "C", "0x%08X", false}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           return std::string(info.param.name);
                         });

// A text from the command line is converted from the locale's encoding to
// Latin-1, as an import converts; a character Latin-1 lacks is refused.
TEST_F(CliField, textsAreConvertedFromTheLocalesEncodingToLatin1) {
  const std::unique_ptr<TestEditor> editor = OpenedEditor("SLOT01");
  const size_t at = static_cast<size_t>(editor->save().SectionOffset(save::kHeaderSection)) + save::kPlayerNameOffset;
  for (const char* name : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(name);
    const EnvForTest locale("LC_ALL", name);
    const CliRun set = Run({"SLOT01", "header.player_name", "Jo\xC3\xA3o"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Jo\xC3\xA3o\n");
    const kit::Bytes bytes = kit::ReadFile(Save("SLOT01"));
    EXPECT_EQ(kit::Bytes(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at) + 5),
              (kit::Bytes{'J', 'o', 0xE3, 'o', 0}));
    for (const char* refused : {"Jo\xE2\x82\xACo", "\xC5\x91", "Jo\xE3o"}) {
      const CliRun run = Run({"SLOT01", "header.player_name", refused});
      EXPECT_EQ(run.status, 2) << refused;
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("header.player_name"), std::string::npos) << run.err;
      EXPECT_EQ(kit::ReadFile(Save("SLOT01")), bytes);
    }
    EXPECT_NE(Run({"SLOT01", "header.player_name", "Jo\xE2\x82\xACo"}).err.find("U+20AC"), std::string::npos);
  }
  // A backslash starts one of the four escapes, or is refused.
  for (const char* refused : {"a\\", "a\\x", "C:\\GAMES"}) {
    const CliRun run = Run({"SLOT01", "header.player_name", refused});
    EXPECT_EQ(run.status, 2) << refused;
  }
  EXPECT_EQ(Run({"SLOT01", "header.player_name", "C:\\\\GAMES"}).out, "C:\\\\GAMES\n");
  const kit::Bytes bytes = kit::ReadFile(Save("SLOT01"));
  EXPECT_EQ(std::string(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at) + 9),
            std::string("C:\\GAMES\0", 9));
}

// Under a Latin-1 locale (made for the test where the system can make one)
// the command line's bytes are the game's, and a listing gives them back.
TEST_F(CliField, aLatin1LocaleTakesAndGivesTheBytesAsTheyAre) {
  const kit::TempDir locales;
  const std::string make =
      "localedef -i pt_BR -f ISO-8859-1 '" + locales.Join("pt_BR.ISO-8859-1") + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make pt_BR.ISO-8859-1 here";
  {
    const EnvForTest path("LOCPATH", locales.path());
    const EnvForTest locale("LC_ALL", "pt_BR.ISO-8859-1");
    const CliRun set = Run({"SLOT01", "header.player_name", "Jo\xE3o \xC3\xA3"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Jo\xE3o \xC3\xA3\n");
  }
  const EnvForTest locale("LC_ALL", "C.UTF-8");
  EXPECT_EQ(Run({"SLOT01", "header.player_name"}).out, "Jo\xC3\xA3o \xC3\x83\xC2\xA3\n");
}

}  // namespace
}  // namespace tarnel
