// The backup store: the order copies were made in, one folder per slot
// folder, and only regular files taken as copies.
#include "savegame/backupstore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

// A game folder with slot files, and the store they are kept in.
class Store : public testing::Test {
 protected:
  void SetUp() override {
    backups_.clock = [this] { return now_; };
  }

  std::string SlotFile(const std::string& slot) const { return game_.Join("DATA/SAVEGAME/" + slot + "/SAVE.DAT"); }
  // Puts `text` in the slot's file and keeps a copy of it.
  void Write(const std::string& slot, const std::string& text) {
    kit::WriteFile(SlotFile(slot), text);
    const Outcome kept = backups_.Keep(game_.path(), slot, SlotFile(slot));
    ASSERT_TRUE(kept.ok()) << kept.problem();
  }
  std::vector<std::string> Contents(const std::string& slot) const {
    std::vector<std::string> texts;
    for (const BackupEntry& entry : backups_.List(game_.path(), slot, "SAVE.DAT")) {
      const kit::Bytes bytes = kit::ReadFile(entry.path);
      texts.emplace_back(bytes.begin(), bytes.end());
    }
    return texts;
  }

  kit::TempDir game_, store_;
  BackupStore backups_{store_.path()};
  system_clock::time_point now_ = system_clock::time_point(std::chrono::seconds(1800000000));
};

TEST_F(Store, copiesAreOrderedAsTheyWereMadeAndTheFirstSurvivesAClockSetBack) {
  Write("SLOT01", "original");
  now_ -= std::chrono::hours(24 * 365);
  for (int n = 1; n <= 3; ++n) Write("SLOT01", "set back " + std::to_string(n));
  now_ += std::chrono::hours(24 * 365);
  for (int n = 1; n <= 22; ++n) {
    now_ += std::chrono::seconds(n % 2 ? 30 : -20);  // back and forth
    Write("SLOT01", "write " + std::to_string(n));
  }
  const std::vector<std::string> kept = Contents("SLOT01");
  ASSERT_EQ(kept.size(), 21u);  // the newest 20 and the first
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(kept[i], "write " + std::to_string(22 - i));
  EXPECT_EQ(kept.back(), "original");

  const std::vector<BackupEntry> entries = backups_.List(game_.path(), "SLOT01", "save.dat");
  EXPECT_EQ(entries.back().sequence, "1");
  EXPECT_EQ(entries.front().sequence, "26");
  EXPECT_EQ(fs::path(entries.front().path).filename().string().substr(0, 7), "000026_");
  EXPECT_EQ(entries.front().utcTime.substr(0, 11), "2027-01-15 ");
  EXPECT_EQ(entries.front().fileName, "SAVE.DAT");
}

TEST_F(Store, slotFoldersWithNamesThatOnceSharedAFolderKeepTheirOwnCopies) {
  const std::string longName(40, 'L');
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"Before boss", "Before_boss"},
      {longName + "-one", longName + "-two"},
      {"Slot \xC3\xA9", "Slot \xC3\xBC"},  // é, ü
      {"Slot 1", "Slot\t1"},
      {"SLOT01", "slot01"},
  };
  for (const auto& [one, other] : pairs) {
    SCOPED_TRACE(one + " / " + other);
    EXPECT_NE(backups_.SlotFolder(game_.path(), one), backups_.SlotFolder(game_.path(), other));
    Write(other, "original of " + other);
    for (int n = 1; n <= 22; ++n) Write(one, one + " " + std::to_string(n));
    EXPECT_EQ(Contents(other), std::vector<std::string>{"original of " + other});
    const std::vector<std::string> ones = Contents(one);
    EXPECT_EQ(ones.size(), 21u);
    EXPECT_EQ(std::count(ones.begin(), ones.end(), "original of " + other), 0);
  }
}

TEST_F(Store, onlyRegularFilesAreCopies) {
  Write("SLOT01", "original");
  Write("SLOT01", "second");
  const std::string folder = backups_.SlotFolder(game_.path(), "SLOT01");
  kit::TempDir outside;
  kit::WriteFile(outside.Join("passwd"), std::string("root:x:0:0"));
  fs::create_symlink(outside.Join("passwd"), folder + "/000003_2027-01-15_08-00-00.000Z_SAVE.DAT");
  fs::create_directory(folder + "/000004_2027-01-15_08-00-00.000Z_SAVE.DAT");
  ASSERT_EQ(mkfifo((folder + "/000005_2027-01-15_08-00-00.000Z_SAVE.DAT").c_str(), 0600), 0);
  EXPECT_EQ(Contents("SLOT01"), (std::vector<std::string>{"second", "original"}));

  Write("SLOT01", "third");  // the names taken by other things are passed
  EXPECT_EQ(Contents("SLOT01"), (std::vector<std::string>{"third", "second", "original"}));
  EXPECT_EQ(backups_.List(game_.path(), "SLOT01", "SAVE.DAT").front().sequence, "6");

  BackupEntry linked = backups_.List(game_.path(), "SLOT01", "SAVE.DAT").front();
  EXPECT_TRUE(BackupStore::IsCopy(linked));
  fs::remove(linked.path);
  fs::create_symlink(outside.Join("passwd"), linked.path);
  EXPECT_FALSE(BackupStore::IsCopy(linked));
  EXPECT_EQ(kit::ReadFile(outside.Join("passwd")).size(), 10u);
}

