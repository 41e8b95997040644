#pragma once
// The system clipboard as plain text.
//
// clipboardText() is the clipboard's plain text, the empty text when it holds none (nothing,
// a picture, or data without a plain-text form). setClipboardText() hands the text over as
// plain text only, replacing what the clipboard held. Both throw RuntimeError
// (ErrorKind::ClipboardUnavailable) when the program has no clipboard to talk to.

#include <QString>

namespace forms {

QString clipboardText();
void setClipboardText(const QString& text);

} // namespace forms
