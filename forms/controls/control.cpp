/*
 * Turns a control's declaration into settings on a Qt widget, and keeps the tab index as a dynamic
 * property for later reading.
 */
#include "forms/controls/control.h"

#include <QVariant>

namespace forms {

namespace {
constexpr const char* tabIndexProperty = "formsTabIndex";
}

void applyDecl(QWidget* widget, const ControlDecl& decl, QPalette::ColorRole background,
               QPalette::ColorRole foreground) {
    widget->setObjectName(decl.name);
    widget->setGeometry(twipsToPixels(decl.rect));
    if (decl.font)
        widget->setFont(toQFont(*decl.font));
    // Without a declared colour no palette is set, so the widget goes on following the platform's.
    if (decl.backColor || decl.foreColor) {
        QPalette palette = widget->palette();
        if (decl.backColor)
            palette.setColor(background, toQColor(*decl.backColor));
        if (decl.foreColor)
            palette.setColor(foreground, toQColor(*decl.foreColor));
        widget->setPalette(palette);
    }
    widget->setEnabled(decl.enabled);
    if (!decl.visible)
        widget->hide();
    widget->setProperty(tabIndexProperty, decl.tabIndex);
    // The ampersand marks the access key and is not part of the spoken name: "&Open" becomes
    // "Open".
    if (!decl.caption.isEmpty())
        widget->setAccessibleName(QString(decl.caption).remove(u'&'));
    else
        widget->setAccessibleName(decl.name);
}

int declaredTabIndex(const QWidget* widget) {
    const QVariant index = widget->property(tabIndexProperty);
    // A widget that never went through applyDecl gives the same -1 as one declared without a
    // place.
    return index.isValid() ? index.toInt() : -1;
}

} // namespace forms
