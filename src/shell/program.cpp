#include "shell/program.h"

#include <exception>

#include "shell/tfrmmain.h"
#include "shell/tfrmoptions.h"
#include "views/tfrmeditcritters.h"
#include "views/tfrmedititem.h"
#include "views/tfrmsav.h"
#include "views/uihooks.h"

namespace tarnel::shell {

Program::Program(const std::string& exeDir) : session(exeDir) {
  frmMain = std::make_unique<TfrmMain>(session);
  // The dialogs belong to the main window and close with it.
  frmOptions = new TfrmOptions(session, frmMain.get());
  frmEditCritters = new views::TfrmEditCritters(session, frmMain.get());
  frmSAV = new views::TfrmSAV(session, frmMain.get());
  frmEditItem = new views::TfrmEditItem(session, frmMain.get());
  frmMain->SetDialogs(frmOptions, frmEditCritters, frmSAV, frmEditItem);
  frmMain->InitAll();
}

Program::~Program() = default;

TarnelApplication::TarnelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Tarnel");
}

bool TarnelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    views::ShowMessage(activeWindow(), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    views::ShowMessage(activeWindow(), QString());
  }
  return false;
}

}  // namespace tarnel::shell
