#include "platform/fileprobe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/gamepath.h"

namespace tarnel {

namespace {

// Upper limit for one read and for the buffer growth before it, so that a huge reported size or
// requested length does not allocate everything up front.
constexpr size_t kReadChunk = size_t{1} << 20;

// Owns one descriptor, with -1 for none, and closes it on destruction. Moving passes the ownership
// on and leaves -1 behind, so a descriptor is not closed twice; the declared move constructor also
// rules out copies.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now and answers whether the close succeeded (it can report a
  // failed write on some file systems).
  bool CloseNow() { return close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// A regular file opened for reading, with its status in `info`. O_NONBLOCK
// keeps a FIFO of the same name from blocking the open; it changes nothing
// for a regular file.
FileDescriptor OpenRegularFile(std::string_view gamePath, struct stat& info) {
  std::optional<std::string> native = NativePath(gamePath);
  if (!native) return FileDescriptor();
  FileDescriptor file(open(native->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  // The kind is checked on the open descriptor, so the answer holds for the very file that will be
  // read, even if the path is given to another file meanwhile. On failure `info` may be unset or
  // describe something that is no regular file.
  if (!file || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileDescriptor();
  return file;
}

// Reads until the end of the file, giving up past `largest` bytes. The size
// from fstat only chooses the read lengths: the file may have grown or
// shrunk since.
std::optional<std::vector<uint8_t>> ReadUntilEnd(int fd, uint64_t expectedSize, uint64_t largest) {
  std::vector<uint8_t> data;
  for (;;) {
    // Checked before each read: a file of exactly `largest` bytes still gets the further read that
    // finds its end, while one byte more gives up here.
    if (data.size() > largest) return std::nullopt;
    const size_t used = data.size();
    // With 10000 bytes expected, the first read asks for 10000 and the next for max(5000, 4096) =
    // 5000, which finds the end. An expected size of 0 starts with 4096, so files that report no
    // size are read as well.
    const uint64_t wanted = expectedSize > used ? expectedSize - used : std::max<size_t>(used / 2, 4096);
    const size_t chunk = static_cast<size_t>(std::min<uint64_t>(wanted, kReadChunk));
    data.resize(used + chunk);
    const ssize_t got = read(fd, data.data() + used, chunk);
    // Cuts the buffer back to what arrived. After an error that is the old length, so an
    // interrupted read is simply repeated.
    data.resize(used + static_cast<size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0) return data;
    if (got < 0 && errno != EINTR) return std::nullopt;
  }
}

std::string Reason(const std::string& what, int errorNumber) { return what + ": " + std::strerror(errorNumber); }

FileStamp StampOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
          static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;

// Creates ".<name>.tmp-XXXXXX" in `folder` the way mkstemp does, but with
// mode 0666 so that the umask decides the permissions of a new file.
FileDescriptor CreateTemporaryFile(const std::string& folder, const std::string& name, std::string& tempPath) {
  // One generator per thread, so that parallel writes need no lock for it.
  thread_local std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(kTemporarySuffixLength, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof(kLetters) - 1)];
    tempPath = folder + "/." + name + std::string(kTemporaryMark) + suffix;
    FileDescriptor file(open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // Only a name already taken is worth another try. Any other failure ends the loop with errno
    // still telling the caller why.
    if (file || errno != EEXIST) return file;
  }
  return FileDescriptor();
}

// Gives the new file the owner and permission bits of the file it replaces.
// Best effort: only root may hand a file to another owner.
void CopyOwnerAndMode(int fd, const std::string& oldPath) {
  struct stat old;
  if (stat(oldPath.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Keeping our own ownership is fine.
  }
  // Comes after fchown, which can clear the set-user-ID and set-group-ID bits.
  fchmod(fd, old.st_mode & 07777);
}

bool WriteAll(int fd, const std::vector<uint8_t>& data) {
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t done = write(fd, data.data() + written, data.size() - written);
    if (done < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is supplied; the caller builds its message from it.
    if (done == 0) errno = EIO;
    if (done <= 0) return false;
    written += static_cast<size_t>(done);
  }
  return true;
}

// Makes the rename durable; a folder that cannot be synced is no failure.
void SyncFolder(const std::string& folder) {
  FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) fsync(dir.get());
}

// The state of a folder as our last write into it left it. A folder still
// in that state holds no temporary file we did not see already, so a run
// that writes many files into one folder searches it once, not per file.
struct FolderState {
  uint64_t device = 0, inode = 0;
  int64_t seconds = 0, nanoseconds = 0;
  bool operator==(const FolderState&) const = default;
};

std::optional<FolderState> FolderStateOf(const std::string& folder) {
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return std::nullopt;
  return FolderState{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                     static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

// Guards foldersSearched, the table from folder path to the state noted after our last write
// there. The stat calls are made before the lock is taken.
std::mutex foldersSearchedMutex;
std::unordered_map<std::string, FolderState> foldersSearched;

bool FolderUnchangedSinceOurWrite(const std::string& folder) {
  const std::optional<FolderState> now = FolderStateOf(folder);
  std::lock_guard lock(foldersSearchedMutex);
  const auto known = foldersSearched.find(folder);
  // A folder that cannot be examined or was never noted counts as changed, which leads to a
  // search.
  return now && known != foldersSearched.end() && known->second == *now;
}

void NoteFolderAfterOurWrite(const std::string& folder) {
  const std::optional<FolderState> now = FolderStateOf(folder);
  std::lock_guard lock(foldersSearchedMutex);
  if (now) foldersSearched[folder] = *now;
}

// Removes the temporary files of writes that never finished: regular files
// of our exact name pattern, other than `current`, last changed at least
// kStaleTemporaryAge before `now` (the file system's time, read from the new
// temporary file, so that the clocks compared are the same). A file stamped
// as far in the future is no write going on either: the clock was set back.
void RemoveStaleTemporaryFiles(const std::string& folder, const std::string& current, const struct timespec& now) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == current || !IsTemporaryFileName(name)) continue;
    struct stat info;
    // Without following links, a link that happens to match the pattern is judged as a link and
    // skipped, whatever it points to.
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    // With `now` at 1000, a file stamped 941 stays (59 seconds), while one stamped 940 or 1060 is
    // removed.
    if (std::abs(now.tv_sec - info.st_mtim.tv_sec) < kStaleTemporaryAge) continue;
    unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// The file a write to `nativePath` replaces, into `target`: the path
// itself, or the end of the links it leads through. Refused when that
// exists and is no regular file, or when the links lead nowhere.
Outcome FindOutputTarget(const std::string& nativePath, std::string& target) {
  target = nativePath;
  struct stat info;
  if (lstat(nativePath.c_str(), &info) != 0) return {};  // a new file
  if (S_ISLNK(info.st_mode)) {
    char* resolved = realpath(nativePath.c_str(), nullptr);
    if (!resolved) {
      const int linkError = errno;
      std::error_code ignored;
      const std::string leadsTo = std::filesystem::read_symlink(nativePath, ignored).string();
      return Outcome::Failed(
          Reason("cannot write " + nativePath + ": it is a link to " + leadsTo + ", which leads nowhere", linkError));
    }
    target = resolved;
    std::free(resolved);
    if (stat(target.c_str(), &info) != 0) return {};
  }
  if (S_ISREG(info.st_mode)) return {};
  const std::string what = target == nativePath ? "" : " (the end of the link " + nativePath + ")";
  if (S_ISDIR(info.st_mode)) return Outcome::Failed(Reason("cannot replace " + target + what + ", a folder", EISDIR));
  return Outcome::Failed("cannot write " + target + what + ": it is " + KindOf(info.st_mode) +
                         ", not a regular file, and is never replaced");
}

bool IsEntryOfKind(int dirFd, const dirent& entry, bool folders) {
  unsigned char type = entry.d_type;
  // Some file systems do not report a type, and a link has to be followed to learn what it leads
  // to. A link that leads nowhere is of neither kind.
  if (type == DT_UNKNOWN || type == DT_LNK) {
    struct stat info;
    if (fstatat(dirFd, entry.d_name, &info, 0) != 0) return false;
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
  }
  return type == (folders ? DT_DIR : DT_REG);
}

}  // namespace

std::optional<uint64_t> FileSize(std::string_view gamePath) {
  struct stat info;
  FileDescriptor file = OpenRegularFile(gamePath, info);
  if (!file) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

bool FileExists(std::string_view gamePath) { return FileSize(gamePath).has_value(); }

// Needs no open, so a folder that may not be listed still counts as existing.
bool DirectoryExists(std::string_view gamePath) {
  std::optional<std::string> native = NativePath(gamePath);
  struct stat info;
  return native && stat(native->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath) {
  return ReadWholeFile(gamePath, std::numeric_limits<uint64_t>::max());
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view gamePath, uint64_t largest) {
  struct stat info;
  FileDescriptor file = OpenRegularFile(gamePath, info);
  // Refuses by the reported size before reading anything; ReadUntilEnd applies the limit again to
  // what really arrives.
  if (!file || static_cast<uint64_t>(info.st_size) > largest) return std::nullopt;
  try {
    return ReadUntilEnd(file.get(), static_cast<uint64_t>(info.st_size), largest);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

std::optional<StampedFile> ReadStampedFile(std::string_view gamePath, uint64_t largest) {
  struct stat info;
  FileDescriptor file = OpenRegularFile(gamePath, info);
  if (!file || static_cast<uint64_t>(info.st_size) > largest) return std::nullopt;
  try {
    std::optional<std::vector<uint8_t>> bytes = ReadUntilEnd(file.get(), static_cast<uint64_t>(info.st_size), largest);
    if (!bytes) return std::nullopt;
    // The stamp was taken before the bytes were read. A change made during the read therefore
    // normally shows up as a difference in a later ChangeSince.
    return StampedFile{std::move(*bytes), StampOf(info)};
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

namespace {

// What happened to the file since it was stamped; nullopt when nothing did.
std::optional<std::string> ChangeSince(std::string_view gamePath, const FileStamp& stamp,
                                       std::span<const uint8_t> bytes) {
  const std::optional<std::string> native = NativePath(gamePath);
  struct stat info;
  if (!native || stat(native->c_str(), &info) != 0)
    return native && errno != ENOENT && errno != ENOTDIR ? Reason("can no longer be reached", errno) : "was removed";
  FileDescriptor file = OpenRegularFile(gamePath, info);
  if (!file) return "was replaced by " + KindOf(info.st_mode);
  const FileStamp now = StampOf(info);
  if (now.device != stamp.device || now.inode != stamp.inode) return "was replaced by another file";
  if (now != stamp) return "was changed";
  try {
    // Using the old length as the limit stops the read early if the file has grown.
    const auto read = ReadUntilEnd(file.get(), static_cast<uint64_t>(info.st_size), bytes.size());
    if (!read || !std::equal(read->begin(), read->end(), bytes.begin(), bytes.end())) return "was changed";
  } catch (const std::bad_alloc&) {
    return "can no longer be read";
  }
  return std::nullopt;
}

}  // namespace

Outcome CheckUnchanged(std::string_view gamePath, const FileStamp& stamp, std::span<const uint8_t> bytes) {
  const std::optional<std::string> change = ChangeSince(gamePath, stamp, bytes);
  if (!change) return {};
  return Outcome::ChangedOnDisk(std::string(gamePath) + " " + *change + " since it was opened");
}

std::vector<uint8_t> ReadFileRange(std::string_view gamePath, uint64_t offset, size_t length) {
  std::vector<uint8_t> bytes;
  struct stat info;
  FileDescriptor file = OpenRegularFile(gamePath, info);
  constexpr uint64_t kLastOffset = std::numeric_limits<off_t>::max();
  // The last condition keeps offset + used within off_t without computing a sum that could
  // overflow.
  while (file && bytes.size() < length && offset <= kLastOffset - bytes.size()) {
    const size_t used = bytes.size();
    const size_t chunk = std::min(length - used, kReadChunk);
    bytes.resize(used + chunk);
    const ssize_t got = pread(file.get(), bytes.data() + used, chunk, static_cast<off_t>(offset + used));
    bytes.resize(used + static_cast<size_t>(std::max<ssize_t>(got, 0)));
    // An interrupted read goes round again; the end of the file or a real error stops with the
    // bytes gathered so far.
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  return bytes;
}

Outcome WriteFileAtomically(std::string_view gamePath, const std::vector<uint8_t>& data, FileStamp* written) {
  const std::optional<std::string> native = NativePath(gamePath);
  if (!native) return Outcome::Failed("cannot write " + std::string(gamePath) + ": no such path or drive");
  return WriteNativeFileAtomically(*native, data, written);
}

Outcome CheckOutputPath(const std::string& nativePath) {
  std::string target;
  return FindOutputTarget(nativePath, target);
}

bool IsTemporaryFileName(std::string_view name) {
  const size_t mark = name.rfind(kTemporaryMark);
  // A mark at 2 or later leaves at least one character of name after the leading dot. In
  // ".a.tmp-Ab3dE9" the mark is at 2 and the suffix has its six characters.
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  const std::string_view suffix = name.substr(mark + kTemporaryMark.size());
  return suffix.size() == kTemporarySuffixLength &&
         suffix.find_first_not_of(std::string_view(kLetters, sizeof(kLetters) - 1)) == std::string_view::npos;
}

Outcome WriteNativeFileAtomically(const std::string& nativePath, const std::vector<uint8_t>& data, FileStamp* written) {
  const size_t given = nativePath.rfind('/');
  const std::string givenName = nativePath.substr(given == std::string::npos ? 0 : given + 1);
  if (givenName.empty() || givenName == "." || givenName == "..")
    return Outcome::Failed("cannot write " + nativePath + ": not a file name");
  std::string target;
  if (Outcome found = FindOutputTarget(nativePath, target); !found.ok()) return found;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);

  const bool searchFolder = !FolderUnchangedSinceOurWrite(folder);
  std::string tempPath;
  FileDescriptor temp = CreateTemporaryFile(folder, name, tempPath);
  if (!temp) return Outcome::Failed(Reason("cannot create a temporary file beside " + target, errno));
  struct stat tempInfo;
  if (searchFolder && fstat(temp.get(), &tempInfo) == 0)
    RemoveStaleTemporaryFiles(folder, tempPath.substr(tempPath.rfind('/') + 1), tempInfo.st_mtim);
  CopyOwnerAndMode(temp.get(), target);
  if (!WriteAll(temp.get(), data) || fsync(temp.get()) != 0 || fstat(temp.get(), &tempInfo) != 0 || !temp.CloseNow()) {
    const int writeError = errno;
    unlink(tempPath.c_str());
    return Outcome::Failed(Reason("cannot write " + tempPath, writeError));
  }
  if (rename(tempPath.c_str(), target.c_str()) != 0) {
    const int renameError = errno;
    unlink(tempPath.c_str());
    return Outcome::Failed(Reason("cannot replace " + target, renameError));
  }
  SyncFolder(folder);
  NoteFolderAfterOurWrite(folder);
  if (written) *written = StampOf(tempInfo);
  return {};
}

std::vector<std::string> ListFolder(std::string_view gamePath, bool folders) {
  std::vector<std::string> names;
  const std::optional<std::string> native = NativePath(gamePath);
  DIR* dir = native ? opendir(native->c_str()) : nullptr;
  // A folder that cannot be opened gives the same empty list as one without matching entries.
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && IsEntryOfKind(dirfd(dir), *entry, folders)) names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

bool CreateFolders(const std::string& nativePath) {
  // The error is dropped because the check below decides: a folder that was already there is a
  // success, a file of that name is not.
  std::error_code ignored;
  std::filesystem::create_directories(nativePath, ignored);
  struct stat info;
  return stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsWritableFolder(const std::string& nativePath) {
  struct stat info;
  // Creating an entry takes both write and search permission on the folder.
  return stat(nativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(nativePath.c_str(), W_OK | X_OK) == 0;
}

}  // namespace tarnel
