#pragma once
// The editor's start-up module. Main shows the splash window only while the main window loads,
// then shows the main window; the message loop runs after Main returns.

#include "frmMain.h"

#include <QPointer>

namespace Module1 {

// The editor's one main window: set once by Main, never cleared; null once that window is gone.
extern QPointer<frmMain> frmMainInstance;

void Main();

} // namespace Module1
