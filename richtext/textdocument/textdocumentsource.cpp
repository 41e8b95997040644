/*
 * Walks a document's blocks and fragments in order and hands a sink the text, pictures and
 * paragraph ends, with Qt's formats turned into the codec's own. Each block's content goes out
 * before its paragraph end, which carries the alignment and the mark's format. The last converted
 * format is kept for runs and for marks separately, so neighbours with equal formats are converted
 * once.
 */
#include "textdocumentsource.h"

#include "documentpictures.h"

#include <QTextBlock>
#include <QTextDocument>

namespace richtext {

CharFormat fromTextCharFormat(const QTextCharFormat& format, const QFont& defaultFont) {
    CharFormat result;
    // The threshold is a weight of 600, so a medium 500 comes out as not bold.
    result.bold = format.fontWeight() >= QFont::DemiBold;
    result.italic = format.fontItalic();
    const QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    // Dashed, wavy and other styles also count as an underline; the spell checker's mark is not
    // part of the text's format and does not.
    result.underline = format.fontUnderline() || (underline != QTextCharFormat::NoUnderline &&
                                                  underline != QTextCharFormat::SpellCheckUnderline);
    result.strikeOut = format.fontStrikeOut();
    // Typed text has no face or size of its own; it shows in the document's default font.
    const QFont shown = format.font().resolve(defaultFont);
    result.fontFamily = shown.family().toStdString();
    // The point size is -1 for a font sized in pixels, and halfPoints then keeps its default.
    // Otherwise it is rounded to half points: 10.5 gives 21.
    if (shown.pointSizeF() > 0)
        result.halfPoints = qRound(shown.pointSizeF() * 2);
    const QBrush foreground = format.foreground();
    // A format without a brush leaves the colour empty instead of turning it into black. The mask
    // drops alpha: 0xFF112233 becomes 0x112233.
    if (foreground.style() != Qt::NoBrush)
        result.color = foreground.color().rgb() & 0xFFFFFF;
    return result;
}

Alignment fromQtAlignment(Qt::Alignment alignment) {
    // Vertical flags and AlignAbsolute are masked off first, or a right alignment combined with
    // either would fail the comparisons and come out as left.
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignRight || horizontal == Qt::AlignTrailing)
        return Alignment::Right;
    if (horizontal == Qt::AlignHCenter)
        return Alignment::Center;
    if (horizontal == Qt::AlignJustify)
        return Alignment::Justify;
    return Alignment::Left;
}

void writeTextDocument(const QTextDocument& document, DocumentSink& sink) {
    QTextCharFormat lastTextFormat;
    // Each cached pair starts out matching, an empty Qt format beside its conversion, and both
    // halves must change together.
    CharFormat lastFormat = fromTextCharFormat(lastTextFormat, document.defaultFont());
    QTextCharFormat lastMarkFormat;
    CharFormat mark = lastFormat;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat textFormat = fragment.charFormat();
            // Handled before the text cache, which pictures leave untouched. An image without
            // stored picture properties sends nothing.
            if (textFormat.isImageFormat()) {
                // Neighbouring copies of one picture share a fragment, a character each.
                if (const std::optional<StoredPicture> picture = storedPicture(textFormat.toImageFormat()))
                    for (int i = 0; i < fragment.length(); ++i)
                        sink.picture(picture->view());
                continue;
            }
            if (textFormat != lastTextFormat) {
                lastTextFormat = textFormat;
                lastFormat = fromTextCharFormat(textFormat, document.defaultFont());
            }
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            const QByteArray utf8 = text.toUtf8();
            // The view points into utf8, which lives only until the end of this pass of the loop.
            sink.text(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), lastFormat);
        }
        const QTextCharFormat markFormat = block.charFormat();
        if (markFormat != lastMarkFormat) {
            lastMarkFormat = markFormat;
            mark = fromTextCharFormat(markFormat, document.defaultFont());
        }
        // Sent for empty blocks too, so an empty document still gives one paragraph.
        sink.paragraphEnd(ParagraphFormat{fromQtAlignment(block.blockFormat().alignment())}, mark);
    }
}

} // namespace richtext
