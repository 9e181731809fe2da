#pragma once
// The registry files of a Wine prefix (system.reg, user.reg). They are text:
//
//   WINE REGISTRY Version 2
//   ;; All keys relative to \\Machine
//
//   [Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\falloutw.exe] 1700000000
//   #time=1d9a0f3c2b4e6a0
//   @="C:\\Games\\Fallout\\falloutw.exe"
//   "Path"="C:\\Games\\Fallout\\"
//
// A key line gives the key's name below the file's root in square brackets,
// then a time stamp; the value lines under it run to the next key line.
// Names and string values escape as C does: "\\" and "\"" stand for the
// character, "\x" with up to four hex digits for a UTF-16 unit, "\" with up
// to three octal digits for a control character, "\n", "\t" and the like.
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The string value `valueName` ("" or "@" for the default value) of the key
// `keyName` (single backslashes, a leading one ignored), names compared
// without regard to letter case, as UTF-8. nullopt when the key or the value
// is missing or the value is not a string (REG_SZ or REG_EXPAND_SZ). Of
// several keys of one name the first counts.
std::optional<std::string> ReadWineRegistryString(std::string_view fileText, std::string_view keyName,
                                                  std::string_view valueName);

}  // namespace tarnel
