#pragma once
// The platform message box: the text, an OK button only, no icon, modal, titled with the
// application title. Returns when the user closes it, however they close it.

#include <QString>

namespace forms {

void messageBox(const QString& text);

} // namespace forms
