/*
 * Reads variable declarations from a .gam text into a list whose positions are the variable
 * indexes. The text is split into lines, ParseDeclaration accepts or skips each one, and varCount
 * is set at the end to match the list. Loading replaces the list only once the file has been
 * found.
 */
#include "gamedata/gamfile.h"

#include <optional>

#include "gamedata/stringlist.h"

namespace tarnel {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view FirstWord(std::string_view line) {
  const size_t start = line.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) return {};
  const size_t end = line.find_first_of(kWhiteSpace, start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<GameVariable> ParseDeclaration(std::string_view line) {
  constexpr size_t npos = std::string_view::npos;
  const size_t assign = line.find(":=");
  const size_t comment = line.find("//");
  // "// X := 7" is skipped because its comment starts first, while "X := 7; // was := 5" is kept
  // with value 7.
  if (assign == npos || (comment != npos && comment < assign)) return std::nullopt;
  return GameVariable{std::string(FirstWord(line)), ReadLeadingInt(line.substr(assign + 2)),
                      comment == npos ? std::string() : std::string(line.substr(comment + 2))};
}

}  // namespace

const GameVariable& GamFile::Variable(uint32_t index) const {
  // Static, so the returned reference stays valid after the call. A reference into `vars` lasts
  // only until the list is parsed again.
  static const GameVariable none;
  return index < vars.size() ? vars[index] : none;
}

void ParseGam(GamFile& gam, std::string_view text) {
  StringList lines;
  SplitLines(lines, text);
  gam.vars.clear();
  gam.varCount = 0;
  gam.vars.reserve(lines.FilledLines().size());
  // Skipped lines use up no index: a remark between two declarations leaves them at 0 and 1.
  for (const StringList::NumberedLine& line : lines.FilledLines())
    if (auto variable = ParseDeclaration(line.text)) gam.vars.push_back(std::move(*variable));
  gam.varCount = static_cast<uint32_t>(gam.vars.size());
}

void ParseGam(GamFile& gam, std::span<const uint8_t> data) {
  ParseGam(gam, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Outcome LoadGamFile(GamFile& gam, FileFinder& finder, std::string_view relativePath) {
  const auto bytes = finder.LoadFile(relativePath);
  if (!bytes) return MissingDataFile(relativePath);
  ParseGam(gam, *bytes);
  return {};
}

}  // namespace tarnel
