#include "forms/controls/frame.h"

namespace forms {

Frame::Frame(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QGroupBox>(decl.caption, parent) {
    applyDecl(this, decl, QPalette::Window, QPalette::WindowText);
    setAutoFillBackground(decl.backColor.has_value());
    setFocusPolicy(Qt::NoFocus);
}

} // namespace forms
