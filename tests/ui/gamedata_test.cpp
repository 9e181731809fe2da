// A whole synthetic installation loaded through the editor's start-up: the
// lists the user sees come from the game's files.
#include <QComboBox>
#include <QtTest>
#include <algorithm>

#include "demoinstall.h"
#include "gamefiles.h"
#include "gamenames.h"
#include "shell/mainwindow.h"
#include "uitestkit.h"
#include "views/imagelabel.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

// Keeps the order and any repeated lines, so comparing the result with an expected list also finds
// wrong sorting and double filling.
QStringList ComboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Latin-1 turns each byte into one character, so a byte of 0xE9 becomes one accented letter where
// UTF-8 decoding would reject it alone. The text ends at its first zero byte.
QString Q(const std::string& text) { return QString::fromLatin1(text.c_str()); }

}  // namespace

class GameDataTest : public QObject {
  Q_OBJECT

 private:
  // Every list that start-up fills, as the demo's files say they must read.
  void CheckFixedLists(QWidget* window, const kit::GameData& data) {
    // Skills, traits and car maps begin with a blank line, which stands for no choice. Skill 0 is
    // therefore at row 1 of its combo box, whereas the other lists start with their first entry at
    // row 0.
    QStringList months, skills{QString()}, traits{QString()}, years, crippled, holodisks, karma, cities,
        carMaps{QString()};
    for (int i = 0; i < kit::kMonthCount; ++i) months << Q(kit::MonthName(i));
    for (int i = 0; i < kit::kSkillCount; ++i) skills << Q(kit::SkillName(i));
    for (int i = 0; i < kit::kTraitCount; ++i) traits << Q(kit::TraitName(i));
    // Both ends are included, which makes 15 years.
    for (int year = 2161; year <= 2175; ++year) years << QString::number(year);
    for (int i = 0; i < kit::kCrippledCount; ++i) crippled << Q(kit::CrippledName(i));
    for (const auto& h : data.holodisks) holodisks << Q(h.name);
    for (const auto& k : data.karma) karma << Q(k.title);
    for (const auto& c : data.cities) {
      // The city list joins the map title and the area name, as in "Title(Area)"; the car list
      // shows the area name alone. Both follow the order of the city data.
      cities << Q(c.mapTitle + "(" + c.info.areaName + ")");
      carMaps << Q(c.info.areaName);
    }
    std::vector<kit::GameQuest> quests = data.quests;
    // Locations appear by rising message number. The sort works on a copy and is stable, so quests
    // of one location keep the order they have in the file.
    std::stable_sort(quests.begin(), quests.end(),
                     [](const auto& a, const auto& b) { return a.row.locationMessage < b.row.locationMessage; });
    QStringList locations;
    // After sorting, equal locations are neighbours, so comparing with the one before is enough to
    // take each once: message numbers 7, 9, 7 sort to 7, 7, 9 and give two lines.
    for (size_t i = 0; i < quests.size(); ++i)
      if (i == 0 || quests[i].row.locationMessage != quests[i - 1].row.locationMessage)
        locations << Q(quests[i].location);

    QCOMPARE(ComboItems(Find<QComboBox>(window, "cbMonth")), months);
    QCOMPARE(ComboItems(Find<QComboBox>(window, "cbYear")), years);
    QCOMPARE(Items(Find<QListWidget>(window, "clbCripled")), crippled);
    QCOMPARE(Items(Find<QListWidget>(window, "lbHolodisks")), holodisks);
    QCOMPARE(Items(Find<QListWidget>(window, "lbKarmas")), karma);
    QCOMPARE(ComboItems(Find<QComboBox>(window, "cbQLoc")), locations);
    // Quests are listed once a location is chosen, and filling the locations must not choose one.
    QCOMPARE(Find<QComboBox>(window, "cbQDesc")->count(), 0);
    for (const char* tag : {"cbTag1", "cbTag2", "cbTag3", "cbTag4"})
      QCOMPARE(ComboItems(Find<QComboBox>(window, tag)), skills);
    for (const char* trait : {"cbTrait1", "cbTrait2"}) QCOMPARE(ComboItems(Find<QComboBox>(window, trait)), traits);
    QCOMPARE(Items(Find<QListWidget>(window, "lbCities")), cities);
    QCOMPARE(ComboItems(Find<QComboBox>(window, "cbCarMap")), carMaps);
  }

 private slots:
  void startUpFillsEveryFixedListFromTheGameAndAgainWithoutDuplicates() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    // The same demo data that describes the files written above, so the expected lists don't come
    // from the editor's own reading of them.
    const kit::GameData data = kit::DemoGameData();
    CheckFixedLists(program->mainWindow.get(), data);
    // The casts give both sides the same type, which QCOMPARE asks for.
    QCOMPARE(program->install.tables().items.protoCount, static_cast<int32_t>(data.items.size()));
    QCOMPARE(program->install.tables().globals.VariableCount(), static_cast<uint32_t>(data.globals.size()));
    // A second fill has to replace the lines. Had a list been appended to, it would hold every
    // line twice and differ from the expected one.
    program->mainWindow->InitAll();
    CheckFixedLists(program->mainWindow.get(), data);
  }

  void aMessageTheFileLacksShowsTheErrorText() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    // One holodisk whose title is missing.
    kit::WriteFile(w.game.Join("DATA/DATA/HOLODISK.TXT"), kit::HolodiskText({{5, 99999, 0}}));
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    // The line stays, with the error text as its title. Dropping it would shift the lines below,
    // and a row in this list is also the row in the holodisk table.
    QCOMPARE(Items(Find<QListWidget>(program->mainWindow.get(), "lbHolodisks")), QStringList({"**ERROR**"}));
  }

  void theThumbnailAppearsWhenASlotIsOpened() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    OpenSlot(program->mainWindow.get(), 1);
    auto* thumbnail = Find<QLabel>(program->mainWindow.get(), "imgHeader");
    // Ends the test when no such label exists, before image() is called on the result of the
    // second lookup. That lookup is by the class that gives access to the picture itself.
    QVERIFY(thumbnail);
    const QImage image = program->mainWindow->findChild<tarnel::views::ImageLabel*>("imgHeader")->image();
    QCOMPARE(image.width(), 224);
    QCOMPARE(image.height(), 133);
  }
};

QTEST_MAIN(GameDataTest)
#include "gamedata_test.moc"
