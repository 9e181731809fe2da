// Opening a saved game in the running editor: reading the slot's SAVE.DAT
// and filling every page from it; opening the critter editor. Needs the
// windows, so it is a program of its own that runs on Qt's offscreen
// platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "../tests/sessionaccess.h"
#include "gamedatabuilder.h"
#include "installbuilder.h"
#include "platform/profile.h"
#include "savebuilder.h"
#include "savegame/sections.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "tempfiles.h"
#include "views/crittereditor.h"
#include "views/inventorypage.h"
#include "views/itemeditor.h"
#include "views/uihooks.h"

namespace {

constexpr int kItems = 600;
constexpr size_t kMasterEntries = 15000;
constexpr int kGlobals = 700;
constexpr size_t kInventoryEntries = 200;
constexpr int kCritters = 500;

// 200 inventory entries going through the installation's prototypes, so that
// each entry's type is the one its prototype declares.
std::vector<tarnel::kit::SaveItem> Inventory(const tarnel::kit::GameData& data) {
  std::vector<tarnel::kit::SaveItem> inventory;
  for (size_t i = 0; i < kInventoryEntries; ++i) {
    const tarnel::kit::GameItem& item = data.items[(i * 7) % data.items.size()];
    tarnel::kit::SaveItem entry;
    entry.pid = static_cast<int32_t>(item.proto.pid);
    entry.type = static_cast<int>(item.proto.type);
    entry.quantity = static_cast<int32_t>(i % 5 + 1);
    inventory.push_back(entry);
  }
  return inventory;
}

// The full-size installation with one slot of 700 variables and 200 items,
// and a program folder whose settings point at it.
struct SlotInstallation {
  tarnel::kit::TempDir game;
  tarnel::kit::TempDir exe;
  std::vector<size_t> sectionSizes;  // as the game wrote them

