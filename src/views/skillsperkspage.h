#pragma once
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui_skillsperkspage.h"
#include "views/binding.h"
#include "views/valuelist.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// What one level of a perk adds to the bonus value of a statistic. No perk
// of this game changes a statistic through the saved game: every entry is
// statistic 0, amount 0.
struct PerkEffect {
  int statistic;
  int32_t amount;
};
inline constexpr std::array<PerkEffect, 64> kPerkEffects{};

// The "Skills/Perks" page of the main window.
class SkillsPerksPage : public QWidget {
  Q_OBJECT

 public:
  explicit SkillsPerksPage(GameSession& session, QWidget* parent = nullptr);

  // The four tag skills. The caller holds the fill guard.
  void FillBoundFields();
  // The skills list from section 7. The caller holds the fill guard.
  void FillSkills();
  // The perks list from section 11. The caller holds the fill guard.
  void FillPerks();
  // The pick-a-perk box from section 19. The caller holds the fill guard.
  void FillPerkFlag();

  // The skills offered as tag skills.
  void FillFixedLists();

  void lbSkillsClick();
  void lbPerksClick();
  void eSkillValChange();
  void ePerkValChange();
  void cbPerkClick();

  // Refills both statistics lists and the skills list after a perk changed
  // a bonus value; set by the main window.
  std::function<void()> refreshStatsAndSkills;

  Ui::tsSkillsPerks ui;

 private:
  void CorrectBonusForPerk(const ValueEdit& perk);

  GameSession& session_;
  FieldBinding binding_;
  std::optional<ValueList> skills_, perks_;
};

}  // namespace tarnel::views
