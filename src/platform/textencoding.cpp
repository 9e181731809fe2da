#include "platform/textencoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cerrno>

namespace tarnel {

namespace {

// Code points of the bytes 0x80 to 0x9F; the other bytes stand for the
// code point of their own number.
constexpr std::array<uint16_t, 32> kCp1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts and the smallest code point
// it may encode; length 0 for a byte that starts none.
struct Lead {
  size_t length;
  uint32_t smallest;
  uint32_t bits;
};

Lead LeadOf(unsigned char c) {
  if (c < 0x80) return {1, 0, c};
  if ((c & 0xE0) == 0xC0) return {2, 0x80, c & 0x1Fu};
  if ((c & 0xF0) == 0xE0) return {3, 0x800, c & 0x0Fu};
  if ((c & 0xF8) == 0xF0) return {4, 0x10000, c & 0x07u};
  return {0, 0, 0};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    const Lead lead = LeadOf(static_cast<unsigned char>(text[at]));
    if (lead.length == 0 || text.size() - at < lead.length) return false;
    uint32_t codePoint = lead.bits;
    for (size_t i = 1; i < lead.length; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[at + i]);
      if (!IsContinuation(c)) return false;
      codePoint = (codePoint << 6) | (c & 0x3Fu);
    }
    if (codePoint < lead.smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    at += lead.length;
  }
  return true;
}

void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte);
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view text, uint32_t* refused) {
  if (!IsValidUtf8(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Lead lead = LeadOf(static_cast<unsigned char>(text[at]));
    uint32_t codePoint = lead.bits;
    for (size_t i = 1; i < lead.length; ++i)
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    if (codePoint > 0xFF) {
      if (refused) *refused = codePoint;
      return std::nullopt;
    }
    out += static_cast<char>(codePoint);
    at += lead.length;
  }
  return out;
}

namespace {

bool IsUtf8Encoding(const std::string& encoding) { return encoding == "UTF-8" || encoding == "utf8"; }

// Converts through iconv; nullopt when a byte sequence is not well-formed
// in `from`, or (without `substitute`) a character has no form in `to`.
std::optional<std::string> Iconv(std::string_view text, const std::string& from, const std::string& to,
                                 const char* substitute = nullptr) {
  iconv_t converter = iconv_open(to.c_str(), from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::string in(text);
  char* inAt = in.data();
  size_t inLeft = in.size();
  std::array<char, 256> buffer;
  bool ok = true;
  while (ok && inLeft > 0) {
    char* outAt = buffer.data();
    size_t outLeft = buffer.size();
    const size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // A character `to` lacks is refused as EILSEQ too: with a substitute it
    // is one whole UTF-8 character of the input that is replaced.
    if (!substitute || errno != EILSEQ || !IsValidUtf8(std::string_view(inAt, inLeft))) {
      ok = false;
      continue;
    }
    out += substitute;
    size_t skip = 1;
    while (skip < inLeft && IsContinuation(static_cast<unsigned char>(inAt[skip]))) ++skip;
    inAt += skip;
    inLeft -= skip;
  }
  if (ok) {  // the shift state's end, for encodings that keep one
    char* outAt = buffer.data();
    size_t outLeft = buffer.size();
    ok = iconv(converter, nullptr, nullptr, &outAt, &outLeft) != static_cast<size_t>(-1);
    out.append(buffer.data(), buffer.size() - outLeft);
  }
  iconv_close(converter);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

// The user's character type is set for the moment it takes to read its
// encoding, then the program's is put back. newlocale would leave the
// program's alone, but glibc's loses memory in it whenever LOCPATH is set.
std::string LocaleEncoding() {
  const char* program = setlocale(LC_CTYPE, nullptr);
  const std::string restore = program ? program : "C";
  if (!setlocale(LC_CTYPE, "")) return "UTF-8";
  std::string encoding = nl_langinfo(CODESET);
  setlocale(LC_CTYPE, restore.c_str());
  if (encoding.empty() || encoding == "ANSI_X3.4-1968" || encoding == "ASCII") return "UTF-8";
  return encoding;
}

std::optional<std::string> LocaleTextToUtf8(std::string_view text) {
  const std::string encoding = LocaleEncoding();
  if (IsUtf8Encoding(encoding)) {
    if (!IsValidUtf8(text)) return std::nullopt;
    return std::string(text);
  }
  std::optional<std::string> utf8 = Iconv(text, encoding, "UTF-8");
  if (!utf8 || !IsValidUtf8(*utf8)) return std::nullopt;
  return utf8;
}

std::string Utf8ToLocaleText(std::string_view text) {
  const std::string encoding = LocaleEncoding();
  if (IsUtf8Encoding(encoding)) return std::string(text);
  return Iconv(text, "UTF-8", encoding, "?").value_or(std::string(text));
}

}  // namespace tarnel
