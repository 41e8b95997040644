/*
 * Implements a QTextEdit control whose selection members work through text cursors and character
 * formats. Reads of a selection's style, colour or font go through visitSelectedFormats, which
 * hands the format of each run to a callback; selectionState folds the answers into set, unset or
 * Mixed, uniformValue into one value or none. The matching writes merge a format that holds just
 * the property to change. Pasted text enters through setSelectedText, so it gets the same line
 * ends and format as text set by the program. Loading swaps in a finished document, while printing
 * works on a copy.
 */
#include "richtextbox.h"

#include "documenterror.h"
#include "errors.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <memory>

namespace forms {

namespace {

// The runtime reads a style as set or not; weights between normal and bold count as bold,
// as QFont::bold() sees them.
bool isBold(const QTextCharFormat& format) {
    // The comparison is strict: Medium still reads as not bold, DemiBold as bold.
    return format.fontWeight() > QFont::Medium;
}

// Justified paragraphs, and those with no horizontal flag set, have no code of their own and read
// as Left.
std::int16_t alignmentCode(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return Alignment::Centre;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return Alignment::Right;
    return Alignment::Left;
}

Qt::Alignment qtAlignment(std::int16_t code) {
    switch (code) {
    case Alignment::Left:
        return Qt::AlignLeft;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Centre:
        return Qt::AlignHCenter;
    }
    // Thrown before setSelectionAlignment touches the document, so a bad code leaves the
    // paragraphs as they were.
    throw RuntimeError(ErrorKind::InvalidArgument);
}

bool isCutCopyOrPaste(const QKeyEvent* key) {
    return key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
           key->matches(QKeySequence::Paste);
}

// Line ends from other programs arrive as "\r\n" or "\r"; the document wants "\n".
QString withNewlines(QString text) {
    // The pair must go first: replacing "\r" before it would turn "a\r\nb" into "a\n\nb", with an
    // extra empty line.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

RichTextBox::RichTextBox(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QTextEdit>(parent) {
    applyDecl(this, decl, QPalette::Base, QPalette::Text);
    setAcceptRichText(false);
}

// ---- Text --------------------------------------------------------------------------------

QString RichTextBox::text() const {
    return toPlainText();
}

void RichTextBox::setText(const QString& text) {
    // A new text starts without the formats of the old one, also at the caret.
    document()->setPlainText(withNewlines(text));
    setCurrentCharFormat(QTextCharFormat());
}

QString RichTextBox::selectedText() const {
    // Goes through a fragment because QTextCursor::selectedText() separates paragraphs with U+2029
    // instead of "\n".
    return textCursor().selection().toPlainText();
}

void RichTextBox::setSelectedText(const QString& text) {
    QTextCursor cursor = textCursor();
    // Typing over a selection continues in the format of its first character; at the caret,
    // typed text takes the caret's format.
    QTextCharFormat format = cursor.charFormat();
    if (cursor.hasSelection()) {
        QTextCursor first(document());
        // A cursor's charFormat() describes the character before it, so the first selected
        // character is read from one position further on: for a selection from 4 to 9 the cursor
        // stands at 5 and reads character 4.
        first.setPosition(cursor.selectionStart() + 1);
        format = first.charFormat();
    }
    // A picture's format marks its character as an object. That mark must not pass to the new
    // text, so it is dropped while the rest of the format stays.
    format.clearProperty(QTextFormat::ObjectType);
    cursor.insertText(withNewlines(text), format);
    // textCursor() gave a copy; setting it back puts the editor's own caret behind the inserted
    // text.
    setTextCursor(cursor);
}

// Counts document positions, which are UTF-16 units: a paragraph end is one, a character outside
// the Basic Multilingual Plane two.
std::int32_t RichTextBox::selectionLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

// ---- Character formats -------------------------------------------------------------------

void RichTextBox::visitSelectedFormats(const std::function<bool(const QTextCharFormat&)>& visit) const {
    // Each path calls visit at least once, and the callers rely on it: without a call
    // selectionState would report the style as set.
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        visit(currentCharFormat());
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool visited = false;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            // Keeps the runs that overlap the selection, whose end is exclusive. With 5 to 8
            // selected, a run over 0 to 5 is skipped and one over 5 to 12 is visited.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            visited = true;
            if (!visit(fragment.charFormat()))
                return;
        }
    }
    // A selection of paragraph ends alone holds no text run.
    if (!visited)
        visit(cursor.charFormat());
}

Truth RichTextBox::selectionState(const FormatTest& test) const {
    bool any = false;
    bool all = true;
    visitSelectedFormats([&](const QTextCharFormat& format) {
        const bool set = test(format);
        any = any || set;
        all = all && set;
        // Goes on while the runs agree. A bold run and then a plain one give any = true and all =
        // false, which is already Mixed, so the walk stops there.
        return all || !any;
    });
    if (any && !all)
        return Mixed;
    return truth(all);
}

// Compares later runs with the first one's value and stops at the first difference: sizes 12, 12,
// 10 give an empty result.
template <class Value, class Read> std::optional<Value> RichTextBox::uniformValue(Read read) const {
    std::optional<Value> result;
    bool uniform = true;
    visitSelectedFormats([&](const QTextCharFormat& format) {
        const Value value = read(format);
        if (!result)
            result = value;
        else if (*result != value)
            uniform = false;
        return uniform;
    });
    return uniform ? result : std::nullopt;
}

// The format's font carries only what the run sets itself; resolve() fills the rest from the
// document's default font. A run without a face thus compares equal to one that names the default
// face.
QFont RichTextBox::effectiveFont(const QTextCharFormat& format) const {
    return format.font().resolve(document()->defaultFont());
}

Truth RichTextBox::selectionBold() const {
    return selectionState(isBold);
}

// Merging a format that holds only the weight leaves faces, sizes and colours alone, even where
// they vary within the selection. The other character setters work the same way.
void RichTextBox::setSelectionBold(Truth value) {
    QTextCharFormat format;
    format.setFontWeight(value == False ? QFont::Normal : QFont::Bold);
    mergeCurrentCharFormat(format);
}

Truth RichTextBox::selectionItalic() const {
    return selectionState(&QTextCharFormat::fontItalic);
}

void RichTextBox::setSelectionItalic(Truth value) {
    QTextCharFormat format;
    // Tested against False, not True, so that Mixed and its complement switch the style on.
    format.setFontItalic(value != False);
    mergeCurrentCharFormat(format);
}

Truth RichTextBox::selectionUnderline() const {
    return selectionState(&QTextCharFormat::fontUnderline);
}

void RichTextBox::setSelectionUnderline(Truth value) {
    QTextCharFormat format;
    format.setFontUnderline(value != False);
    mergeCurrentCharFormat(format);
}

Truth RichTextBox::selectionStrikethrough() const {
    return selectionState(&QTextCharFormat::fontStrikeOut);
}

void RichTextBox::setSelectionStrikethrough(Truth value) {
    QTextCharFormat format;
    format.setFontStrikeOut(value != False);
    mergeCurrentCharFormat(format);
}

std::optional<Colour> RichTextBox::selectionColour() const {
    return uniformValue<Colour>([this](const QTextCharFormat& format) {
        // Text without a brush of its own is painted in the palette's text colour, so it counts as
        // equal to text explicitly given that colour.
        const QBrush brush = format.foreground();
        return fromQColor(brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color());
    });
}

void RichTextBox::setSelectionColour(Colour value) {
    QTextCharFormat format;
    format.setForeground(toQColor(value));
    mergeCurrentCharFormat(format);
}

std::optional<QString> RichTextBox::selectionFontName() const {
    return uniformValue<QString>(
        [this](const QTextCharFormat& format) { return effectiveFont(format).family(); });
}

void RichTextBox::setSelectionFontName(const QString& face) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{face});
    mergeCurrentCharFormat(format);
}

