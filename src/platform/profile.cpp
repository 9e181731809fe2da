#include "platform/profile.h"

#include <SimpleIni.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/fileprobe.h"
#include "platform/gamepath.h"

// The file is split into lines here; a line ends at CRLF, LF or a lone CR.
// A section runs from its "[name]" line to the next line that starts with
// "[" (with or without "]", as SimpleIni reads it), and only the first
// section of a name counts, for reading as for writing. SimpleIni reads the
// keys of that section alone; the first line of a key gives its value.
// Writing changes the file in one place and keeps every other byte, as
// Windows does:
// - An existing key's line becomes "key=value", with the key spelt as in the
//   file and the line's own line end.
// - A new key goes after the last non-blank line of its section, so before
//   the blank lines that part it from the next one.
// - A new section goes at the end, after a line end when the file lacks one.
// - New lines end as the file's first line ends: with LF when that is a bare
//   LF, otherwise with CRLF; a new or one-line file gets CRLF, as Windows
//   writes it.
// What differs from the Windows profile functions:
// - "#" starts a comment line as ";" does; Windows takes "#x=1" for a key.
// - The text ends at its first NUL byte: what follows is neither read nor
//   changed, and new lines go before it.
// - A lone CR ends a line, and a UTF-8 signature at the start is skipped on
//   reading and kept on writing.
// - SimpleIni keeps quotes around a value; Windows drops one pair of
//   matching single or double quotes on reading, which StripOneQuotePair
//   does here.
// As on Windows, a "; comment" after a value is part of the value.

namespace tarnel {

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) { return AsciiLower(a) == AsciiLower(b); }

// The name in a "[name]" line; nullopt for every other line.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
  line = TrimBlanks(line);
  const size_t close = line.find(']');
  if (line.empty() || line.front() != '[' || close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(1, close - 1));
}

// The key of a "key=value" line; nullopt for every other line, comments and
// "=value" included.
std::optional<std::string_view> KeyNameOf(std::string_view line) {
  line = TrimBlanks(line);
  const size_t equals = line.find('=');
  if (line.empty() || line.find_first_of(";#[") == 0 || equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimBlanks(line.substr(0, equals));
  return key.empty() ? std::nullopt : std::optional(key);
}

struct Line {
  size_t begin;  // offsets in the file: the line's first byte,
  size_t end;    // where its line end starts,
  size_t next;   // and where the next line starts (== end when it has no line end)
};

struct ProfileText {
  std::string_view file;
  size_t end;  // the text ends at the first NUL byte
  std::vector<Line> lines;

  std::string_view Text(const Line& line) const { return file.substr(line.begin, line.end - line.begin); }
};

std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

ProfileText SplitLines(std::string_view file) {
  ProfileText text{file, std::min(file.find('\0'), file.size()), {}};
  size_t at = file.starts_with(kUtf8Signature) ? kUtf8Signature.size() : 0;
  while (at < text.end) {
    Line line{at, at, at};
    while (line.end < text.end && file[line.end] != '\r' && file[line.end] != '\n') ++line.end;
    line.next = line.end;
    if (line.next < text.end) {
      const bool crlf = file[line.next] == '\r' && line.next + 1 < text.end && file[line.next + 1] == '\n';
      line.next += crlf ? 2 : 1;
    }
    text.lines.push_back(line);
    at = line.next;
  }
  return text;
}

// Indices into ProfileText::lines: the section's "[name]" line and the line
// after its last one.
struct SectionLines {
  size_t header;
  size_t end;
};

// A section ends at the next line that starts with "[", even one without
// "]": SimpleIni takes such a line for the start of a section it cannot name.
std::optional<SectionLines> FindFirstSection(const ProfileText& text, std::string_view name) {
  const std::vector<Line>& lines = text.lines;
  for (size_t header = 0; header < lines.size(); ++header) {
    const std::optional<std::string_view> found = SectionNameOf(text.Text(lines[header]));
    if (!found || !SameName(*found, name)) continue;
    size_t end = header + 1;
    while (end < lines.size() && !TrimBlanks(text.Text(lines[end])).starts_with('[')) ++end;
    return SectionLines{header, end};
  }
  return std::nullopt;
}

std::string_view StripOneQuotePair(std::string_view value) {
  const bool quoted =
      value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  return quoted ? value.substr(1, value.size() - 2) : value;
}

bool SomethingExistsAt(std::string_view gamePath) {
  const std::optional<std::string> native = NativePath(gamePath);
  struct stat info;
  return native && lstat(native->c_str(), &info) == 0;
}

std::optional<std::string> ReadProfileValue(std::string_view iniPath, std::string_view section, std::string_view key) {
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(iniPath);
  if (!bytes) return std::nullopt;
  const ProfileText text = SplitLines(AsText(*bytes));
  const std::optional<SectionLines> found = FindFirstSection(text, TrimBlanks(section));
  if (!found) return std::nullopt;
  // SimpleIni is handed that section alone, as it would merge a later
  // section of the same name into it.
  const Line& header = text.lines[found->header];
  const size_t end = text.lines[found->end - 1].next;
  CSimpleIniA ini;
  ini.SetMultiKey(true);
  ini.SetMultiLine(false);
  ini.SetQuotes(false);
  ini.SetSpaces(false);
  if (ini.LoadData(text.file.data() + header.begin, end - header.begin) < 0) return std::nullopt;
  const std::string sectionName(*SectionNameOf(text.Text(header)));
  const char* value = ini.GetValue(sectionName.c_str(), std::string(TrimBlanks(key)).c_str(), nullptr);
  if (!value) return std::nullopt;
  return std::string(StripOneQuotePair(value));
}

// Digits wrap around in 32 bits rather than saturate.
int LeadingDecimalNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  uint32_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    magnitude = magnitude * 10 + static_cast<uint32_t>(c - '0');
  }
  return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

