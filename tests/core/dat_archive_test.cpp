/*
 * Builds small DAT archives, some of them deliberately damaged, writes them to a temporary folder
 * and checks what the directory reader, the name lookup and the extractor make of them. The
 * fixture's read helpers write the archive to one fixed path and return its entries; Extract then
 * goes back to that same path for the data. A test must therefore extract before it reads another
 * archive, because the recorded entry positions refer to the file now on disk.
 */
#include "resources/datarchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datbuilder.h"
#include "generators.h"
#include "platform/gamepath.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::DatBuilder;
using kit::Storage;

Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

class DatArchive : public testing::Test {
 protected:
  FilesLocation Read(const DatBuilder& builder, Outcome* result = nullptr) {
    builder.WriteTo(path_);
    return ReadBytes(builder.Build(), result);
  }
  // Takes raw bytes so that a test can damage an archive after building it. The outcome is handed
  // back on request; callers that leave it out notice a failed read through the entries.
  FilesLocation ReadBytes(const Bytes& bytes, Outcome* result = nullptr) {
    kit::WriteFile(path_, bytes);
    FilesLocation location;
    location.path = path_;
    Outcome r = ReadArchiveDirectory(location);
    if (result) *result = r;
    return location;
  }
  // `delivered`: what the archive supplied, nullopt when it could not be read.
  Bytes Extract(const FilesLocation& location, const std::string& name, std::optional<size_t>* delivered = nullptr) {
    // A missing name fails the test without ending it, so the early return is needed before the
    // index is used. In that case `delivered` keeps its earlier value.
    const std::optional<size_t> index = FindEntry(location.entries, name);
    EXPECT_TRUE(index) << name;
    if (!index) return {};
    const FileRec& entry = location.entries[*index];
    // The buffer is as long as the size in the directory record, so an unbounded size there would
    // be allocated in full.
    Bytes out(entry.size);
    const std::optional<size_t> r = ExtractEntry(path_, entry.entryOffset, out);
    if (delivered) *delivered = r;
    return out;
  }
  std::vector<std::string> Names(const FilesLocation& location) {
    std::vector<std::string> names;
    for (const FileRec& e : location.entries) names.push_back(e.name);
    return names;
  }

  // Must stay declared before path_, whose initializer calls dir_.Join.
  kit::TempDir dir_;
  std::string path_ = dir_.Join("MASTER.DAT");
};

TEST_F(DatArchive, namesJoinLowercasedDirectoryAndFileAndRootFilesAreBare) {
  DatBuilder dat;
  dat.Add("ART\\ITEMS\\KNIFE.FRM", "k");
  dat.Add("README.TXT", "r");
  dat.Add("TEXT\\ENGLISH\\GAME\\STAT.MSG", "s");
  FilesLocation location = Read(dat);
  EXPECT_EQ(Names(location),
            (std::vector<std::string>{"art\\items\\knife.frm", "readme.txt", "text\\english\\game\\stat.msg"}));
}

TEST_F(DatArchive, entriesRecordTheirEntryPositionAndUnpackedSize) {
  DatBuilder dat;
  dat.Add("DATA\\B.TXT", kit::TextLikeData(5000), Storage::Lzss);
  dat.Add("DATA\\A.TXT", "hello", Storage::Stored32);
  FilesLocation location = Read(dat);
  for (const kit::DatPlacement& placed : dat.Placements()) {
    std::string name = "data\\" + std::string(placed.name == "A.TXT" ? "a.txt" : "b.txt");
    const std::optional<size_t> index = FindEntry(location.entries, name);
    ASSERT_TRUE(index);
    EXPECT_EQ(location.entries[*index].entryOffset, placed.entryOffset);
  }
  // B.TXT was added first, yet A.TXT with its 5 bytes is entry 0: the entries are sorted by name,
  // not kept in insertion order.
  EXPECT_EQ(location.entries[0].size, 5u);
  EXPECT_EQ(location.entries[1].size, 5000u);
}

TEST_F(DatArchive, duplicateNamesAreKeptSideBySideInDirectoryOrder) {
  DatBuilder dat;
  size_t first = dat.AddDirectory("DATA");
  dat.AddTo(first, "Z.TXT", AsBytes("z"));
  dat.AddTo(first, "SAME.TXT", AsBytes("first"));
  size_t second = dat.AddDirectory("DATA");
  dat.AddTo(second, "SAME.TXT", AsBytes("second"));
  dat.AddTo(second, "A.TXT", AsBytes("a"));
  FilesLocation location = Read(dat);
  ASSERT_EQ(Names(location),
            (std::vector<std::string>{"data\\a.txt", "data\\same.txt", "data\\same.txt", "data\\z.txt"}));
  // The two names are equal, so their positions have to show that the entry of the first DATA
  // directory still precedes that of the second after sorting.
  EXPECT_LT(location.entries[1].entryOffset, location.entries[2].entryOffset);
}

