#include "savegame/savedat.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/fileprobe.h"
#include "savegame/savelayout.h"

namespace tarnel {

void buffer::Erase(size_t pos, size_t len) {
  if (pos >= bytes.size()) return;
  len = std::min(len, bytes.size() - pos);
  bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(pos), bytes.begin() + static_cast<ptrdiff_t>(pos + len));
}

void buffer::Insert(size_t pos, const uint8_t* src, size_t n) {
  if (pos > bytes.size()) return;
  bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(pos), src, src + n);
}

int32_t buffer::GetInt(size_t pos) const {
  if (pos > bytes.size() || bytes.size() - pos < 4) return 0;
  return ReadI32BE(bytes.data() + pos);
}

void buffer::SetInt(size_t pos, int32_t value) {
  if (pos > bytes.size() || bytes.size() - pos < 4) return;
  WriteI32BE(bytes.data() + pos, value);
}

int8_t buffer::GetByte(size_t pos) const {
  return pos < bytes.size() ? static_cast<int8_t>(bytes[pos]) : 0;
}

void buffer::SetByte(size_t pos, int32_t value) {
  if (pos < bytes.size()) bytes[pos] = static_cast<uint8_t>(value);
}

SaveResult SaveDatFile::Load(const std::string& savePath, int perkBlocks) {
  for (buffer& section : sections) section.bytes.clear();
  path.clear();
  auto file = ReadWholeFile(savePath);
  if (!file) return {savePath + ": the file cannot be read"};
  SaveLayout layout = MeasureSave(*file, globalVariableCount, itemTypeOf, perkBlocks);
  if (!layout.ok()) return {savePath + ": " + layout.problem};
  size_t pos = 0;
  for (int s = 0; s < kSectionCount; ++s) {
    const size_t n = layout.sizes[static_cast<size_t>(s)];
    sections[static_cast<size_t>(s)].Assign(file->data() + pos, n);
    pos += n;
  }
  path = savePath;
  return {};
}

std::vector<uint8_t> SaveDatFile::Bytes() const {
  std::vector<uint8_t> out;
  size_t total = 0;
  for (const buffer& section : sections) total += section.bytes.size();
  out.reserve(total);
  for (const buffer& section : sections) out.insert(out.end(), section.bytes.begin(), section.bytes.end());
  return out;
}

SaveResult SaveDatFile::Write(const std::string& savePath) {
  std::string error;
  if (!backedUp.contains(savePath)) {
    // The untouched original, kept once per run so a player can go back.
    if (auto original = ReadWholeFile(savePath)) {
      if (!WriteFileAtomically(savePath + ".bak", *original, &error)) return {error};
    }
    backedUp.insert(savePath);
  }
  if (!WriteFileAtomically(savePath, Bytes(), &error)) return {error};
  return {};
}

int32_t SaveDatFile::SectionOffset(int s) const {
  if (s < 0 || s >= kSectionCount) return 0;
  int64_t offset = 0;
  for (int i = 0; i < s; ++i) offset += sections[static_cast<size_t>(i)].size();
  return static_cast<int32_t>(offset);
}

}  // namespace tarnel
