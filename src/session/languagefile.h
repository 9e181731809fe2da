#pragma once
// An interface language file (Language\*.lng): "[section]" lines and
// "key=value" lines, the value being everything after the first "=".
// Section and key names compare without regard to letter case; other lines
// are ignored.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class LanguageFile {
 public:
  static std::optional<LanguageFile> Load(std::string_view path);
  static LanguageFile Parse(std::string_view text);

  // The first value of the key in the first section of that name.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;  // lowercased names
};

}  // namespace tarnel
