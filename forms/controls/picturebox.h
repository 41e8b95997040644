#pragma once
// A picture box: a picture from the program's assets drawn unscaled from the inner top-left
// corner and clipped by the box, inside the default sunken border. With auto-size the box takes
// the picture's size. Click is raised by a mouse click on it.

#include "forms/controls/control.h"

#include <QLabel>

namespace forms {

class PictureBox : public ControlBase<QLabel> {
    Q_OBJECT
public:
    PictureBox(const ControlDecl& decl, QWidget* parent);

    void setPicture(const QString& resourcePath);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool autoSize_;
};

} // namespace forms
