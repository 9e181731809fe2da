/*
 * Checks the parts of a session outside the save editor: the settings file, finding and loading a
 * game, the message conversion table, the list of save slots, and language files with the texts
 * they replace. Most tests write small files into temporary folders, run the reader on them and
 * compare what comes back. Written settings are read both through ReadAppSettings and as raw
 * profile strings, so the stored text is checked as well as the round trip. Changes to the
 * environment or the process locale are tied to local objects, which end with the test.
 */
#include "session/gameinstall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <filesystem>

#include "../sessionaccess.h"
#include "installbuilder.h"
#include "platform/profile.h"
#include "session/appsettings.h"
#include "session/interfacetexts.h"
#include "session/languagefile.h"
#include "tempfiles.h"

namespace tarnel {
namespace {

using kit::Bytes;

TEST(AppSettings, missingFileGivesTheDefaults) {
  kit::TempDir dir;
  AppSettings s = ReadAppSettings(dir.Join("Orvane.ini"));
  EXPECT_EQ(s.brightness, 1.0);
  EXPECT_TRUE(s.fidCorrection && s.ammoTCorrection && s.ammoQCorrection);
  EXPECT_FALSE(s.loadInterfaceFromFile);
  EXPECT_FALSE(s.showWorldMapPage);
  EXPECT_EQ(s.msgDirectory, "english");
  EXPECT_EQ(s.intFormat, "%d");
  EXPECT_EQ(s.interfaceFile, "");
  EXPECT_EQ(s.msgConvFile, "");
  // Brightness 1.0 is the left end of the scroll bar, not its middle.
  EXPECT_EQ(BrightnessToPosition(s.brightness), 0);
}

// Positions run from 0 to 100, and brightness outside their range is clamped to the ends. The
// numbers agree with even steps of 0.00179993 above 1.0: 0.05 / 0.00179993 is 27.8, cut to 27, and
// 27 steps give 1.048598.
TEST(AppSettings, brightnessMapsToTheScrollBarAndBack) {
  EXPECT_EQ(BrightnessToPosition(1.05), 27);
  EXPECT_EQ(BrightnessToPosition(0.0), 0);
  EXPECT_EQ(BrightnessToPosition(5.0), 100);
  EXPECT_NEAR(PositionToBrightness(100), 1.179993, 1e-9);
  kit::TempDir dir;
  AppSettings s;
  // Going through the scroll bar loses precision: 1.05 comes back as 1.048598, which the file
  // holds with six decimals.
  s.brightness = PositionToBrightness(BrightnessToPosition(1.05));
  WriteAppSettings(dir.Join("Orvane.ini"), "/games/fallout", s);
  EXPECT_EQ(GetProfileString(dir.Join("Orvane.ini"), "Options", "Brightness", ""), "1.048598");
}

// 256 is 0x100, whose low eight bits are 0, so the switch is off; 257 is 0x101 and leaves 1, so it
// is on. A Brightness that is present but no number gives 0.0, not the 1.0 of a missing key.
TEST(AppSettings, switchesKeepTheLowEightBitsAndTextThatIsNoNumberGivesZeroBrightness) {
  kit::TempDir dir;
  kit::WriteFile(dir.Join("Orvane.ini"),
                 "[Options]\r\nFidCorrection=256\r\nAmmoQCorrection=257\r\nBrightness=bright\r\n");
  AppSettings s = ReadAppSettings(dir.Join("Orvane.ini"));
  EXPECT_FALSE(s.fidCorrection);
  EXPECT_TRUE(s.ammoQCorrection);
  EXPECT_EQ(s.brightness, 0.0);
}

TEST(AppSettings, writtenSettingsReadBack) {
  kit::TempDir dir;
  // Each value set below differs from its default, so a field that is not written or not read back
  // shows up as a failure.
  AppSettings s;
  s.fidCorrection = false;
  s.loadInterfaceFromFile = true;
  s.interfaceFile = "Deutsch.lng";
  s.msgDirectory = "german";
  s.msgConvFile = "cp1251.tbl";
  s.intFormat = "%04d";
  s.showWorldMapPage = true;
  WriteAppSettings(dir.Join("Orvane.ini"), "/games/fallout", s);
  AppSettings back = ReadAppSettings(dir.Join("Orvane.ini"));
  EXPECT_TRUE(back.showWorldMapPage);
  EXPECT_EQ(GetProfileString(dir.Join("Orvane.ini"), "Options", "ShowWorldMapPage", ""), "1");
  EXPECT_FALSE(back.fidCorrection);
  EXPECT_TRUE(back.loadInterfaceFromFile);
  EXPECT_EQ(back.interfaceFile, "Deutsch.lng");
  EXPECT_EQ(back.msgDirectory, "german");
  EXPECT_EQ(back.msgConvFile, "cp1251.tbl");
  EXPECT_EQ(back.intFormat, "%04d");
  // The game folder is passed beside the settings and is no field of AppSettings, so it is looked
  // up in the file directly.
  EXPECT_EQ(GetProfileString(dir.Join("Orvane.ini"), "Options", "FalloutDir", ""), "/games/fallout");
}

// A size is stored under the dialog's name plus "Width" and "Height". The cfg folder is not made
// here, so the write has to create it.
TEST(AppSettings, dialogSizesReadBackAndAreMissingUntilBothKeysHoldAPositiveNumber) {
  kit::TempDir dir;
  const std::string ini = dir.Join("cfg/Orvane.ini");
  EXPECT_FALSE(ReadDialogSize(ini, "EditCritters"));
  ASSERT_TRUE(WriteDialogSize(ini, "EditCritters", {720, 510}).ok());
  EXPECT_EQ(GetProfileString(ini, "Options", "EditCrittersWidth", ""), "720");
  EXPECT_EQ(GetProfileString(ini, "Options", "EditCrittersHeight", ""), "510");
  const std::optional<DialogSize> back = ReadDialogSize(ini, "EditCritters");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 720);
  EXPECT_EQ(back->height, 510);
  EXPECT_FALSE(ReadDialogSize(ini, "Options"));
  // A good width of 600 does not rescue a bad height: zero, a negative number and text each make
  // the whole size count as missing.
  for (const char* height : {"0", "-40", "tall"}) {
    WriteProfileString(ini, "Options", "OptionsWidth", "600");
    WriteProfileString(ini, "Options", "OptionsHeight", height);
    EXPECT_FALSE(ReadDialogSize(ini, "Options")) << height;
  }
}

// The user's locale, as Qt sets it for the whole process, with a decimal
// comma (de_DE is made for the tests by the build, see tests/CMakeLists.txt).
class CommaDecimalLocale {
 public:
  // Tries the names in turn, as systems spell and install them differently. A setlocale that fails
  // returns null and leaves the locale as it was, so with none of them installed nothing changes.
  CommaDecimalLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"})
      if (std::setlocale(LC_ALL, name)) return;
  }
  // The locale belongs to the whole process, so it has to be put back for the tests that run
  // later. A destructor does this on a skip or a failed assertion too.
  ~CommaDecimalLocale() { std::setlocale(LC_ALL, "C"); }
  // Asks for the decimal point in force, which is what the test depends on, rather than whether
  // some setlocale call succeeded.
  bool active() const { return std::localeconv()->decimal_point == std::string(","); }
};

