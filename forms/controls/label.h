#pragma once
// A label: opaque, no border, text aligned left and wrapped within its area; takes no focus.

#include "forms/controls/control.h"

#include <QLabel>

namespace forms {

class Label : public ControlBase<QLabel> {
    Q_OBJECT
public:
    Label(const ControlDecl& decl, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
};

} // namespace forms
