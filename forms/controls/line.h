#pragma once
// A line drawn between two points of its form, in its declared colour; decorative, no focus.

#include "forms/units.h"

#include <QWidget>

namespace forms {

struct LineDecl {
    QString name{};
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    Colour borderColor = SystemColour::WindowText;
};

class Line : public QWidget {
    Q_OBJECT
public:
    Line(const LineDecl& decl, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    QColor colour_;
};

} // namespace forms
