// Drives the backup store in a scratch folder: game folders, slots and slot
// files named by the input, contents written and kept, a clock moved both
// ways and the number of copies kept changed, all in the order the input
// gives, and names in the shape of copies put into the store by something
// else: numbers of any length, and numbers the store cannot read. After each
// step: the first copy made of each slot file is still there and listed last
// of the copies the store can order, a copy just made is listed first, no two
// copies of a file hold the same bytes, a copy of content already kept was
// not made again, and the store wrote nothing outside the folders of the
// slots used.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "fuzzscratch.h"
#include "platform/gamepath.h"
#include "savegame/backupstore.h"

namespace {

namespace fs = std::filesystem;

class Input {
 public:
  explicit Input(std::span<const uint8_t> data) : data_(data) {}
  bool empty() const { return at_ >= data_.size(); }
  uint8_t Byte() { return empty() ? 0 : data_[at_++]; }
  std::string Text(size_t length) {
    std::string text;
    while (text.size() < length && !empty()) text += static_cast<char>(Byte());
    return text;
  }

 private:
  std::span<const uint8_t> data_;
  size_t at_ = 0;
};

// A name the file system takes as one entry of a folder.
std::string SingleName(std::string text, const std::string& fallback) {
  for (char& c : text)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  return text.empty() || text == "." || text == ".." ? fallback : text;
}

struct Slot {
  std::string game;  // the game folder
  std::string slot;  // any bytes: the store hashes them
};

// What the store holds for one slot file: the first copy made, and whether
// any copy was made.
struct Model {
  std::vector<uint8_t> first;
  bool copied = false;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_backupstore: %s\n", what);
  std::abort();
}

std::vector<uint8_t> Read(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) Fail(("cannot read " + path).c_str());
  std::vector<uint8_t> bytes;
  for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

class Run {
 public:
  explicit Run(const std::string& scratch) : store_(scratch + "/store"), games_(scratch + "/games") {
    std::error_code ignored;
    fs::remove_all(store_.root, ignored);
    fs::remove_all(games_, ignored);
    fs::create_directories(games_, ignored);
    store_.keep = 3;
    store_.clock = [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(seconds_)); };
  }

  void Names(Input& in) {
    for (int g = 0; g < 2; ++g)
      gameDirs_.push_back(games_ + "/" + SingleName("g" + std::to_string(g) + in.Text(in.Byte() % 24), "g"));
    for (int s = 0; s < 3; ++s) slots_.push_back(in.Text(in.Byte() % 80));
    for (int f = 0; f < 2; ++f) files_.push_back(SingleName(in.Text(in.Byte() % 20), "SAVE.DAT"));
  }

  void Step(Input& in) {
    const uint8_t op = in.Byte();
    const std::string& game = gameDirs_[op % gameDirs_.size()];
    const size_t slot = (op >> 1) % slots_.size();
    const std::string& file = files_[(op >> 3) % files_.size()];
    switch ((op >> 4) % 6) {
      case 0:
      case 1: Keep(game, slot, file, &in); break;
      case 2: Keep(game, slot, file, nullptr); break;  // the same content again
      case 3: {
        const int32_t delta = static_cast<int8_t>(in.Byte()) * (1 << (in.Byte() % 24));
        seconds_ = std::clamp<int64_t>(seconds_ + delta, -5000000000, 8000000000);
        break;
      }
      case 4: store_.keep = in.Byte() % 5; break;  // 0 keeps one all the same
      case 5: Plant(game, slot, file, in); break;
    }
    Check();
  }

 private:
  std::string SlotFile(const std::string& game, size_t slot, const std::string& file) const {
    return game + "/s" + std::to_string(slot) + "/" + file;
  }