// Number conversion that follows the locale would stop reading "1.05" at the point and get 1, and
// would write "1,048598". The file has to use a point whatever the locale.
TEST(AppSettings, brightnessSurvivesARestartUnderACommaDecimalLocale) {
  CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma (Debian package locales)";
  kit::TempDir dir;
  kit::WriteFile(dir.Join("Orvane.ini"), "[Options]\r\nBrightness=1.05\r\n");
  AppSettings s = ReadAppSettings(dir.Join("Orvane.ini"));
  EXPECT_EQ(s.brightness, 1.05);
  s.brightness = PositionToBrightness(BrightnessToPosition(s.brightness));
  ASSERT_TRUE(WriteAppSettings(dir.Join("Orvane.ini"), "/games/fallout", s).ok());
  EXPECT_EQ(GetProfileString(dir.Join("Orvane.ini"), "Options", "Brightness", ""), "1.048598");
  EXPECT_EQ(ReadAppSettings(dir.Join("Orvane.ini")).brightness, 1.048598);
}

TEST(GameInstall, settingsTheFileCannotTakeHoldForTheRun) {
  kit::TempDir exe, config, game;
  kit::ScopedEnvironment environment{{"XDG_CONFIG_HOME", config.path()}};
  // A plain file takes the name the settings folder needs, so the folder cannot be created and
  // StoreSettings must fail.
  kit::WriteFile(config.Join("tarnel"), "a file where the settings folder belongs");
  kit::InstallBuilder(game.path()).Cfg({}).Write();
  GameInstall install(exe.path());
  AppSettings changed;
  changed.intFormat = "%x";
  changed.brightness = 1.1;
  EXPECT_FALSE(install.StoreSettings(game.path(), changed).ok());

  // Wipes the game folder and the settings from the install. What FindGame and ReadSettings bring
  // back can then come just from what the failed StoreSettings kept in memory.
  SessionTestAccess::SetGameDir(install, "");
  SessionTestAccess::Settings(install) = AppSettings();
  ASSERT_TRUE(install.FindGame());
  install.ReadSettings();
  EXPECT_EQ(install.gameDir(), game.path());
  EXPECT_EQ(install.settings().intFormat, "%x");
  EXPECT_EQ(install.settings().brightness, 1.1);
}

