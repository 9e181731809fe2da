#pragma once
#include <QWidget>
#include <optional>

#include "ui_miscpage.h"
#include "views/binding.h"
#include "views/fieldlist.h"
#include "views/valuelist.h"

class QListWidgetItem;

namespace tarnel {
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

// The "Misc" page of the main window.
class MiscPage : public QWidget {
  Q_OBJECT

 public:
  explicit MiscPage(SaveEditor& editor, QWidget* parent = nullptr);

  // Skill points, level, experience, the traits, hit points, radiation and poison.
  void FillBoundFields();
  // The kill counters from section 8.
  void FillKills();
  // The crippled body parts and ghost mode from the player's object.
  void FillBody();

  // The page from the editor's change: everything anew for another save,
  // else what it touched.
  void Refresh(const SaveChange& change);

  // The body parts and the traits.
  void FillFixedLists();
  // Shows the Maps page's map list strip in a column of its own, while that
  // page is hidden.
  void HostMapList(QWidget* strip);

  // The kill counters and the crippled body parts.
  std::vector<FieldList> FieldLists() const;
  // The caption beside the box of the field of `key`; empty for a field
  // this page shows in no box.
  QString FieldCaption(const std::string& key) const;

 private:
  // Beside experience, hit points, radiation and poison what they mean in
  // the game.
  void ShowAsTheGameShows();
  // Stores the check mark of a body part the user set or cleared.
  void StoreCrippled(QListWidgetItem* part);
  // Leaves the saved game outside combat.
  void ClearCombat();

  Ui::tsMisc ui;
  SaveEditor& editor_;
  FieldBinding binding_;
  std::optional<ValueList> kills_;
};

}  // namespace tarnel::views
