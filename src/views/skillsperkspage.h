#pragma once
#include <QWidget>

#include "ui_skillsperkspage.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Skills/Perks" page of the main window.
class SkillsPerksPage : public QWidget {
  Q_OBJECT

 public:
  explicit SkillsPerksPage(GameSession& session, QWidget* parent = nullptr);

  Ui::tsSkillsPerks ui;

 private:
  GameSession& session_;
};

}  // namespace tarnel::views
