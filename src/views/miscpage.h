#pragma once
#include <QWidget>

#include "ui_miscpage.h"
#include "views/binding.h"

namespace tarnel {
class GameSession;
}

namespace tarnel::views {

// The "Misc" page of the main window.
class MiscPage : public QWidget {
  Q_OBJECT

 public:
  explicit MiscPage(GameSession& session, QWidget* parent = nullptr);

  // Skill points, level, experience, the traits, hit points, radiation and poison. The caller holds the fill guard.
  void FillBoundFields();

  // The body parts and the traits.
  void FillFixedLists();

  Ui::tsMisc ui;

 private:
  GameSession& session_;
  FieldBinding binding_;
};

}  // namespace tarnel::views
