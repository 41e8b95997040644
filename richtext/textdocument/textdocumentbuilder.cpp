#include "textdocumentbuilder.h"

#include <QTextBlockFormat>
#include <QTextDocument>

namespace richtext {

// Properties at their default are left unset, so the document's own font and colour apply.
QTextCharFormat toTextCharFormat(const CharFormat& format) {
    QTextCharFormat textFormat;
    if (format.bold)
        textFormat.setFontWeight(QFont::Bold);
    if (format.italic)
        textFormat.setFontItalic(true);
    if (format.underline)
        textFormat.setFontUnderline(true);
    if (format.strikeOut)
        textFormat.setFontStrikeOut(true);
    if (!format.fontFamily.empty())
        textFormat.setFontFamilies(QStringList{QString::fromStdString(format.fontFamily)});
    // Dividing by 2.0 keeps half sizes: 21 gives 10.5, where integer division would give 10.
    if (format.halfPoints > 0)
        textFormat.setFontPointSize(format.halfPoints / 2.0);
    if (format.color)
        textFormat.setForeground(QColor::fromRgb(static_cast<QRgb>(*format.color)));
    return textFormat;
}

Qt::Alignment toQtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Left:
        return Qt::AlignLeft;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Justify:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

TextDocumentBuilder::TextDocumentBuilder(QTextDocument& document)
    : cursor_(&document)
    , pictures_(document)
    , lastTextFormat_(toTextCharFormat(lastFormat_))
    , paragraphMarkFormat_(toTextCharFormat(CharFormat{})) {
    cursor_.setBlockCharFormat(paragraphMarkFormat_);
}

void TextDocumentBuilder::text(std::string_view utf8, const CharFormat& format) {
    startBlockIfNeeded();
    if (!(format == lastFormat_)) {
        lastFormat_ = format;
        lastTextFormat_ = toTextCharFormat(format);
    }
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // A block break inside a run (a \'0a, say) would split the paragraph; it stays a line break.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    cursor_.insertText(text, lastTextFormat_);
}

void TextDocumentBuilder::paragraphEnd(const ParagraphFormat& format, const CharFormat& mark) {
    startBlockIfNeeded();
    QTextBlockFormat blockFormat;
    blockFormat.setAlignment(toQtAlignment(format.alignment));
    cursor_.setBlockFormat(blockFormat);
    // Blocks start with the last paragraph's mark, so a document of one format sets none again.
    if (!(mark == lastMark_)) {
        lastMark_ = mark;
        paragraphMarkFormat_ = toTextCharFormat(mark);
        cursor_.setBlockCharFormat(paragraphMarkFormat_);
    }
    blockPending_ = true;
}

void TextDocumentBuilder::picture(const Picture& picture) {
    startBlockIfNeeded();
    cursor_.insertImage(pictures_.add(picture));
}

void TextDocumentBuilder::startBlockIfNeeded() {
    // A block starts only when something follows a paragraph end, so the last paragraph is not
    // followed by an empty block.
    if (!blockPending_)
        return;
    blockPending_ = false;
    cursor_.insertBlock(QTextBlockFormat{}, paragraphMarkFormat_);
}

} // namespace richtext
