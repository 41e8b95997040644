#include "dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace forms {

namespace {

// "*.*" matches every file where this filter comes from; Qt's pattern for that is "*".
QString qtPatterns(const QString& patterns) {
    QStringList result;
    // "*.bmp; *.ico" becomes "*.bmp *.ico", since Qt separates patterns by spaces.
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        result << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    return result.join(u' ');
}

// Qt takes the patterns from the parentheses that end a filter; the dialog hides them, so
// the user sees each description as written. A description without a pattern is dropped.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // Parts are read in pairs: "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All (*)". An empty
    // filter splits into a single part and gives no filters.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        result << QStringLiteral("%1 (%2)").arg(parts[index], qtPatterns(parts[index + 1]));
    return result;
}

// The layout, at any depth under `layout`, that holds `widget` itself.
QLayout* layoutHolding(QLayout* layout, const QWidget* widget) {
    if (!layout)
        return nullptr;
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget() == widget)
            return layout;
        if (QLayout* found = layoutHolding(item->layout(), widget))
            return found;
    }
    return nullptr;
}

// Qt's printer dialog (6.4) still offers its page-range choices when its options leave them
// out, and sets them up again each time it is shown; so once shown, the rows that hold them
// ("pages from ... to" and the page list) are hidden, and their controls disabled as well.
class PrinterDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (visible && !testOption(PrintPageRange))
            withdrawPageRange();
    }

private:
    void withdrawPageRange() {
        for (const char* name : {"from", "pagesLineEdit"}) {
            const auto* field = findChild<QWidget*>(QLatin1String(name));
            if (!field || !field->parentWidget())
                continue;
            QLayout* row = layoutHolding(field->parentWidget()->layout(), field);
            for (int index = 0; row && index < row->count(); ++index)
                if (QWidget* widget = row->itemAt(index)->widget())
                    widget->hide();
        }
        for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
            if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
                widget->setEnabled(false);
    }
};

} // namespace

// owner() casts the parent back to QWidget, so this object must stay parented to a widget.
CommonDialog::CommonDialog(const ControlDecl& decl, QWidget* owner)
    : QObject(owner) {
    setObjectName(decl.name);
}

// Defined here because unique_ptr needs the complete QPrinter to destroy it, and the header only
// declares that class.
CommonDialog::~CommonDialog() = default;

// ---- Open and save -----------------------------------------------------------------------

bool CommonDialog::showOpen() {
    return showFileDialog(false);
}

bool CommonDialog::showSave() {
    return showFileDialog(true);
}

bool CommonDialog::showFileDialog(bool save) {
    QFileDialog dialog(owner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!title_.isEmpty())
        dialog.setWindowTitle(title_);
    const QStringList nameFilters = qtNameFilters(filter_);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    if (!fileName_.isEmpty())
        dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = dialog.selectedFiles().constFirst();
    return true;
}

// ---- Colour and font ---------------------------------------------------------------------

bool CommonDialog::showColor() {
    QColorDialog dialog(toQColor(colour_), owner());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    colour_ = fromQColor(dialog.selectedColor());
    return true;
}

bool CommonDialog::showFont() {
    // The application font is just a starting point; until a font is confirmed font_ stays empty
    // and the getters report no name, size or style.
    QFontDialog dialog(font_.value_or(QApplication::font()), owner());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font_ = dialog.selectedFont();
    return true;
}

QString CommonDialog::fontName() const {
    return font_ ? font_->family() : QString();
}

float CommonDialog::fontSize() const {
    return font_ ? float(font_->pointSizeF()) : 0.0f;
}

Truth CommonDialog::fontBold() const {
    return truth(font_ && font_->bold());
}

Truth CommonDialog::fontItalic() const {
    return truth(font_ && font_->italic());
}

Truth CommonDialog::fontUnderline() const {
    return truth(font_ && font_->underline());
}

Truth CommonDialog::fontStrikethrough() const {
    return truth(font_ && font_->strikeOut());
}

// ---- Printer -----------------------------------------------------------------------------

bool CommonDialog::showPrinter() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrinterDialog dialog(printer_.get(), owner());
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize |
                                                       QAbstractPrintDialog::PrintCollateCopies;
    if (!(flags_ & DialogFlags::NoPageNumbers))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (flags_ & DialogFlags::Selection)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setPrintRange(flags_ & DialogFlags::Selection ? QAbstractPrintDialog::Selection
                                                         : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    confirmedPrinter_ = true;
    return true;
}

} // namespace forms
