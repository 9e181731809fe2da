#include "views/hexpage.h"

#include <QLabel>

namespace tarnel::views {

HexPage::HexPage(GameSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  ui.setupUi(this);
  panels_ = {ui.sbHexEditPanel0, ui.sbHexEditPanel1, ui.sbHexEditPanel2, ui.sbHexEditPanel3,
             ui.sbHexEditPanel4, ui.sbHexEditPanel5, ui.sbHexEditPanel6, ui.sbHexEditPanel7};
  // The form only creates the panels; the status bar lays them out, in order.
  // Each panel grows in proportion to its design width, like the columns of
  // legendLayout above it (which, as QStatusBar does, starts 2 pixels in and
  // keeps 6 pixels between columns), so every caption stays over its panel.
  constexpr std::array<int, 8> kPanelWidths = {70, 60, 70, 70, 70, 70, 50, 50};
  for (size_t i = 0; i < panels_.size(); ++i) ui.sbHexEdit->addPermanentWidget(panels_[i], kPanelWidths[i]);

  // The captions over the panels are a legend: a size smaller keeps them
  // inside their panels at the page's design width.
  QFont legendFont = font();
  if (legendFont.pointSizeF() > 0)
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.9);
  else
    legendFont.setPixelSize(legendFont.pixelSize() * 9 / 10);
  for (QLabel* label : {ui.lblOffset, ui.lblFileOffset, ui.lblFuncOffset, ui.lblBigEndian, ui.lblUnsigned1,
                        ui.lblSigned1, ui.lblLittleEndian, ui.lblUnsigned2, ui.lblSigned2, ui.lblSelected, ui.lblSize})
    label->setFont(legendFont);
}

}  // namespace tarnel::views
