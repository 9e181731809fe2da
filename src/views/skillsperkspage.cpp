#include "views/skillsperkspage.h"

namespace tarnel::views {

SkillsPerksPage::SkillsPerksPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
}

}  // namespace tarnel::views
