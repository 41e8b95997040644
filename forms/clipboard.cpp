/*
 * Reads and writes the clipboard's plain text, reaching it through one helper that throws when
 * there is none.
 */
#include "clipboard.h"

#include "errors.h"

#include <QClipboard>
#include <QGuiApplication>

namespace forms {

namespace {

QClipboard& systemClipboard() {
    // The cast yields null without an application object or with a console-only one.
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw RuntimeError(ErrorKind::ClipboardUnavailable);
    return *clipboard;
}

} // namespace

QString clipboardText() {
    return systemClipboard().text();
}

void setClipboardText(const QString& text) {
    systemClipboard().setText(text);
}

} // namespace forms
