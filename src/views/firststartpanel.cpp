/*
 * Offers ways to go on while no save can be edited: a frame for a missing game folder, with the
 * installations found, and a hint about choosing a saved game. ShowNoGame, HideNoGame and
 * ShowChooseSlot first call Build, which makes the widgets on the first of these calls, then set
 * their own part; FitVisibility shows the panel while either part is wanted. A click on an
 * installation and the folder chooser both end in the signal gameFolderChosen, and acting on the
 * folder is left to its receiver.
 */
#include "views/firststartpanel.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gamepath.h"
#include "resources/discovery.h"
#include "views/gametext.h"
#include "views/uihooks.h"

namespace tarnel::views {

FirstStartPanel::FirstStartPanel(QWidget* parent) : QWidget(parent) { setVisible(false); }

void FirstStartPanel::Build() {
  // noGame_ doubles as the sign that the widgets exist, so later calls change nothing and the
  // signals are connected once.
  if (noGame_) return;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* frame = new QFrame(this);
  frame->setObjectName("pnlNoGame");
  frame->setFrameShape(QFrame::StyledPanel);
  noGame_ = frame;
  auto* layout = new QVBoxLayout(noGame_);
  noGameText_ = new QLabel("No Fallout folder was found. Choose the folder that holds fallout.cfg.", noGame_);
  noGameText_->setObjectName("lblNoGame");
  noGameText_->setWordWrap(true);
  noGameText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* choose = new QPushButton("Choose the Fallout folder...", noGame_);
  choose->setObjectName("btnChooseGameFolder");
  choose->setToolTip("Opens a folder chooser; the folder chosen is stored as the game folder, as in Options.");
  installationsTitle_ = new QLabel("Games found on this computer (click one to use it):", noGame_);
  installationsTitle_->setObjectName("lblInstallations");
  installations_ = new QListWidget(noGame_);
  installations_->setObjectName("lbInstallations");
  installations_->setMaximumHeight(120);
  layout->addWidget(noGameText_);
  layout->addWidget(choose, 0, Qt::AlignLeft);
  layout->addWidget(installationsTitle_);
  layout->addWidget(installations_);
  noGame_->setVisible(false);
  chooseSlot_ = new QLabel("Choose a saved game in the list on the left to edit it.", this);
  chooseSlot_->setObjectName("lblChooseSlot");
  chooseSlot_->setWordWrap(true);
  chooseSlot_->setContentsMargins(4, 4, 4, 4);
  chooseSlot_->setVisible(false);
  column->addWidget(noGame_);
  column->addWidget(chooseSlot_);
  connect(choose, &QPushButton::clicked, this, &FirstStartPanel::ChooseGameFolder);
  connect(installations_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* entry) { emit gameFolderChosen(entry->data(Qt::UserRole).toString()); });
  FitVisibility();
}

void FirstStartPanel::ShowNoGame(const std::string& gameDir) {
  Build();
  gameDir_ = gameDir;
  // When NativePath gives nothing, the path is shown as it was handed in.
  const QString folder = PathText(NativePath(gameDir).value_or(gameDir));
  noGameText_->setText(!gameDir.empty() ? "The game folder " + folder +
                                              " holds no fallout.cfg. Choose the folder that holds fallout.cfg."
                                        : "No Fallout folder was found. Choose the folder that holds fallout.cfg.");
  // Emptied first, so calling this again does not list an installation twice.
  installations_->clear();
  for (const std::string& installation : FindInstallations(InstallationSearch::FromEnvironment())) {
    // Passing the list as parent appends the entry; no addItem is needed.
    auto* entry = new QListWidgetItem(PathText(installation), installations_);
    entry->setData(Qt::UserRole, PathText(installation));
  }
  const bool anyFound = installations_->count() > 0;
  installations_->setVisible(anyFound);
  installationsTitle_->setVisible(anyFound);
  noGame_->setVisible(true);
  FitVisibility();
}

void FirstStartPanel::HideNoGame() {
  Build();
  noGame_->setVisible(false);
  FitVisibility();
}

void FirstStartPanel::ShowChooseSlot(bool waiting, bool anySlots) {
  Build();
  chooseSlot_->setText(anySlots ? "Choose a saved game in the list on the left to edit it."
                                : "This game folder holds no saved games yet: save a game in Fallout first, then "
                                  "Refresh list.");
  chooseSlot_->setVisible(waiting);
  FitVisibility();
}

void FirstStartPanel::ChooseGameFolder() {
  const QString start = gameDir_.empty() ? QDir::homePath() : PathText(NativePath(gameDir_).value_or(gameDir_));
  // Without a folder from the chooser no signal is sent and the panel stays as it is.
  if (const std::optional<QString> folder = ChooseFolder(window(), start)) emit gameFolderChosen(*folder);
}

// isHidden() tells whether a part itself was hidden; isVisible() would be false for both while the
// panel is hidden, and the panel could then never show again.
void FirstStartPanel::FitVisibility() { setVisible(!noGame_->isHidden() || !chooseSlot_->isHidden()); }

}  // namespace tarnel::views
