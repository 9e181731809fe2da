#include "views/gvarspage.h"

#include "session/gamesession.h"
#include "views/gametext.h"
#include "views/listfill.h"

namespace tarnel::views {

GvarsPage::GvarsPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
}

void GvarsPage::FillFixedLists() {
  ReplaceItems(ui.lbHolodisks, GameTexts(session_.holodiskNames));
  ReplaceItems(ui.lbKarmas, GameTexts(session_.karmaNames));
  ReplaceItems(ui.cbQLoc, GameTexts(session_.questLocationNames));
  ui.cbQDesc->clear();
}

}  // namespace tarnel::views
