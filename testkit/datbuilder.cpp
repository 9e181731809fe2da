/*
 * Collects files by directory in memory and lays them out as a DAT archive. The Add functions
 * split the path, find or create the directory and end in AddRaw, which stores the finished entry;
 * nothing is written until Layout runs for Build, WriteTo or Placements. The returned entry can be
 * altered until then, since Layout takes its fields as they stand.
 */
#include "datbuilder.h"

#include <stdexcept>

#include "tempfiles.h"

namespace tarnel::kit {
namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kDirHeaderSize = 16;
// The length byte of the name and the four 32-bit fields after it. Layout counts with these sizes
// before writing, so they must match what it puts out.
constexpr size_t kEntryFixedSize = 1 + 16;

void PutName(Bytes& out, std::string_view name) {
  // The length is stored in one byte. The check runs during Layout, so an overlong name is
  // accepted by Add and throws only when the archive is built.
  if (name.size() > 255) throw std::length_error("DAT names are at most 255 bytes");
  PutU8(out, static_cast<uint8_t>(name.size()));
  PutText(out, name);
}

}  // namespace

std::pair<std::string, std::string> SplitDatPath(std::string_view path) {
  // Only the last backslash splits: art\items\a.frm gives art\items and a.frm. A bare name goes to
  // the directory named by a dot.
  size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

size_t DatBuilder::AddDirectory(std::string name) {
  // Does not look for an equal name, so it can add a second directory of the same name; Directory
  // then finds the first.
  dirs_.push_back({std::move(name), {}});
  return dirs_.size() - 1;
}

size_t DatBuilder::Directory(std::string_view name) {
  for (size_t i = 0; i < dirs_.size(); ++i) {
    if (dirs_[i].name == name) return i;
  }
  return AddDirectory(std::string(name));
}

DatEntry DatBuilder::MakeEntry(std::string name, std::span<const uint8_t> data, Storage storage) {
  DatEntry entry;
  entry.name = std::move(name);
  entry.unpackedSize = static_cast<uint32_t>(data.size());
  switch (storage) {
    case Storage::Lzss:
      entry.attributes = kAttrCompressed;
      entry.payload = EncodeBlocks(data);
      break;
    case Storage::Mixed:
      entry.attributes = kAttrCompressed;
      entry.payload = EncodeBlocks(data, {.plan = {BlockKind::Stored, BlockKind::Lzss}});
      break;
    case Storage::Stored32:
    case Storage::Stored0:
      // Both kinds hold the bytes unchanged and differ only in the attributes.
      entry.attributes = storage == Storage::Stored32 ? kAttrStored : 0;
      entry.payload.assign(data.begin(), data.end());
      break;
  }
  entry.packedSize = static_cast<uint32_t>(entry.payload.size());
  return entry;
}

DatEntry& DatBuilder::Add(std::string_view path, std::span<const uint8_t> data, Storage storage) {
  auto [dir, name] = SplitDatPath(path);
  return AddTo(Directory(dir), std::move(name), data, storage);
}

DatEntry& DatBuilder::Add(std::string_view path, std::string_view text, Storage storage) {
  Bytes data = ToBytes(text);
  return Add(path, data, storage);
}

DatEntry& DatBuilder::AddBlocks(std::string_view path, std::span<const uint8_t> data, const BlockOptions& options) {
  auto [dir, name] = SplitDatPath(path);
  DatEntry entry;
  entry.name = std::move(name);
  entry.attributes = kAttrCompressed;
  entry.unpackedSize = static_cast<uint32_t>(data.size());
  entry.payload = EncodeBlocks(data, options);
  entry.packedSize = static_cast<uint32_t>(entry.payload.size());
  return AddRaw(Directory(dir), std::move(entry));
}

DatEntry& DatBuilder::AddTo(size_t directory, std::string name, std::span<const uint8_t> data, Storage storage) {
  return AddRaw(directory, MakeEntry(std::move(name), data, storage));
}

DatEntry& DatBuilder::AddRaw(size_t directory, DatEntry entry) {
  return dirs_.at(directory).entries.emplace_back(std::move(entry));
}

Bytes DatBuilder::Layout(std::vector<DatPlacement>* placements) const {
  // Sizes first, so that every data offset is known when its entry is written.
  size_t dataStart = kHeaderSize;
  // One directory "." with one file a.txt gives 16 + (1 + 1 + 16) + (17 + 5) = 56, the offset of
  // the first data byte.
  for (const Dir& dir : dirs_) {
    dataStart += 1 + dir.name.size() + kDirHeaderSize;
    for (const DatEntry& entry : dir.entries) dataStart += kEntryFixedSize + entry.name.size();
  }

  Bytes out;
  PutU32(out, static_cast<uint32_t>(dirs_.size()));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  for (const Dir& dir : dirs_) PutName(out, dir.name);

  size_t dataAt = dataStart;
  for (const Dir& dir : dirs_) {
    PutU32(out, static_cast<uint32_t>(dir.entries.size()));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (const DatEntry& entry : dir.entries) {
      if (placements) {
        // Taken before PutName, so the first position is that of the entry's length byte. The
        // second is where the payload really lies, even when the entry states another offset.
        placements->push_back({dir.name, entry.name, static_cast<uint32_t>(out.size()), static_cast<uint32_t>(dataAt)});
      }
      PutName(out, entry.name);
      PutU32(out, entry.attributes);
      // An offset set in the entry replaces only this field; the payload stays in its place, and
      // dataAt moves on by its real length whatever packedSize says.
      PutU32(out, entry.offset.value_or(static_cast<uint32_t>(dataAt)));
      PutU32(out, entry.unpackedSize);
      PutU32(out, entry.packedSize);
      dataAt += entry.payload.size();
    }
  }
  if (dataAt > UINT32_MAX) throw std::length_error("DAT archive over 4 GiB");

  // The same order as in the loop above, on which the offsets already written depend.
  for (const Dir& dir : dirs_) {
    for (const DatEntry& entry : dir.entries) PutBytes(out, entry.payload);
  }
  return out;
}

Bytes DatBuilder::Build() const { return Layout(nullptr); }

std::vector<DatPlacement> DatBuilder::Placements() const {
  std::vector<DatPlacement> placements;
  // Runs the full layout and drops the bytes, so it throws in the same cases as Build.
  Layout(&placements);
  return placements;
}

void DatBuilder::WriteTo(const std::string& path) const { WriteFile(path, Build()); }

}  // namespace tarnel::kit
