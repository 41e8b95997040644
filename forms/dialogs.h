#pragma once
// The common-dialog control: Qt's own (never the desktop's native) open, save, colour, font
// and printer dialogs on one control that keeps its members between dialogs. It is never shown
// as a control; each show function opens its dialog modally over the owning form and returns
// true when the user confirms, false when they cancel. A cancel changes no member.
//
// Kept members and their starting values:
// - dialog title and filter (empty): used by the next open or save dialog. The filter is
//   "description|pattern|description|pattern..."; a pattern may list several, separated by
//   ";", and "*.*" matches every file, also one without an extension.
// - flags (0): read back exactly as written; no dialog writes them. The printer dialog offers
//   the selection as its range and starts with it chosen under Selection, and offers no page
//   range under NoPageNumbers. The other dialogs show all they can whatever the flags.
// - file name (empty): the full path of the last confirmed open or save dialog, proposed by
//   the next one. The open dialog takes existing files only; the save dialog asks, as Qt's
//   does, before it confirms the name of a file that exists.
// - colour (0, black) and font (empty name, size 0, no styles): those of the last confirmed
//   colour and font dialog, which the next one starts from.
// - printer (none): the printer of the last confirmed printer dialog, owned by this control;
//   the next printer dialog starts from its settings.

#include "controls/control.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;

namespace forms {

namespace DialogFlags {
inline constexpr std::int32_t Selection = 1;
inline constexpr std::int32_t NoPageNumbers = 8;
inline constexpr std::int32_t ReturnPrinter = 256;
inline constexpr std::int32_t ScreenFonts = 1;
inline constexpr std::int32_t PrinterFonts = 2;
} // namespace DialogFlags

class CommonDialog : public QObject {
    Q_OBJECT
public:
    CommonDialog(const ControlDecl& decl, QWidget* owner);
    ~CommonDialog() override;

    QString dialogTitle() const { return title_; }
    void setDialogTitle(const QString& title) { title_ = title; }
    QString filter() const { return filter_; }
    void setFilter(const QString& filter) { filter_ = filter; }
    std::int32_t flags() const { return flags_; }
    void setFlags(std::int32_t flags) { flags_ = flags; }

    QString fileName() const { return fileName_; }
    Colour colour() const { return colour_; }
    QString fontName() const;
    float fontSize() const;
    Truth fontBold() const;
    Truth fontItalic() const;
    Truth fontUnderline() const;
    Truth fontStrikethrough() const;
    QPrinter* printer() const { return confirmedPrinter_ ? printer_.get() : nullptr; }

    bool showOpen();
    bool showSave();
    bool showColor();
    bool showFont();
    bool showPrinter();

private:
    bool showFileDialog(bool save);
    // The form the dialogs open over: the control's parent.
    QWidget* owner() const { return static_cast<QWidget*>(parent()); }

    QString title_;
    QString filter_;
    std::int32_t flags_ = 0;
    QString fileName_;
    Colour colour_ = 0;
    std::optional<QFont> font_;
    std::unique_ptr<QPrinter> printer_;
    bool confirmedPrinter_ = false;
};

} // namespace forms
