/*
 * Checks a web address strictly, hands it to the desktop and turns either failure into a
 * RuntimeError.
 */
#include "browser.h"

#include "errors.h"

#include <QDesktopServices>
#include <QUrl>

namespace forms {

void openWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    // A bare "index.html" parses as a valid relative URL, hence the separate scheme test.
    if (!url.isValid() || url.scheme().isEmpty())
        throw RuntimeError(ErrorKind::InvalidArgument);
    if (!QDesktopServices::openUrl(url))
        throw RuntimeError(ErrorKind::CannotStartProgram,
                           QStringLiteral("无法启动网页浏览器打开“%1”").arg(address));
}

} // namespace forms
