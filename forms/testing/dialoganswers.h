#pragma once
// Answers for Qt's own file and printer dialogs, given to answerModal() (formstest.h), as a
// user gives them.

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace forms::testing {

// Puts the text into the field whole, as an input method commits it, with the field focused in
// its active window. File dialogs act on every change of their name field (a folder followed by
// "/" is opened at once), so a path typed key by key would be taken apart.
void typeInto(QLineEdit* field, const QString& text);

// Types the path into a file dialog's name field and clicks Open or Save.
std::function<void(QWidget*)> chooseFile(const QString& path);

// Types the PDF file's path into a printer dialog (its printer: print to file) and clicks Print.
std::function<void(QWidget*)> printToFile(const QString& path);

// What a printer dialog offers as the range to print, as the user sees it once they have opened
// its options: the texts of the range choices that can be picked, and whether it shows any field
// for page numbers.
struct OfferedRange {
    QStringList choices;
    bool pageFields = false;
};
OfferedRange offeredRange(QWidget* printerDialog);

// Presses Escape in the dialog.
void cancelDialog(QWidget* dialog);

} // namespace forms::testing
