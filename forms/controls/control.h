#pragma once
// What every control declares, in the form's own units (twips, colour values, point sizes), and
// the members all controls share. A form lists its controls as ControlDecl values, one per line,
// with designated initialisers; what a control does not declare keeps the platform default.

#include "forms/units.h"
#include "forms/values.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace forms {

// The data the controls have in common, and those settings of one kind that are a single value
// whose default (false, 0, empty) means nothing to the other kinds. A kind whose data has
// another shape gets a declaration type of its own: no rectangle (LineDecl's end points,
// MenuDecl), parts held in lists (ToolbarDecl, StatusBarDecl, ImageListDecl), or a setting with a
// default of its own (FileListDecl's pattern "*.*"); such a type holds a ControlDecl when the
// kind has the common data as well.
struct ControlDecl {
    QString name{};
    TwipsRect rect{};
    QString caption{}; // the caption, or the text of a text box
    std::optional<Colour> backColor{};
    std::optional<Colour> foreColor{};
    std::optional<FontDecl> font{};
    int tabIndex = -1; // -1: takes no place in the tab order
    bool enabled = true;
    bool visible = true;
    bool locked = false;   // text box: read-only, still focusable and selectable
    bool value = false;    // option button: selected
    int interval = 0;      // timer, milliseconds
    QString picture{};     // picture box: a Qt resource path
    bool autoSize = false; // picture box: sized to its picture
};

// Applies name, place, font, colours, state and the accessible name. `background` and
// `foreground` are the palette roles the kind paints its declared colours with.
void applyDecl(QWidget* widget, const ControlDecl& decl, QPalette::ColorRole background,
               QPalette::ColorRole foreground);

// The tab index a control was declared with, or -1.
int declaredTabIndex(const QWidget* widget);

// Enabled and visible as truth values, over any Qt widget.
template <class Widget> class ControlBase : public Widget {
public:
    using Widget::Widget;

    Truth enabled() const { return truth(Widget::isEnabled()); }
    void setEnabled(Truth value) { Widget::setEnabled(isTrue(value)); }
    Truth visible() const { return truth(!Widget::isHidden()); }
    void setVisible(Truth value) { Widget::setVisible(isTrue(value)); }
};

} // namespace forms
