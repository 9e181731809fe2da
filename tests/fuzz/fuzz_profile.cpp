// Reads arbitrary bytes as a profile (INI) file held in a scratch file: a
// string and an int of fixed names, and the key the text itself names. Then
// writes a key into a fixed section and into the text's own section: a write
// that succeeds must read back as written and leave [system]'s master_dat
// as it was.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "fuzzscratch.h"
#include "fuzztext.h"
#include "platform/gamepath.h"
#include "platform/profile.h"

namespace {

void WriteAndReadBack(const std::string& path, const std::string& section, const std::string& key) {
  const std::string before = tarnel::GetProfileString(path, "system", "master_dat", "(none)");
  if (!tarnel::WriteProfileString(path, section, key, "-17 written").ok()) return;
  if (tarnel::GetProfileString(path, section, key, "(none)") != "-17 written" ||
      tarnel::GetProfileInt(path, section, key, 5) != -17 ||
      tarnel::GetProfileString(path, "system", "master_dat", "(none)") != before)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::ScratchDir() + "/Orvane.ini";
  fuzz::WriteFile(path, std::span(data, size));
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string section(fuzz::Between(text, '[', ']'));
  const std::string key(fuzz::Between(text, '\n', '='));

  tarnel::GetProfileString(path, "system", "master_dat", "master.dat");
  tarnel::GetProfileInt(path, "Options", "BackupsKept", 20);
  tarnel::GetProfileString(path, section, key, "", 8);
  tarnel::GetProfileInt(path, section, key, -1);

  WriteAndReadBack(path, "Options", "FuzzValue");
  // Names compare without blanks around them and without regard to case;
  // a write into [system] itself may change master_dat.
  std::string_view name = section;
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  if (tarnel::AsciiLower(name) != "system") WriteAndReadBack(path, section, key);
  return 0;
}
