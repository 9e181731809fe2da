#pragma once
// UTF-8 checks and conversions for texts that come from outside the game:
// language files, the registry files of Wine and the command line.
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

// The encoding of the user's locale (LC_ALL, LC_CTYPE, LANG), as the system
// names it ("UTF-8", "ISO-8859-1"); "UTF-8" for the C and POSIX locales,
// whose 7-bit ASCII is taken as the UTF-8 it is part of, and for a locale
// the system does not have.
std::string LocaleEncoding();
// Text of the command line, in the locale's encoding, as UTF-8; nullopt when
// it is not well-formed in that encoding.
std::optional<std::string> LocaleTextToUtf8(std::string_view text);
// UTF-8 text in the locale's encoding, for a terminal; a character the
// encoding lacks becomes "?".
std::string Utf8ToLocaleText(std::string_view text);

}  // namespace tarnel
