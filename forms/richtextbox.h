#pragma once
// The rich-text control: an editing area for formatted text over QTextEdit.

#include "controls/control.h"

#include <QTextEdit>

namespace forms {

class RichTextBox : public ControlBase<QTextEdit> {
    Q_OBJECT
public:
    RichTextBox(const ControlDecl& decl, QWidget* parent);
};

} // namespace forms
