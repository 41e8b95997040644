/*
 * Turns a button into an icon in two steps: the button picks a vector path on a 12 by 12 grid, and
 * that path is filled once on a transparent square pixmap. The painter's scale maps the grid to
 * the requested size, so the shapes hold no pixel numbers.
 */
#include "stripglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace forms::media {

namespace {

// Glyphs are drawn on a 12 by 12 grid and scaled to the button.
QPainterPath triangle(qreal left, qreal right, qreal top, qreal bottom, bool pointsRight) {
    QPainterPath path;
    const qreal middle = (top + bottom) / 2;
    if (pointsRight) {
        path.moveTo(left, top);
        path.lineTo(right, middle);
        path.lineTo(left, bottom);
    } else {
        path.moveTo(right, top);
        path.lineTo(left, middle);
        path.lineTo(right, bottom);
    }
    path.closeSubpath();
    return path;
}

QPainterPath glyphPath(StripButton button) {
    QPainterPath path;
    switch (button) {
    case StripButton::Prev:
        // The bar ends at x = 3.5, exactly where the triangle's tip begins. Painter paths fill
        // odd-even by default, so parts that overlapped would cancel out and leave a hole.
        path.addRect(2, 2, 1.5, 8);
        path.addPath(triangle(3.5, 10, 2, 10, false));
        break;
    case StripButton::Next:
        path.addPath(triangle(2, 8.5, 2, 10, true));
        path.addRect(8.5, 2, 1.5, 8);
        break;
    case StripButton::Play:
        path.addPath(triangle(3, 10, 1.5, 10.5, true));
        break;
    case StripButton::Pause:
        path.addRect(3, 2, 2, 8);
        path.addRect(7, 2, 2, 8);
        break;
    case StripButton::Back:
        path.addPath(triangle(1, 6, 2.5, 9.5, false));
        path.addPath(triangle(6, 11, 2.5, 9.5, false));
        break;
    case StripButton::Step:
        path.addPath(triangle(1, 6, 2.5, 9.5, true));
        path.addPath(triangle(6, 11, 2.5, 9.5, true));
        break;
    case StripButton::Stop:
        path.addRect(2.5, 2.5, 7, 7);
        break;
    case StripButton::Record:
        path.addEllipse(QPointF(6, 6), 3.5, 3.5);
        break;
    case StripButton::Eject: {
        QPainterPath up;
        up.moveTo(6, 1.5);
        up.lineTo(10.5, 7);
        up.lineTo(1.5, 7);
        up.closeSubpath();
        path.addPath(up);
        path.addRect(1.5, 8.5, 9, 2);
        break;
    }
    }
    return path;
}

} // namespace

QIcon stripGlyph(StripButton button, const QColor& ink, int size) {
    QPixmap picture(size, size);
    // A new pixmap's contents are undefined, and antialiased edges blend with what lies beneath.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 24 the factor is 2, so the Play triangle, 3 to 10 on the grid, spans pixels 6 to 20.
    painter.scale(size / 12.0, size / 12.0);
    painter.fillPath(glyphPath(button), button == StripButton::Record ? QColor(Qt::red).darker(120) : ink);
    return QIcon(picture);
}

} // namespace forms::media
