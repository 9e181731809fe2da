// tarnel-cli critter: the critter prototypes as the critter editor shows,
// edits and saves them.
#include <optional>
#include <ostream>

#include "cliio.h"
#include "platform/gamepath.h"
#include "session/critters.h"
#include "session/gameinstall.h"
#include "session/lines.h"

namespace tarnel::cli {

namespace {

// One value of a critter by the name tarnel-cli gives it: a statistic, the
// same name after "bonus ", a skill, or "flags".
struct CritterField {
  std::string name;
  std::optional<CritterList> list;  // none: the flag word
  // Index within the list; it stays 0 and is not read for the flag word.
  int line = 0;
};

// In the editor's order: base statistics, bonus statistics, skills, flags.
std::vector<CritterField> CritterFields(const GameInstall& install) {
  // This one table drives both printing and lookup, so every name the show form prints can be
  // given back to the set form. The two statistics lists share their names, and only the prefix
  // tells them apart.
  std::vector<CritterField> fields;
  for (CritterList list : {CritterList::BaseStats, CritterList::BonusStats, CritterList::Skills}) {
    const std::string prefix = list == CritterList::BonusStats ? "bonus " : "";
    for (int line = 0; line < CritterListLength(list); ++line)
      fields.push_back({prefix + CritterValueName(install, list, line), list, line});
  }
  fields.push_back({"flags", std::nullopt, 0});
  return fields;
}

// The field of that name, in any letter case; the first of equal names.
std::optional<CritterField> FieldNamed(const GameInstall& install, const std::string& name) {
  for (const CritterField& field : CritterFields(install))
    if (AsciiLower(field.name) == AsciiLower(name)) return field;
  return std::nullopt;
}

std::string FieldLine(const GameInstall& install, int32_t critter, const CritterField& field) {
  // The flag word has no list, so it must be handled before *field.list is read below.
  if (!field.list) return "flags=" + std::to_string(install.critters().Flags(critter));
  // The prefix is put on again because CritterValueLine builds the line from the list and index,
  // not from field.name; it must stay the same as in CritterFields.
  const std::string prefix = field.list == CritterList::BonusStats ? "bonus " : "";
  return prefix + CritterValueLine(install, critter, *field.list, field.line);
}

int32_t FieldOffset(const CritterField& field) {
  // Reducing each field to an offset lets statistics, skills and flags go through the same
  // SetCritterValue call.
  return field.list ? CritterValueOffset(*field.list, field.line) : kCritterFlagsOffset;
}

int PrintCritters(const GameInstall& install, const Io& io) {
  for (int32_t c = 0; c < install.critters().Count(); ++c)
    io.out << c << '\t' << install.critters().FileName(c) << '\t' << install.critters().Name(c) << '\n';
  return 0;
}

int PrintCritter(const GameInstall& install, int32_t critter, const Io& io) {
  for (const CritterField& field : CritterFields(install)) io.out << FieldLine(install, critter, field) << '\n';
  return 0;
}

}  // namespace

int CritterCommand(const std::vector<std::string>& args, const Io& io) {
  // The number of arguments picks the form; five arguments with a third word other than set are
  // wrong usage.
  const bool list = args.size() == 1;
  const bool show = args.size() == 2;
  const bool set = args.size() == 5 && args[2] == "set";
  if (!list && !show && !set) return io.Usage();
  int64_t index = 0, value = 0;
  // Numbers are parsed before the game is loaded, so a typing error costs no load. The range of
  // the index has to wait for OpenCritters, which supplies the count.
  if (!list && !ParseInt32(args[1], "the critter index", index, io)) return 2;
  if (set && !ParseInt32(args[4], "the value", value, io)) return 2;
  GameInstall install(io.exeDir);
  if (!LoadGame(install, args[0], io)) return 1;
  install.OpenCritters();
  if (list) return PrintCritters(install, io);

  if (index < 0 || index >= install.critters().Count()) {
    io.Note("no critter " + args[1] + " (there are " + std::to_string(install.critters().Count()) + ")");
    return 2;
  }
  // Nothing is lost in the cast: the index was just found to lie from 0 to Count() - 1.
  const int32_t critter = static_cast<int32_t>(index);
  if (show) return PrintCritter(install, critter, io);

  const std::optional<CritterField> field = FieldNamed(install, args[3]);
  if (!field) {
    io.Note("no value named \"" + args[3] + "\": a statistic, \"bonus \" and a statistic, a skill, or flags");
    return 2;
  }
  // The value is changed in memory first, and SaveCritter below writes it, so a refused value
  // leaves the file alone. ExitStatus makes a bad argument 2 and another problem 1.
  if (const Outcome set = install.SetCritterValue(critter, FieldOffset(*field), value); !set.ok()) {
    io.Note("Nothing was written: " + set.problem() + ".");
    return ExitStatus(set);
  }
  if (const int status = Report(install.SaveCritter(critter), "", io)) return status;
  // The line is read back from the critter, so it shows the value now held and not the text that
  // was typed.
  io.out << FieldLine(install, critter, *field) << '\n';
  return 0;
}

}  // namespace tarnel::cli