std::optional<float> RichTextBox::selectionFontSize() const {
    return uniformValue<float>(
        [this](const QTextCharFormat& format) { return float(effectiveFont(format).pointSizeF()); });
}

void RichTextBox::setSelectionFontSize(float points) {
    // Negated so that NaN is refused too: comparisons with NaN are false, and points <= 0 would
    // let it through.
    if (!(points > 0))
        throw RuntimeError(ErrorKind::InvalidArgument);
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeCurrentCharFormat(format);
}

// ---- Paragraph alignment -----------------------------------------------------------------

std::optional<std::int16_t> RichTextBox::selectionAlignment() const {
    // The paragraphs a write would align: from the one holding the selection's start to the
    // one holding its end.
    const QTextCursor cursor = textCursor();
    // Inclusive, unlike the walk over character formats: with paragraphs starting at 0 and 6, a
    // selection from 2 to 6 covers both here, though it holds no text of the second.
    const int end = cursor.selectionEnd();
    std::optional<std::int16_t> result;
    for (QTextBlock block = document()->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= end; block = block.next()) {
        const std::int16_t code = alignmentCode(block.blockFormat().alignment());
        if (result && *result != code)
            return std::nullopt;
        result = code;
    }
    return result;
}

void RichTextBox::setSelectionAlignment(std::int16_t code) {
    setAlignment(qtAlignment(code));
}

