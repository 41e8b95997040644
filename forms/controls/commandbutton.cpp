/*
 * Sets up a push button from its declaration and forwards Qt's clicked signal as Click.
 */
#include "forms/controls/commandbutton.h"

namespace forms {

CommandButton::CommandButton(const ControlDecl& decl, QWidget* parent)
    : ControlBase<QPushButton>(decl.caption, parent) {
    ControlDecl standardStyle = decl;
    // Cleared in a copy, so applyDecl leaves the button face in the system colour; a declared text
    // colour still applies.
    standardStyle.backColor.reset();
    applyDecl(this, standardStyle, QPalette::Button, QPalette::ButtonText);
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(QString(caption).remove(u'&'));
}

} // namespace forms
