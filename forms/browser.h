#pragma once
// Opening a web address in the desktop's default web browser.
//
// The address is handed to the desktop's URL opener (QDesktopServices, which a test may redirect
// with QDesktopServices::setUrlHandler); no browser path or shell is involved and the call does
// not wait for the browser. An address that is not a valid URL is an invalid-argument run-time
// error; an opener that cannot start a browser is a cannot-start-program run-time error.

#include <QString>

namespace forms {

void openWebAddress(const QString& address);

} // namespace forms
