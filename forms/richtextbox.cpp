#include "richtextbox.h"

namespace forms {

RichTextBox::RichTextBox(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QTextEdit>(parent)
{
    applyDecl(this, decl, QPalette::Base, QPalette::Text);
    setAcceptRichText(true);
}

} // namespace forms
