#pragma once
// The critter prototypes as the critter editor and tarnel-cli edit them:
// read once through the search path with their names from pro_crit.msg, kept
// with every edit in memory, and written back one by one as loose files.
//
//   critter prototype (412 bytes, 32-bit big-endian values)
//     4 name message   44 flag bits   48 35 base statistics
//     188 35 bonus statistics   328 18 skills
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamedata/messagefile.h"
#include "gamedata/prototypecache.h"
#include "savegame/savedat.h"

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

// Whether SetValue takes `value` at `offset` of a prototype; a bad argument
// for an offset that is neither the flag word nor a line of the three
// lists, or a value outside the signed 32-bit range.
Outcome CheckCritterValue(int32_t offset, int64_t value);

class CritterStore {
 public:
  // Reads pro_crit.msg unless it is loaded, and the prototypes when none
  // are held or they belong to another game's critter folder; afterwards
  // the names. Without a critter folder (no game configuration) nothing is
  // read and whatever is held stays. Edits made before stay otherwise; a
  // new reading has none.
  void Open(FileFinder& finder, const std::string& msgDir, const ConversionTable* conversion,
            const std::string& critterDirectory);
  // Makes the next Open read pro_crit.msg again, as every initialisation
  // does: another message folder or conversion table may have been chosen.
  void ReadMessagesAgain() { messagesLoaded_ = false; }
  // The critter folder of the game the prototypes were read for; empty
  // before the first reading.
  const std::string& ReadFor() const { return readFor_; }

  int32_t Count() const { return prototypes_.protoCount; }
  // The line of critters.lst naming the critter's file.
  const std::string& FileName(int32_t critter) const { return prototypes_.EntryLine(critter); }
  // The message at the prototype's offset 4.
  const std::string& Name(int32_t critter) const;
  // The art id of the critter's picture.
  int32_t Fid(int32_t critter) const { return prototypes_.ReadByIndex(critter, kCritterFidOffset); }
  int32_t Value(int32_t critter, CritterList list, int line) const;
  int32_t Flags(int32_t critter) const { return prototypes_.ReadByIndex(critter, kCritterFlagsOffset); }
  // Whether the game data held the critter's prototype, and its bytes with
  // every edit (empty when it held none).
  bool HasPrototype(int32_t critter) const { return prototypes_.EntrySize(critter).has_value(); }
  std::span<const uint8_t> Bytes(int32_t critter) const { return prototypes_.EntryBytes(critter); }

  // The one edit of a critter, for the editor and tarnel-cli alike: the
  // 32-bit value at `offset` of its prototype, the flag word or a line of
  // the three lists. A critter that is not there or what CheckCritterValue
  // refuses is a bad argument; a prototype the game data lacks, or too short
  // to hold the value, is refused too. Refused, nothing changes.
  Outcome SetValue(int32_t critter, int32_t offset, int64_t value);
  Outcome SetValue(int32_t critter, CritterList list, int line, int64_t value) {
    return SetValue(critter, CritterValueOffset(list, line), value);
  }
  // One bit of the flag word set or cleared, every other bit kept.
  Outcome SetFlag(int32_t critter, int32_t bit, bool on) {
    return SetValue(critter, kCritterFlagsOffset, WithFlag(Flags(critter), bit, on));
  }

  // Whether the critter's prototype differs from its bytes as last read or
  // written: an edit set back by hand is no edit.
  bool IsEdited(int32_t critter) const;
  // The edited critters in list order.
  std::vector<int32_t> Edited() const;
  // The critter's prototype was written: its bytes are the saved ones now.
  void MarkSaved(int32_t critter);
  // Every critter back to its bytes as read or last written.
  void DropEdits();

 private:
  void FillNames();
  bool DiffersFromSaved(int32_t critter) const;

  PrototypeCache prototypes_;
  MessageFile messages_;
  bool messagesLoaded_ = false;
  std::string readFor_;
  // Per critter: its name, its prototype's bytes as read or last written,
  // and whether the bytes held now differ from those.
  std::vector<std::string> names_;
  std::vector<std::vector<uint8_t>> saved_;
  std::vector<bool> edited_;
};

}  // namespace tarnel
