// The atomic write lands where the user meant: through links to their file,
// never over a device, FIFO, folder or socket; it clears away the temporary
// files of writes that never finished; and a file can be told to have
// changed since it was read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets a file's modification time (not following links), `age` seconds
// before the file system's present time, read from a file made for it.
void Age(const std::string& path, int64_t age, const kit::TempDir& scratch) {
  const std::string probe = scratch.Join(".clock");
  kit::WriteFile(probe, "");
  struct stat now;
  ASSERT_EQ(stat(probe.c_str(), &now), 0);
  fs::remove(probe);
  const struct timespec times[2] = {{now.st_mtim.tv_sec - age, 0}, {now.st_mtim.tv_sec - age, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class SafeWrite : public testing::Test {
 protected:
  std::string Make(const std::string& relative, const std::string& content) const {
    kit::WriteFile(disk.Join(relative), content);
    return disk.Join(relative);
  }
  kit::TempDir disk;
};

TEST_F(SafeWrite, aLinkIsFollowedThroughEveryLevelAndStaysALink) {
  const std::string target = Make("synced/SAVE.DAT", "old");
  fs::create_directories(disk.Join("slot"));
  fs::create_symlink("synced/SAVE.DAT", disk.Join("middle.lnk"));
  fs::create_symlink(disk.Join("middle.lnk"), disk.Join("slot/SAVE.DAT"));
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  FileStamp written;
  const Outcome replaced = WriteFileAtomically(disk.path() + "\\slot\\SAVE.DAT", BytesOf("new"), &written);
  ASSERT_TRUE(replaced.ok()) << replaced.problem();
  EXPECT_TRUE(fs::is_symlink(disk.Join("slot/SAVE.DAT")));
  EXPECT_TRUE(fs::is_symlink(disk.Join("middle.lnk")));
  EXPECT_EQ(kit::ReadFile(target), BytesOf("new"));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  // The temporary file was made beside the target, not beside the link.
  EXPECT_EQ(EntriesOf(disk.Join("synced")), std::vector<std::string>{"SAVE.DAT"});
  EXPECT_EQ(EntriesOf(disk.Join("slot")), std::vector<std::string>{"SAVE.DAT"});
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(written.inode, info.st_ino);
  EXPECT_EQ(written.size, 3);
}

TEST_F(SafeWrite, aLinkThatLeadsNowhereIsRefusedAndNothingIsCreated) {
  fs::create_symlink(disk.Join("gone/SAVE.DAT"), disk.Join("SAVE.DAT"));
  fs::create_symlink("loop2", disk.Join("loop1"));
  fs::create_symlink("loop1", disk.Join("loop2"));
  for (const char* name : {"SAVE.DAT", "loop1"}) {
    SCOPED_TRACE(name);
    const Outcome written = WriteNativeFileAtomically(disk.Join(name), BytesOf("new"));
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.problem().find("leads nowhere"), std::string::npos) << written.problem();
    EXPECT_FALSE(CheckOutputPath(disk.Join(name)).ok());
  }
  EXPECT_EQ(EntriesOf(disk.path()), (std::vector<std::string>{"SAVE.DAT", "loop1", "loop2"}));
  EXPECT_FALSE(fs::exists(disk.Join("gone")));
}

TEST_F(SafeWrite, onlyRegularFilesAreEverReplaced) {
  ASSERT_EQ(mkfifo(disk.Join("fifo").c_str(), 0600), 0);
  fs::create_directories(disk.Join("folder"));
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = disk.Join("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::vector<std::string> kinds = {"fifo", "folder", "socket"};
  // A device node needs root, as in CI; elsewhere the other kinds stand in.
  if (mknod(disk.Join("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) kinds.push_back("null");
  fs::create_symlink("fifo", disk.Join("to-fifo"));
  kinds.push_back("to-fifo");
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    const std::string path = disk.Join(kind);
    const auto type = fs::symlink_status(path).type();
    const Outcome written = WriteNativeFileAtomically(path, BytesOf("new"));
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.problem().find(path), std::string::npos) << written.problem();
    EXPECT_EQ(CheckOutputPath(path).problem(), written.problem());
    EXPECT_EQ(fs::symlink_status(path).type(), type);
  }
  close(sock);
  EXPECT_EQ(fs::status(disk.Join("fifo")).type(), fs::file_type::fifo);
  EXPECT_TRUE(CheckOutputPath(disk.Join("new-file")).ok());
  EXPECT_TRUE(CheckOutputPath(Make("regular", "x")).ok());
}

TEST_F(SafeWrite, aNativePathIsTakenAsWrittenWithoutLetterCaseMatching) {
  const std::string lower = Make("out/picture.bmp", "theirs");
  ASSERT_TRUE(WriteNativeFileAtomically(disk.Join("out/Picture.bmp"), BytesOf("ours")).ok());
  EXPECT_EQ(kit::ReadFile(lower), BytesOf("theirs"));
  EXPECT_EQ(kit::ReadFile(disk.Join("out/Picture.bmp")), BytesOf("ours"));
  ASSERT_TRUE(WriteNativeFileAtomically(disk.Join("out/a\\b.bin"), BytesOf("named")).ok());
  EXPECT_EQ(EntriesOf(disk.Join("out")), (std::vector<std::string>{"Picture.bmp", "a\\b.bin", "picture.bmp"}));
}

TEST_F(SafeWrite, staleTemporaryFilesOfOurPatternAreRemovedByTheNextWriteIntoTheFolder) {
  struct Case {
    const char* name;
    int64_t age;
    bool removed;
  };
  const Case cases[] = {
      {".SAVE.DAT.tmp-a1B2c3", 3600, true},    // a write killed an hour ago
      {".V13ENT.SAV.tmp-zzzzzz", 61, true},    // of another file of the folder
      {".SAVE.DAT.tmp-Q9q9Q9", -3600, true},   // stamped after the clock was set back
      {".SAVE.DAT.tmp-abcdef", 5, false},      // another writer at work now
      {".SAVE.DAT.tmp-abcde", 3600, false},    // not our pattern: five letters
      {".SAVE.DAT.tmp-abcdefg", 3600, false},  // seven
      {".SAVE.DAT.tmp-abc_ef", 3600, false},   // a character we never use
      {"SAVE.DAT.tmp-abcdef", 3600, false},    // no leading dot
      {".tmp-abcdef", 3600, false},            // no file name
      {"notes.txt", 3600, false},
  };
  for (const Case& c : cases) {
    Make("slot/" + std::string(c.name), "left");
    Age(disk.Join("slot/" + std::string(c.name)), c.age, disk);
  }
  // Our pattern, but no regular file: never touched.
  fs::create_directories(disk.Join("slot/.SAVE.DAT.tmp-folder"));
  fs::create_symlink("notes.txt", disk.Join("slot/.SAVE.DAT.tmp-link00"));
  Age(disk.Join("slot/.SAVE.DAT.tmp-folder"), 3600, disk);
  Age(disk.Join("slot/.SAVE.DAT.tmp-link00"), 3600, disk);

  ASSERT_TRUE(WriteNativeFileAtomically(disk.Join("slot/SAVE.DAT"), BytesOf("new")).ok());
  for (const Case& c : cases) EXPECT_EQ(fs::exists(disk.Join("slot/" + std::string(c.name))), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(disk.Join("slot/.SAVE.DAT.tmp-folder")));
  EXPECT_TRUE(fs::is_symlink(disk.Join("slot/.SAVE.DAT.tmp-link00")));
  EXPECT_EQ(kit::ReadFile(disk.Join("slot/notes.txt")), BytesOf("left"));

  // A write killed later in the same run is cleared by the next write too.
  Make("slot/.SAVE.DAT.tmp-later1", "left");
  Age(disk.Join("slot/.SAVE.DAT.tmp-later1"), 120, disk);
  ASSERT_TRUE(WriteNativeFileAtomically(disk.Join("slot/SAVE.DAT"), BytesOf("newer")).ok());
  EXPECT_FALSE(fs::exists(disk.Join("slot/.SAVE.DAT.tmp-later1")));
}

TEST(TemporaryFileNames, onlyOurExactPatternIsOurs) {
  EXPECT_TRUE(IsTemporaryFileName(".SAVE.DAT.tmp-abcDE9"));
  EXPECT_TRUE(IsTemporaryFileName(".a.tmp-000000"));
  for (const char* name : {".SAVE.DAT.tmp-abcDE", ".SAVE.DAT.tmp-abcDE9x", ".tmp-abcdef", "a.tmp-abcdef",
                           ".SAVE.DAT.tmp-abc.ef", ".SAVE.DAT.TMP-abcdef", ""})
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

// The change on disk CheckUnchanged tells for a file read as `read`.
std::string Change(const std::string& path, const StampedFile& read) {
  const Outcome unchanged = CheckUnchanged(path, read.stamp, read.bytes);
  EXPECT_TRUE(unchanged.changedOnDisk());
  return unchanged.problem();
}

TEST_F(SafeWrite, aChangedReplacedOrRemovedFileIsTold) {
  const std::string path = Make("SAVE.DAT", "first");
  auto read = ReadStampedFile(path, 100);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bytes, BytesOf("first"));
  EXPECT_TRUE(CheckUnchanged(path, read->stamp, read->bytes).ok());

  // The same size and modification time, other bytes: the content tells.
  {
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "F", 1, 0), 1);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {read->stamp.modifiedSeconds, read->stamp.modifiedNanoseconds}};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
  }
  EXPECT_EQ(Change(path, *read), path + " was changed since it was opened");

  read = ReadStampedFile(path, 100);
  // The same bytes, a time that differs by a nanosecond.
  {
    const struct timespec times[2] = {
        {0, UTIME_OMIT}, {read->stamp.modifiedSeconds, (read->stamp.modifiedNanoseconds + 1) % 1000000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  EXPECT_EQ(Change(path, *read), path + " was changed since it was opened");

  read = ReadStampedFile(path, 100);
  ASSERT_TRUE(WriteNativeFileAtomically(path, read->bytes).ok());
  EXPECT_EQ(Change(path, *read), path + " was replaced by another file since it was opened");

  read = ReadStampedFile(path, 100);
  fs::remove(path);
  EXPECT_EQ(Change(path, *read), path + " was removed since it was opened");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(Change(path, *read), path + " was replaced by a FIFO since it was opened");
}

TEST_F(SafeWrite, theStampOfAWriteIsWhatTheNextCheckFinds) {
  const std::string path = Make("SAVE.DAT", "first");
  FileStamp written;
  ASSERT_TRUE(WriteNativeFileAtomically(path, BytesOf("second"), &written).ok());
  EXPECT_TRUE(CheckUnchanged(path, written, BytesOf("second")).ok());
  EXPECT_EQ(ReadStampedFile(path, 100)->stamp, written);
}

// A game folder whose own name holds a backslash, beside a folder "back"
// holding "slash" that must not be taken for it.
TEST_F(SafeWrite, aNativeFolderNameWithABackslashStaysOneName) {
  const std::string real = Make("back\\slash/data/SAVEGAME/SLOT01/SAVE.DAT", "real");
  Make("back/slash/data/SAVEGAME/SLOT01/SAVE.DAT", "decoy");
  const std::string gameDir = disk.Join("back\\slash");
  EXPECT_EQ(NativePath(gameDir + "\\data\\SAVEGAME\\SLOT01\\SAVE.DAT"), real);
  EXPECT_EQ(NativePath(gameDir + "\\DATA\\savegame\\slot01\\save.dat"), real);
  EXPECT_EQ(NativePath(gameDir), disk.Join("back\\slash"));
  EXPECT_TRUE(DirectoryExists(gameDir + "\\data"));
  EXPECT_EQ(ReadWholeFile(gameDir + "\\data\\SAVEGAME\\SLOT01\\SAVE.DAT"), BytesOf("real"));
  // A new file below it lands there too.
  EXPECT_EQ(NativePath(gameDir + "\\data\\SAVEGAME\\SLOT01\\NEW.SAV"),
            disk.Join("back\\slash/data/SAVEGAME/SLOT01/NEW.SAV"));
  // Without such a folder, "\" separates as always.
  fs::remove_all(disk.Join("back\\slash"));
  EXPECT_EQ(NativePath(gameDir + "\\data\\SAVEGAME\\SLOT01\\SAVE.DAT"),
            disk.Join("back/slash/data/SAVEGAME/SLOT01/SAVE.DAT"));
}

}  // namespace
}  // namespace tarnel
