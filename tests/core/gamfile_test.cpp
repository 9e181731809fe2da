/*
 * Checks how the text of a .gam file becomes a list of variables, each with a name, a value and a
 * comment, and how such a file is found and loaded from disk. The parsing tests go through Parsed,
 * which starts from an empty GamFile; the others reuse a filled one to see what a second parse or
 * a failed load leaves behind.
 */
#include "gamedata/gamfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tempfiles.h"

namespace tarnel {
namespace {

GamFile Parsed(std::string_view text) {
  GamFile gam;
  ParseGam(gam, text);
  return gam;
}

struct DeclarationCase {
  std::string line;
  bool declares;
  std::string name;
  int32_t value;
  std::string comment;
};

// The name runs to the first blank, not to the ":=", so "GVAR_X:=7;" is its own name while the
// value is still 7. The comment is everything after the first "//", later ones included. A missing
// number gives 0.
TEST(ParseGam, aLineDeclaresWhenItsFirstAssignmentComesBeforeAnyComment) {
  const DeclarationCase cases[] = {
      {"GVAR_A :=0; // note", true, "GVAR_A", 0, " note"},
      {"X :=5;", true, "X", 5, ""},
      {"GVAR_X:=7;", true, "GVAR_X:=7;", 7, ""},
      {" \t GVAR_B\t:= -3;", true, "GVAR_B", -3, ""},
      {"EMPTY := ;", true, "EMPTY", 0, ""},
      {"A := 1; // was := 2 //", true, "A", 1, " was := 2 //"},
      {"B:=2;//x", true, "B:=2;//x", 2, "x"},
      {"// old :=5;", false, "", 0, ""},
      {"GLOBAL_VARS:", false, "", 0, ""},
      {"", false, "", 0, ""},
  };
  for (const DeclarationCase& c : cases) {
    SCOPED_TRACE(c.line);
    const GamFile gam = Parsed(c.line);
    ASSERT_EQ(gam.VariableCount(), c.declares ? 1u : 0u);
    if (!c.declares) continue;
    EXPECT_EQ(gam.Variable(0).name, c.name);
    EXPECT_EQ(gam.Variable(0).value, c.value);
    EXPECT_EQ(gam.Variable(0).comment, c.comment);
  }
}

// SECOND stands on the fifth line but has position 1, since headings, blank lines and comments
// take no position.
TEST(ParseGam, positionsCountOnlyTheDeclaringLines) {
  const GamFile gam = Parsed("GAME_GLOBAL_VARS:\r\n\r\nFIRST :=1;\r\n// heading\r\nSECOND :=2; // two\r\n");
  ASSERT_EQ(gam.VariableCount(), 2u);
  EXPECT_EQ(gam.vars.size(), 2u);
  EXPECT_EQ(gam.Variable(1).name, "SECOND");
  EXPECT_EQ(gam.Variable(1).comment, " two");
}

// Only "\r\n" ends a line, so this text is a single line whose first ":=" counts; the line feed
// merely ends the name.
TEST(ParseGam, fileWithLineFeedsOnlyDeclaresAtMostOneVariable) {
  const GamFile gam = Parsed("A:=1;\nB :=2;\n");
  ASSERT_EQ(gam.VariableCount(), 1u);
  EXPECT_EQ(gam.Variable(0).name, "A:=1;");
  EXPECT_EQ(gam.Variable(0).value, 1);
}

TEST(ParseGam, replacesEarlierVariablesAndAnswersAnEmptyOneOutsideTheList) {
  GamFile gam = Parsed("A :=1;\r\nB :=2;");
  ParseGam(gam, "C :=3;");
  EXPECT_EQ(gam.VariableCount(), 1u);
  EXPECT_EQ(gam.Variable(0).name, "C");
  // Position 1 held B before the second parse, so this also shows that nothing stale can be
  // reached.
  EXPECT_EQ(gam.Variable(1).name, "");
  EXPECT_EQ(gam.Variable(UINT32_MAX).value, 0);
}

TEST(LoadGamFile, readsThroughTheSearchPathAndAMissingFileChangesNothing) {
  kit::TempDir dir;
  FileFinder finder;
  finder.AddLocation(dir.Join("game") + "\\");
  const std::string text = "MAP_VARS:\r\nDOOR_OPEN :=0; // door\r\n";
  kit::WriteFile(dir.Join("game/maps/v13ent.gam"), text);

  GamFile gam = Parsed("OLD :=9;");
  // The missing file comes first, while gam still holds OLD, to show that a failed load keeps the
  // earlier variables.
  EXPECT_EQ(LoadGamFile(gam, finder, "maps\\none.gam").problem(), "maps\\none.gam is not in the game's data");
  EXPECT_EQ(gam.Variable(0).name, "OLD");
  // The file was written in lower case with forward slashes, so the lookup must ignore case and
  // accept backslashes.
  EXPECT_TRUE(LoadGamFile(gam, finder, "maps\\V13ENT.GAM").ok());
  ASSERT_EQ(gam.VariableCount(), 1u);
  EXPECT_EQ(gam.Variable(0).name, "DOOR_OPEN");
}

}  // namespace
}  // namespace tarnel
