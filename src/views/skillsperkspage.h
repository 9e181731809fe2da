#pragma once
#include <QWidget>

#include "ui_skillsperkspage.h"
#include "views/binding.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Skills/Perks" page of the main window.
class SkillsPerksPage : public QWidget {
  Q_OBJECT

 public:
  explicit SkillsPerksPage(GameSession& session, QWidget* parent = nullptr);

  // The four tag skills. The caller holds the fill guard.
  void FillBoundFields();

  // The skills offered as tag skills.
  void FillFixedLists();

  Ui::tsSkillsPerks ui;

 private:
  GameSession& session_;
  FieldBinding binding_;
};

}  // namespace tarnel::views