// Text that, written into the file, would read back as something else.
bool BreaksTheLine(std::string_view text, std::string_view alsoForbidden) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos ||
         text.find_first_of(alsoForbidden) != std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
  return !key.empty() && key.find_first_of(";#[") != 0 && !BreaksTheLine(key, "=");
}

// The line end for new lines: that of the file's first line.
std::string_view NewLineEnd(const ProfileText& text) {
  const bool lf = !text.lines.empty() && text.file.substr(text.lines.front().end, 1) == "\n";
  return lf ? "\n" : "\r\n";
}

// Replace the bytes from `begin` to `end` by `replacement`.
struct Edit {
  size_t begin;
  size_t end;
  std::string replacement;
};

// The one change to the file that sets the key.
Edit EditWritingKey(const ProfileText& text, std::string_view section, std::string_view key, std::string_view value) {
  const std::string eol(NewLineEnd(text));
  const std::vector<Line>& lines = text.lines;
  const std::optional<SectionLines> found = FindFirstSection(text, section);
  if (!found) {
    const bool needsLineEnd = !lines.empty() && lines.back().next == lines.back().end;
    const std::string added =
        "[" + std::string(section) + "]" + eol + std::string(key) + "=" + std::string(value) + eol;
    return {text.end, text.end, (needsLineEnd ? eol : "") + added};
  }
  for (size_t i = found->header + 1; i < found->end; ++i) {
    const std::optional<std::string_view> name = KeyNameOf(text.Text(lines[i]));
    if (name && SameName(*name, key)) {
      return {lines[i].begin, lines[i].end, std::string(*name) + "=" + std::string(value)};
    }
  }
  size_t last = found->end - 1;
  while (last > found->header && TrimBlanks(text.Text(lines[last])).empty()) --last;
  const std::string added = std::string(key) + "=" + std::string(value) + eol;
  const Line& after = lines[last];
  if (after.next == after.end) return {after.end, after.end, eol + added};
  return {after.next, after.next, added};
}

}  // namespace

std::string GetProfileString(std::string_view iniPath, std::string_view section, std::string_view key,
                             std::string_view defaultValue, size_t maxLength) {
  std::string value = ReadProfileValue(iniPath, section, key).value_or(std::string(defaultValue));
  if (value.size() > maxLength) value.resize(maxLength);
  return value;
}

int GetProfileInt(std::string_view iniPath, std::string_view section, std::string_view key, int defaultValue) {
  const std::optional<std::string> value = ReadProfileValue(iniPath, section, key);
  return value ? LeadingDecimalNumber(TrimBlanks(*value)) : defaultValue;
}

Outcome WriteProfileString(std::string_view iniPath, std::string_view section, std::string_view key,
                           std::string_view value) {
  const std::string_view sectionName = TrimBlanks(section);
  const std::string_view keyName = TrimBlanks(key);
  const auto refused = [&](const char* why) {
    return Outcome::BadArgument("[" + std::string(section) + "] " + std::string(key) + ": " + why);
  };
  if (sectionName.empty() || BreaksTheLine(sectionName, "]"))
    return refused("a profile file cannot hold that section name");
  if (!IsWritableKey(keyName)) return refused("a profile file cannot hold that key");
  if (BreaksTheLine(value, "")) return refused("a profile file cannot hold a line break");
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(iniPath);
  if (!bytes) {
    if (SomethingExistsAt(iniPath)) return Outcome::Failed(std::string(iniPath) + " cannot be read");
    bytes.emplace();
  }
  const ProfileText text = SplitLines(AsText(*bytes));
  const Edit edit = EditWritingKey(text, sectionName, keyName, value);
  std::vector<uint8_t> written(bytes->begin(), bytes->begin() + static_cast<ptrdiff_t>(edit.begin));
  written.insert(written.end(), edit.replacement.begin(), edit.replacement.end());
  written.insert(written.end(), bytes->begin() + static_cast<ptrdiff_t>(edit.end), bytes->end());
  return WriteFileAtomically(iniPath, written);
}

}  // namespace tarnel
