/*
 * Opens a regular file by its game path and reads from any offset, without a file position to keep
 * track of. When opening fails the constructor just returns, and ReadAt answers 0 for a negative
 * descriptor.
 */
#include "platform/binaryfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/gamepath.h"

namespace tarnel {

BinaryFile::BinaryFile(std::string_view gamePath) {
  auto native = NativePath(gamePath);
  if (!native) return;
  // O_NONBLOCK keeps a FIFO of the name from blocking the open; only a
  // regular file is read.
  const int fd = open(native->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // fd_ is not set yet, so the destructor would not close this descriptor.
    close(fd);
    return;
  }
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
}

BinaryFile::~BinaryFile() {
  if (fd_ >= 0) close(fd_);
}

// pread may deliver less than asked, so the loop goes on until dst is full, the file ends or an
// error occurs. Callers must compare the result with dst.size().
size_t BinaryFile::ReadAt(uint64_t offset, std::span<uint8_t> dst) {
  if (fd_ < 0 || offset >= size_ || dst.empty()) return 0;
  size_t got = 0;
  while (got < dst.size()) {
    const ssize_t read = pread(fd_, dst.data() + got, dst.size() - got, static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<size_t>(read);
  }
  return got;
}

}  // namespace tarnel