  SlotInstallation() {
    tarnel::kit::InstallBuilder builder(game.path());
    builder.Cfg(tarnel::kit::StandardSystemKeys());
    const tarnel::kit::GameData data = tarnel::kit::AddFullGameData(
        builder, {.itemCount = kItems, .globalCount = kGlobals, .masterEntryCount = kMasterEntries});
    tarnel::kit::SaveContent content;
    content.globals = std::vector<int32_t>(data.globals.size(), 1);
    content.inventory = Inventory(data);
    sectionSizes = tarnel::kit::SaveSectionSizes(content);
    builder.Loose("DATA/SAVEGAME/SLOT01/SAVE.DAT", tarnel::kit::BuildSave(content));
    builder.Write();
    tarnel::WriteProfileString(exe.Join("Orvane.ini"), "Options", "FalloutDir", game.path());
  }
};

// Every section measured as the game wrote it: the inventory's entries were
// told apart by their prototypes' types.
bool SectionsAsWritten(const tarnel::SaveDatFile& save, const std::vector<size_t>& expected) {
  for (size_t s = 0; s < expected.size(); ++s)
    if (static_cast<size_t>(save.size(static_cast<int>(s))) != expected[s]) return false;
  return true;
}

// A message box would block the run on a modal dialog, so every message is
// kept here instead; any message means the slot did not open.
QString& LastMessage() {
  static QString text;
  return text;
}

void BM_OpenSlotAndFillPages(benchmark::State& state) {
  static SlotInstallation install;
  LastMessage().clear();
  auto program = std::make_unique<tarnel::shell::Program>(install.exe.path());
  if (static_cast<int>(program->install.tables().globals.VariableCount()) != kGlobals) {
    state.SkipWithError("the installation does not declare 700 variables");
    return;
  }
  tarnel::shell::MainWindow& window = *program->mainWindow;
  auto* slotList = window.findChild<QListWidget*>("lbSavegameList");
  if (slotList->count() < 1) {
    state.SkipWithError("the slot list is empty");
    return;
  }
  slotList->setCurrentRow(0);  // the row each click loads
  for (auto _ : state) {
    window.OpenChosenSlot();
  }
  if (!LastMessage().isEmpty()) {
    state.SkipWithError(("the editor reported: " + LastMessage().toStdString()).c_str());
  } else if (!program->editor.save().loaded()) {
    state.SkipWithError("the slot was not loaded");
  } else if (!SectionsAsWritten(program->editor.save(), install.sectionSizes)) {
    state.SkipWithError("the slot's sections differ from the file's");
  }
}
BENCHMARK(BM_OpenSlotAndFillPages)->Unit(benchmark::kMillisecond);

// The editor with the slot of 200 inventory entries loaded, or the reason
// there is none.
std::unique_ptr<tarnel::shell::Program> OpenInventorySlot(benchmark::State& state) {
  static SlotInstallation install;
  LastMessage().clear();
  auto program = std::make_unique<tarnel::shell::Program>(install.exe.path());
  tarnel::shell::MainWindow& window = *program->mainWindow;
  auto* slotList = window.findChild<QListWidget*>("lbSavegameList");
  if (slotList->count() < 1) {
    state.SkipWithError("the slot list is empty");
    return nullptr;
  }
  slotList->setCurrentRow(0);
  window.OpenChosenSlot();
  if (program->editor.Inventory().entries.size() != kInventoryEntries) {
    state.SkipWithError("the slot's inventory does not hold 200 entries");
    return nullptr;
  }
  return program;
}

// The Inventory page from the loaded save: 200 nodes, then the entry in the
// middle selected, which loads its picture and shows its quantity.
void BM_FillInventoryTree(benchmark::State& state) {
  auto program = OpenInventorySlot(state);
  if (!program) return;
  tarnel::views::InventoryPage& page = *program->mainWindow->inventoryPage;
  auto* tree = page.findChild<QTreeWidget*>("tvItems");
  for (auto _ : state) {
    page.FillTree();
    tree->setCurrentItem(tree->topLevelItem(kInventoryEntries / 2));
  }
  if (tree->topLevelItemCount() != static_cast<int>(kInventoryEntries) ||
      !page.findChild<tarnel::views::ImageLabel*>("imgItem")->hasImage())
    state.SkipWithError("the tree or the picture is missing");
}
BENCHMARK(BM_FillInventoryTree)->Unit(benchmark::kMillisecond);

// "Create" > "Weapon" answered with OK while the entry in the middle is
// selected: the editor prepared with every weapon, the entry inserted into
// section 6 and its node added. The section and tree are put back untimed.
void BM_CreateItemWithTheMiddleSelected(benchmark::State& state) {
  auto program = OpenInventorySlot(state);
  if (!program) return;
  tarnel::views::InventoryPage& page = *program->mainWindow->inventoryPage;
  auto* tree = page.findChild<QTreeWidget*>("tvItems");
  tree->setCurrentItem(tree->topLevelItem(kInventoryEntries / 2));
  tarnel::views::SetEditItemHook([](tarnel::views::ItemEditor&) { return int(QDialog::Accepted); });
  const std::vector<uint8_t> player = program->editor.save().Section(tarnel::save::kPlayerSection)->bytes;
  constexpr int32_t kWeapon = 3;
  for (auto _ : state) {
    page.CreateItem(kWeapon);
    state.PauseTiming();
    if (tree->topLevelItemCount() != static_cast<int>(kInventoryEntries) + 1) {
      state.SkipWithError("no entry was created");
      break;
    }
    program->editor.ApplySection(tarnel::save::kPlayerSection, player);
    delete tree->topLevelItem(static_cast<int>(kInventoryEntries));
    state.ResumeTiming();
  }
  tarnel::views::SetEditItemHook({});
  if (!LastMessage().isEmpty()) state.SkipWithError(("the editor reported: " + LastMessage().toStdString()).c_str());
}
BENCHMARK(BM_CreateItemWithTheMiddleSelected)->Unit(benchmark::kMicrosecond);

// An installation of 500 critter prototypes packed with LZSS in CRITTER.DAT.
struct CritterInstallation {
  tarnel::kit::TempDir game;
  tarnel::kit::TempDir exe;

  CritterInstallation() {
    tarnel::kit::InstallBuilder builder(game.path());
    builder.Cfg(tarnel::kit::StandardSystemKeys());
    tarnel::kit::AddFullGameData(builder, {.critterCount = kCritters, .critterStorage = tarnel::kit::Storage::Lzss});
    builder.Write();
    tarnel::WriteProfileString(exe.Join("Orvane.ini"), "Options", "FalloutDir", game.path());
  }
};

// "Edit critters" as on its first click: pro_crit.msg and the 500
// prototypes read and decoded, their names looked up and the list filled.
// The store is emptied again untimed, so that every click is a first one.
void BM_OpenCritterEditorFirstTime(benchmark::State& state) {
  static CritterInstallation install;
  LastMessage().clear();
  auto program = std::make_unique<tarnel::shell::Program>(install.exe.path());
  tarnel::views::SetEditCrittersHook([](tarnel::views::CritterEditor&) { return int(QDialog::Rejected); });
  for (auto _ : state) {
    state.PauseTiming();
    tarnel::SessionTestAccess::Critters(program->install) = tarnel::CritterStore();
    state.ResumeTiming();
    program->mainWindow->EditCritters();
  }
  tarnel::views::SetEditCrittersHook({});
  const auto* list = program->critterEditor->findChild<QListWidget*>("lbCritters");
  if (list->count() != kCritters || program->install.critters().Bytes(kCritters - 1).size() != 412)
    state.SkipWithError("the editor does not list the 500 critters");
  else if (!LastMessage().isEmpty())
    state.SkipWithError(("the editor reported: " + LastMessage().toStdString()).c_str());
}
BENCHMARK(BM_OpenCritterEditorFirstTime)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tarnel::views::SetMessageHook([](const QString& text) { LastMessage() = text; });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
