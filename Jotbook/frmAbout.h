#pragma once
// The about box: the editor's title, version, a one-sentence description and the maker's logo.
// It is shown modal over the main window and closed only through its window's close box; a click
// on the logo opens the maker's home page in the desktop's web browser.

#include "controls/label.h"
#include "controls/line.h"
#include "controls/picturebox.h"
#include "form.h"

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