TEST_F(Store, copiesFromBeforeNumbersStayOlderThanEveryNumberedOneAndAreNeverPruned) {
  // The naming of earlier versions: the slot folder's name as it was, the
  // time alone in the copy's name.
  const std::string game = fs::path(backups_.SlotFolder(game_.path(), "SLOT01")).parent_path().string();
  kit::WriteFile(game + "/SLOT01/2030-05-01_10-00-00.000Z_SAVE.DAT", std::string("old, later clock"));
  kit::WriteFile(game + "/SLOT01/2029-05-01_10-00-00.000Z_SAVE.DAT", std::string("old, earlier clock"));
  kit::WriteFile(game + "/Before_boss/2029-05-01_10-00-00.000Z_SAVE.DAT", std::string("old, shared folder"));
  backups_.keep = 3;
  for (int n = 1; n <= 6; ++n) Write("SLOT01", "new " + std::to_string(n));
  Write("SLOT01", "old, later clock");  // already kept
  EXPECT_EQ(Contents("SLOT01"),
            (std::vector<std::string>{"new 6", "new 5", "new 4", "new 1", "old, later clock", "old, earlier clock"}));
  const BackupEntry oldest = backups_.List(game_.path(), "SLOT01", "SAVE.DAT").back();
  EXPECT_EQ(oldest.sequence, "");
  EXPECT_EQ(oldest.utcTime, "2029-05-01 10:00:00.000");
  // A folder once shared by "Before boss" and "Before_boss" is read for the
  // slot whose name it is only.
  EXPECT_TRUE(Contents("Before boss").empty());
  EXPECT_EQ(Contents("Before_boss"), std::vector<std::string>{"old, shared folder"});
}

// A copy numbered past what a machine word holds, put there by another
// program or by hand: the copies after it are numbered on and found, listed
// and pruned; names whose number cannot be read come last and change nothing.
TEST_F(Store, everyNumberTheStoreWritesIsReadBackAndNamesItCannotOrderComeLast) {
  struct Case {
    std::string planted, next;
  };
  const Case cases[] = {
      {"999999999999999999", "1000000000000000000"},
      {"9223372036854775807", "9223372036854775808"},
      {"18446744073709551615", "18446744073709551616"},
      {"0000099999999999999999999999999999999999999", "100000000000000000000000000000000000000"},
  };
  const std::string stamp = "2027-01-15_08-00-00.000Z_SAVE.DAT";
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    const std::string slot = "SLOT" + std::to_string(++n);
    backups_.keep = 2;
    Write(slot, "original");
    const std::string folder = backups_.SlotFolder(game_.path(), slot);
    kit::WriteFile(folder + "/" + c.planted + "_" + stamp, std::string("planted"));
    for (const char* unordered : {"0_", "000000_", "x7_", "-5_", "+5_", " 5_", "5e3_"})
      kit::WriteFile(folder + "/" + unordered + stamp, std::string("unordered ") + unordered);
    Write(slot, "unordered x7_");  // the same bytes as a name that cannot be ordered: copied all the same
    for (int k = 1; k <= 4; ++k) Write(slot, "new " + std::to_string(k));

    const std::vector<BackupEntry> entries = backups_.List(game_.path(), slot, "SAVE.DAT");
    const std::vector<std::string> contents = Contents(slot);
    ASSERT_EQ(contents.size(), 10u);
    // The newest two and the first; the planted copy and the older ones pruned.
    EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.begin() + 3),
              (std::vector<std::string>{"new 4", "new 3", "original"}));
    for (size_t i = 3; i < contents.size(); ++i) {
      EXPECT_EQ(contents[i].substr(0, 10), "unordered ") << i;
      EXPECT_FALSE(entries[i].ordered) << i;
    }
    std::string fifth = c.next;  // the planted number, then five more
    for (int k = 0; k < 4; ++k) {
      size_t i = fifth.size();
      while (i > 0 && fifth[i - 1] == '9') fifth[--i] = '0';
      if (i == 0)
        fifth.insert(fifth.begin(), '1');
      else
        ++fifth[i - 1];
    }
    EXPECT_EQ(entries[0].sequence, fifth);
    EXPECT_EQ(fs::path(entries[0].path).filename().string(), fifth + "_" + stamp.substr(0, 25) + "SAVE.DAT");
    EXPECT_EQ(entries[2].sequence, "1");
  }
}

TEST_F(Store, aClockBefore1970StillNamesCopiesThatAreFound) {
  now_ = system_clock::time_point::max();
  Write("SLOT01", "latest clock");
  now_ = system_clock::time_point::min();
  Write("SLOT01", "earliest clock");
  now_ = system_clock::time_point(std::chrono::hours(-24 * 400));
  Write("SLOT01", "1968");
  Write("SLOT01", "1968");
  EXPECT_EQ(Contents("SLOT01"), (std::vector<std::string>{"1968", "earliest clock", "latest clock"}));
  EXPECT_EQ(backups_.List(game_.path(), "SLOT01", "SAVE.DAT").front().utcTime, "1970-01-01 00:00:00.000");
}

TEST_F(Store, slotFilesWithOtherCharactersKeepCopiesOfTheirOwn) {
  const std::string folder = game_.Join("DATA/SAVEGAME/SLOT01/");
  for (const char* name : {"A B.SAV", "A_B.SAV", "a b.sav"}) {
    kit::WriteFile(folder + name, std::string(name));
    const Outcome kept = backups_.Keep(game_.path(), "SLOT01", folder + name);
    ASSERT_TRUE(kept.ok()) << kept.problem();
  }
  // Slot files are game files: "a b.sav" is "A B.SAV" in another case.
  ASSERT_EQ(backups_.List(game_.path(), "SLOT01", "A B.SAV").size(), 2u);
  EXPECT_EQ(backups_.List(game_.path(), "SLOT01", "a_b.sav").size(), 1u);
  for (const fs::directory_entry& entry : fs::directory_iterator(backups_.SlotFolder(game_.path(), "SLOT01")))
    EXPECT_EQ(entry.path().filename().string().find(' '), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tarnel
