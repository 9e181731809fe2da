// The English language file shipped as the model for translations: it holds
// every caption and text the program can translate, and applying it changes
// nothing.
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "demoinstall.h"
#include "platform/profile.h"
#include "session/interfacetexts.h"
#include "session/languagefile.h"
#include "shell/language.h"
#include "shell/mainwindow.h"
#include "shell/optionsdialog.h"
#include "uitestkit.h"
#include "views/crittereditor.h"
#include "views/gvarspage.h"
#include "views/headerpage.h"
#include "views/hexpage.h"
#include "views/inventorypage.h"
#include "views/itemeditor.h"
#include "views/mapsavewindow.h"
#include "views/mapspage.h"
#include "views/miscpage.h"
#include "views/skillsperkspage.h"
#include "views/statspage.h"

using namespace tarnel;
using namespace tarnel::uitest;

namespace {

// These tests start the program in a fresh workspace and compare what its windows show with a
// language file. Windows supplies the windows whose captions are walked, and Everything flattens
// those captions and the loaded texts into one ordered list, so two runs can be compared whole.
// The checks gather offending entries into a list and fail at the end, so one run reports them
// all. Files and settings have to be in place before StartProgram.
constexpr const char* kTemplate = TARNEL_DATA_DIR "/Language/English.lng";

// The order is fixed because Everything emits its lines in this order. A window left out here
// escapes the caption checks as well as the before-and-after comparison.
QList<QWidget*> Windows(shell::Program& program) {
  return {program.mainWindow.get(), program.optionsDialog, program.itemEditor, program.mapSaveWindow,
          program.critterEditor};
}

// "[window] key=caption" for every caption of every window, and the texts.
QStringList Everything(shell::Program& program) {
  QStringList lines;
  for (QWidget* window : Windows(program))
    for (const shell::Caption& caption : shell::CurrentCaptions(window))
      lines << "[" + window->objectName() + "] " + caption.key + "=" + caption.text;
  const InterfaceTexts& t = program.editor.install().texts();
  for (const std::string& text : {t.cantFind, t.cantOpen, t.x, t.y, t.cityState, t.cityButton, t.offset, t.size,
                                  t.header, t.function, t.entrance, t.deleteMap})
    lines << QString::fromStdString(text);
  for (const std::string& type : t.scriptTypes) lines << QString::fromStdString(type);
  for (const std::string& description : t.sectionDescriptions) lines << QString::fromStdString(description);
  for (const std::string& word : t.itemWords) lines << QString::fromStdString(word);
  lines << QString::fromStdString(t.word);
  // The function list is filled with items, which are added here separately from the captions.
  lines << Items(Find<QListWidget>(program.mainWindow.get(), "lbFunctions"));
  return lines;
}

}  // namespace

// Qt Test runs each private slot as a test. Each slot builds its own Workspace, so no test depends
// on what another one left behind.
class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void englishTemplateHoldsEveryCaptionAndText() {
    const std::optional<LanguageFile> file = LanguageFile::Load(kTemplate);
    QVERIFY(file.has_value());
    // Declared before the program, so it is destroyed after it and the workspace outlasts the
    // program using it.
    Workspace w;
    auto program = StartProgram(w.exe.path());
    QStringList missing;
    for (QWidget* window : Windows(*program)) {
      const std::string section = window->objectName().toStdString();
      // Empty captions need no entry in the file; a missing key counts only where there is text to
      // translate.
      for (const shell::Caption& caption : shell::CurrentCaptions(window))
        if (!caption.text.isEmpty() && !file->Get(section, caption.key.toStdString()))
          missing << "[" + window->objectName() + "] " + caption.key + "=" + caption.text;
    }
    for (const QString& line : missing) qWarning("missing from English.lng: %s", qPrintable(line));
    QVERIFY2(missing.isEmpty(), "English.lng lacks captions (the lines above)");

