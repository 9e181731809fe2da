/*
 * Checks reading and writing single keys of an INI-style settings file. Each ProfileTest starts
 * with kConfig written to a temporary file; reading tests look up a section and key and compare
 * the value or the default, and writing tests compare the whole file byte for byte, so that
 * comments, blank lines and mixed line ends are seen to survive. Most writes are also read back
 * through the reading functions, which ties both halves to the same rules for matching names.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// Line ends are CRLF except one bare LF; the file holds an indented key, a
// line that is neither a section nor a key, a section that occurs twice and a
// trailing comment.
const std::string_view kConfig =
    "; written by hand\r\n"
    "[sound]\r\n"
    ";music_volume=5\r\n"
    "music_volume=22\r\n"
    "\r\n"
    "[ system ]\r\n"
    "; where the archives are\r\n"
    "master_dat = C:\\FALLOUT\\MASTER.DAT  \n"
    "  critter_dat\t=\tCRITTER.DAT\r\n"
    "neither a section nor a key\r\n"
    "empty=\r\n"
    "quoted=\"  spaced  \"\r\n"
    "single='x'\r\n"
    "half=\"x\r\n"
    "commented=5 ; five\r\n"
    "twice=first\r\n"
    "twice=second\r\n"
    "\r\n"
    "[Numbers]\r\n"
    "plain=12\r\n"
    "signed= -7 \r\n"
    "plus=+5\r\n"
    "hex=0x10\r\n"
    "letters=abc\r\n"
    "trailing=42abc\r\n"
    "nothing=\r\n"
    "\r\n"
    "[SYSTEM]\r\n"
    "master_dat=not read\r\n"
    "later=1\r\n"
    "\r\n"
    "; the end\r\n";

std::string ReadText(const std::string& path) {
  const kit::Bytes bytes = kit::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

class ProfileTest : public testing::Test {
 protected:
  void SetUp() override { kit::WriteFile(cfg, kConfig); }

  kit::TempDir folder;
  // Members are initialized in the order they are declared, so folder has to stay above this line.
  const std::string cfg = folder.Join("fallout.cfg");
};

TEST_F(ProfileTest, stringsAreFoundWithoutRegardToCaseOrBlanks) {
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // Blanks around names and values are dropped, but a matching pair of quotes protects those
  // inside it; the lone quote in half stays part of the value. A semicolon starts a comment only
  // at the start of a line, so "5 ; five" is read whole. The first of two equal keys counts, and
  // an empty value is returned as such and not replaced by the default.
  const Case cases[] = {
      {"SYSTEM", "MASTER_DAT", "C:\\FALLOUT\\MASTER.DAT"},
      {" System ", "\tcritter_dat ", "CRITTER.DAT"},
      {"sound", "Music_Volume", "22"},
      {"system", "empty", ""},
      {"system", "quoted", "  spaced  "},
      {"system", "single", "x"},
      {"system", "half", "\"x"},
      {"system", "commented", "5 ; five"},
      {"system", "twice", "first"},
      {"system", "later", "default"},  // only the first section of a name is read
      {"system", "missing", "default"},
      {"missing", "master_dat", "default"},
      {"system", "music_volume", "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(GetProfileString(cfg, c.section, c.key, "default"), c.expected);
  }
}

TEST_F(ProfileTest, aMissingFileGivesTheDefault) {
  EXPECT_EQ(GetProfileString(folder.Join("missing.cfg"), "system", "master_dat", "master.dat"), "master.dat");
  EXPECT_EQ(GetProfileInt(folder.Join("missing.cfg"), "sound", "music_volume", 7), 7);
  EXPECT_EQ(GetProfileString(folder.path(), "system", "master_dat", "a folder is no file"), "a folder is no file");
}

TEST_F(ProfileTest, theFileNameIsMatchedWithoutRegardToCase) {
  EXPECT_EQ(GetProfileString(folder.path() + "\\FALLOUT.CFG", "system", "critter_dat", ""), "CRITTER.DAT");
}

TEST_F(ProfileTest, valuesAndDefaultsAreCutToTheMaximumLength) {
  // Five characters of C:\FALLOUT\MASTER.DAT are C, colon, backslash, F and A. The limit applies
  // to the default in the same way.
  EXPECT_EQ(GetProfileString(cfg, "system", "master_dat", "", 5), "C:\\FA");
  EXPECT_EQ(GetProfileString(cfg, "system", "missing", "default", 3), "def");
}

TEST_F(ProfileTest, integersAreTheLeadingDecimalNumber) {
  struct Case {
    const char* key;
    int expected;
  };
  // Reading stops at the first character that is not a digit, so 0x10 gives 0 and 42abc gives 42.
  // A key that is there without a number gives 0; the default 99 is only for a missing key.
  const Case cases[] = {
      {"plain", 12},  {"signed", -7},   {"plus", 5},    {"hex", 0},
      {"letters", 0}, {"trailing", 42}, {"nothing", 0}, {"missing", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(GetProfileInt(cfg, "NUMBERS", c.key, 99), c.expected);
  }
}

TEST_F(ProfileTest, aBinaryFileReadsAsHavingNoKeys) {
  std::string binary = "[system]\x01\xFF=";
  // 7919 leaves 239 when divided by 256, and as that is odd, 256 steps in a row produce every byte
  // value once. The 4096 bytes therefore hold each value 16 times, including NUL, line ends, '['
  // and '='.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>(i * 7919 % 256));
  kit::WriteFile(cfg, binary);
  EXPECT_EQ(GetProfileString(cfg, "system", "master_dat", "none"), "none");
  EXPECT_EQ(GetProfileInt(cfg, "system", "master_dat", -1), -1);
}

TEST_F(ProfileTest, writingAKeyChangesOneSpotAndKeepsEveryOtherByte) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* before;  // first occurrence in kConfig, replaced by `after`
    const char* after;
  };
  // A replaced line keeps the key's spelling and its own line end but loses the blanks around the
  // key and value, as the bare LF after master_dat shows. A new key follows the last filled line
  // of the section, ahead of the blank line. The key later goes into the first [ system ] although
  // [SYSTEM] further down has one, because reading stops at the first section too.
  const Case cases[] = {
      {"SYSTEM", " Master_Dat ", "D:\\MASTER.DAT", "master_dat = C:\\FALLOUT\\MASTER.DAT  \n",
       "master_dat=D:\\MASTER.DAT\n"},
      {"system", "CRITTER_DAT", "C.DAT", "  critter_dat\t=\tCRITTER.DAT\r\n", "critter_dat=C.DAT\r\n"},
      {"system", "twice", "third", "twice=first\r\n", "twice=third\r\n"},
      {"sound", "music_volume", "30", "music_volume=22\r\n", "music_volume=30\r\n"},
      {"sound", "sfx_volume", "10", "music_volume=22\r\n", "music_volume=22\r\nsfx_volume=10\r\n"},
      {"System", "later", "2", "twice=second\r\n", "twice=second\r\nlater=2\r\n"},
      {"Numbers", "more", "3", "nothing=\r\n", "nothing=\r\nmore=3\r\n"},
      {"preferences", "brightness", "1.0", "; the end\r\n", "; the end\r\n[preferences]\r\nbrightness=1.0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    kit::WriteFile(cfg, kConfig);
    ASSERT_TRUE(WriteProfileString(cfg, c.section, c.key, c.value).ok());
    std::string expected(kConfig);
    expected.replace(expected.find(c.before), std::string_view(c.before).size(), c.after);
    EXPECT_EQ(ReadText(cfg), expected);
    EXPECT_EQ(GetProfileString(cfg, c.section, c.key, "default"), c.value);
  }
}

TEST_F(ProfileTest, writingFitsTheLayoutOfEveryFile) {
  using namespace std::string_view_literals;
  struct Case {
    const char* what;
    std::string_view before;
    const char* section;  // k=2 is written there
    std::string_view after;
  };
  // Added lines use the line end the file already has, and CRLF where it has none to copy. The sv
  // suffix keeps the length of each text, without which the last case would end at its NUL; there
  // the new section goes in front of the NUL and the bytes behind it stay.
  const Case cases[] = {
      {"the key keeps its spelling and line end", "[ A ]\nx=1\n  K = 1 \r\n"sv, "a", "[ A ]\nx=1\nK=2\r\n"sv},
      {"comments never match, the first line of a key does", "[a]\n;k=1\nk=1\nk=3\n"sv, "a", "[a]\n;k=1\nk=2\nk=3\n"sv},
      {"a new key goes before the blank lines", "[a]\r\nx=1\r\n\r\n[b]\r\n"sv, "a",
       "[a]\r\nx=1\r\nk=2\r\n\r\n[b]\r\n"sv},
      {"an empty section gets the key after its name", "[a]\n\n\n[b]\n"sv, "a", "[a]\nk=2\n\n\n[b]\n"sv},
      {"a line starting with [ ends the section", "[a]\nx=1\n[b\nk=1\n"sv, "a", "[a]\nx=1\nk=2\n[b\nk=1\n"sv},
      {"a last line gets its line end", "[a]\nx=1"sv, "a", "[a]\nx=1\nk=2\n"sv},
      {"only the first section of a name is written", "[a]\nx=1\n[b]\n[A]\nk=1\n"sv, "a",
       "[a]\nx=1\nk=2\n[b]\n[A]\nk=1\n"sv},
      {"a new section goes at the end", "[a]\r\nx=1\r\n"sv, "b", "[a]\r\nx=1\r\n[b]\r\nk=2\r\n"sv},
      {"a new section starts on a line of its own", "[a]\nx=1"sv, "b", "[a]\nx=1\n[b]\nk=2\n"sv},
      {"a one-line file gets CRLF", "; only a comment"sv, "b", "; only a comment\r\n[b]\r\nk=2\r\n"sv},
      {"an empty file gets CRLF", ""sv, "b", "[b]\r\nk=2\r\n"sv},
      {"a UTF-8 signature stays", "\xEF\xBB\xBF[a]\nk=1\n"sv, "a", "\xEF\xBB\xBF[a]\nk=2\n"sv},
      {"the text ends at a NUL byte", "[a]\nx=1\n\0[b]\nk=1\n"sv, "b", "[a]\nx=1\n[b]\nk=2\n\0[b]\nk=1\n"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::WriteFile(cfg, c.before);
    ASSERT_TRUE(WriteProfileString(cfg, c.section, "k", "2").ok());
    EXPECT_EQ(ReadText(cfg), c.after);
    EXPECT_EQ(GetProfileInt(cfg, c.section, "k", 0), 2);
  }
}

TEST_F(ProfileTest, writingCreatesAMissingFileWithWindowsLineEnds) {
  const std::string settings = folder.Join("tarnel.ini");
  ASSERT_TRUE(WriteProfileString(settings, "Options", "FalloutDir", "C:\\GAMES\\FALLOUT").ok());
  EXPECT_EQ(ReadText(settings), "[Options]\r\nFalloutDir=C:\\GAMES\\FALLOUT\r\n");
}

TEST_F(ProfileTest, aWriteThatCannotBeDoneLeavesTheFileAlone) {
  EXPECT_FALSE(WriteProfileString(folder.Join("missing/new.cfg"), "system", "key", "value").ok());
  EXPECT_FALSE(WriteProfileString(folder.path(), "system", "key", "value").ok());
  // Names and values that would not read back are refused as they are asked.
  EXPECT_TRUE(WriteProfileString(cfg, "system", "key=more", "value").badArgument());
  // A line break would end the value early, so only "two" would read back. In the same way
  // key=more would be split at its equals sign.
  EXPECT_TRUE(WriteProfileString(cfg, "system", "key", "two\nlines").badArgument());
  EXPECT_TRUE(WriteProfileString(cfg, "", "key", "value").badArgument());
  EXPECT_EQ(ReadText(cfg), kConfig);
  // The failed write must not have created the folder on its way either.
  EXPECT_FALSE(fs::exists(folder.Join("missing")));
}

}  // namespace
}  // namespace tarnel
