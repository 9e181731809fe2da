// tarnel-cli sheet and field --recompute-derived on the demo installation:
// the character as the game shows it, and the derived statistics set as the
// game's character screen sets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "clirun.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

// Each call of Run is one command on the same game folder, so a test can change a slot with field
// and let a later sheet or field command read the result from disk.
class CliSheet : public CliDemoGame {
 protected:
  CliRun Run(std::vector<std::string> args) { return RunCliCapturing(args, exe_.path()); }
};

// The demo's second slot: every stored statistic 5, Bruiser and Gifted,
// Small Guns and Unarmed tagged, hard difficulty in its preferences, level 5.
TEST_F(CliSheet, showsTheCharacterAsTheGameDoesInLinesAndAsOneObject) {
  // Supplies the perk.awareness row expected below; a failure here stops the test, since the row
  // count depends on it too.
  ASSERT_EQ(Run({"field", game_.path(), "SLOT02", "perk.awareness", "2"}).status, 0);
  const CliRun lines = Run({"sheet", game_.path(), "SLOT02"});
  ASSERT_EQ(lines.status, 0) << lines.err;
  std::map<std::string, std::string> values;
  for (const std::string& line : OutputLines(lines.out)) {
    // Only the first tab splits a line, so a tagged skill keeps its second one: skill.small_guns
    // maps to "51\ttagged".
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    values[line.substr(0, tab)] = line.substr(tab + 1);
  }
  // The 1 is the perk set above and the 9 are the eight player rows plus inventory.weight. A key
  // printed twice would collapse in the map and miss the total of 63.
  EXPECT_EQ(values.size(), 35u + 18 + 1 + 9);
  const std::map<std::string, std::string> expected = {
      {"stat.strength", "8"},               // 5, Gifted +1, Bruiser +2
      {"stat.maximum_hit_points", "35"},    // recomputed: 8 + 2 x 6 + 15
      {"stat.maximum_action_points", "6"},  // recomputed 6 / 2 + 5, Bruiser -2
      {"stat.age", "16"},                   // 5 clamped
      {"skill.small_guns", "51\ttagged"},   // 35 + 6 + 20, Gifted -10
      {"skill.first_aid", "16"},            // 30 + 6, Gifted -10, hard -10
      {"perk.awareness", "2"},
      {"player.trait1", "bruiser"},
      {"player.trait2", "gifted"},
      {"player.level", "5"},
      {"player.experience", "10800"},
      {"player.next_level_experience", "15000"},
      {"player.hit_points", "30"},
      {"player.max_hit_points", "35"},
      {"player.carry_weight", "225"},
      {"inventory.weight", "32"},  // knife 1, 24 packs of 1, two bags of 1, jacket 5
  };
  // A missing key reads as an empty string here, so an absent row shows up as a mismatch under its
  // name.
  for (const auto& [key, value] : expected) EXPECT_EQ(values[key], value) << key;

  const CliRun json = Run({"sheet", game_.path(), "SLOT02", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_EQ(OutputLines(json.out).size(), 1u);
  const nlohmann::json object = nlohmann::json::parse(json.out);
  ASSERT_EQ(object.size(), values.size());
  // The JSON form turns the optional "tagged" word into a boolean that is present for untagged
  // skills as well, and keeps numbers as numbers, not strings.
  EXPECT_EQ(object["skill.small_guns"], (nlohmann::json{{"percent", 51}, {"tagged", true}}));
  EXPECT_EQ(object["skill.first_aid"], (nlohmann::json{{"percent", 16}, {"tagged", false}}));
  EXPECT_EQ(object["player.trait2"], "gifted");
  EXPECT_EQ(object["inventory.weight"], 32);
}

TEST_F(CliSheet, levelTwentyOneNeedsNoMoreExperience) {
  ASSERT_EQ(Run({"field", game_.path(), "SLOT01", "player.level", "21"}).status, 0);
  const CliRun lines = Run({"sheet", game_.path(), "SLOT01"});
  const std::vector<std::string> all = OutputLines(lines.out);
  // The key stays in the output with nothing after its tab, so the whole line must match, tab
  // included.
  EXPECT_NE(std::find(all.begin(), all.end(), "player.next_level_experience\t"), all.end());
  EXPECT_EQ(nlohmann::json::parse(Run({"sheet", game_.path(), "SLOT01", "--json"}).out)["player.next_level_experience"],
            nullptr);
}

TEST_F(CliSheet, recomputeDerivedWritesWhatTheCharacterScreenWouldOnce) {
  const CliRun first = Run({"field", game_.path(), "SLOT03", "--recompute-derived"});
  ASSERT_EQ(first.status, 0) << first.err;
  // Columns are field, stored value and new value, in this exact order. The results fit strength 8
  // and the other primary statistics at 6: hit points 15 + 8 + 2 x 6 = 35, action points 6 / 2 + 5
  // = 8, carry weight 25 + 25 x 8 = 225.
  const std::vector<std::string> expected = {
      "stat.maximum_hit_points\t5\t35",   "stat.maximum_action_points\t5\t8", "stat.armor_class\t5\t6",
      "stat.melee_damage\t5\t3",          "stat.carry_weight\t5\t225",        "stat.sequence\t5\t12",
      "stat.healing_rate\t5\t2",          "stat.critical_chance\t5\t6",       "stat.better_criticals\t5\t0",
      "stat.radiation_resistance\t5\t12", "stat.poison_resistance\t5\t30"};
  EXPECT_EQ(OutputLines(first.out), expected);
  // A separate command reads the value back, proving it was stored and not just printed.
  EXPECT_EQ(Run({"field", game_.path(), "SLOT03", "stat.maximum_hit_points"}).out, "35\n");

  // Taken after the first run, so the comparison at the end shows that a second run, with nothing
  // left to change, succeeds without altering a byte.
  const kit::Bytes written = kit::ReadFile(Save("SLOT03"));
  const CliRun again = Run({"field", game_.path(), "SLOT03", "--recompute-derived"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "");
  EXPECT_NE(again.err.find("it was not written"), std::string::npos) << again.err;
  EXPECT_EQ(kit::ReadFile(Save("SLOT03")), written);
}

}  // namespace
}  // namespace tarnel
