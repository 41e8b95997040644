#pragma once
// The splash window: a borderless picture centred on the screen, shown while the main window
// loads. It has no code of its own.

#include "forms/controls/picturebox.h"
#include "forms/form.h"

class frmSplash : public forms::Form {
    Q_OBJECT
public:
    frmSplash();

    forms::PictureBox* Picture1;
};
