#pragma once
// Hands a QTextDocument to a sink (the writer), block by block and fragment by fragment, with
// the formats the rich-text control sets, and the pictures it read. Every run and every paragraph's
// mark carries the face and size it is shown in: its own, or the document's default font's. Other
// objects are left out.

#include "richtext/documentsink.h"

#include <QTextCharFormat>

class QTextDocument;

namespace richtext {

// A size the default font gives in pixels only comes out as the default size, 12 points.
CharFormat fromTextCharFormat(const QTextCharFormat& format, const QFont& defaultFont);
Alignment fromQtAlignment(Qt::Alignment alignment);

void writeTextDocument(const QTextDocument& document, DocumentSink& sink);

} // namespace richtext
