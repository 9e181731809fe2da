/*
 * Checks how game paths, with backslashes, drive letters and any letter case, become exact paths
 * on a case-sensitive disk, and how file probes, reads and writes behave through them. The fixture
 * fills a temporary folder with files of known spelling; most tests build a game path below it and
 * compare the result with the path on disk. Drive mappings, environment variables and the working
 * directory belong to the whole process, so TearDown and the two scope classes put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "corecalls.h"
#include "platform/binaryfile.h"
#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before setenv runs, because the pointer from getenv may not survive
  // the change. Only the pointer to the name is kept, so the name must outlive the object; string
  // literals do.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // An unset variable is removed again, since leaving it set but empty would be a different state.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Moves the whole process into a folder for the scope. As a local of a test it is destroyed before
// the fixture's disk member, so the process has left that folder by then.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& path) : old_(fs::current_path()) { fs::current_path(path); }
  ~ScopedWorkingDirectory() { fs::current_path(old_); }

 private:
  fs::path old_;
};

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Permission bits do not hold root back, so tests that expect a refusal have to ask this first.
bool RunningAsRoot() { return geteuid() == 0; }

class GamePathTest : public testing::Test {
 protected:
  void SetUp() override {
    // The three names in Twins can exist side by side only on a case-sensitive file system. No
    // folder is made beforehand, so this relies on WriteFile creating missing parents.
    for (const char* file : {"data/savegame/slot01/save.dat", "Mixed/SaveGame/Slot01/SAVE.DAT", "master.dat",
                             "fallout.cfg", "Twins/readme.txt", "Twins/ReadMe.txt", "Twins/README.TXT"}) {
      MakeFile(file);
    }
  }
  // Drive mappings outlive the fixture object; without this reset the next test would see drives
  // pointing into this test's folder.
  void TearDown() override {
    SetDriveRoot('c', "");
    MapDrivesForGameFolder("");
  }

  std::string OnDisk(const std::string& relative) const { return disk.Join(relative); }
  std::string MakeFile(const std::string& relative, const std::string& content = "") const {
    kit::WriteFile(OnDisk(relative), content);
    return OnDisk(relative);
  }
  std::string MakeFolder(const std::string& relative) const {
    fs::create_directories(OnDisk(relative));
    return OnDisk(relative);
  }

  kit::TempDir disk;
};

TEST_F(GamePathTest, eachComponentIsMatchedWithoutRegardToLetterCase) {
  struct Case {
    std::string gamePath;
    std::string expected;
  };
  // An exact name is preferred, then a match without case. For twins\readme.TXT no file has that
  // spelling, and README.TXT comes first among the three because 'R' sorts before 'r' and then 'E'
  // before 'e'. For SLOT02 matching stops after data/savegame, and the remaining components stay
  // as typed. Empty and "." components drop out, while ".." is kept.
  const Case cases[] = {
      {"DATA\\SAVEGAME\\SLOT01\\SAVE.DAT", "data/savegame/slot01/save.dat"},
      {"MIXED\\SAVEGAME\\SLOT01\\SAVE.DAT", "Mixed/SaveGame/Slot01/SAVE.DAT"},
      {"MASTER.DAT", "master.dat"},
      {"FALLOUT.CFG", "fallout.cfg"},
      {"Twins\\ReadMe.txt", "Twins/ReadMe.txt"},  // the exact name wins
      {"twins\\readme.TXT", "Twins/README.TXT"},  // else the first in byte order
      {"Data/.\\SaveGame\\\\slot01//SAVE.dat", "data/savegame/slot01/save.dat"},
      {"DATA\\SAVEGAME\\", "data/savegame"},
      {"DATA\\..\\MASTER.DAT", "data/../master.dat"},
      {"DATA\\SAVEGAME\\SLOT02\\SAVE.DAT", "data/savegame/SLOT02/SAVE.DAT"},  // rest kept as written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamePath);
    EXPECT_EQ(NativePath(disk.path() + "\\" + c.gamePath), OnDisk(c.expected));
  }
}

TEST_F(GamePathTest, relativePathsAreResolvedAgainstTheWorkingDirectoryAndStayRelative) {
  ScopedWorkingDirectory inDisk(disk.path());
  EXPECT_EQ(NativePath("DATA\\SAVEGAME\\SLOT01\\SAVE.DAT"), "data/savegame/slot01/save.dat");
  EXPECT_EQ(NativePath("NEW\\FILE.TXT"), "NEW/FILE.TXT");
  EXPECT_EQ(NativePath(".\\"), ".");
  EXPECT_TRUE(FileExists("Master.Dat"));
}

TEST_F(GamePathTest, pathsOfOnlySeparatorsNameTheRootAndAnEmptyPathNamesNothing) {
  EXPECT_EQ(NativePath("\\"), "/");
  EXPECT_EQ(NativePath("/\\//."), "/");
  EXPECT_EQ(NativePath(""), std::nullopt);
  EXPECT_EQ(FileSize(""), std::nullopt);
}

TEST_F(GamePathTest, aMappedDriveLetterNamesItsRootFolder) {
  SetDriveRoot('C', disk.path());
  EXPECT_EQ(NativePath("C:\\DATA\\SAVEGAME"), OnDisk("data/savegame"));
  EXPECT_EQ(NativePath("c:/Master.dat"), OnDisk("master.dat"));
  EXPECT_EQ(NativePath("C:\\"), disk.path());
  EXPECT_EQ(FileSize("C:\\FALLOUT.CFG"), 0u);
}

TEST_F(GamePathTest, aDriveLetterDefaultsToTheWinePrefixDosDevices) {
  const std::string prefix = MakeFolder("prefix/dosdevices");
  // The drive is a link to Mixed, and the expected path still runs through d: instead of its
  // target; only the components after the drive are matched by case.
  fs::create_directory_symlink(OnDisk("Mixed"), prefix + "/d:");
  ScopedEnv winePrefix("WINEPREFIX", disk.path() + "/prefix");
  EXPECT_EQ(NativePath("D:\\SAVEGAME\\SLOT01"), prefix + "/d:/SaveGame/Slot01");
}

TEST_F(GamePathTest, theWinePrefixOfAFolderIsTheNearestFolderAboveItHoldingDosDevices) {
  const std::string prefix = MakeFolder("Games/lutris-fallout");
  MakeFolder("Games/lutris-fallout/dosdevices");
  MakeFolder("Games/lutris-fallout/drive_c/GOG Games/Fallout");
  MakeFolder("inner/dosdevices");  // a prefix inside a prefix counts for its own folders
  MakeFolder("elsewhere/Fallout");
  // Going by names alone, the folders above link/Fallout are link and the temporary folder, and
  // neither holds dosdevices. The prefix is found only by following the link into drive_c.
  fs::create_directory_symlink(OnDisk("Games/lutris-fallout/drive_c/GOG Games"), OnDisk("link"));
  ScopedWorkingDirectory inDisk(disk.path());
  struct Case {
    std::string folder;
    std::optional<std::string> prefix;
  };
  const Case cases[] = {
      {prefix + "/drive_c/GOG Games/Fallout", prefix},
      {prefix + "/drive_c/GOG Games/Fallout/", prefix},
      {prefix + "/drive_c/GOG Games/Fallout/../Fallout", prefix},
      {prefix, prefix},
      {"Games/lutris-fallout/drive_c/GOG Games/Fallout", prefix},
      {OnDisk("link/Fallout"), prefix},  // through a link
      {OnDisk("inner"), OnDisk("inner")},
      {OnDisk("elsewhere/Fallout"), std::nullopt},
      {OnDisk("missing/Fallout"), std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(WinePrefixHolding(c.folder), c.prefix);
  }
}

TEST_F(GamePathTest, driveLettersFollowThePrefixOfTheGameFolderThenTheDefaultPrefix) {
  for (const char* prefix : {"one", "two", "default"}) {
    MakeFolder(std::string(prefix) + "/drive_c/FALLOUT/DATA");
    MakeFolder(std::string(prefix) + "/dosdevices");
    // A relative link target is resolved from the folder that holds the link, so ../drive_c leads
    // from one/dosdevices to one/drive_c.
    fs::create_directory_symlink("../drive_c", OnDisk(std::string(prefix) + "/dosdevices/c:"));
  }
  MakeFolder("plain/FALLOUT");
  ScopedEnv winePrefix("WINEPREFIX", OnDisk("default"));
  struct Case {
    std::string gameFolder;
    const char* prefix;
  };
  // The first three folders have a dosdevices folder beside their drive_c, so
  // one/drive_c/FALLOUT/DATA leads up to one. Nothing above plain/FALLOUT has it, so WINEPREFIX
  // decides, as it does for an empty game folder.
  const Case cases[] = {
      {OnDisk("one/drive_c/FALLOUT"), "one"},
      {OnDisk("two/drive_c/FALLOUT"), "two"},
      {OnDisk("one/drive_c/FALLOUT/DATA"), "one"},
      {OnDisk("plain/FALLOUT"), "default"},
      {"", "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameFolder);
    MapDrivesForGameFolder(c.gameFolder);
    EXPECT_EQ(NativePath("C:\\fallout\\data"), OnDisk(std::string(c.prefix) + "/dosdevices/c:/FALLOUT/DATA"));
  }
  // A drive the game's prefix lacks names nothing, whatever the default
  // prefix maps.
  fs::create_directory_symlink(OnDisk("default/drive_c"), OnDisk("default/dosdevices/d:"));
  // The prefix is chosen as a whole and not letter by letter: one has no d:, and the d: just added
  // to default is not consulted.
  MapDrivesForGameFolder(OnDisk("one/drive_c/FALLOUT"));
  EXPECT_EQ(NativePath("D:\\FALLOUT"), std::nullopt);
}

TEST_F(GamePathTest, anUnmappedDriveLetterNamesNothing) {
  MakeFolder("emptyprefix/dosdevices");
  // Pointing WINEPREFIX at a prefix without drives keeps a Q: drive in the prefix of whoever runs
  // the test from changing the result.
  ScopedEnv winePrefix("WINEPREFIX", disk.path() + "/emptyprefix");
  EXPECT_EQ(NativePath("Q:\\FALLOUT\\MASTER.DAT"), std::nullopt);
  EXPECT_EQ(FileSize("Q:\\FALLOUT\\MASTER.DAT"), std::nullopt);
  EXPECT_FALSE(ReadWholeFile("Q:\\FALLOUT\\MASTER.DAT"));
  const Outcome written = WriteFileAtomically("Q:\\FALLOUT\\NEW.DAT", BytesOf("x"));
  EXPECT_FALSE(written.ok());
  EXPECT_NE(written.problem().find("Q:\\FALLOUT\\NEW.DAT"), std::string::npos) << written.problem();
}

TEST(GamePathRules, absoluteSafeRelativePathsAndPlainFileNamesAreTold) {
  struct Case {
    const char* path;
    bool absolute;
    bool safeRelative;
    bool plainFileName;
  };
  // The rules look at whole components: a..b passes, while data\..\x is refused although it would
  // end inside the folder. A drive letter makes even c:data absolute, but 1: is no letter and
  // stays an ordinary name. "." is a valid relative path, yet it names a folder and so is no plain
  // file name.
  const Case cases[] = {
      {"data\\savegame", false, true, false},
      {"a..b\\c", false, true, false},
      {"data/./x", false, true, false},
      {"..\\x", false, false, false},
      {"data\\..\\x", false, false, false},
      {"data/..", false, false, false},
      {"\\data", true, false, false},
      {"/data", true, false, false},
      {"C:\\data", true, false, false},
      {"c:data", true, false, false},
      {"1:\\data", false, true, false},
      {"", false, false, false},
      {"00000001.PRO", false, true, true},
      {".HIDDEN.PRO", false, true, true},
      {"a..b.pro", false, true, true},
      {"..", false, false, false},
      {".", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsAbsoluteGamePath(c.path), c.absolute);
    EXPECT_EQ(IsSafeRelativePath(c.path), c.safeRelative);
    EXPECT_EQ(IsPlainFileName(c.path), c.plainFileName);
  }
  // The length of 6 puts a real NUL at the end; without it the string would be just x.pro, which
  // is a plain name.
  EXPECT_FALSE(IsPlainFileName(std::string("x.pro\0", 6)));
}

TEST(GamePathRules, asciiLowerChangesOnlyCapitalLetters) {
  EXPECT_EQ(AsciiLower("DATA\\Slot01\\\xC4.DAT"), "data\\slot01\\\xC4.dat");
}

TEST_F(GamePathTest, fileSizeAnswersOnlyForReadableRegularFiles) {
  MakeFile("Three.TXT", "abc");
  ASSERT_EQ(mkfifo(OnDisk("Pipe").c_str(), 0600), 0);
  struct Case {
    const char* gamePath;
    std::optional<uint64_t> size;
    bool isFolder;
  };
  const Case cases[] = {
      {"THREE.txt", 3, false},
      {"master.DAT", 0, false},
      {"DATA", std::nullopt, true},
      {"MISSING.DAT", std::nullopt, false},
      {"DATA\\SAVEGAME\\SLOT01\\SAVE.DAT\\INSIDE", std::nullopt, false},
      {"pipe", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamePath);
    const std::string path = disk.path() + "\\" + c.gamePath;
    EXPECT_EQ(FileSize(path), c.size);
    EXPECT_EQ(FileExists(path), c.size.has_value());
    EXPECT_EQ(DirectoryExists(path), c.isFolder);
  }
}

TEST_F(GamePathTest, pathsNeverLeaveTheirFolder) {
  const std::string root = MakeFolder("root");
  MakeFile("root/inside.txt");
  MakeFile("outside.txt");
  // The explicit lengths keep the bytes after the NUL. Compared as a whole component, "..", NUL,
  // "x" differs from "..", yet a system call would stop at the NUL and see "..".
  EXPECT_FALSE(IsSafeRelativePath(std::string("..\0x", 4)));
  EXPECT_FALSE(IsSafeRelativePath(std::string("data\0..", 7)));
  // Existing paths with ".." are refused before anything is looked up.
  EXPECT_EQ(ExistingPathBelow(root, "..\\outside.txt"), std::nullopt);
  EXPECT_EQ(ExistingPathBelow(root, "..\\root\\inside.txt"), std::nullopt);
  EXPECT_EQ(ExistingPathBelow(root, "INSIDE.TXT"), root + "/inside.txt");
  EXPECT_EQ(ExistingPathBelow(root, std::string("inside.txt\0..\\..", 15)), std::nullopt);
  // The system would read only up to the NUL, naming the folder above.
  EXPECT_EQ(NativePath(root + std::string("/..\0/x", 6)), std::nullopt);
  EXPECT_EQ(FileSize(OnDisk("outside.txt") + std::string("\0", 1)), std::nullopt);
  // Below a drive, ".." stops at the drive's root as on Windows.
  SetDriveRoot('C', root);
  // Both ".." have nothing left to climb here, so only inside.txt remains. In the next path the
  // first ".." cancels a, which need not exist, and the other two stay at the root. Without a
  // drive, ".." is kept in the result.
  EXPECT_EQ(NativePath("C:..\\..\\inside.txt"), root + "/inside.txt");
  EXPECT_EQ(NativePath("C:\\a\\..\\..\\..\\INSIDE.TXT"), root + "/inside.txt");
  EXPECT_EQ(NativePath("C:.."), root);
}

TEST_F(GamePathTest, onlyRegularFilesAreRead) {
  const std::string fifo = OnDisk("pipe.tbl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // None of these may block on the FIFO waiting for a writer.
  EXPECT_EQ(FileSize(fifo), std::nullopt);
  EXPECT_FALSE(ReadWholeFile(fifo));
  EXPECT_TRUE(ReadFileRange(fifo, 0, 10).empty());
  EXPECT_FALSE(BinaryFile(fifo).isOpen());
  // POSIX lets a folder be opened for reading, so a successful open proves nothing; the kind of
  // file has to be checked.
  EXPECT_FALSE(BinaryFile(MakeFolder("folder")).isOpen());
  EXPECT_TRUE(BinaryFile(MakeFile("plain.txt", "abc")).isOpen());
}

TEST_F(GamePathTest, anUnreadableFileHasNoSize) {
  if (RunningAsRoot()) GTEST_SKIP() << "root reads every file";
  const std::string secret = MakeFile("SECRET.DAT", "abc");
  fs::permissions(secret, fs::perms::none);
  // The system reports a file's length without read permission on it, so a size alone would be
  // available; nullopt here means the content cannot be read.
  EXPECT_EQ(FileSize(secret), std::nullopt);
  EXPECT_FALSE(ReadWholeFile(secret));
}

TEST_F(GamePathTest, sizesBeyondFourGibibytesAreReportedAndReadable) {
  const std::string huge = MakeFile("HUGE.DAT");
  // This is 5,368,709,120 bytes, more than 32 bits can hold; a size cut to 32 bits would come out
  // as 1 GiB.
  const uint64_t size = uint64_t{5} << 30;
  fs::resize_file(huge, size);  // sparse: takes no room on disk
  EXPECT_EQ(FileSize(huge), size);
  // The range starts at the last byte, so of the 100 bytes asked for one is left, and a sparse
  // hole reads as zero.
  EXPECT_EQ(ReadFileRange(huge, size - 1, 100), Bytes{0});
}

TEST_F(GamePathTest, wholeFilesAndRangesAreReadThroughGamePaths) {
  MakeFile("Data/Text/Words.TXT", "0123456789");
  const std::string words = disk.path() + "\\DATA\\TEXT\\WORDS.TXT";
  EXPECT_EQ(ReadWholeFile(words), BytesOf("0123456789"));
  EXPECT_EQ(ReadWholeFile(disk.path() + "\\MASTER.DAT"), Bytes{});
  EXPECT_EQ(ReadWholeFile(disk.path() + "\\DATA"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(disk.path() + "\\MISSING.DAT"), std::nullopt);

  EXPECT_EQ(ReadFileRange(words, 2, 3), BytesOf("234"));
  EXPECT_EQ(ReadFileRange(words, 8, 100), BytesOf("89"));
  EXPECT_EQ(ReadFileRange(words, 10, 1), Bytes{});
  // Offset plus length wraps around to 0 in 64 bits, so comparing that sum with the file size
  // would accept this range.
  EXPECT_EQ(ReadFileRange(words, UINT64_MAX, 1), Bytes{});
  EXPECT_EQ(ReadFileRange(disk.path() + "\\MISSING.DAT", 0, 1), Bytes{});
}

TEST_F(GamePathTest, listFolderTellsFilesFromFolders) {
  MakeFile("List/A.DAT");
  MakeFile("List/b.dat");
  MakeFolder("List/Sub");
  std::vector<std::string> files = ListFolder(disk.path() + "\\LIST", false);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"A.DAT", "b.dat"}));
  EXPECT_EQ(ListFolder(disk.path() + "\\list", true), std::vector<std::string>{"Sub"});
  EXPECT_TRUE(ListFolder(disk.path() + "\\MISSING", false).empty());
}

TEST_F(GamePathTest, removeFileDeletesAndAMissingFileIsNoError) {
  EXPECT_TRUE(RemoveFile(disk.path() + "\\MASTER.DAT"));
  EXPECT_FALSE(fs::exists(OnDisk("master.dat")));
  // The file is already gone, which is the state asked for, so this is a success; the folder below
  // is refused.
  EXPECT_TRUE(RemoveFile(disk.path() + "\\MASTER.DAT"));
  EXPECT_FALSE(RemoveFile(disk.path() + "\\DATA"));
}

// Sorted names in a folder: shows whether a temporary file was left behind.
std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(GamePathTest, writeFileAtomicallyReplacesTheFileTheGamePathNames) {
  const std::string slot = OnDisk("data/savegame/slot01");
  // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so the check
  // below shows that the replacement took over the old file's mode.
  ASSERT_EQ(chmod((slot + "/save.dat").c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(disk.path() + "\\DATA\\SAVEGAME\\SLOT01\\SAVE.DAT", BytesOf("new")).ok());
  EXPECT_EQ(kit::ReadFile(slot + "/save.dat"), BytesOf("new"));
  EXPECT_EQ(fs::status(slot + "/save.dat").permissions(), fs::perms(0640));

  ASSERT_TRUE(WriteFileAtomically(disk.path() + "\\DATA\\SAVEGAME\\SLOT01\\SAVE.SAV", Bytes{}).ok());
  EXPECT_EQ(kit::ReadFile(slot + "/SAVE.SAV"), BytesOf(""));
  EXPECT_EQ(EntriesOf(slot), (std::vector<std::string>{"SAVE.SAV", "save.dat"}));
}

TEST_F(GamePathTest, aFailedWriteLeavesTheOldFileAndExplainsWhy) {
  MakeFile("Locked/SAVE.DAT", "old");
  struct Case {
    const char* gamePath;
    const char* reason;
    bool needsNonRoot;
  };
  const Case cases[] = {
      {"NOSUCHFOLDER\\SAVE.DAT", "No such file or directory", false},
      {"DATA\\SAVEGAME", "Is a directory", false},
      {"LOCKED\\SAVE.DAT", "Permission denied", true},
  };
  // Write permission is taken from the folder and not from the file: the replacement fails because
  // the folder accepts no new entries, though the file's own mode is unchanged.
  fs::permissions(OnDisk("Locked"), fs::perms::owner_read | fs::perms::owner_exec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamePath);
    if (c.needsNonRoot && RunningAsRoot()) continue;
    const Outcome written = WriteFileAtomically(disk.path() + "\\" + c.gamePath, BytesOf("new"));
    const std::string& error = written.problem();
    EXPECT_FALSE(written.ok());
    EXPECT_NE(error.find(disk.path()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Without write permission on the folder its entries could not be deleted when the test's files
  // are cleared away.
  fs::permissions(OnDisk("Locked"), fs::perms::owner_all);
  EXPECT_EQ(kit::ReadFile(OnDisk("Locked/SAVE.DAT")), BytesOf("old"));
  EXPECT_EQ(EntriesOf(OnDisk("Locked")), std::vector<std::string>{"SAVE.DAT"});
  EXPECT_EQ(EntriesOf(OnDisk("data/savegame")), std::vector<std::string>{"slot01"});
}

}  // namespace
}  // namespace tarnel
