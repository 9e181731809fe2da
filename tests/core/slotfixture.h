#pragma once
// The steps the tests of the editor start with: a game folder written into a
// scratch folder, a GameInstall of a scratch program folder that loaded it
// as the editor loads it, and a SaveEditor on top that opened one of its
// slots. Backups, the editor's and tarnel-cli's alike, go to a scratch store
// ($XDG_DATA_HOME for the test's lifetime).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../sessionaccess.h"
#include "demoinstall.h"
#include "session/saveeditor.h"
#include "slotgame.h"
#include "tempfiles.h"

namespace tarnel {

class SlotFixture : public testing::Test {
 protected:
  void WriteDemoGame() const { kit::WriteDemoInstallation(game_.path()); }

  // A GameInstall of exe_ that has loaded game_, and an editor on it that
  // has opened no slot, as tarnel-cli's commands start.
  std::unique_ptr<TestEditor> LoadedEditor() const {
    auto editor = std::make_unique<TestEditor>(exe_.path());
    EXPECT_EQ(editor->install().LoadGame(game_.path()), GameInstall::GameLoad::Loaded);
    return editor;
  }
  // LoadedEditor() with slot folder `slot` opened (any letter case).
  std::unique_ptr<TestEditor> OpenedEditor(const std::string& slot) const {
    std::unique_ptr<TestEditor> editor = LoadedEditor();
    const Outcome opened = editor->OpenSlot(slot);
    EXPECT_TRUE(opened.ok()) << slot << ": " << opened.problem();
    return editor;
  }
  // Makes editor_ an OpenedEditor(slot).
  void OpenSlot(const std::string& slot) {
    editor_ = OpenedEditor(slot);
    ASSERT_TRUE(editor_->save().loaded()) << slot;
  }
  SaveEditor& editor() { return *editor_; }
  const SaveEditor& editor() const { return *editor_; }

  // The file `file` of slot folder `slot` in game_.
  std::string SlotFile(const std::string& slot, const std::string& file = "SAVE.DAT") const {
    return game_.Join(kit::SlotPath(slot, file));
  }

  kit::TempDir game_, exe_, store_;
  kit::ScopedEnvironment dataHome_{{"XDG_DATA_HOME", store_.path()}};
  std::unique_ptr<TestEditor> editor_;
};

}  // namespace tarnel
