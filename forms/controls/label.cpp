#include "forms/controls/label.h"

namespace forms {

Label::Label(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QLabel>(decl.caption, parent) {
    applyDecl(this, decl, QPalette::Window, QPalette::WindowText);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    // Tags in a caption show literally instead of being rendered.
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption);
}

} // namespace forms
