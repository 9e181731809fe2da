// The critter prototypes as the critter editor and tarnel-cli edit them:
// reading them once from an LZSS-packed CRITTER.DAT, the flag bits, and
// saving one as a loose file that never lands outside the critter folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "../sessionaccess.h"
#include "clirun.h"
#include "commands.h"
#include "gamedatabuilder.h"
#include "gamefiles.h"
#include "homebuilder.h"
#include "installbuilder.h"
#include "platform/bytes.h"
#include "platform/gamepath.h"
#include "session/gameinstall.h"
#include "session/lines.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using kit::Bytes;

// Builds small games on disk and checks how critter prototypes are read, edited and saved, through
// GameInstall as the editor does and then through tarnel-cli. CritterGame keeps the description
// its game was written from, so a test can compare what the store holds and what lands on disk
// with bytes worked out from that description. Open has to come before edits and after changes to
// the game's files, as it loads the game and then its critters. The tests on PrefixedGames put
// games into Wine prefixes and check where the configuration's drive letters lead.
kit::KeyValues SystemKeysWith(const std::string& key, const std::string& value) {
  kit::KeyValues keys = kit::StandardSystemKeys();
  // Only a key already among the standard ones gets the value; another key is not added.
  for (auto& [name, text] : keys)
    if (name == key) text = value;
  return keys;
}

// Six critters packed with LZSS in CRITTER.DAT, the second with the flags
// 1024 + 2; `lines` rename the first critters' files, in critters.lst and
// in the archive alike.
struct CritterGame {
  kit::TempDir exe, game, store;
  kit::GameData data;
  // Members are made in the order they are declared, so exe must stand above install, which takes
  // its path.
  GameInstall install{exe.path()};

  explicit CritterGame(const kit::KeyValues& system = kit::StandardSystemKeys(),
                       const std::vector<std::string>& lines = {}) {
    // The description is finished before the builder sees it: the flags and file names changed
    // below go into both the archive and the list.
    data = kit::DescribeGameData({.critterCount = 6, .critterStorage = kit::Storage::Lzss});
    data.critters[1].proto.critterFlags = 1024 + 2;
    // lines may hold at most six names, one for each critter described above.
    for (size_t i = 0; i < lines.size(); ++i) data.critters[i].protoFile = lines[i];
    kit::InstallBuilder builder(game.path());
    builder.Cfg(system);
    kit::AddGameData(builder, data);
    builder.Write();
    // Copies made by a save go to the scratch store, which the tests can then look through.
    EditableBackups(install).root = store.path();
  }
  // The game loaded as the editor loads it, and the critter editor opened.
  void Open() {
    // A failed ASSERT returns from this function only: the critters stay unopened, but the calling
    // test runs on.
    ASSERT_EQ(install.LoadGame(game.path()), GameInstall::GameLoad::Loaded);
    install.OpenCritters();
  }
  // The expected bytes, built anew from the description at each call, so a later change to data
  // changes them too. They say nothing of what the store or the disk holds.
  Bytes Prototype(int c) const { return kit::BuildCritterProto(data.critters[static_cast<size_t>(c)].proto); }
  // A copy of the bytes the store has in memory, edits included.
  Bytes Held(int c) const {
    auto bytes = install.critters().Bytes(c);
    return Bytes(bytes.begin(), bytes.end());
  }
  // The loose file a save writes under the standard configuration. With another master_patches the
  // file goes elsewhere and this path does not apply.
  std::string Saved(int c) const {
    return game.Join("data/proto/critters/" + data.critters[static_cast<size_t>(c)].protoFile);
  }
};

TEST(CritterFlags, aBoxChangesOnlyItsOwnBit) {
  struct Case {
    const char* name;
    int32_t flags, bit;
    bool on;
    int32_t after;
  };
  const Case cases[] = {
      {"can't be hurt cleared, trading kept", 1024 + 2, 1024, false, 2},
      {"set on top of others", 2, 1024, true, 1024 + 2},
      {"setting a set bit changes nothing", 1024 + 2, 2, true, 1024 + 2},
      {"bits no box shows are kept", int32_t(0x80000001u | 16384), 16384, false, int32_t(0x80000001u)},
      {"every bit but one", -1, 64, false, ~64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithFlag(c.flags, c.bit, c.on), c.after);
  }
}

