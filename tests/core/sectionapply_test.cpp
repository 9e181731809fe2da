// Replacing a section's bytes whole, as the HEX page's Apply and tarnel-cli
// section --put do: the layout rules decide what is taken.
#include <gtest/gtest.h>

#include <functional>

#include "../sessionaccess.h"
#include "platform/bytes.h"
#include "savebuilder.h"
#include "savegame/savechecks.h"
#include "session/saveeditor.h"
#include "slotfixture.h"

namespace tarnel {
namespace {

using kit::Bytes;
using kit::SaveContent;

// A slot with two maps, "V13ENT.SAV" and the 8 bytes of "DEN.SAV" and its NUL.
class SectionApply : public SlotFixture {
 protected:
  // The changes go into content_, not into a written file, because a test may still alter content_
  // before its Open() builds the save from it.
  void SetUp() override {
    content_.maps = {"V13ENT.SAV", "DEN.SAV"};
    content_.partyMembers = 2;
    content_.restSize += 4;
  }
  // Writes the game folder and opens the slot in one go. The save is built from content_ as it
  // stands at this call, so a test that wants a damaged save has to change content_ first.
  void Open() {
    kit::SlotGame(game_.path(), kit::NumberedGlobals(10))
        .Loose(kit::SlotPath("SLOT01"), kit::BuildSave(content_))
        .Write();
    OpenSlot("SLOT01");
  }
  // Returns a copy, so a test can edit the bytes freely and the loaded save changes through
  // ApplySection alone.
  Bytes Section(int s) const { return editor_->save().Section(s)->bytes; }
  // Reduces the save's faults to their rules, in the order the save lists them. The tests compare
  // whole vectors, so a fault too many or in another place fails as well.
  std::vector<LayoutRule> Faults() const {
    std::vector<LayoutRule> rules;
    for (const LayoutFault& f : editor_->save().faults) rules.push_back(f.rule);
    return rules;
  }

