#pragma once
// A file opened for binary reading for the length of one operation.
#include <cstdint>
#include <span>
#include <string_view>

namespace tarnel {

class BinaryFile {
 public:
  explicit BinaryFile(std::string_view gamePath);
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }

  // Reads up to dst.size() bytes at `offset`; answers how many were read.
  // Each call reads exactly what it asks for: reads at scattered offsets
  // (the entries of an archive) cost one system call each.
  size_t ReadAt(uint64_t offset, std::span<uint8_t> dst);

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace tarnel