// The one critter edit, for the editor and tarnel-cli: the flag word and
// every line of the three lists take any signed 32-bit number; anything else
// is refused with the reason and changes nothing.
TEST(CritterStore, setValueTakesEveryFieldsRangeAndRefusesTheRest) {
  struct Case {
    const char* name;
    int32_t critter, offset;
    // Wider than the stored word, so that numbers just outside the signed 32-bit range can be
    // passed in at all.
    int64_t value;
    const char* refusal;  // a part of the reason; null when taken
  };
  const Case cases[] = {
      {"the flag word", 1, kCritterFlagsOffset, INT32_MIN, nullptr},
      {"the first base statistic", 0, kCritterBaseStatsOffset, INT32_MAX, nullptr},
      {"the last bonus statistic", 2, kCritterBonusStatsOffset + 4 * 34, -7, nullptr},
      {"the last skill", 5, kCritterSkillsOffset + 4 * 17, 300, nullptr},
      {"above the signed range", 0, kCritterBaseStatsOffset, int64_t{INT32_MAX} + 1, "signed 32-bit"},
      {"below the signed range", 0, kCritterFlagsOffset, int64_t{INT32_MIN} - 1, "signed 32-bit"},
      {"the art id", 0, kCritterFidOffset, 1, "no value to set"},
      {"inside a statistic", 0, kCritterBaseStatsOffset + 2, 1, "no value to set"},
      {"past the last skill", 0, kCritterSkillsOffset + 4 * 18, 1, "no value to set"},
      {"a critter before the first", -1, kCritterFlagsOffset, 1, "no critter -1 (there are 6)"},
      {"a critter after the last", 6, kCritterFlagsOffset, 1, "no critter 6 (there are 6)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that the list of edited critters holds this case's edit and no
    // earlier one.
    CritterGame g;
    g.Open();
    const Outcome set = g.install.SetCritterValue(c.critter, c.offset, c.value);
    if (!c.refusal) {
      ASSERT_TRUE(set.ok()) << set.problem();
      EXPECT_EQ(ReadI32BE(g.Held(c.critter).data() + c.offset), c.value);
      EXPECT_EQ(g.install.critters().Edited(), std::vector<int32_t>{c.critter});
      continue;
    }
    EXPECT_TRUE(set.badArgument());
    EXPECT_NE(set.problem().find(c.refusal), std::string::npos) << set.problem();
    // All six critters are compared, as a refused index or offset must not have touched a
    // neighbour either.
    for (int critter = 0; critter < 6; ++critter) EXPECT_EQ(g.Held(critter), g.Prototype(critter));
    EXPECT_EQ(g.install.critters().Edited(), std::vector<int32_t>{});
  }
}

// critters.lst names a prototype the game data lacks, then one of 100 bytes.
void MissingAndShortPrototypes(const CritterGame& g) {
  // Loose files are found before packed ones, so this list of two takes the place of the six in
  // the archive. It must be written before the critters are opened.
  kit::WriteFile(g.game.Join("data/proto/critters/critters.lst"), kit::ListFileText({"MISSING.PRO", "SHORT.PRO"}));
  kit::WriteFile(g.game.Join("data/proto/critters/SHORT.PRO"), Bytes(100, 0));
}

// A prototype the game data lacks, or one too short for the value, keeps
// nothing.
TEST(CritterStore, setValueRefusesWhatThePrototypeCannotHold) {
  CritterGame g;
  MissingAndShortPrototypes(g);
  g.Open();
  const Outcome missing = g.install.SetCritterValue(0, kCritterFlagsOffset, 2);
  EXPECT_EQ(missing.problem(), "the game data holds no prototype MISSING.PRO");
  // The arguments are in order and the game data is at fault; tarnel-cli gives status 1 for this,
  // not the 2 of a bad argument.
  EXPECT_FALSE(missing.badArgument());
  // The first skill starts at offset 328, past the end of the 100 bytes. The flag word lies inside
  // them, so the same prototype still takes new flags below.
  const Outcome shorter = g.install.SetCritterValue(1, CritterList::Skills, 0, 2);
  EXPECT_EQ(shorter.problem(), "the prototype SHORT.PRO is 100 bytes long and holds no value at offset 328");
  EXPECT_FALSE(shorter.badArgument());
  EXPECT_TRUE(g.install.SetCritterValue(1, kCritterFlagsOffset, 2).ok());
  EXPECT_EQ(g.install.critters().Flags(1), 2);
}

TEST(CritterStore, opensNamesFilesAndValuesFromAnLzssPackedCritterDat) {
  CritterGame g;
  g.Open();
  const CritterStore& critters = g.install.critters();
  ASSERT_EQ(critters.Count(), 6);
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    const kit::GameCritter& expected = g.data.critters[static_cast<size_t>(c)];
    EXPECT_EQ(critters.Name(c), expected.name);
    EXPECT_EQ(critters.FileName(c), expected.protoFile);
    EXPECT_EQ(CritterLine(g.install, c), expected.name + "(" + expected.protoFile + ")");
    // The unpacked bytes must equal the described prototype as a whole; the checks below then
    // cover how single values are picked out of it.
    EXPECT_EQ(g.Held(c), g.Prototype(c));
    EXPECT_EQ(critters.Flags(c), int32_t(expected.proto.critterFlags));
    EXPECT_EQ(critters.Fid(c), int32_t(expected.proto.fid));
    for (int i = 0; i < kCritterStatCount; ++i) {
      EXPECT_EQ(critters.Value(c, CritterList::BaseStats, i), expected.proto.baseStats[static_cast<size_t>(i)]);
      EXPECT_EQ(critters.Value(c, CritterList::BonusStats, i), expected.proto.bonusStats[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < kCritterSkillCount; ++i)
      EXPECT_EQ(critters.Value(c, CritterList::Skills, i), expected.proto.skills[static_cast<size_t>(i)]);
  }
  // The last skill, where an index off by one would show.
  EXPECT_EQ(CritterValueLine(g.install, 0, CritterList::Skills, 17),
            kit::SkillName(17) + "=" + std::to_string(g.data.critters[0].proto.skills[17]));
}

TEST(CritterStore, aSecondOpeningKeepsEditsAndReadsTheNamesAgain) {
  CritterGame g;
  g.Open();
  const CritterStore& critters = g.install.critters();
  GameInstall& install = g.install;
  // One edit of a number and one of a flag, on different critters; both must outlast the second
  // loading.
  install.SetCritterValue(2, CritterList::BonusStats, 34, -7);
  install.SetCritterFlag(1, 1024, false);
  // Another message file for the names, as after the options dialog.
  kit::WriteFile(g.game.Join("data/Text/english/game/pro_crit.msg"), kit::MessageFileText({{100, "Renamed", ""}}));
  // The same folder again, so the prototypes in memory are kept while the names are read afresh.
  ASSERT_EQ(g.install.LoadGame(g.game.path()), GameInstall::GameLoad::Loaded);
  g.install.OpenCritters();

  EXPECT_EQ(critters.Value(2, CritterList::BonusStats, 34), -7);
  EXPECT_EQ(ReadI32BE(g.Held(2).data() + kCritterBonusStatsOffset + 4 * 34), -7);
  EXPECT_EQ(critters.Flags(1), 2);
  EXPECT_EQ(critters.Name(0), "Renamed");
  // The new message file has only the entry 100, which names critter 0, so critter 1 finds no
  // name.
  EXPECT_EQ(critters.Name(1), "**ERROR**");
}

TEST(CritterStore, anotherGamesFolderReadsItsOwnPrototypesAndNoConfigurationReadsNothing) {
  CritterGame first, second;
  // The constructor has already written this game, and changing data alone changes nothing on
  // disk; the builder below writes it again with the new value.
  second.data.critters[0].proto.baseStats[0] = 99;
  kit::InstallBuilder other(second.game.path());
  other.Cfg(kit::StandardSystemKeys());
  kit::AddGameData(other, second.data);
  other.Write();
  first.Open();
  const CritterStore& critters = first.install.critters();
  GameInstall& install = first.install;
  // An edit in the first game. Were it carried over to the second, the check below would find 1
  // instead of 99.
  install.SetCritterValue(0, CritterList::BaseStats, 0, 1);

  ASSERT_EQ(first.install.LoadGame(second.game.path()), GameInstall::GameLoad::Loaded);
  first.install.OpenCritters();
  EXPECT_EQ(critters.Value(0, CritterList::BaseStats, 0), 99);

  kit::TempDir noGame;
  ASSERT_EQ(first.install.LoadGame(noGame.path()), GameInstall::GameLoad::NoConfig);
  // Without a configuration there is no folder to save into, and the path is empty rather than
  // that of the last game.
  EXPECT_EQ(first.install.critterDirectory(), "");
  first.install.OpenCritters();
  // Opening without a game leaves the prototypes read before in memory, but saving them is
  // refused.
  EXPECT_EQ(critters.Value(0, CritterList::BaseStats, 0), 99);
  EXPECT_FALSE(first.install.SaveCritter(0).ok());
  EXPECT_NE(first.install.SaveCritter(0).problem().find("No game configuration"), std::string::npos);
  EXPECT_FALSE(fs::exists(second.Saved(0)));
}

TEST(CritterStore, knowsWhichCrittersHoldEditsNotYetSaved) {
  CritterGame g;
  g.Open();
  const CritterStore& critters = g.install.critters();
  GameInstall& install = g.install;
  EXPECT_EQ(critters.Edited(), std::vector<int32_t>{});
  // Kept so that the same value can be set back later.
  const int32_t strength = critters.Value(4, CritterList::BaseStats, 0);
  install.SetCritterValue(4, CritterList::BaseStats, 0, strength + 1);
  install.SetCritterFlag(1, 1024, false);
  install.SetCritterFlag(2, 2, (critters.Flags(2) & 2) != 0);  // set as it was: no edit
  // In list order, not in the order of the edits: critter 4 was changed before critter 1.
  EXPECT_EQ(critters.Edited(), (std::vector<int32_t>{1, 4}));
  EXPECT_TRUE(critters.IsEdited(4));
  EXPECT_FALSE(critters.IsEdited(2));
  // Indices on either side of the list are answered with false.
  EXPECT_FALSE(critters.IsEdited(-1));
  EXPECT_FALSE(critters.IsEdited(6));
  EXPECT_EQ(UnsavedCrittersQuestion(g.install, critters.Edited()),
            "Save changes to 2 critters: " + CritterLine(g.install, 1) + ", " + CritterLine(g.install, 4) + "?");

  // Set back by hand: no longer edited. Saved: the saved bytes are the new ones.
  install.SetCritterValue(4, CritterList::BaseStats, 0, strength);
  EXPECT_EQ(critters.Edited(), std::vector<int32_t>{1});
  EXPECT_EQ(UnsavedCrittersQuestion(g.install, critters.Edited()),
            "Save changes to the critter " + CritterLine(g.install, 1) + "?");
  ASSERT_TRUE(g.install.SaveCritter(1).ok());
  EXPECT_EQ(critters.Edited(), std::vector<int32_t>{});
  // This brings the flags back from 2 to the 1026 the game came with. It still counts as an edit,
  // because the save above made 2 the value to compare with.
  install.SetCritterFlag(1, 1024, true);
  EXPECT_EQ(critters.Edited(), std::vector<int32_t>{1});

  // A failed save keeps the edit.
  install.SetCritterValue(0, CritterList::Skills, 3, 99);
  // Writing x below the prototype's name makes that name a folder, so the save finds no file it
  // could replace.
  kit::WriteFile(g.game.Join("data/proto/critters/" + g.data.critters[0].protoFile + "/x"), "a folder in its place");
  ASSERT_FALSE(g.install.SaveCritter(0).ok());
  EXPECT_EQ(critters.Edited(), (std::vector<int32_t>{0, 1}));

  // A second opening keeps edits; another game's prototypes hold none.
  g.install.OpenCritters();
  EXPECT_EQ(critters.Edited(), (std::vector<int32_t>{0, 1}));
  CritterGame other;
  ASSERT_EQ(g.install.LoadGame(other.game.path()), GameInstall::GameLoad::Loaded);
  g.install.OpenCritters();
  EXPECT_EQ(critters.Edited(), std::vector<int32_t>{});
}

TEST(CritterStore, theQuestionNamesEightCrittersAndCountsTheRest) {
  CritterGame g;
  // The constructor made a game of six; the same folder is written again with eleven before it is
  // opened.
  g.data = kit::DescribeGameData({.critterCount = 11});
  kit::InstallBuilder builder(g.game.path());
  builder.Cfg(kit::StandardSystemKeys());
  kit::AddGameData(builder, g.data);
  builder.Write();
  g.Open();
  std::vector<int32_t> all;
  for (int32_t c = 0; c < 11; ++c) {
    // Turning the bit over, whatever it was, makes sure that each of the critters differs from
    // what was read.
    g.install.SetCritterFlag(c, 16384, !(g.install.critters().Flags(c) & 16384));
    all.push_back(c);
  }
  ASSERT_EQ(g.install.critters().Edited(), all);
  const std::string question = UnsavedCrittersQuestion(g.install, all);
  // rfind from position 0 finds the text only at the very start.
  EXPECT_EQ(question.rfind("Save changes to 11 critters: " + CritterLine(g.install, 0) + ", ", 0), 0u) << question;
  // Critters 0 to 7 are named, which is eight; the other 11 - 8 = 3 are only counted.
  EXPECT_NE(question.find(CritterLine(g.install, 7) + " and 3 more?"), std::string::npos) << question;
  EXPECT_EQ(question.find(CritterLine(g.install, 8)), std::string::npos) << question;
}

TEST(SaveCritter, saysWhichCritterItWroteAndWhere) {
  CritterGame g;
  g.Open();
  // Nothing was edited: a critter can be saved as it was read, which writes it out of the archive
  // into a loose file.
  ASSERT_TRUE(g.install.SaveCritter(1).ok());
  EXPECT_EQ(CritterSavedNote(g.install, 1),
            "Saved " + g.data.critters[1].name + "(" + g.data.critters[1].protoFile + ") to " + g.Saved(1));
}

TEST(SaveCritter, writesTheEditedBytesIntoAFolderItCreatesWithItsParents) {
  CritterGame g;
  g.Open();
  // The game data is packed in the archives, so the save has to make data and the folders below
  // it.
  ASSERT_FALSE(fs::exists(g.game.Join("data")));
  g.install.SetCritterValue(3, CritterList::Skills, 0, 150);
  ASSERT_TRUE(g.install.SaveCritter(3).ok());
  EXPECT_EQ(kit::ReadFile(g.Saved(3)), g.Held(3));
  EXPECT_EQ(ReadI32BE(kit::ReadFile(g.Saved(3)).data() + kCritterSkillsOffset), 150);
  // The whole prototype is written, not only the changed value.
  EXPECT_EQ(kit::ReadFile(g.Saved(3)).size(), 412u);
  // A new file needs no backup.
  EXPECT_TRUE(g.install.backups().List(g.game.path(), "critters", g.data.critters[3].protoFile).empty());
}

TEST(SaveCritter, aFileOnDiskIsBackedUpAndReplacedKeepingItsModeBitsAndHiddenName) {
  struct Case {
    const char* name;
    const char* line;
    mode_t mode;
  };
  // The mode bits and the leading dot are what a replaced file could lose. Both cases without
  // write permission must still be saved, as the user asked for it.
  const Case cases[] = {
      {"read-only", "00000001.PRO", 0444},
      {"hidden by its name", ".HIDDEN.PRO", 0640},
      {"read-only and hidden", ".SECRET.PRO", 0400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CritterGame g(kit::StandardSystemKeys(), {c.line});
    // The loose file comes before CRITTER.DAT in the search path.
    Bytes onDisk = g.Prototype(0);
    // The flag word is big-endian, so its fourth byte holds the lowest bits, and 64 there is the
    // flag 64.
    onDisk[kCritterFlagsOffset + 3] = 64;
    kit::WriteFile(g.Saved(0), onDisk);
    // Set after the file is written, since two of these modes forbid writing.
    ASSERT_EQ(chmod(g.Saved(0).c_str(), c.mode), 0);
    g.Open();
    // Shows that the loose file was read and not the packed one, which the backup check below
    // relies on.
    ASSERT_EQ(g.Held(0), onDisk);
    g.install.SetCritterFlag(0, 64, false);
    g.install.SetCritterFlag(0, 16384, true);

    // The second call runs only when the first has failed, to put the reason into the message.
    ASSERT_TRUE(g.install.SaveCritter(0).ok()) << g.install.SaveCritter(0).problem();
    EXPECT_EQ(kit::ReadFile(g.Saved(0)), g.Held(0));
    EXPECT_EQ(ReadI32BE(kit::ReadFile(g.Saved(0)).data() + kCritterFlagsOffset), 16384);
    struct stat info;
    ASSERT_EQ(stat(g.Saved(0).c_str(), &info), 0);
    // The mask leaves out the file type, so only the permission and special bits are compared.
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    const auto copies = g.install.backups().List(g.game.path(), "critters", c.line);
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the bytes as they were on disk before the edits, not those of the archive or
    // of the save.
    EXPECT_EQ(kit::ReadFile(copies[0].path), onDisk);
    EXPECT_EQ(copies[0].path.rfind(g.store.path(), 0), 0u);
    size_t entries = 0;
    // The iterator also lists names beginning with a dot, so a hidden temporary file would be
    // counted.
    for (const auto& entry : fs::directory_iterator(fs::path(g.Saved(0)).parent_path()))
      entries += !entry.path().empty();
    EXPECT_EQ(entries, 1u) << "nothing of ours is left beside the prototype";
  }
}

TEST(SaveCritter, masterPatchesAbsoluteWithATrailingSeparatorGivesNoDoubledSeparator) {
  for (const char* separator : {"\\", "/"}) {
    SCOPED_TRACE(separator);
    kit::TempDir patches;
    CritterGame g(SystemKeysWith("master_patches", patches.path() + separator));
    g.Open();
    // The folder is named in the game's form, with backslashes, after an absolute path in the
    // machine's form. Either separator at the end must be taken off before proto is joined on.
    EXPECT_EQ(g.install.critterDirectory(), patches.path() + "\\proto\\critters");
    ASSERT_TRUE(g.install.SaveCritter(0).ok());
    // The file is looked for in patches and not through Saved, which names the standard folder.
    EXPECT_EQ(kit::ReadFile(patches.Join("proto/critters/" + g.data.critters[0].protoFile)), g.Prototype(0));
  }
}

TEST(SaveCritter, aFailureNamesThePathAndWhyAndWritesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // What to put in the way before the game is loaded. It may be empty and is tested before the
    // call, as calling an empty function throws.
    std::function<void(const CritterGame&)> prepare;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a file in place of a folder",
       {},
       [](const CritterGame& g) { kit::WriteFile(g.game.Join("data/proto"), "x"); },
       "cannot be made"},
      {"a folder in place of the file",
       {},
       [](const CritterGame& g) { fs::create_directories(g.Saved(0)); },
       "no backup could be made"},
      {"a line going up", {"..\\00000001.PRO"}, {}, "outside"},
      {"a line going into a folder", {"sub\\00000001.PRO"}, {}, "outside"},
      {"a line with a drive letter", {"C:00000001.PRO"}, {}, "outside"},
      {"a line naming the folder above", {".."}, {}, "outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CritterGame g(kit::StandardSystemKeys(), c.lines);
    if (c.prepare) c.prepare(g);
    g.Open();
    const Outcome saved = g.install.SaveCritter(0);
    ASSERT_FALSE(saved.ok());
    // The message must begin with this text, then hold the game's path and the reason.
    EXPECT_EQ(saved.problem().rfind("Can't open: ", 0), 0u) << saved.problem();
    EXPECT_NE(saved.problem().find(g.game.path()), std::string::npos) << saved.problem();
    EXPECT_NE(saved.problem().find(c.why), std::string::npos) << saved.problem();
    // Where the names above would have landed if they had been followed, such as data/proto for
    // the line going up one folder.
    for (const char* stray : {"data/00000001.PRO", "data/proto/00000001.PRO", "data/proto/critters/sub"})
      EXPECT_FALSE(fs::exists(g.game.Join(stray))) << stray;
  }
}

TEST(SaveCritter, aPrototypeTheGameDataLacksWritesNothing) {
  CritterGame g;
  // Two names, of which only the second has a prototype in the archive. The first still counts as
  // a critter, so that the numbers after it do not shift.
  kit::WriteFile(g.game.Join("data/proto/critters/critters.lst"), kit::ListFileText({"MISSING.PRO", "00000002.PRO"}));
  g.Open();
  ASSERT_EQ(g.install.critters().Count(), 2);
  ASSERT_FALSE(g.install.critters().HasPrototype(0));
  const Outcome saved = g.install.SaveCritter(0);
  EXPECT_NE(saved.problem().find("Nothing was written"), std::string::npos) << saved.problem();
  EXPECT_FALSE(fs::exists(g.game.Join("data/proto/critters/MISSING.PRO")));
}

// tarnel-cli critter on the same game.
CliRun RunCli(const CritterGame& g, std::vector<std::string> args) {
  // The command finds its backup store through this variable; the copies land in tarnel/backups
  // below the scratch folder.
  setenv("XDG_DATA_HOME", g.store.path().c_str(), 1);
  // Callers give only what follows the game folder, so {} lists the critters and {"1"} shows one.
  args.insert(args.begin(), {"critter", g.game.path()});
  return RunCliCapturing(args, g.exe.path());
}

TEST(CliCritter, listsTheCrittersInListOrder) {
  CritterGame g;
  const CliRun run = RunCli(g, {});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  for (size_t c = 0; c < lines.size(); ++c)
    EXPECT_EQ(lines[c], std::to_string(c) + "\t" + g.data.critters[c].protoFile + "\t" + g.data.critters[c].name);
}

TEST(CliCritter, showsEveryValueInTheEditorsOrderThenTheFlags) {
  CritterGame g;
  const CliRun run = RunCli(g, {"1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  const kit::CritterProto& proto = g.data.critters[1].proto;
  // 35 base statistics, 35 bonus statistics, 18 skills and the flags, 89 lines in all.
  ASSERT_EQ(lines.size(), 35u + 35u + 18u + 1u);
  EXPECT_EQ(lines[0], kit::StatName(0) + "=" + std::to_string(proto.baseStats[0]));
  EXPECT_EQ(lines[35 + 24], "bonus " + kit::StatName(24) + "=" + std::to_string(proto.bonusStats[24]));
  EXPECT_EQ(lines[70 + 17], kit::SkillName(17) + "=" + std::to_string(proto.skills[17]));
  EXPECT_EQ(lines.back(), "flags=1026");
}

TEST(CliCritter, setSavesThePrototypeAsTheEditorDoes) {
  struct Case {
    std::string name, value;
    size_t offset;
    int32_t stored;
  };
  const Case cases[] = {
      {kit::StatName(7), "250", kCritterBaseStatsOffset + 4 * 7, 250},
      {"BONUS " + kit::StatName(34), "-3", kCritterBonusStatsOffset + 4 * 34, -3},
      {kit::SkillName(5), "0x40", kCritterSkillsOffset + 4 * 5, 64},
      {"flags", "2", kCritterFlagsOffset, 2},
  };
  // One game for all cases, so that each run finds the values saved by the runs before it.
  CritterGame g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(g, {"1", "set", c.name, c.value});
    ASSERT_EQ(run.status, 0) << run.err;
    // Only the part from the equals sign on is compared: the value is printed back as a decimal
    // number whatever way it was given.
    EXPECT_EQ(run.out.substr(run.out.find('=')), "=" + std::to_string(c.stored) + "\n");
    EXPECT_EQ(ReadI32BE(kit::ReadFile(g.Saved(1)).data() + c.offset), c.stored);
  }
  // Each run started from the file the one before had written, which went
  // to the backup store first.
  const Bytes saved = kit::ReadFile(g.Saved(1));
  EXPECT_EQ(ReadI32BE(saved.data() + kCritterBaseStatsOffset + 4 * 7), 250);
  EXPECT_EQ(ReadI32BE(saved.data() + kCritterBonusStatsOffset + 4 * 34), -3);
  const BackupStore store(g.store.path() + "/tarnel/backups");
  // Four runs, but the first found no loose file to copy, which leaves three copies.
  EXPECT_EQ(store.List(g.game.path(), "critters", g.data.critters[1].protoFile).size(), 3u);
}

TEST(CliCritter, badArgumentsAreRefusedWithStatusTwoAndWriteNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"6"},
      {"-1"},
      {"x"},
      {"1", "set", "No Such Stat", "5"},
      {"1", "set", "flags", "5000000000"},
      {"1", "set", kit::StatName(0), "five"},
      {"1", "set", kit::StatName(0)},
      {"1", "put", kit::StatName(0), "5"},
  };
  CritterGame g;
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliRun run = RunCli(g, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
  }
  // The game's files are packed, so a data folder could only come from one of these commands.
  EXPECT_FALSE(fs::exists(g.game.Join("data")));
}

TEST(CliCritter, setOnAPrototypeThatCannotHoldTheValueWritesNothingAndSaysWhy) {
  CritterGame g;
  MissingAndShortPrototypes(g);
  const CliRun missing = RunCli(g, {"0", "set", "flags", "2"});
  // Status 1, since the arguments are in order and the prototype is what cannot take the value.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "tarnel-cli: Nothing was written: the game data holds no prototype MISSING.PRO.\n");
  const CliRun shorter = RunCli(g, {"1", "set", kit::SkillName(0), "2"});
  EXPECT_EQ(shorter.status, 1);
  EXPECT_EQ(shorter.out, "");
  EXPECT_NE(shorter.err.find("Nothing was written: the prototype SHORT.PRO is 100 bytes long"), std::string::npos)
      << shorter.err;
  EXPECT_FALSE(fs::exists(g.game.Join("data/proto/critters/MISSING.PRO")));
  // The first 100 bytes stay as they were: the file is neither lengthened to hold the skill nor
  // written again with other contents.
  EXPECT_EQ(kit::ReadFile(g.game.Join("data/proto/critters/SHORT.PRO")), Bytes(100, 0));
}

// A home of its own with two Wine prefixes: ~/.wine, and a Lutris prefix
// whose registry names the game in its drive C.
struct PrefixedGames {
  kit::TempDir dir, exe, store;
  // Links in the scratch folder's path are resolved, because the tests compare whole paths as
  // text.
  const std::string home = fs::canonical(dir.path()).string();
  kit::ScopedEnvironment environment{{"HOME", home}, {"WINEPREFIX", std::nullopt}, {"XDG_DATA_HOME", store.path()}};
  kit::GameData data = kit::DescribeGameData({.critterCount = 6});
  const std::string lutris = home + "/Games/lutris-fallout";

  PrefixedGames() {
    kit::HomeBuilder(home).WinePrefix(".wine").WinePrefix("Games/lutris-fallout", "C:\\FALLOUT\\");
    kit::WriteFile(exe.Join("portable"), "");
  }
  // The drive mapping is not held by this object and would outlast it, so it is taken back here
  // before another test runs.
  ~PrefixedGames() { MapDrivesForGameFolder(""); }
  // The game in `folder` (below home), its fallout.cfg with `masterPatches`.
  std::string Game(const std::string& folder, const std::string& masterPatches) const {
    kit::InstallBuilder builder(home + "/" + folder);
    // Both prefixes can hold a game with the same text here; which drive C it means then depends
    // on the game folder alone.
    builder.Cfg(SystemKeysWith("master_patches", masterPatches));
    kit::AddGameData(builder, data);
    builder.Write();
    return builder.root();
  }
  // The regular files named like critter `c`'s prototype below `folder`.
  std::vector<std::string> Saved(const std::string& folder, int c) const {
    std::vector<std::string> found;
    // The whole folder is searched, so a prototype written to a wrong place in the prefix is found
    // as well. Links to folders are not followed.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename() == data.critters[static_cast<size_t>(c)].protoFile)
        found.push_back(entry.path().string());
    return found;
  }
  // Everything below ~/.wine/drive_c.
  std::vector<std::string> DefaultDriveC() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(home + "/.wine/drive_c"))
      found.push_back(fs::relative(entry.path(), home + "/.wine/drive_c").string());
    return found;
  }
};

