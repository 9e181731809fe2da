// Writes arbitrary bytes as an archive file, reads its directory, looks names
// up through the search path and extracts every entry.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzzscratch.h"
#include "resources/datarchive.h"
#include "resources/filefinder.h"

namespace {

std::string ArchivePath() {
  static const std::string path = fuzz::ScratchDir() + "/archive.dat";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ArchivePath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  tarnel::FileFinder finder;
  finder.AddLocation(path);
  const tarnel::FilesLocation& archive = finder.locations.front();
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < archive.entries.size() && i < 64; ++i) {
    const tarnel::FileRec& entry = archive.entries[i];
    // Archives shorter than 29 bytes are never searched.
    const std::optional<tarnel::FoundFile> found = finder.FindFile(entry.name);
    if (!found) {
      if (size >= 29) __builtin_trap();
      break;
    }
    bytes.assign(found->size, 0);
    finder.ReadFile(*found, bytes);
  }
  finder.FindFile("data\\missing.txt");
  return 0;
}
