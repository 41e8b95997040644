#include "forms/controls/picturebox.h"

#include <QMouseEvent>

namespace forms {

PictureBox::PictureBox(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QLabel>(parent)
    , autoSize_(decl.autoSize) {
    applyDecl(this, decl, QPalette::Window, QPalette::WindowText);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    // Comes last because auto-size reads the frame width set above.
    if (!decl.picture.isEmpty())
        setPicture(decl.picture);
}

void PictureBox::setPicture(const QString& resourcePath) {
    const QPixmap picture(resourcePath);
    setPixmap(picture);
    // The frame takes both sides: a 32x32 picture with frame width 2 needs 36x36.
    if (autoSize_)
        resize(picture.size() + QSize(2 * frameWidth(), 2 * frameWidth()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the box and released outside raises nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

} // namespace forms