TEST_F(DatArchive, everyStorageExtractsByteForByte) {
  struct Case {
    const char* name;
    Storage storage;
    Bytes data;
  };
  const Case cases[] = {
      {"lzssText", Storage::Lzss, kit::TextLikeData(70000, 3)},
      {"lzssBinary", Storage::Lzss, kit::BinaryData(40000, 4)},
      {"lzssRandom", Storage::Lzss, kit::RandomData(20000, 5)},
      {"mixedBlocks", Storage::Mixed, kit::TextLikeData(60000, 6)},
      {"storedWithAttributes32", Storage::Stored32, kit::BinaryData(30000, 7)},
      {"storedWithAttributes0", Storage::Stored0, kit::TextLikeData(100, 8)},
      {"empty", Storage::Lzss, {}},
      {"allSpaces", Storage::Lzss, Bytes(50000, ' ')},
  };
  DatBuilder dat;
  for (const Case& c : cases) dat.Add(std::string("DATA\\") + c.name, c.data, c.storage);
  FilesLocation location = Read(dat);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<size_t> delivered;
    Bytes out = Extract(location, AsciiLower(std::string("data\\") + c.name), &delivered);
    // Tests that the optional holds a value, not that the count is nonzero: the "empty" case
    // delivers 0 and passes.
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, c.data.size());
    EXPECT_EQ(out, c.data);
  }
}

TEST_F(DatArchive, storedLzssStoredPlanDecodesThePiecesInOrder) {
  // 3 * 16384 + 100 gives 49252 bytes, decoded under a plan that goes from stored to packed and
  // back. Losing the position at either switch would change the output.
  Bytes data = kit::TextLikeData(3 * 16384 + 100, 9);
  kit::BlockOptions plan;
  plan.plan = {kit::BlockKind::Stored, kit::BlockKind::Lzss, kit::BlockKind::Stored};
  DatBuilder dat;
  dat.AddBlocks("DATA\\PLAN.TXT", data, plan);
  FilesLocation location = Read(dat);
  EXPECT_EQ(Extract(location, "data\\plan.txt"), data);
}

TEST_F(DatArchive, damagedArchivesNeverReadOutsideTheFile) {
  DatBuilder good;
  good.Add("DATA\\A.TXT", kit::TextLikeData(3000), Storage::Lzss);
  good.Add("DATA\\B.TXT", "bbbb", Storage::Stored32);
  const Bytes whole = good.Build();

  struct Case {
    const char* name;
    Bytes bytes;
    size_t entries;
  };
  Bytes hugeCount = whole;
  hugeCount[0] = 0x7F;
  Bytes truncatedDirectory(whole.begin(), whole.begin() + 40);
  std::vector<Case> cases = {
      {"emptyFile", {}, 0},
      {"shorterThanHeader", Bytes(whole.begin(), whole.begin() + 10), 0},
      {"directoryCountLargerThanTheFile", hugeCount, 0},
      {"directoryCutInsideAnEntry", truncatedDirectory, 0},
      {"foreignFile", kit::RandomData(5000, 11), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome result;
    FilesLocation location = ReadBytes(c.bytes, &result);
    // Integer division allows one entry per 17 bytes of input: 0 for the 10-byte file, 2 for the
    // 40-byte one, 294 for the 5000-byte one.
    EXPECT_LE(location.entries.size(), c.bytes.size() / 17);
    // The size singles out the random file, whose outcome is left open. A new case of exactly 5000
    // bytes would skip this check too.
    if (c.bytes.size() != 5000) {
      EXPECT_FALSE(result.ok());
    }
  }
}

TEST_F(DatArchive, entriesClaimingMoreThanTheFileHoldsAreBoundedAndZeroFilled) {
  DatBuilder dat;
  // Each returned reference is changed before the next Add, so nothing depends on it staying valid
  // while the builder grows.
  kit::DatEntry& stored = dat.Add("DATA\\HUGE.TXT", "abc", Storage::Stored32);
  stored.unpackedSize = 0xFFFFFFF0u;
  kit::DatEntry& packed = dat.Add("DATA\\PACKED.TXT", kit::TextLikeData(2000), Storage::Lzss);
  packed.unpackedSize = 0x7FFFFFFFu;
  kit::DatEntry& outside = dat.Add("DATA\\OUTSIDE.TXT", "xyz", Storage::Stored32);
  outside.offset = 0x7FFFFFF0u;
  FilesLocation location = Read(dat);
  const uint64_t fileSize = dat.Build().size();
  for (const FileRec& entry : location.entries) {
    SCOPED_TRACE(entry.name);
    // Extract allocates entry.size bytes, so this bound is what keeps a claim of 0xFFFFFFF0 bytes
    // from becoming an allocation of almost 4 GiB.
    EXPECT_LE(entry.size, fileSize * 9);
  }
  std::optional<size_t> delivered;
  Bytes huge = Extract(location, "data\\huge.txt", &delivered);
  EXPECT_EQ(delivered, huge.size());
  // The data offset lies far past the end of the file, so the size is cut to zero and the buffer
  // is empty.
  Bytes fromOutside = Extract(location, "data\\outside.txt", &delivered);
  EXPECT_TRUE(fromOutside.empty());
  Bytes decoded = Extract(location, "data\\packed.txt", &delivered);
  // The count covers the 2000 bytes really decoded, while the buffer may be longer because of the
  // inflated size; the rest must be zeros.
  EXPECT_EQ(delivered, 2000u);
  EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + 2000), kit::TextLikeData(2000));
  EXPECT_TRUE(std::all_of(decoded.begin() + 2000, decoded.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(DatArchive, packedDataCutShortIsZeroFilled) {
  DatBuilder dat;
  Bytes data = kit::TextLikeData(40000, 2);
  dat.Add("DATA\\CUT.TXT", data, Storage::Lzss).packedSize += 5000;  // claims past the end
  Bytes bytes = dat.Build();
  FilesLocation location = ReadBytes(bytes);
  Bytes out = Extract(location, "data\\cut.txt");
  EXPECT_EQ(out, data);  // the claim is cut at the file's end; the data is all there
}

}  // namespace
}  // namespace tarnel
