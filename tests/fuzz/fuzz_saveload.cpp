// Loads arbitrary bytes as a SAVE.DAT from a scratch file. The first byte
// chooses the count of global variables the variable list names (twice the
// byte, so that the demo saves' 320 can be named); item types follow the
// prototype id as in the demo's item list (ids 1 to 1000 take turns through
// the 7 types; beyond, some types are unknown). The rest is the whole file when
// it is at least a header long, else what follows a header holding only the
// signature. A save that loads must give back exactly the bytes read, and
// write them back unchanged, and its player's sheet is computed from whatever
// it holds; one that does not must leave the model empty.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzzscratch.h"
#include "platform/fileprobe.h"
#include "savegame/savechecks.h"
#include "savegame/savedat.h"
#include "session/charactersheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> file;
  if (size - 1 < tarnel::kHeaderSize) {
    file.assign(tarnel::kHeaderSize, 0);
    std::memcpy(file.data(), "FALLOUT SAVE FILE", 17);
  }
  file.insert(file.end(), data + 1, data + size);
  static const std::string path = fuzz::ScratchDir() + "/SAVE.DAT";
  static const std::string copy = fuzz::ScratchDir() + "/COPY.DAT";
  fuzz::WriteFile(path, file);

  tarnel::SaveDatFile save;
  save.globalVariableCount = data[0] * 2;
  save.itemTypeOf = [](int32_t pid) {
    return pid >= 1 && pid <= 1000 ? (pid - 1) % 7 : static_cast<int32_t>(static_cast<uint32_t>(pid) % 9);
  };
  if (!save.Load(path).ok()) {
    if (save.loaded() || !save.Bytes().empty()) std::abort();
    return 0;
  }
  if (save.Bytes() != file || save.Modified()) std::abort();
  tarnel::CheckSaveLayout(save);
  const tarnel::rules::CharacterSheet sheet = tarnel::rules::ComputeSheet(tarnel::CharacterRecordOf(save));
  if (sheet.stats[0].shown < 1 || sheet.stats[0].shown > 10) std::abort();
  if (!save.Write(copy).ok() || tarnel::ReadWholeFile(copy) != file) std::abort();
  return 0;
}
