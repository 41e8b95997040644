#include "forms/controls/optionbutton.h"

namespace forms {

OptionButton::OptionButton(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QRadioButton>(decl.caption, parent) {
    // Qt paints buttons in the Button roles; an option button shows its declared colours instead.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    applyDecl(this, decl, QPalette::Window, QPalette::WindowText);
    setAutoFillBackground(decl.backColor.has_value());
    setAutoExclusive(true);
    setChecked(decl.value);
    connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

} // namespace forms