  SaveContent content_;
};

TEST_F(SectionApply, applyingTheSameBytesChangesNoByteOfAnySection) {
  Open();
  const Bytes before = editor_->save().Bytes();
  ASSERT_TRUE(editor_->ApplySection(6, Section(6)).ok());
  EXPECT_EQ(editor_->save().Bytes(), before);
  EXPECT_FALSE(editor_->save().Modified());
  EXPECT_TRUE(editor_->save().faults.empty());
}

TEST_F(SectionApply, eightBytesLessShortenTheSectionAndMoveEveryLaterOffset) {
  Open();
  std::vector<int32_t> offsets;
  for (int s = 0; s < kSectionCount; ++s) offsets.push_back(editor_->save().SectionOffset(s));
  const int32_t oldSize = editor_->save().size(4);
  Bytes maps = Section(4);
  const auto den = std::search(maps.begin(), maps.end(), std::begin("DEN.SAV"), std::end("DEN.SAV"));
  maps.erase(den, den + 8);
  // The list starts with a big-endian count of its names. It has to drop from 2 to 1 along with
  // the erased name.
  WriteI32BE(maps.data(), 1);
  ASSERT_TRUE(editor_->ApplySection(4, maps).ok());
  EXPECT_EQ(editor_->save().size(4), oldSize - 8);
  // Sections 0 to 4 start where they did, since just the length of section 4 changed. Sections 5
  // and later start 8 bytes earlier.
  for (int s = 0; s < kSectionCount; ++s)
    EXPECT_EQ(editor_->save().SectionOffset(s), s <= 4 ? offsets[s] : offsets[s] - 8) << "section " << s;
  // Writing the slot and opening it again shows that the shortened section is also found in the
  // file, not just held in memory.
  ASSERT_TRUE(editor_->WriteLoadedSave(false).ok());
  ASSERT_TRUE(editor_->OpenSlot("SLOT01").ok());
  EXPECT_EQ(Section(4), maps);
}

TEST_F(SectionApply, bytesThatBreakARuleAreRefusedWithTheRuleNamedAndChangeNothing) {
  Open();
  struct Case {
    const char* name;
    int section;
    std::function<void(Bytes&)> edit;
    // A piece of the expected message, enough to tell which rule refused the bytes.
    const char* named;
  };
  // Each edit breaks one thing: a map count of 0, a 1 in the word at byte 72 of the player's
  // section, an event count of 1 with no such event behind it, a rest 4 bytes short, and one
  // flipped bit in a single copy of the globals.
  const Case cases[] = {
      {"brokenMapList", 4, [](Bytes& b) { WriteI32BE(b.data(), 0); }, "the map list holds no map names"},
      {"inventoryNoLongerWalks", 6, [](Bytes& b) { WriteI32BE(b.data() + 72, 1); }, "the player's inventory"},
      {"eventQueueThatNoLongerWalks", 15, [](Bytes& b) { WriteI32BE(b.data(), 1); }, "the event queue"},
      {"restOfTheWrongSize", 17, [](Bytes& b) { b.resize(b.size() - 4); }, "the rest of the file is"},
      {"oneCopyOfTheGlobals", 3, [](Bytes& b) { b[3] ^= 1; }, "both copies of it together"},
  };
  const Bytes before = editor_->save().Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = Section(c.section);
    c.edit(bytes);
    const Outcome applied = editor_->ApplySection(c.section, bytes);
    EXPECT_NE(applied.problem().find(c.named), std::string::npos) << applied.problem();
    // Checked after each case, because the next one starts from the same loaded save and a refused
    // edit that left a trace would spoil it.
    EXPECT_EQ(editor_->save().Bytes(), before);
    EXPECT_TRUE(editor_->save().faults.empty());
  }
}

TEST_F(SectionApply, repairsOfADamagedSaveAreTakenAndTheFaultsFollow) {
  content_.maps = {"V13ENT.MAP"};  // breaks the map list
  content_.restSize -= 1;          // and the rest of the file
  Open();
  ASSERT_EQ(Faults(), (std::vector<LayoutRule>{LayoutRule::MapList, LayoutRule::RestOfFile}));

  // The rest was built one byte short, so one added byte repairs it. The apply is taken although
  // the map list is still broken: a repair need not cure every fault at once.
  Bytes rest = Section(17);
  rest.push_back(0);
  ASSERT_TRUE(editor_->ApplySection(17, rest).ok());
  EXPECT_EQ(Faults(), std::vector<LayoutRule>{LayoutRule::MapList});

  Bytes gap = Section(17);
  gap.pop_back();  // the rest broken again while the map list still is: refused
  EXPECT_FALSE(editor_->ApplySection(17, gap).ok());
  Bytes stats = Section(7);
  stats[0] = 9;  // no rule looks at the statistics: taken though the save stays damaged
  EXPECT_TRUE(editor_->ApplySection(7, stats).ok());

  Bytes maps = Section(4);
  // The name follows the 4-byte count, and "V13ENT." is 7 characters long, so the extension sits
  // at bytes 11 to 13 and "MAP" becomes "SAV".
  std::copy_n("SAV", 3, maps.begin() + 4 + 7);
  ASSERT_TRUE(editor_->ApplySection(4, maps).ok());
  EXPECT_TRUE(editor_->save().faults.empty());
  EXPECT_TRUE(editor_->WriteLoadedSave(false).ok());
}

// Shortening the header by 8 bytes leaves 30043 where a load measures 30051. The edit is taken and
// reported as a ReadBack fault, but the plain write is refused and the file on disk keeps its
// bytes.
TEST_F(SectionApply, aSectionThatWouldNotReadBackIsTakenButNeverWrittenUnasked) {
  Open();
  const Bytes file = kit::ReadFile(SlotFile("SLOT01"));
  Bytes header = Section(0);
  header.erase(header.begin() + 200, header.begin() + 208);
  ASSERT_TRUE(editor_->ApplySection(0, header).ok());
  EXPECT_EQ(editor_->save().SectionOffset(2), static_cast<int32_t>(kHeaderSize - 8));
  EXPECT_EQ(Faults(), std::vector<LayoutRule>{LayoutRule::ReadBack});
  EXPECT_NE(editor_->save().faults[0].text.find(
                "section 0 (names, date, map, picture) holds 30043 bytes where a load measures 30051"),
            std::string::npos)
      << editor_->save().faults[0].text;
  EXPECT_FALSE(editor_->WriteLoadedSave(false).ok());
  EXPECT_EQ(kit::ReadFile(SlotFile("SLOT01")), file);

  EXPECT_FALSE(editor_->ApplySection(28, {}).ok());
}

}  // namespace
}  // namespace tarnel
