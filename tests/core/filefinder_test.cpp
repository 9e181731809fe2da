/*
 * Looks files up by game path through an ordered list of locations, which are either archives or
 * folders, and reads their contents. The tests build archives and loose files in a temporary
 * folder, add them as locations and then check what is found and from where. A lookup gives a
 * FoundFile that can be read later, so several tests change the disk between the two steps. Others
 * hold a Batch, during which answers and opened archives are kept and reused.
 */
#include "resources/filefinder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datbuilder.h"
#include "installbuilder.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::Storage;

// Built from the full range of bytes, so a NUL inside the data does not cut the text short.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class FileFinderTest : public testing::Test {
 protected:
  // The marker keeps a file that cannot be loaded apart from an empty one, which gives an empty
  // string.
  std::string Load(std::string_view path) {
    auto bytes = finder_.LoadFile(path);
    return bytes ? Text(*bytes) : "<missing>";
  }
  // The size of the file FindFile finds; nullopt when it finds none.
  std::optional<uint32_t> SizeOf(std::string_view path) {
    const std::optional<FoundFile> found = finder_.FindFile(path);
    return found ? std::optional<uint32_t>(found->size) : std::nullopt;
  }

  // Declared before finder_, so it is destroyed after it and the folder object outlives the finder
  // that uses it.
  kit::TempDir dir_;
  FileFinder finder_;
};

TEST_F(FileFinderTest, archiveLookupIgnoresLetterCase) {
  kit::DatBuilder dat;
  dat.Add("DATA\\CITY.TXT", "cities");
  dat.WriteTo(dir_.Join("MASTER.DAT"));
  finder_.AddLocation(dir_.Join("MASTER.DAT"));
  EXPECT_EQ(SizeOf("DATA\\CITY.TXT"), 6u);
  EXPECT_EQ(SizeOf("data\\city.txt"), 6u);
  EXPECT_EQ(Load("Data\\City.Txt"), "cities");
}

TEST_F(FileFinderTest, looseFilesAreFoundWhateverTheirCaseOnDisk) {
  kit::WriteFile(dir_.Join("DATA/Text/English/Game/STAT.MSG"), "loose");
  // The folder is DATA on disk but added as data, so the location's own spelling is matched
  // loosely too. The backslash at the end marks it as a folder.
  finder_.AddLocation(dir_.Join("data") + "\\");
  EXPECT_EQ(Load("text\\english\\game\\stat.msg"), "loose");
  // A loose file starts at its own first byte, so there is no offset into an archive.
  EXPECT_EQ(finder_.FindFile("text\\english\\game\\stat.msg")->entryOffset, 0u);
}

TEST_F(FileFinderTest, firstLocationThatHoldsTheFileWins) {
  kit::DatBuilder critter, master;
  critter.Add("PROTO\\CRITTERS\\A.PRO", "from critter.dat");
  master.Add("PROTO\\CRITTERS\\A.PRO", "from master.dat");
  master.Add("TEXT\\B.MSG", "b from master.dat");
  critter.WriteTo(dir_.Join("CRITTER.DAT"));
  master.WriteTo(dir_.Join("MASTER.DAT"));
  kit::WriteFile(dir_.Join("DATA/PROTO/CRITTERS/A.PRO"), "from the folder");
  kit::WriteFile(dir_.Join("DATA/TEXT/B.MSG"), "b from the folder");

  // The order of these calls is the order of search. A.PRO is in all three places and comes from
  // the first; B.MSG is missing there and comes from the folder, ahead of MASTER.DAT.
  finder_.AddLocation(dir_.Join("CRITTER.DAT"));
  finder_.AddLocation(dir_.Join("DATA") + "\\");
  finder_.AddLocation(dir_.Join("MASTER.DAT"));
  EXPECT_EQ(Load("proto\\critters\\a.pro"), "from critter.dat");
  EXPECT_EQ(Load("text\\b.msg"), "b from the folder");
  EXPECT_EQ(finder_.FindFile("text\\b.msg")->location, dir_.Join("DATA") + "\\");
}

TEST_F(FileFinderTest, zeroByteLooseFileIsFoundWithSizeZero) {
  kit::WriteFile(dir_.Join("data/empty.txt"), "");
  finder_.AddLocation(dir_.Join("data") + "\\");
  EXPECT_EQ(SizeOf("empty.txt"), 0u);
  auto bytes = finder_.LoadFile("empty.txt");
  // An empty file must give an empty buffer and not nullopt, which would mean that it is missing.
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->empty());
}

