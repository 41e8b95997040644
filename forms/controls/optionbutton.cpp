#include "controls/optionbutton.h"

namespace forms {

OptionButton::OptionButton(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QRadioButton>(decl.caption, parent) {
    applyDecl(this, decl, QPalette::Window, QPalette::WindowText);
    setAutoFillBackground(decl.backColor.has_value());
    setAutoExclusive(true);
    setChecked(decl.value);
    connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

} // namespace forms
