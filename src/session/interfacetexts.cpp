#include "session/interfacetexts.h"

#include "session/languagefile.h"

namespace tarnel {

namespace {

void Replace(const LanguageFile& file, const char* key, std::string& text) {
  if (auto value = file.Get("Text", key)) text = *value;
}

}  // namespace

void InterfaceTexts::ReadFrom(const LanguageFile& file) {
  Replace(file, "CantFind", cantFind);
  Replace(file, "CantOpen", cantOpen);
  Replace(file, "X", x);
  Replace(file, "Y", y);
  Replace(file, "CityState", cityState);
  Replace(file, "CityButton", cityButton);
  Replace(file, "Offset", offset);
  Replace(file, "Size", size);
  Replace(file, "Header", header);
  Replace(file, "Function", function);
  Replace(file, "Entrance", entrance);
  Replace(file, "DeleteMap", deleteMap);
  for (int type = 1; type <= 4; ++type) {
    std::string key = "ScriptType" + std::to_string(type);
    Replace(file, key.c_str(), scriptTypes[static_cast<size_t>(type)]);
  }
}

}  // namespace tarnel