// ---- Document files ----------------------------------------------------------------------

void RichTextBox::loadDocument(const QString& path) {
    // The editor is untouched until loading has succeeded, which is what keeps the old document
    // after a failure.
    richtext::LoadResult loaded = richtext::loadRtfFile(path);
    if (loaded.failure)
        throw documentError(*loaded.failure);
    // The editor owns the new document and deletes the one it replaces.
    loaded.document->setDefaultFont(document()->defaultFont());
    loaded.document->setParent(this);
    setDocument(loaded.document.release());
}

void RichTextBox::saveDocument(const QString& path) const {
    if (const std::optional<richtext::FileError> failure = richtext::saveRtfFile(*document(), path))
        throw documentError(*failure);
}

// ---- Printing ----------------------------------------------------------------------------

void RichTextBox::printSelection(QPrinter* printer) const {
    if (!printer)
        throw RuntimeError(ErrorKind::PrinterError, QStringLiteral("没有打印机"));
    // A separate document, because the paint device and page size set below would otherwise lay
    // out the text in the editor anew.
    std::unique_ptr<QTextDocument> printed;
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        printed = std::make_unique<QTextDocument>();
        printed->setDefaultFont(document()->defaultFont());
        QTextCursor(printed.get()).insertFragment(cursor.selection());
    } else {
        printed.reset(document()->clone());
    }

    QPainter painter;
    if (!painter.begin(printer))
        throw RuntimeError(ErrorKind::PrinterError);
    // Laid out for the printer itself and paginated to its printable area; painting the pages
    // here rather than through QTextDocument::print keeps Qt's page numbers off the paper.
    QAbstractTextDocumentLayout* layout = printed->documentLayout();
    // Must precede the page count: line breaks depend on the printer's font metrics, and the page
    // size is in its pixels.
    layout->setPaintDevice(printer);
    const QSizeF page = printer->pageRect(QPrinter::DevicePixel).size();
    printed->setPageSize(page);
    const int pages = printed->pageCount();
    for (int index = 0; index < pages; ++index) {
        // begin() has already opened the first page; calling newPage() for index 0 would put out a
        // blank one.
        if (index > 0 && !printer->newPage())
            throw RuntimeError(ErrorKind::PrinterError);
        // The layout stacks its pages in one tall strip. At a page height of 1000, index 2 shows
        // 2000 to 3000, moved up by 2000. The clip is set after the translation because it is in
        // strip coordinates.
        const QRectF view(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text without its own colour would otherwise take the palette's, which may be light and
        // vanish on paper.
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end())
        throw RuntimeError(ErrorKind::PrinterError);
}

// ---- Keys and the clipboard --------------------------------------------------------------

bool RichTextBox::event(QEvent* event) {
    // QTextEdit claims these keys before shortcuts see them; declining the claim lets the
    // window's Cut, Copy and Paste commands run. Without such shortcuts the keys come back
    // here as ordinary key presses, and the plain-text clipboard below still applies.
    if (event->type() == QEvent::ShortcutOverride && isCutCopyOrPaste(static_cast<QKeyEvent*>(event))) {
        // The ignored flag tells Qt that the key is unclaimed; returning here keeps QTextEdit from
        // accepting the event after all.
        event->ignore();
        return true;
    }
    return QTextEdit::event(event);
}

// QTextEdit calls this for copy, cut and drag alike, and the caller takes ownership of the result.
QMimeData* RichTextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectedText());
    return data;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

// Replaces the selection if there is one, and normalises line ends on the way.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    setSelectedText(source->text());
}

} // namespace forms
