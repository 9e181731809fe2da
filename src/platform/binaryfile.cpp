#include "platform/binaryfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(file_ = fdopen(fd, "rb"))) {
    close(fd);
    return;
  }
  size_ = static_cast<uint64_t>(st.st_size);
}

BinaryFile::~BinaryFile() {
  if (file_) std::fclose(file_);
}

size_t BinaryFile::ReadAt(uint64_t offset, std::span<uint8_t> dst) {
  if (!file_ || offset >= size_ || dst.empty()) return 0;
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
  return std::fread(dst.data(), 1, dst.size(), file_);
}

}  // namespace tarnel
