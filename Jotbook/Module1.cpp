#include "Module1.h"

#include "frmSplash.h"

#include "forms/application.h"

using forms::Application;

namespace Module1 {

QPointer<frmMain> frmMainInstance;

void Main() {
    Application::defaultInstance<frmSplash>().show();
    // No message loop runs while the main window loads, so the splash is painted here.
    Application::defaultInstance<frmSplash>().repaintNow();
    frmMainInstance = Application::newInstance<frmMain>();
    frmMainInstance->load();
    Application::defaultInstance<frmSplash>().unload();
    frmMainInstance->show();
}

} // namespace Module1
