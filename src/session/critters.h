#pragma once
// The critter prototypes as the critter editor and tarnel-cli edit them:
// read once through the search path with their names from pro_crit.msg, kept
// with every edit in memory, and written back one by one as loose files.
//
//   critter prototype (412 bytes, 32-bit big-endian values)
//     4 name message   44 flag bits   48 35 base statistics
//     188 35 bonus statistics   328 18 skills
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/messagefile.h"
#include "gamedata/prototypecache.h"

namespace tarnel {

class FileFinder;

// The three value lists of a critter, in the order the editor shows them.
enum class CritterList { BaseStats, BonusStats, Skills };

inline constexpr int kCritterStatCount = 35;
inline constexpr int kCritterSkillCount = 18;

// 35, 35 or 18 lines.
int CritterListLength(CritterList list);
// The prototype offset of a list's line.
int32_t CritterValueOffset(CritterList list, int line);

// `flags` with `bit` set or cleared; every other bit as it was.
int32_t WithFlag(int32_t flags, int32_t bit, bool on);

class CritterStore {
 public:
  PrototypeCache prototypes;
  MessageFile messages;
  // Cleared by every initialisation (ReadMessagesAgain), so that
  // pro_crit.msg is read again: another message folder or conversion table
  // may have been chosen.
  bool messagesLoaded = false;
  void ReadMessagesAgain() { messagesLoaded = false; }
  // Per critter: the message at its offset 4.
  std::vector<std::string> names;
  // The critter folder of the game the prototypes were read for.
  std::string loadedFor;

  // Reads pro_crit.msg unless it is loaded, and the prototypes when none
  // are held or they belong to another game's critter folder; afterwards
  // the names. Without a critter folder (no game configuration) nothing is
  // read and whatever is held stays. Edits made before stay otherwise; a
  // new reading has none.
  void Open(FileFinder& finder, const std::string& msgDir, const ConversionTable* conversion,
            const std::string& critterDirectory);

  int32_t Count() const { return prototypes.protoCount; }
  // The line of critters.lst naming the critter's file.
  const std::string& FileName(int32_t critter) const { return prototypes.EntryLine(critter); }
  const std::string& Name(int32_t critter) const;
  // The art id of the critter's picture.
  int32_t Fid(int32_t critter) const { return prototypes.ReadByIndex(critter, kCritterFidOffset); }

  int32_t Value(int32_t critter, CritterList list, int line) const;
  void SetValue(int32_t critter, CritterList list, int line, int32_t value);
  int32_t Flags(int32_t critter) const { return prototypes.ReadByIndex(critter, kCritterFlagsOffset); }
  void SetFlags(int32_t critter, int32_t flags) { prototypes.WriteByIndex(critter, kCritterFlagsOffset, flags); }
  void SetFlag(int32_t critter, int32_t bit, bool on) { SetFlags(critter, WithFlag(Flags(critter), bit, on)); }

  // Whether the critter's prototype differs from its bytes as last read or
  // written: an edit set back by hand is no edit.
  bool IsEdited(int32_t critter) const;
  // The edited critters in list order.
  std::vector<int32_t> Edited() const;
  // The critter's prototype was written: its bytes are the saved ones now.
  void MarkSaved(int32_t critter);
  // Every critter back to its bytes as read or last written.
  void DropEdits() { prototypes.data = saved_; }

 private:
  void FillNames();

  // Per critter: the prototype's bytes as read or last written.
  std::vector<std::vector<uint8_t>> saved_;
};

}  // namespace tarnel
