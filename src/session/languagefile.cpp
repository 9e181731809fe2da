/*
 * Parses a language file into a map of sections, each a map of keys to values, and looks texts up
 * in it. Load reads the bytes and Parse converts them to UTF-8 before splitting lines. Names are
 * lowercased both when stored and in Get, which is what makes lookups ignore ASCII letter case.
 */
#include "session/languagefile.h"

#include "platform/fileprobe.h"
#include "platform/gamepath.h"
#include "platform/textencoding.h"

namespace tarnel {

namespace {

constexpr uint64_t kLargestLanguageFile = 16 << 20;
constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// The signature goes first, or it would hide a "[" opening the first line. A single invalid
// sequence makes the whole text count as code page 1252.
std::string AsUtf8(std::string_view text) {
  if (text.starts_with(kUtf8Signature)) text.remove_prefix(kUtf8Signature.size());
  return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<LanguageFile> LanguageFile::Load(std::string_view path) {
  auto bytes = ReadWholeFile(path, kLargestLanguageFile);
  if (!bytes) return std::nullopt;
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// The views point into `utf8`, so whatever outlives the call is copied into strings.
LanguageFile LanguageFile::Parse(std::string_view bytes) {
  const std::string utf8 = AsUtf8(bytes);
  const std::string_view text = utf8;
  LanguageFile file;
  std::map<std::string, std::string>* section = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      std::string name = AsciiLower(TrimBlanks(trimmed.substr(1, trimmed.size() - 2)));
      // A section that appears twice adds to the first.
      section = &file.sections_[name];
      continue;
    }
    size_t equals = line.find('=');
    // Lines before the first section header have nowhere to go and are dropped.
    if (!section || equals == std::string_view::npos) continue;
    std::string key = AsciiLower(TrimBlanks(line.substr(0, equals)));
    // emplace keeps the first value of a repeated key. Only the key is trimmed: "Size = 5" stores
    // " 5" under "size".
    if (!key.empty()) section->emplace(key, std::string(line.substr(equals + 1)));
  }
  return file;
}

std::optional<std::string> LanguageFile::Get(std::string_view section, std::string_view key) const {
  auto s = sections_.find(AsciiLower(section));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.find(AsciiLower(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

}  // namespace tarnel
