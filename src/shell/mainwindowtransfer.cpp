// MainWindow: File > "Export..." and "Import...", parts of the loaded save
// written to a JSON file and applied from one (savetransfer.h).
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "session/lines.h"
#include "session/saveeditor.h"
#include "session/savetransfer.h"
#include "shell/mainwindow.h"
#include "views/gametext.h"
#include "views/hexpage.h"
#include "views/partsdialog.h"
#include "views/uihooks.h"

namespace tarnel::shell {

namespace {

constexpr const char* kJsonFiles = "JSON files (*.json);;All files (*)";
// How long the note of a finished export or import stays, in ms.
constexpr int kTransferNoteTime = 10000;

// The folder the last export or import chose its file in, for the next.
QString& TransferFolder() {
  // The start value is set on the first call only; after that the one string lives as long as the
  // program, and export and import share it. Callers get a reference, which is how RememberFolder
  // can assign to it.
  static QString folder = QDir::homePath();
  return folder;
}

// absolutePath drops the file name: /home/me/a.json leaves /home/me. Both callers run this as soon
// as a file is chosen, so the folder is kept even when the transfer then fails.
void RememberFolder(const QString& file) { TransferFolder() = QFileInfo(file).absolutePath(); }

}  // namespace

void MainWindow::AddTransferEntries() {
  auto* exportParts = new QAction("&Export...", this);
  exportParts->setObjectName("miExport");
  exportParts->setStatusTip("Writes parts of the loaded save, as edited, to a JSON file.");
  auto* importParts = new QAction("&Import...", this);
  importParts->setObjectName("miImport");
  importParts->setStatusTip("Applies the parts a JSON file holds to the loaded save, as one step to undo.");
  // Both entries go in before the same separator, so the order of these two calls is the order in
  // the menu: Export, then Import.
  ui.miFile->insertAction(ui.miSeparator1, exportParts);
  ui.miFile->insertAction(ui.miSeparator1, importParts);
  connect(exportParts, &QAction::triggered, this, &MainWindow::ExportParts);
  connect(importParts, &QAction::triggered, this, &MainWindow::ImportParts);
}

// Asks for the parts first and the file second; cancelling either returns before anything is
// written.
void MainWindow::ExportParts() {
  if (!editor_.save().loaded()) {
    views::ShowMessage(this, "No saved game is loaded: choose a slot first.");
    return;
  }
  const QString title = views::GameText(LoadedSlotTitle(editor_));
  const std::optional<SaveParts> parts = views::ChooseSaveParts(this, "Export " + title, SaveParts::All());
  if (!parts) return;
  // The suggested name is the slot's folder name, for example /home/me/SLOT01.json for SLOT01.
  const QString start = TransferFolder() + "/" + views::PathText(editor_.slotFolder()) + ".json";
  const std::optional<QString> file = views::ChooseFileToSave(this, "Export " + title + " to", kJsonFiles, start);
  if (!file) return;
  RememberFolder(*file);
  std::string json;
  Outcome written = ExportSave(editor_, *parts, json);
  // The file is written only once the JSON text has been made, and the one Outcome carries the
  // failure of either step to the message below.
  if (written.ok()) written = WriteTransferFile(views::PathBytes(*file), json);
  if (!written.ok()) {
    views::ShowError(this, "Nothing was exported to " + *file + ": " + views::UiText(written.problem()));
    return;
  }
  statusBar()->showMessage("Exported " + title + " to " + *file, kTransferNoteTime);
}

void MainWindow::ImportParts() {
  if (!editor_.save().loaded()) {
    views::ShowMessage(this, "No saved game is loaded: choose a slot first.");
    return;
  }
  if (hexPage->HasPendingBytes()) {
    views::ShowMessage(this, "Apply or drop the bytes typed on the HEX page first: an import replaces them.");
    return;
  }
  const QString title = views::GameText(LoadedSlotTitle(editor_));
  const std::optional<QString> file =
      views::ChooseFileToOpen(this, "Import into " + title + " from", kJsonFiles, TransferFolder());
  if (!file) return;
  RememberFolder(*file);
  // Returns void, so the checks below can report and leave ImportParts in one statement.
  const auto refuse = [&](const Outcome& result) {
    views::ShowError(this, "Nothing was imported from " + *file + ": " + views::UiText(result.problem()));
  };
  std::string json;
  SaveParts held;
  if (Outcome read = ReadTransferFile(views::PathBytes(*file), json); !read.ok()) return refuse(read);
  // Fills held with the parts found in the text, which the dialog below is then given, so this
  // must come before the question.
  if (Outcome parts = PartsInTransfer(json, held); !parts.ok()) return refuse(parts);
  if (held.Empty()) return refuse(Outcome::Failed("the file holds none of the parts of a save"));
  const std::optional<SaveParts> parts = views::ChooseSaveParts(this, "Import into " + title, held);
  if (!parts) return;
  // The history shows its titles as game texts.
  const std::string step = "Imported " + views::GameBytes(QFileInfo(*file).fileName());
  // Uses the text read above, not the file again: what was checked and chosen from is what gets
  // applied, even if the file changes while the dialog is open.
  if (Outcome imported = ImportSave(editor_, json, *parts, step); !imported.ok()) return refuse(imported);
  statusBar()->showMessage("Imported " + *file + " into " + title, kTransferNoteTime);
}

}  // namespace tarnel::shell
