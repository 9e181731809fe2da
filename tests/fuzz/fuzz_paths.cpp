// The path functions on arbitrary text, with the property that an answer
// lies below the root it was asked about. A root folder with a few folders
// and files (and a folder beside it) is made once; drive Q: is mapped to it.
//   - ExistingPathBelow(root, input): any answer;
//   - NativePath(root + "/" + input) when IsSafeRelativePath(input);
//   - NativePath(input) when the input starts with "Q:".
// An answer is cut at its first NUL byte (the kernel reads a path only that
// far), normalised lexically and its symbolic links resolved; it must then
// be the root or lie inside it. A violation prints the input and aborts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzzscratch.h"
#include "platform/gamepath.h"

namespace fs = std::filesystem;

namespace {

const std::string& Root() {
  static const std::string root = [] {
    const std::string game = fuzz::ScratchDir() + "/game";
    const std::span<const uint8_t> none;
    for (const char* file : {"/MASTER.DAT", "/fallout.cfg", "/data/SAVEGAME/SLOT01/SAVE.DAT",
                             "/DATA/Text/English/Game/STAT.MSG", "/data/proto/items/items.lst"})
      fuzz::WriteFile(game + file, none);
    fuzz::WriteFile(fuzz::ScratchDir() + "/game-beside/secret.txt", none);
    tarnel::SetDriveRoot('Q', game);
    return fs::weakly_canonical(game).string();
  }();
  return root;
}

bool Inside(std::string answer) {
  answer.resize(std::min(answer.find('\0'), answer.size()));
  const fs::path normal = fs::path(answer).lexically_normal();
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(normal, error);
  if (error) resolved = normal;
  const fs::path root(Root());
  return !answer.empty() &&
         std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first == root.end();
}

void Report(const char* call, std::string_view input, const std::string& answer, bool& failed) {
  std::fprintf(stderr, "%s answers a path outside %s\n  input:  \"", call, Root().c_str());
  for (char c : input)
    std::fprintf(stderr, c >= 32 && c < 127 && c != '"' && c != '\\' ? "%c" : "\\x%02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\"\n  answer: %s\n", answer.substr(0, answer.find('\0')).c_str());
  failed = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  bool failed = false;
  if (auto below = tarnel::ExistingPathBelow(Root(), input); below && !Inside(*below))
    Report("ExistingPathBelow(root, input)", input, *below, failed);
  const bool safe = tarnel::IsSafeRelativePath(input);
  if (safe && tarnel::IsAbsoluteGamePath(input)) {
    std::fprintf(stderr, "IsSafeRelativePath and IsAbsoluteGamePath both hold\n");
    failed = true;
  }
  if (safe) {
    if (auto native = tarnel::NativePath(Root() + "/" + std::string(input)); native && !Inside(*native))
      Report("NativePath(root + \"/\" + input)", input, *native, failed);
  }
  if (size >= 2 && (data[0] == 'Q' || data[0] == 'q') && data[1] == ':') {
    if (auto native = tarnel::NativePath(input); native && !Inside(*native))
      Report("NativePath(input), Q: mapped to root", input, *native, failed);
  }
  if (failed) std::abort();
  return 0;
}