TEST_F(FileFinderTest, shortArchivesAreNeverSearched) {
  for (size_t length : {0u, 1u, 28u}) {
    SCOPED_TRACE(length);
    kit::WriteFile(dir_.Join("SHORT.DAT"), Bytes(length, 0));
    // The same path is reused for each length, so the locations are cleared before the rewritten
    // file is added again.
    finder_.ClearLocations();
    finder_.AddLocation(dir_.Join("SHORT.DAT"));
    EXPECT_EQ(SizeOf(""), std::nullopt);
    EXPECT_EQ(SizeOf("x"), std::nullopt);
  }
}

TEST_F(FileFinderTest, aFileFoundStaysReadableAfterAFailedLookup) {
  kit::WriteFile(dir_.Join("data/a.txt"), "aaa");
  // A location that does not exist is passed over, and the search goes on to the next one.
  finder_.AddLocation(dir_.Join("missing.dat"));
  finder_.AddLocation(dir_.Join("data") + "\\");
  const std::optional<FoundFile> found = finder_.FindFile("a.txt");
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size, 3u);
  EXPECT_EQ(SizeOf("nothing.txt"), std::nullopt);
  Bytes buffer(3);
  // The FoundFile carries all that reading needs, so the failed lookup in between has not
  // disturbed it.
  EXPECT_EQ(finder_.ReadFile(*found, buffer), 3u);
  EXPECT_EQ(Text(buffer), "aaa");
}

TEST_F(FileFinderTest, looseFileDeletedAfterFindReadsNothing) {
  kit::WriteFile(dir_.Join("data/gone.txt"), "xyz");
  finder_.AddLocation(dir_.Join("data") + "\\");
  const std::optional<FoundFile> found = finder_.FindFile("gone.txt");
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size, 3u);
  std::remove(dir_.Join("data/gone.txt").c_str());
  Bytes buffer = {1, 2, 3};
  EXPECT_EQ(finder_.ReadFile(*found, buffer), std::nullopt);
  // A failed read leaves the caller's buffer as it was.
  EXPECT_EQ(buffer, (Bytes{1, 2, 3}));
}

// A file found but not read whole is missing, never a run of zeros: one
// deleted or cut short after the lookup (answered from a batch), and one
// below a location that names no folder (no "\\" at its end), which a batch
// finds no more than a lone lookup does.
TEST_F(FileFinderTest, aLooseFileThatCannotBeReadWholeIsMissing) {
  kit::WriteFile(dir_.Join("data/gone.txt"), "xyz");
  kit::WriteFile(dir_.Join("data/cut.txt"), "abcdef");
  kit::WriteFile(dir_.Join("plain/inside.txt"), "in");
  finder_.AddLocation(dir_.Join("data") + "\\");
  finder_.AddLocation(dir_.Join("plain"));
  EXPECT_EQ(Load("inside.txt"), "<missing>");
  // From here on lookups are remembered, so gone.txt and cut.txt still count as found after the
  // disk changes.
  FileFinder::Batch batch(finder_);
  EXPECT_EQ(SizeOf("gone.txt"), 3u);
  EXPECT_EQ(SizeOf("cut.txt"), 6u);
  EXPECT_EQ(SizeOf("inside.txt"), std::nullopt);
  EXPECT_EQ(Load("inside.txt"), "<missing>");
  std::filesystem::remove(dir_.Join("data/gone.txt"));
  std::filesystem::resize_file(dir_.Join("data/cut.txt"), 2);
  EXPECT_EQ(Load("gone.txt"), "<missing>");
  // The remembered size is 6 but only 2 bytes are left; a short read counts as no file at all.
  EXPECT_EQ(Load("cut.txt"), "<missing>");
}

TEST_F(FileFinderTest, pathsThatCouldLeaveAFolderAreNotHandedToTheFileSystem) {
  kit::WriteFile(dir_.Join("secret.txt"), "secret");
  kit::WriteFile(dir_.Join("data/ok.txt"), "ok");
  finder_.AddLocation(dir_.Join("data") + "\\");
  // Taken literally, this path leads from data up to secret.txt, which does exist, so only a
  // refusal of the path explains the result.
  EXPECT_EQ(SizeOf("..\\secret.txt"), std::nullopt);
  EXPECT_EQ(SizeOf("sub\\..\\..\\secret.txt"), std::nullopt);
  // A leading backslash is refused as well, although data/ok.txt is there under the plain name.
  EXPECT_EQ(SizeOf("\\ok.txt"), std::nullopt);
  EXPECT_EQ(SizeOf("ok.txt"), 2u);
}

