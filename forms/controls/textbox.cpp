#include "forms/controls/textbox.h"

namespace forms {

TextBox::TextBox(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QLineEdit>(decl.caption, parent) {
    applyDecl(this, decl, QPalette::Base, QPalette::Text);
    setAccessibleName(decl.name);
    setReadOnly(decl.locked);
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

} // namespace forms