// None of the folders "not", "yet" and "tarnel" exists beforehand. As the file took the settings,
// HoldsSettings() stays false, unlike a store that fails.
TEST(GameInstall, settingsGoIntoANewConfigurationFolder) {
  kit::TempDir exe, config;
  kit::ScopedEnvironment environment{{"XDG_CONFIG_HOME", config.Join("not/yet")}};
  GameInstall install(exe.path());
  EXPECT_TRUE(install.StoreSettings("/games/fallout", AppSettings()).ok());
  EXPECT_FALSE(install.HoldsSettings());
  EXPECT_EQ(GetProfileString(config.Join("not/yet/tarnel/Orvane.ini"), "Options", "FalloutDir", ""), "/games/fallout");
}

// Runs a GameInstall on a scratch program folder, whose "Msg Conv" subfolder holds the table files
// that the MsgConvFile setting names.
class ConversionTable : public testing::Test {
 protected:
  void SetUp() override {
    kit::WriteFile(exe_.Join("portable"), "");
    install_ = std::make_unique<GameInstall>(exe_.path());
  }
  // The order matters: the name goes into the file, ReadSettings takes it from there, and
  // LoadConversionTable then loads the table of that name. A test may call this more than once.
  void Use(const std::string& name) {
    WriteProfileString(install_->settingsPath(), "Options", "MsgConvFile", name);
    install_->ReadSettings();
    install_->LoadConversionTable();
  }
  const std::array<uint8_t, 256>* table() const { return install_->conversionTable(); }
  kit::TempDir exe_;
  std::unique_ptr<GameInstall> install_;
};

// The ten bytes fill entries 0 to 9. From entry 10 on each byte maps to itself, so a short table
// leaves the other characters unchanged.
TEST_F(ConversionTable, shortFileFillsTheRestWithTheIdentity) {
  kit::WriteFile(exe_.Join("Msg Conv/short.tbl"), Bytes{200, 201, 202, 203, 204, 205, 206, 207, 208, 209});
  Use("short.tbl");
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ((*table())[9], 209);
  EXPECT_EQ((*table())[10], 10);
  EXPECT_EQ((*table())[255], 255);
}

// 300 bytes go into a table of 256 entries, so the last 44 must be dropped. Entry 255 is 7, which
// shows it came from the file and not from the identity.
TEST_F(ConversionTable, onlyTheFirst256BytesOfALongFileCount) {
  Bytes bytes(300, 7);
  kit::WriteFile(exe_.Join("Msg Conv/long.tbl"), bytes);
  Use("long.tbl");
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ((*table())[255], 7);
}

// Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does here,
// so a plain open would hang the whole test run.
TEST_F(ConversionTable, aFifoInPlaceOfTheTableIsNoTableAndDoesNotBlock) {
  std::filesystem::create_directories(exe_.Join("Msg Conv"));
  ASSERT_EQ(mkfifo(exe_.Join("Msg Conv/pipe.tbl").c_str(), 0644), 0);
  Use("pipe.tbl");
  EXPECT_EQ(table(), nullptr);
}

// The folder does hold a table, so an empty name must not pick up whatever lies there.
TEST_F(ConversionTable, emptyOrMissingSettingMeansNoTable) {
  kit::WriteFile(exe_.Join("Msg Conv/x.tbl"), "x");
  Use("");
  EXPECT_EQ(table(), nullptr);
  Use("missing.tbl");
  EXPECT_EQ(table(), nullptr);
}

