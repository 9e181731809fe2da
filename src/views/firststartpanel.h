#pragma once
// Over the pages on a first start. While no game is loaded: what is missing
// (no game found, or a game folder without fallout.cfg), "Choose the Fallout
// folder..." and the installations found on this computer, a click on one
// using it. While a game is loaded but no slot: a line saying where to start.
// Its controls are made by Build, or by the first of the operations below.
#include <QWidget>
#include <string>

class QLabel;
class QListWidget;

namespace tarnel::views {

class FirstStartPanel : public QWidget {
  Q_OBJECT

 public:
  explicit FirstStartPanel(QWidget* parent = nullptr);

  void Build();
  // The game folder `gameDir` (empty when none is set) holds no game.
  void ShowNoGame(const std::string& gameDir);
  void HideNoGame();
  // `waiting`: a game is loaded and no slot; `anySlots`: the game has saved
  // games to choose from.
  void ShowChooseSlot(bool waiting, bool anySlots);

 signals:
  // A folder chosen in the folder chooser, or an installation clicked.
  void gameFolderChosen(const QString& folder);

 private:
  void ChooseGameFolder();
  // Hidden as a whole, the panel leaves no gap above the pages.
  void FitVisibility();

  QWidget* noGame_ = nullptr;
  QLabel* noGameText_ = nullptr;
  QLabel* installationsTitle_ = nullptr;
  QListWidget* installations_ = nullptr;
  QLabel* chooseSlot_ = nullptr;
  std::string gameDir_;
};

}  // namespace tarnel::views
