#pragma once
// A frame: a captioned container. Controls placed in it count their places from its top-left
// corner, and its option buttons form one group.

#include "forms/controls/control.h"

#include <QGroupBox>

namespace forms {

class Frame : public ControlBase<QGroupBox> {
    Q_OBJECT
public:
    Frame(const ControlDecl& decl, QWidget* parent);
};

} // namespace forms