// Builds the first 200 bytes of a save with the name in its 30-byte field at offset 61. `after`
// lands at offset 91, right behind the field. The name must not exceed 30 characters, or it would
// run into those bytes.
Bytes SaveHeaderWithName(std::string_view name, std::string_view after = "") {
  Bytes header(200, 0);
  std::copy(name.begin(), name.end(), header.begin() + 61);
  std::copy(after.begin(), after.end(), header.begin() + 61 + 30);
  return header;
}

// By plain byte order "slot01" would come last, as capitals sort before small letters. A save with
// an empty name is listed under its folder's name, and a folder without a SAVE.DAT is left out.
TEST(SaveSlots, slotsAreListedInNameOrderWhateverTheLetterCaseOnDisk) {
  kit::TempDir game;
  kit::WriteFile(game.Join("DATA/SAVEGAME/SLOT02/SAVE.DAT"), SaveHeaderWithName("Second"));
  kit::WriteFile(game.Join("DATA/SAVEGAME/slot01/save.dat"), SaveHeaderWithName("First"));
  kit::WriteFile(game.Join("DATA/SAVEGAME/SLOT03/SAVE.DAT"), SaveHeaderWithName(""));
  kit::WriteFile(game.Join("DATA/SAVEGAME/SLOT04/OTHER.DAT"), SaveHeaderWithName("no save here"));
  std::vector<SaveSlot> slots = ListSaveSlots(game.path());
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].folder, "slot01");
  EXPECT_EQ(slots[0].saveName, "First");
  EXPECT_EQ(slots[1].saveName, "Second");
  EXPECT_EQ(slots[2].saveName, "SLOT03");
}

// A name of 30 characters fills the field and leaves no room for a NUL, so the reader must stop by
// length and not run on into "XYZ". The second file ends inside the field: 70 bytes less the 61
// before it leave 9 characters.
TEST(SaveSlots, aThirtyCharacterNameStopsAtTheEndOfItsField) {
  kit::TempDir game;
  const std::string name(30, 'N');
  kit::WriteFile(game.Join("data/SAVEGAME/SLOT01/SAVE.DAT"), SaveHeaderWithName(name, "XYZ"));
  kit::WriteFile(game.Join("data/SAVEGAME/SLOT02/SAVE.DAT"), Bytes(70, 'a'));
  std::vector<SaveSlot> slots = ListSaveSlots(game.path());
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0].saveName, name);
  EXPECT_EQ(slots[1].saveName, std::string(9, 'a'));
}

// The same install is used throughout, so a failed load must not stop a later one. The folder
// given is kept even when it holds no fallout.cfg, and cfgPath() joins it with a backslash.
TEST(GameInstall, loadGameStopsWithoutAGameOrWithoutFalloutCfg) {
  kit::TempDir exe, game;
  GameInstall install(exe.path());
  EXPECT_EQ(install.LoadGame(), GameInstall::GameLoad::NoGame);
  EXPECT_EQ(install.LoadGame(game.path()), GameInstall::GameLoad::NoConfig);
  EXPECT_EQ(install.cfgPath(), game.path() + "\\fallout.cfg");
  kit::InstallBuilder(game.path()).Cfg(kit::StandardSystemKeys()).Write();
  EXPECT_EQ(install.LoadGame(game.path()), GameInstall::GameLoad::Loaded);
  EXPECT_EQ(install.finder().locations.size(), 5u);
}

// The blank before the first equals sign is not part of the key, while the one after it stays in
// the value. A line without an equals sign is no key at all, and texts the file does not mention
// keep their English default.
TEST(LanguageFile, sectionsAndKeysIgnoreLetterCaseAndValuesKeepEverythingAfterTheFirstEquals) {
  LanguageFile file =
      LanguageFile::Parse("[TEXT]\r\ncantfind=Introuvable\r\n[frmMain]\r\nmiExit = Quit=now\r\nnoise\r\n");
  EXPECT_EQ(file.Get("Text", "CantFind"), "Introuvable");
  EXPECT_EQ(file.Get("FRMMAIN", "MIEXIT"), " Quit=now");
  EXPECT_EQ(file.Get("frmMain", "noise"), std::nullopt);
  InterfaceTexts texts;
  texts.ReadFrom(file);
  EXPECT_EQ(texts.cantFind, "Introuvable");
  EXPECT_EQ(texts.cantOpen, "Can't open");
  EXPECT_EQ(texts.FunctionLabel(26), "Function26");
}