TEST(CliCritter, driveLettersOfTheConfigurationNameThePrefixHoldingTheGame) {
  struct Case {
    const char* masterPatches;
    bool throughLink;        // the game folder given as ~/fallout, a link to it
    bool winePrefixSet;      // $WINEPREFIX names ~/.wine
    const char* savedBelow;  // relative to the game folder
  };
  const Case cases[] = {
      {"C:\\FALLOUT\\DATA", false, false, "DATA/proto/critters"},
      {"c:\\fallout\\data\\", false, true, "data/proto/critters"},
      {"C:\\FALLOUT", false, false, "proto/critters"},
      {"C:\\FALLOUT\\DATA", true, false, "DATA/proto/critters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.masterPatches) + (c.throughLink ? " through a link" : "") +
                 (c.winePrefixSet ? " with WINEPREFIX" : ""));
    PrefixedGames machine;
    const std::string game = machine.Game("Games/lutris-fallout/drive_c/FALLOUT", c.masterPatches);
    std::string argument = game;
    if (c.throughLink) {
      argument = machine.home + "/fallout";
      // The path given now shows no drive_c; the prefix can be found only by following the link.
      fs::create_directory_symlink(game, argument);
    }
    // Made after machine, which leaves WINEPREFIX without a value. When set, it names the prefix
    // that does not hold this game, and the game's own must still win.
    const kit::ScopedEnvironment winePrefix{
        {"WINEPREFIX", c.winePrefixSet ? std::optional(machine.home + "/.wine") : std::nullopt}};

    std::ostringstream out, err;
    const int status = cli::RunCli({"critter", argument, "1", "set", "flags", "2"}, out, err, machine.exe.path());
    ASSERT_EQ(status, 0) << err.str();
    // The exact list also rules out a second copy elsewhere in the prefix.
    EXPECT_EQ(machine.Saved(machine.lutris, 1),
              std::vector<std::string>{game + "/" + c.savedBelow + "/" + machine.data.critters[1].protoFile});
    EXPECT_EQ(machine.DefaultDriveC(), std::vector<std::string>{"windows"}) << "as the prefix was made";
  }
}

