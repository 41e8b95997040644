#pragma once
// A command button of the standard style: drawn in the system's button colours whatever colour
// it declares, never a default or cancel button (so Enter in a text box presses nothing). Click
// comes from the mouse or from the keyboard while it has the focus.

#include "forms/controls/control.h"

#include <QPushButton>

namespace forms {

class CommandButton : public ControlBase<QPushButton> {
    Q_OBJECT
public:
    CommandButton(const ControlDecl& decl, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

signals:
    void Click();
};

} // namespace forms
