#pragma once
// Profile (INI) files with the semantics of the Windows profile functions:
// section and key names compare without regard to letter case, blanks around
// names and values are ignored, a missing file, section or key gives the
// default, and writing one key keeps every other line of the file, creating
// the file or the section when needed. The file is read anew on every call
// and nothing is kept open.
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace tarnel {

// The value, cut to at most `maxLength` characters (the game and the editor
// read at most 259). A key present with an empty value gives "".
std::string GetProfileString(std::string_view iniPath, std::string_view section, std::string_view key,
                             std::string_view defaultValue, size_t maxLength = 259);

// The value's leading decimal number (an optional sign, then digits; text
// without digits gives 0); the default when the key is missing.
int GetProfileInt(std::string_view iniPath, std::string_view section, std::string_view key, int defaultValue);

// Sets the key, writing the whole file anew through a temporary file that is
// renamed into place. Refused when the file cannot be read or written, or
// when a name or the value would not read back as it is.
Outcome WriteProfileString(std::string_view iniPath, std::string_view section, std::string_view key,
                           std::string_view value);

}  // namespace tarnel