TEST(SaveCritter, driveLettersFollowTheGameFolderWhenItChanges) {
  PrefixedGames machine;
  // Both games have the same configuration text, so only the folder of the loaded game can tell
  // the two drives apart.
  const std::string lutrisGame = machine.Game("Games/lutris-fallout/drive_c/FALLOUT", "C:\\FALLOUT\\DATA");
  const std::string wineGame = machine.Game(".wine/drive_c/FALLOUT", "C:\\FALLOUT\\DATA");
  GameInstall install(machine.exe.path());
  ASSERT_EQ(install.LoadGame(lutrisGame), GameInstall::GameLoad::Loaded);
  install.OpenCritters();
  // Critter 1 is saved while the first game is loaded and critter 2 after the change, so the file
  // names show which prefix each save went to.
  ASSERT_TRUE(install.SaveCritter(1).ok());
  // The game folder chosen in Options, the game loaded again as the editor does.
  install.StoreSettings(wineGame, install.settings());
  // Without an argument the folder just stored in the settings is loaded.
  ASSERT_EQ(install.LoadGame(), GameInstall::GameLoad::Loaded);
  install.OpenCritters();
  ASSERT_TRUE(install.SaveCritter(2).ok());
  EXPECT_EQ(machine.Saved(machine.lutris, 1).size(), 1u);
  // A mapping left over from the first game would have put critter 2 here.
  EXPECT_EQ(machine.Saved(machine.lutris, 2).size(), 0u);
  EXPECT_EQ(machine.Saved(machine.home + "/.wine", 1).size(), 0u);
  EXPECT_EQ(machine.Saved(machine.home + "/.wine", 2),
            std::vector<std::string>{wineGame + "/DATA/proto/critters/" + machine.data.critters[2].protoFile});
}

}  // namespace
}  // namespace tarnel
