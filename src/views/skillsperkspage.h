#pragma once
#include <QWidget>
#include <optional>

#include "ui_skillsperkspage.h"
#include "views/binding.h"
#include "views/fieldlist.h"
#include "views/valuelist.h"

namespace tarnel {
class SaveEditor;
struct SaveChange;
}  // namespace tarnel

namespace tarnel::views {

// The "Skills/Perks" page of the main window.
class SkillsPerksPage : public QWidget {
  Q_OBJECT

 public:
  explicit SkillsPerksPage(SaveEditor& editor, QWidget* parent = nullptr);

  // The four tag skills.
  void FillBoundFields();
  // The skills list, with each skill's percentage.
  void FillSkills();
  // The perks list, with each perk's highest rank and whether it could be
  // picked.
  void FillPerks();
  // The pick-a-perk box, shown with the world map page: its section is
  // empty in this game's saves.
  void FillPerkFlag();

  // The page from the editor's change: everything anew for another save,
  // else what it touched.
  void Refresh(const SaveChange& change);

  // The skills offered as tag skills.
  void FillFixedLists();
  // Shows or hides the pick-a-perk box.
  void ShowPerkChoice(bool shown);

  // The skills and the perks.
  std::vector<FieldList> FieldLists() const;

 private:
  // Beside the skills their percentages, beside the perks their ranks.
  void ShowAsTheGameShows();

  Ui::tsSkillsPerks ui;
  SaveEditor& editor_;
  FieldBinding binding_;
  std::optional<ValueList> skills_, perks_;
};

}  // namespace tarnel::views
