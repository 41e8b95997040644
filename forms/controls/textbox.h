#pragma once
// A single-line text box. Locked means read-only for the user, who can still focus, select and
// copy; the program writes it through setText().

#include "forms/controls/control.h"

#include <QLineEdit>

namespace forms {

class TextBox : public ControlBase<QLineEdit> {
    Q_OBJECT
public:
    TextBox(const ControlDecl& decl, QWidget* parent);

    Truth locked() const { return truth(isReadOnly()); }
    void setLocked(Truth value) { setReadOnly(isTrue(value)); }

signals:
    void Change();
};

} // namespace forms
