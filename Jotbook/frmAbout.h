#pragma once
// The about box: the editor's title, version, a one-sentence description and the maker's logo.
// It is shown modal over the main window and closed only through its window's close box; a click
// on the logo opens the maker's home page in the desktop's web browser.

#include "forms/controls/label.h"
#include "forms/controls/line.h"
#include "forms/controls/picturebox.h"
#include "forms/form.h"

#include <QStringView>

class frmAbout : public forms::Form {
    Q_OBJECT
public:
    // The maker's home page.
    static constexpr QStringView homePage = u"https://jotbook.example/";

    frmAbout();

    forms::Label* lblTitle;
    forms::Label* lblVersion;
    forms::Label* lblDescription;
    forms::Line* Line1;
    forms::PictureBox* picIcon;

    void picIcon_Click();
};
