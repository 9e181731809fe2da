/*
 * Lays out a fake home folder on disk: Wine prefixes, Steam library lists, game folders and links.
 * Unlike a builder that collects first, each method writes at once and returns the object for
 * chaining, so the order of calls matters where one needs folders made by another. The only state
 * is the home path, which Join puts before relative paths.
 */
#include "homebuilder.h"

#include <cstdio>
#include <filesystem>

#include "tempfiles.h"

namespace tarnel::kit {

namespace fs = std::filesystem;

namespace {

// Wine's escaping: "\" and the quote doubled up with "\", characters past
// ASCII as "\x" and the hex digits of their UTF-16 unit.
std::string Escaped(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      if (c == '\\' || c == '"') out += '\\';
      out += static_cast<char>(c);
      continue;
    }
    // Two-byte sequences are all the tests need (Latin letters with marks).
    const unsigned unit = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    // The two bytes give at most 11 bits, so four digits suffice and the text with its final zero
    // takes 7 bytes. For example C3 A9 gives E9, written as \x00e9.
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%04x", unit);
    out += hex;
  }
  return out;
}

}  // namespace

// The path must end with a backslash, because the file name is added straight after it.
std::string WineRegistryText(const std::string& path, bool wow64) {
  const std::string node = wow64 ? "Software\\\\Wow6432Node\\\\" : "Software\\\\";
  // The explorer.exe key comes first with a Path of its own, so a reader has to match the key and
  // not take the first Path.
  return "WINE REGISTRY Version 2\n"
         ";; All keys relative to \\\\Machine\n\n"
         "#arch=win64\n\n"
         "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\explorer.exe] 1700000000\n"
         "#time=1da1b2c3d4e5f60\n"
         "\"Path\"=\"C:\\\\windows\\\\\"\n\n"
         "[" +
         node +
         "Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\FALLOUTW.EXE] 1700000001\n"
         "#time=1da1b2c3d4e5f61\n"
         "@=\"" +
         Escaped(path) +
         "FALLOUTW.EXE\"\n"
         "\"Path\"=\"" +
         Escaped(path) + "\"\n\n";
}

HomeBuilder& HomeBuilder::WinePrefix(const std::string& prefix, const std::optional<std::string>& gamePath,
                                     bool wow64) {
  WriteFile(Join(prefix + "/system.reg"), gamePath ? WineRegistryText(*gamePath, wow64) : "WINE REGISTRY Version 2\n");
  fs::create_directories(Join(prefix + "/drive_c/windows"));
  fs::create_directories(Join(prefix + "/dosdevices"));
  // The target is relative to dosdevices, so the link still works if the home folder moves. An
  // existing link makes this throw.
  fs::create_symlink("../drive_c", Join(prefix + "/dosdevices/c:"));
  return *this;
}

// Call WinePrefix first: it makes dosdevices, which create_symlink does not.
HomeBuilder& HomeBuilder::WineDrive(const std::string& prefix, char letter, const std::string& target) {
  fs::create_directories(Join(target));
  fs::create_symlink(Join(target), Join(prefix + "/dosdevices/" + std::string(1, letter) + ":"));
  return *this;
}

HomeBuilder& HomeBuilder::Steam(const std::string& root, const std::vector<std::string>& libraries) {
  std::string vdf = "\"libraryfolders\"\n{\n";
  // Without libraries the list is written empty. Paths go in unescaped.
  for (size_t i = 0; i < libraries.size(); ++i) {
    vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i] +
           "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"38400\"\t\t\"612345\"\n\t\t}\n\t}\n";
  }
  WriteFile(Join(root + "/steamapps/libraryfolders.vdf"), vdf + "}\n");
  return *this;
}

HomeBuilder& HomeBuilder::Game(const std::string& folder, const std::string& cfgName) {
  WriteFile(Join(folder + "/" + cfgName), "[system]\r\nmaster_dat=master.dat\r\n");
  return *this;
}

HomeBuilder& HomeBuilder::Link(const std::string& link, const std::string& target) {
  // Only the link's parent is created; the target may be missing, which leaves a dangling link.
  fs::create_directories(fs::path(Join(link)).parent_path());
  fs::create_symlink(Join(target), Join(link));
  return *this;
}

}  // namespace tarnel::kit
