#pragma once
// UTF-8 checks and conversions for texts that come from outside the game:
// language files and the registry files of Wine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Windows code page 1252 to UTF-8. The five bytes the code page leaves
// undefined become the control characters of the same number, as Windows
// converts them.
std::string Cp1252ToUtf8(std::string_view text);

// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void AppendUtf8(std::string& out, uint32_t codePoint);

// Latin-1 (ISO 8859-1) bytes to UTF-8: each byte is the character of its
// own number.
std::string Latin1ToUtf8(std::string_view text);
// UTF-8 to Latin-1 bytes; nullopt for text that is no well-formed UTF-8 or
// holds a character above U+00FF (the first such one in `refused`).
std::optional<std::string> Utf8ToLatin1(std::string_view text, uint32_t* refused = nullptr);

}  // namespace tarnel
