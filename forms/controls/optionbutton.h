#pragma once
// An option button: the option buttons of one container form one group, exactly one selected.
// Click is raised when the user selects it (mouse or keyboard).

#include "forms/controls/control.h"

#include <QRadioButton>

namespace forms {

class OptionButton : public ControlBase<QRadioButton> {
    Q_OBJECT
public:
    OptionButton(const ControlDecl& decl, QWidget* parent);

    Truth value() const { return truth(isChecked()); }
    void setValue(Truth value) { setChecked(isTrue(value)); }

signals:
    void Click();
};

} // namespace forms
