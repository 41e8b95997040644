/*
 * Gives the document tests a form with a rich text box and a common dialog control, both made in
 * its constructor and reachable through public pointers.
 */
#pragma once
// A window holding the two document controls, as an editor declares them, for the tests.

#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/richtextbox.h"

namespace documenttests {

class DocumentForm : public forms::Form {
public:
    DocumentForm()
        : Form({.name = QStringLiteral("DocumentForm"),
                .caption = QStringLiteral("文档"),
                .client = {1000, 1000, 6000, 4500},
                .startUpPosition = forms::StartUpPosition::Manual}) {
        // As large as the client area, 6000 by 4500 twips, so the editor fills the window.
        RichTextBox1 = addControl<forms::RichTextBox>(
            forms::ControlDecl{.name = QStringLiteral("RichTextBox1"),
                               .rect = {0, 0, 6000, 4500},
                               .backColor = forms::SystemColour::WindowBackground,
                               .tabIndex = 0});
        // Declared by name alone, without a rectangle.
        dlgCommonDialog =
            addControl<forms::CommonDialog>(forms::ControlDecl{.name = QStringLiteral("dlgCommonDialog")});
    }

    forms::RichTextBox* RichTextBox1;
    forms::CommonDialog* dlgCommonDialog;
};

} // namespace documenttests
