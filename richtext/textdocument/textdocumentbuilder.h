#pragma once
// Builds a QTextDocument from what the reader hands over: one block per paragraph, one fragment
// per run, formats as the rich-text control sets and reads them (font weight, italic, underline,
// strike-out, font families, point size, foreground; block alignment), and an image character
// per picture. Every fragment carries its point size, so text the file gives no size shows in
// 12 points, not in the editing area's font. A block's own character format is its paragraph's
// mark, in which an empty paragraph shows and what is typed into it.

#include "documentpictures.h"
#include "richtext/documentsink.h"

#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;

namespace richtext {

QTextCharFormat toTextCharFormat(const CharFormat& format);
Qt::Alignment toQtAlignment(Alignment alignment);

class TextDocumentBuilder final : public DocumentSink {
public:
    // Appends to an empty document, which must outlive the builder.
    explicit TextDocumentBuilder(QTextDocument& document);

    void text(std::string_view utf8, const CharFormat& format) override;
    void paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) override;
    void picture(const Picture& picture) override;

private:
    void startBlockIfNeeded();

    QTextCursor cursor_;
    PictureResources pictures_;
    bool blockPending_ = false;
    CharFormat lastFormat_;
    QTextCharFormat lastTextFormat_;
    CharFormat lastMark_;
    QTextCharFormat paragraphMarkFormat_;
};

} // namespace richtext
