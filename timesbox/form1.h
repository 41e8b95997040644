#pragma once
// The multiplication calculator: two input boxes, "*" and "=" between them, a read-only box for
// the product, and the compute button.

#include "forms/controls/commandbutton.h"
#include "forms/controls/label.h"
#include "forms/controls/textbox.h"
#include "forms/form.h"

class Form1 : public forms::Form {
    Q_OBJECT
public:
    Form1();

    forms::TextBox* InputText1;
    forms::Label* SymbelLabel;
    forms::TextBox* InputText2;
    forms::Label* EqualLabel;
    forms::TextBox* OutputText;
    forms::CommandButton* RunCommand;

private:
    void RunCommand_Click();
};