// Sections are named by their label and what they hold wherever they are
// listed or named; a language file replaces the descriptions.
TEST(InterfaceTexts, everySectionIsNamedByItsLabelAndWhatItHolds) {
  const InterfaceTexts texts;
  EXPECT_EQ(texts.SectionName(0), "Header - names, date, map, picture");
  // The number in the label is one less than the section's index, because section 0 is the header
  // and has a label of its own.
  EXPECT_EQ(texts.SectionName(3), "Function2 - global variables");
  EXPECT_EQ(texts.SectionName(4), "Function3 - map list");
  EXPECT_EQ(texts.SectionName(6), "Function5 - player and inventory");
  EXPECT_EQ(texts.SectionName(2), "Function1 - a game word (unknown)");
  EXPECT_EQ(texts.SectionName(27), "Function26 - empty in this game");
  // A name must be longer than its prefix, which catches a section whose description was left
  // empty.
  for (int s = 0; s < 28; ++s) {
    const std::string prefix = texts.SectionLabel(s) + " - ";
    EXPECT_TRUE(texts.SectionName(s).starts_with(prefix)) << s;
    EXPECT_GT(texts.SectionName(s).size(), prefix.size()) << s;
  }
  InterfaceTexts translated;
  // The two keys act separately: "Function" replaces the word in the label, and "Section4" the
  // description of section 4. The label's number stays 3.
  translated.ReadFrom(LanguageFile::Parse("[Text]\nFunction=Funktion\nSection4=Kartenliste\n"));
  EXPECT_EQ(translated.SectionName(4), "Funktion3 - Kartenliste");
}

struct ItemWordCase {
  int32_t type;
  size_t word;
  const char* name;
};

class ItemWordNames : public testing::TestWithParam<ItemWordCase> {};

// The same word can mean different things: word 23 is the ammunition count for type 3 but has no
// name for type 5. Where no meaning is known, the name is "word" and the index.
TEST_P(ItemWordNames, wordsAreNamedWhereTheirMeaningIsKnownForTheItemType) {
  EXPECT_EQ(InterfaceTexts().ItemWordName(GetParam().type, GetParam().word), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Words, ItemWordNames,
                         testing::Values(ItemWordCase{0, 0, "quantity"}, ItemWordCase{6, 9, "picture (FID)"},
                                         ItemWordCase{4, 12, "PID"}, ItemWordCase{1, 19, "contents count"},
                                         ItemWordCase{3, 19, "word 19"}, ItemWordCase{3, 23, "ammunition count"},
                                         ItemWordCase{3, 24, "ammunition PID"}, ItemWordCase{5, 23, "word 23"},
                                         ItemWordCase{2, 1, "word 1"}, ItemWordCase{3, 30, "word 30"}));

struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string expected;  // UTF-8
};

// GoogleTest finds this function through the type's namespace and uses it in its messages, so a
// failing case shows its name instead of a dump of raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class LanguageFileEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(LanguageFileEncoding, valuesAreHeldAsUtf8) {
  EXPECT_EQ(LanguageFile::Parse(GetParam().bytes).Get("frmMain", "Caption"), GetParam().expected);
}

// A file that is valid UTF-8 is taken as such, with a leading signature dropped; otherwise it is
// read as code page 1252. In the last case C3 A9 alone would be valid UTF-8, but the lone E9 is
// not, so both bytes become characters of their own. The third literal is split after \xC9 because
// the "d" that follows would be read as a hex digit. The lambda turns the names into test names,
// so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFileEncoding,
    testing::Values(EncodingCase{"utf8", "[frmMain]\r\nCaption=\u00c9diteur \u20ac\r\n", "\u00c9diteur \u20ac"},
                    EncodingCase{"utf8WithSignature", "\xEF\xBB\xBF[frmMain]\r\nCaption=\u00c9diteur\r\n",
                                 "\u00c9diteur"},
                    EncodingCase{"codePage1252",
                                 "[frmMain]\r\nCaption=\xC9"
                                 "diteur \x80 \x81\r\n",
                                 "\u00c9diteur \u20ac \u0081"},
                    EncodingCase{"oneStrayByteMakesTheWholeFile1252", "[frmMain]\r\nCaption=\xC3\xA9\r\nX=\xE9\r\n",
                                 "\u00c3\u00a9"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnel
