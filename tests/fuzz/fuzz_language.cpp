// Parses arbitrary text as an interface language file and reads it back: a
// few fixed keys, and the section and key named by the text's first lines,
// in another letter case; every value must be valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzztext.h"
#include "platform/gamepath.h"
#include "platform/textencoding.h"
#include "session/languagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tarnel::LanguageFile file = tarnel::LanguageFile::Parse(text);
  file.Get("frmMain", "Caption");
  file.Get("", "");
  const std::string_view section = fuzz::Between(text, '[', ']');
  const std::string_view key = fuzz::Between(text, '\n', '=');
  std::string upper(section);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  file.Get(upper, key);
  // Whatever the file's encoding, the values are held as UTF-8.
  if (auto value = file.Get(section, tarnel::AsciiLower(key)); value && !tarnel::IsValidUtf8(*value)) std::abort();
  return 0;
}
