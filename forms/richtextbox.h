#pragma once
// The rich-text control: an editing area for formatted text over QTextEdit, whose documents are
// files in Rich Text Format.
//
// Selection members act on the selection, or at the caret when nothing is selected (there
// they read and set the format that typed text gets). Styles read as True, False or Mixed:
// Mixed when the selection holds text with and without the style. Any value other than True
// and False means mixed, so the bitwise complement of Mixed (the runtime's inversion) is
// still mixed; writing mixed sets the style on the whole selection, as word processors do.
//
// Pictures in a document are shown, printed and saved, but are no part of its text: the text
// members and the clipboard leave them out.
//
// Text moves through the clipboard, drags and drops as plain text only, inserted with the
// format text typed at that place gets. The standard cut, copy and paste keys are left to the
// window's shortcuts when it has them, so its menu commands run instead of the control's own.
//
// Failing members throw RuntimeError: a file that cannot be read or is refused (the document
// stays as it was), a file that cannot be written (an existing file stays as it was), no
// printer or a failing print, an alignment code other than 0, 1 and 2.

#include "controls/control.h"

#include <QTextEdit>

#include <cstdint>
#include <functional>
#include <optional>

class QPrinter;

namespace forms {

// The style state of a selection that holds text with and without the style.
inline constexpr Truth Mixed = 1;

// Alignment codes of a paragraph.
namespace Alignment {
inline constexpr std::int16_t Left = 0;
inline constexpr std::int16_t Right = 1;
inline constexpr std::int16_t Centre = 2;
} // namespace Alignment

class RichTextBox : public ControlBase<QTextEdit> {
    Q_OBJECT
public:
    RichTextBox(const ControlDecl& decl, QWidget* parent);

    // The whole text as plain text; writing it replaces the document with plain text.
    QString text() const;
    void setText(const QString& text);

    // The selection as plain text, lines ended by "\n"; empty when nothing is selected. Writing
    // replaces the selection, or inserts at the caret, formatted as text typed there.
    QString selectedText() const;
    void setSelectedText(const QString& text);
    std::int32_t selectionLength() const;

    Truth selectionBold() const;
    void setSelectionBold(Truth value);
    Truth selectionItalic() const;
    void setSelectionItalic(Truth value);
    Truth selectionUnderline() const;
    void setSelectionUnderline(Truth value);
    Truth selectionStrikethrough() const;
    void setSelectionStrikethrough(Truth value);

    // Colour (0x00BBGGRR), face and point size: empty when the selection holds several.
    std::optional<Colour> selectionColour() const;
    void setSelectionColour(Colour value);
    std::optional<QString> selectionFontName() const;
    void setSelectionFontName(const QString& face);
    std::optional<float> selectionFontSize() const;
    void setSelectionFontSize(float points);

    // The alignment code of the selected paragraphs, or of the one at the caret; empty when
    // the selected paragraphs differ.
    std::optional<std::int16_t> selectionAlignment() const;
    void setSelectionAlignment(std::int16_t code);

    // Reads the file as Rich Text Format and replaces the whole document with it.
    void loadDocument(const QString& path);
    // Writes the whole document as Rich Text Format, creating or replacing the file.
    void saveDocument(const QString& path) const;

    // Prints the selection, or the whole document when nothing is selected, on pages of the
    // printer's paper without headers or page numbers. The printer is not kept.
    void printSelection(QPrinter* printer) const;

protected:
    bool event(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    using FormatTest = std::function<bool(const QTextCharFormat&)>;
    Truth selectionState(const FormatTest& test) const;
    // Calls `visit` with the format of each run of selected text, or with the caret's format;
    // stops when it returns false.
    void visitSelectedFormats(const std::function<bool(const QTextCharFormat&)>& visit) const;
    template <class Value, class Read> std::optional<Value> uniformValue(Read read) const;
    QFont effectiveFont(const QTextCharFormat& format) const;
};

} // namespace forms
