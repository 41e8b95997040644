#pragma once
// The greeting window: a label and two buttons, each answering a click with its own message.

#include "forms/controls/commandbutton.h"
#include "forms/controls/label.h"
#include "forms/form.h"

class form1 : public forms::Form {
    Q_OBJECT
public:
    form1();

    forms::Label* Label1;
    forms::CommandButton* Command1;
    forms::CommandButton* Command2;

private:
    void Command1_Click();
    void Command2_Click();
};
