#include "forms/controls/line.h"

#include <QPainter>

#include <algorithm>

namespace forms {

Line::Line(const LineDecl& decl, QWidget* parent)
    : QWidget(parent)
    , colour_(toQColor(decl.borderColor)) {
    setObjectName(decl.name);
    setAccessibleName(decl.name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const QPoint a(twipsToPixelsX(decl.x1), twipsToPixelsY(decl.y1));
    const QPoint b(twipsToPixelsX(decl.x2), twipsToPixelsY(decl.y2));
    // Both corners belong to the QRect, so a horizontal or vertical line still gets a one-pixel
    // extent.
    const QRect bounds = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    setGeometry(bounds);
    // Painting uses widget coordinates: ends (10,40) and (30,20) give top-left (10,20), from_
    // (0,20) and to_ (20,0).
    from_ = a - bounds.topLeft();
    to_ = b - bounds.topLeft();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, 1));
    painter.drawLine(from_, to_);
}

} // namespace forms