TEST_F(FileFinderTest, insideArchivesNamesArePlainKeys) {
  kit::DatBuilder dat;
  // An archive name is only compared with other names and never resolved as a path, so dots are
  // harmless here.
  dat.Add("..\\ODD.TXT", "odd");
  dat.WriteTo(dir_.Join("MASTER.DAT"));
  finder_.AddLocation(dir_.Join("MASTER.DAT"));
  EXPECT_EQ(Load("..\\odd.txt"), "odd");
}

TEST_F(FileFinderTest, aFileLargerThanItsKindAllowsIsDamagedAndNotRead) {
  kit::WriteFile(dir_.Join("data/big.msg"), std::string(11, 'x'));
  finder_.AddLocation(dir_.Join("data") + "\\");
  EXPECT_FALSE(finder_.LoadFile("big.msg", 10));
  // The limit is inclusive: 11 bytes pass a limit of 11 and fail one of 10.
  EXPECT_EQ(finder_.LoadFile("BIG.MSG", 11)->size(), 11u);
}

TEST_F(FileFinderTest, withinABatchEachNameIsLookedUpOnce) {
  kit::WriteFile(dir_.Join("data/a.txt"), std::string("one"));
  finder_.AddLocation(dir_.Join("data") + "\\");
  FileFinder::Batch batch(finder_);
  // Asked for in capitals first, so the later lower-case lookups also show that a batch remembers
  // names without regard to case.
  EXPECT_EQ(SizeOf("A.TXT"), 3u);
  std::filesystem::remove(dir_.Join("data/a.txt"));
  EXPECT_EQ(SizeOf("a.txt"), 3u);  // answered from the first lookup
  EXPECT_EQ(finder_.FindFile("a.txt")->name, "a.txt");
  EXPECT_EQ(SizeOf("b.txt"), std::nullopt);
}

// Each archive is opened by the first file read from it and held until the
// batch ends: files of two archives read in turns all come out whole, even
// once the archives are gone from the folder.
TEST_F(FileFinderTest, withinABatchEachArchiveIsOpenedOnce) {
  kit::DatBuilder critter, master;
  critter.Add("A.PRO", "packed in critter.dat");
  critter.Add("B.PRO", "stored in critter.dat", Storage::Stored32);
  master.Add("C.MSG", "packed in master.dat");
  critter.WriteTo(dir_.Join("CRITTER.DAT"));
  master.WriteTo(dir_.Join("MASTER.DAT"));
  finder_.AddLocation(dir_.Join("CRITTER.DAT"));
  finder_.AddLocation(dir_.Join("MASTER.DAT"));
  FileFinder::Batch batch(finder_);
  EXPECT_EQ(Load("a.pro"), "packed in critter.dat");
  EXPECT_EQ(Load("c.msg"), "packed in master.dat");
  std::filesystem::remove(dir_.Join("CRITTER.DAT"));
  std::filesystem::remove(dir_.Join("MASTER.DAT"));
  // B.PRO is read here for the first time, after its archive was removed. It works because reading
  // A.PRO opened the archive and the batch still holds it.
  EXPECT_EQ(Load("b.pro"), "stored in critter.dat");
  EXPECT_EQ(Load("a.pro"), "packed in critter.dat");
  EXPECT_EQ(Load("c.msg"), "packed in master.dat");
}

TEST_F(FileFinderTest, clearingLocationsForgetsArchiveDirectories) {
  kit::DatBuilder dat;
  dat.Add("A.TXT", "a");
  dat.WriteTo(dir_.Join("MASTER.DAT"));
  finder_.AddLocation(dir_.Join("MASTER.DAT"));
  // Adding the same location twice keeps both entries; the list does not weed out duplicates.
  finder_.AddLocation(dir_.Join("MASTER.DAT"));
  EXPECT_EQ(finder_.locations.size(), 2u);
  finder_.ClearLocations();
  EXPECT_TRUE(finder_.locations.empty());
  EXPECT_EQ(SizeOf("a.txt"), std::nullopt);
}

}  // namespace
}  // namespace tarnel
