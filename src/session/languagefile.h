#pragma once
// An interface language file (Language\*.lng): "[section]" lines and
// "key=value" lines, the value being everything after the first "=".
// Section and key names compare without regard to letter case; other lines
// are ignored. A file that is valid UTF-8 (with or without a signature) is
// read as UTF-8, any other as Windows code page 1252; the values are held
// as UTF-8.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class LanguageFile {
 public:
  // nullopt when the file cannot be read or is larger than any language
  // file (16 MB).
  static std::optional<LanguageFile> Load(std::string_view path);
  static LanguageFile Parse(std::string_view text);

  // The first value of the key in the first section of that name.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;  // lowercased names
};

}  // namespace tarnel
