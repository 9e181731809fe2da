// Reads arbitrary text as a Wine registry file and as Steam's library list:
// the App Paths value the discovery asks for, the value named by the text's
// first key line, and the libraries listed. Also converts it from code page
// 1252, which must always give valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzztext.h"
#include "platform/textencoding.h"
#include "resources/steamlibraries.h"
#include "resources/wineregistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tarnel::ReadWineRegistryString(text, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\falloutw.exe", "Path");
  tarnel::ReadWineRegistryString(text, fuzz::Between(text, '[', ']'), fuzz::Between(text, '"', '"'));
  tarnel::ReadWineRegistryString(text, fuzz::Between(text, '[', ']'), "@");
  for (const std::string& library : tarnel::ReadSteamLibraryPaths(text))
    if (library.empty()) std::abort();
  if (!tarnel::IsValidUtf8(tarnel::Cp1252ToUtf8(text))) std::abort();
  return 0;
}