  // Writes new content from the input, or none, then keeps a copy.
  void Keep(const std::string& game, size_t slot, const std::string& file, Input* in) {
    const std::string path = SlotFile(game, slot, file);
    if (in) {
      const std::string text = in->Text(in->Byte() % 6);
      fuzz::WriteFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    const std::vector<uint8_t> content = Read(path);
    const std::vector<tarnel::BackupEntry> before = store_.List(game, slots_[slot], file);
    const bool kept = std::any_of(before.begin(), before.end(),
                                  [&](const tarnel::BackupEntry& entry) { return Read(entry.path) == content; });
    written_.insert(path);
    if (const tarnel::Outcome kept = store_.Keep(game, slots_[slot], path); !kept.ok()) Fail(kept.problem().c_str());
    // Two slots of the input may have the same name: the store sees one.
    used_.insert({game, slots_[slot]});
    Model& model = models_[{game, slots_[slot], tarnel::AsciiLower(file)}];
    if (!model.copied) model = {content, true};
    const std::vector<tarnel::BackupEntry> after = store_.List(game, slots_[slot], file);
    if (kept && after.size() != before.size()) Fail("content already kept was copied again");
    if (!kept && (after.empty() || Read(after.front().path) != content)) Fail("the copy just made is not listed first");
  }

  // A name in the shape of a copy of a file already copied, numbered from
  // the input: a number above the first copy's (1) with leading zeros or
  // none, or text the store cannot read as a number.
  void Plant(const std::string& game, size_t slot, const std::string& file, Input& in) {
    const auto model = models_.find({game, slots_[slot], tarnel::AsciiLower(file)});
    if (model == models_.end()) return;
    const std::vector<tarnel::BackupEntry> entries = store_.List(game, slots_[slot], file);
    if (entries.empty()) return;
    const std::string copyName = fs::path(entries.front().path).filename().string();
    const std::string rest = copyName.substr(copyName.find('_'));  // "_<time>_<file>"
    const uint8_t shape = in.Byte();
    std::string number;
    if (shape % 4 == 0) {
      number = in.Text(1 + in.Byte() % 8);  // hardly ever a number
      for (char& c : number)
        if (c == '_' || c == '/' || c == '\0' || (c >= '0' && c <= '9')) c = 'x';
    } else {
      number = std::string(shape % 3, '0') + static_cast<char>('1' + in.Byte() % 9);
      for (size_t digits = in.Byte() % 40; digits > 0; --digits) number += static_cast<char>('0' + in.Byte() % 10);
      if (number.back() == '1' && number.find_first_not_of('0') == number.size() - 1) number += '0';
    }
    const std::string path = fs::path(entries.front().path).parent_path().string() + "/" + number + rest;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return;
    const std::string text = "planted " + std::to_string(++planted_);
    fuzz::WriteFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

  void Check() const {
    for (const auto& [key, model] : models_) {
      const auto& [game, slot, file] = key;
      const std::vector<tarnel::BackupEntry> entries = store_.List(game, slot, file);
      const auto firstMade = std::find_if(entries.rbegin(), entries.rend(),
                                          [](const tarnel::BackupEntry& entry) { return entry.ordered; });
      if (firstMade == entries.rend() || Read(firstMade->path) != model.first) Fail("the first copy of a file is gone");
      if (!std::is_sorted(
              entries.begin(), entries.end(),
              [](const tarnel::BackupEntry& a, const tarnel::BackupEntry& b) { return a.ordered && !b.ordered; }))
        Fail("a name that cannot be ordered is listed before a copy");
      std::set<std::vector<uint8_t>> contents;
      for (const tarnel::BackupEntry& entry : entries)
        if (!contents.insert(Read(entry.path)).second) Fail("two copies hold the same bytes");
    }
    std::set<fs::path> folders{store_.root}, slotFolders;
    for (const auto& [game, slot] : used_) {
      const fs::path folder = store_.SlotFolder(game, slot);
      slotFolders.insert(folder);
      folders.insert(folder);
      folders.insert(folder.parent_path());
    }
    std::error_code walk, probe;
    for (auto it = fs::recursive_directory_iterator(store_.root, walk);
         !walk && it != fs::recursive_directory_iterator(); it.increment(walk)) {
      const bool folder = it->symlink_status(probe).type() == fs::file_type::directory;
      if (folder ? !folders.contains(it->path()) : !slotFolders.contains(it->path().parent_path()))
        Fail("the store wrote outside the folders of the slots used");
      if (!folder && it->symlink_status(probe).type() != fs::file_type::regular)
        Fail("the store made something that is no regular file");
    }
    for (auto it = fs::recursive_directory_iterator(games_, walk); !walk && it != fs::recursive_directory_iterator();
         it.increment(walk))
      if (!it->is_directory(probe) && !written_.contains(it->path().string()))
        Fail("the store wrote into a game folder");
  }

  tarnel::BackupStore store_;
  std::string games_;
  int64_t seconds_ = 1800000000;
  int planted_ = 0;
  std::vector<std::string> gameDirs_, slots_, files_;
  std::set<std::pair<std::string, std::string>> used_;
  std::set<std::string> written_;  // the slot files
  std::map<std::tuple<std::string, std::string, std::string>, Model> models_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(std::span(data, size));
  Run run(fuzz::ScratchDir());
  run.Names(in);
  for (int step = 0; step < 48 && !in.empty(); ++step) run.Step(in);
  return 0;
}
