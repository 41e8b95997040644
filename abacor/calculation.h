#pragma once
// The four-operation calculator: the option buttons of a frame choose the operation and show its
// symbol between the two inputs; the compute button writes the single-precision result into a
// read-only box.

#include "forms/controls/commandbutton.h"
#include "forms/controls/frame.h"
#include "forms/controls/label.h"
#include "forms/controls/optionbutton.h"
#include "forms/controls/picturebox.h"
#include "forms/controls/textbox.h"
#include "forms/form.h"

class Calculation : public forms::Form {
    Q_OBJECT
public:
    Calculation();

    forms::PictureBox* QuorinPicture;
    forms::Frame* SelectFrame;
    forms::OptionButton* AddOption;
    forms::OptionButton* MinusOption;
    forms::OptionButton* MultiOption;
    forms::OptionButton* DivideOption;
    forms::TextBox* OutputText;
    forms::CommandButton* RunCommand;
    forms::TextBox* InputText2;
    forms::TextBox* InputText1;
    forms::Label* Label2;
    forms::Label* SymbelLabel;

private:
    void AddOption_Click();
    void MinusOption_Click();
    void MultiOption_Click();
    void DivideOption_Click();
    void RunCommand_Click();
};