    // Every text that the file has to supply is first overwritten with "?". If ReadFrom leaves one
    // alone, the "?" survives and the comparison with the defaults fails. Without this step the
    // built-in defaults would hide a missing entry.
    InterfaceTexts read;
    read.cantFind = read.cantOpen = read.x = read.y = read.cityState = read.cityButton = read.offset = read.size =
        read.header = read.function = read.entrance = read.deleteMap = "?";
    // Entry 0 keeps its default, so the file is not required to supply it, yet the whole arrays
    // can still be compared below.
    for (size_t type = 1; type < read.scriptTypes.size(); ++type) read.scriptTypes[type] = "?";
    read.sectionDescriptions.fill("?");
    // Words that are empty by default stay empty, so no entry is demanded for them.
    for (std::string& name : read.itemWords)
      if (!name.empty()) name = "?";
    read.word = "?";
    read.ReadFrom(*file);
    const InterfaceTexts defaults;
    QCOMPARE(read.cantFind, defaults.cantFind);
    QCOMPARE(read.cantOpen, defaults.cantOpen);
    // Four texts are joined in one comparison; a "?" left in one of them shows up in the joined
    // string.
    QCOMPARE(read.x + read.y + read.cityState + read.cityButton,
             defaults.x + defaults.y + defaults.cityState + defaults.cityButton);
    QCOMPARE(read.offset + read.size + read.header + read.function,
             defaults.offset + defaults.size + defaults.header + defaults.function);
    QCOMPARE(read.entrance, defaults.entrance);
    QCOMPARE(read.deleteMap, defaults.deleteMap);
    QCOMPARE(read.scriptTypes, defaults.scriptTypes);
    QCOMPARE(read.sectionDescriptions, defaults.sectionDescriptions);
    QCOMPARE(read.itemWords, defaults.itemWords);
    QCOMPARE(read.word, defaults.word);
  }

  // Captions are plain words: no printf pattern left in them, none of the
  // misspellings they once had.
  void noCaptionHoldsAPatternOrAKnownTypo() {
    Workspace w;
    kit::WriteDemoInstallation(w.game.path());
    w.UseGame();
    auto program = StartProgram(w.exe.path());
    // The match is case-sensitive and finds parts of a caption. "Msg " includes its trailing
    // space, so "Msg 5" is caught but a bare "Msg" passes.
    const QStringList banned = {"%d", "%s", "worlmap", "begining", "List of *.sav", "Bug fixes", "Item's FID", "Msg "};
    QStringList found;
    for (QWidget* window : Windows(*program))
      for (const shell::Caption& caption : shell::CurrentCaptions(window))
        for (const QString& word : banned)
          if (caption.text.contains(word))
            found << "[" + window->objectName() + "] " + caption.key + "=" + caption.text;
    QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
  }

  // Every box and list of the pages and dialogs says what it holds when the
  // pointer rests on it.
  void everyBoxAndListOfThePagesAndDialogsHasATooltip() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    shell::MainWindow& main = *program->mainWindow;
    // The main window is represented by its eight pages, so inputs placed outside them are not
    // checked.
    const QList<QWidget*> parts = {main.headerPage,     main.gvarsPage,         main.mapsPage,
                                   main.inventoryPage,  main.statsPage,         main.skillsPerksPage,
                                   main.miscPage,       main.hexPage,           program->optionsDialog,
                                   program->itemEditor, program->mapSaveWindow, program->critterEditor};
    QStringList bare;
    for (QWidget* part : parts)
      for (QWidget* control : part->findChildren<QWidget*>()) {
        // The base classes cover whole families: item views include lists, tables and trees, and
        // sliders include scroll bars. Inputs without an object name are skipped, since the report
        // could not identify them.
        const bool input = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                           qobject_cast<QAbstractItemView*>(control) || qobject_cast<QAbstractSlider*>(control);
        // The line edit inside an editable combo box is the box's.
        if (input && !control->objectName().isEmpty() && !qobject_cast<QComboBox*>(control->parentWidget()) &&
            control->toolTip().isEmpty())
          bare << part->objectName() + "." + control->objectName();
      }
    QVERIFY2(bare.isEmpty(), qPrintable(bare.join(", ")));
  }

  void aWindowsSectionReachesOnlyItsOwnControls() {
    Workspace w;
    auto program = StartProgram(w.exe.path());
    // lblBaseStat exists in both the stats page and the critter editor, and btnOk belongs to the
    // options dialog, so a section reaching beyond its window would show in the checks below.
    shell::ApplyLanguage(program->mainWindow.get(),
                         LanguageFile::Parse("[frmMain]\nlblBaseStat=Grundwerte\nbtnOk=Los\nsbHexEditPanel7=x\n"));
    QCOMPARE(Find<QLabel>(program->mainWindow->statsPage, "lblBaseStat")->text(), QString("Grundwerte"));
    QCOMPARE(Find<QLabel>(program->critterEditor, "lblBaseStat")->text(), QString("Base Stats"));
    QCOMPARE(Find<QPushButton>(program->optionsDialog, "btnOk")->text(), QString("OK"));
    // The key is given under the right section, but this label must still not take its text.
    QVERIFY(Find<QLabel>(program->mainWindow.get(), "sbHexEditPanel7")->text() != "x");
  }

  void applyingTheEnglishTemplateChangesNoCaption() {
    Workspace plain, translated;
    // The loop goes over pointers, so it prepares the two workspaces themselves. Both get the same
    // demo game, leaving the language file and its settings as the only difference.
    for (const Workspace* w : {&plain, &translated}) {
      kit::WriteDemoInstallation(w->game.path());
      w->UseGame();
    }
    kit::WriteFile(translated.exe.Join("Language/English.lng"), kit::ReadFile(kTemplate));
    WriteProfileString(translated.settingsPath(), "Options", "LoadInterfaceFromFile", "1");
    WriteProfileString(translated.settingsPath(), "Options", "InterfaceFile", "English.lng");
    // Everything returns its own strings, so the first program need not outlive this statement.
    const QStringList before = Everything(*StartProgram(plain.exe.path()));
    auto program = StartProgram(translated.exe.path());
    // These two checks guard the comparison: if the setting were off or the file not found, the
    // captions would match without the file having been applied.
    QVERIFY(program->install.settings().loadInterfaceFromFile);
    QVERIFY(program->install.folders().FindFile("Language", "English.lng"));
    QCOMPARE(Everything(*program), before);
  }
};

// Supplies main with an application object, which widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LanguageTest)
#include "language_test.moc"
