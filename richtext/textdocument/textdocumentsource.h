#pragma once
// Hands a QTextDocument to a sink (the writer), block by block and fragment by fragment, with
// the formats the rich-text control sets, and the pictures it read; other objects are left out.

#include "richtext/documentsink.h"

#include <QTextCharFormat>

class QTextDocument;

namespace richtext {

CharFormat fromTextCharFormat(const QTextCharFormat& format);
Alignment fromQtAlignment(Qt::Alignment alignment);

void writeTextDocument(const QTextDocument& document, DocumentSink& sink);

} // namespace richtext
