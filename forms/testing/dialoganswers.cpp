/*
 * Answers Qt's own dialogs with synthetic input. chooseFile and printToFile return functions that
 * hold a copy of the path and run later, once the dialog is open: each finds its line edit by the
 * object name Qt gives it, fills it through typeInto and clicks the accepting button. When the
 * field is missing they cancel instead, so that the code that opened the dialog can go on.
 */
#include "dialoganswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QTest>

namespace forms::testing {

namespace {

void clickAccept(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!buttons)
        return;
    // One click is enough: a second button with the accept role would be pressed on a dialog
    // already closing.
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
}

} // namespace

void typeInto(QLineEdit* field, const QString& text) {
    field->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(field->window()))
        qWarning("typeInto: the dialog did not become active");
    field->setFocus();
    field->selectAll();
    // The commit replaces the selection made above, so the old text goes and the new one arrives
    // in a single step.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

std::function<void(QWidget*)> chooseFile(const QString& path) {
    return [path](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            cancelDialog(dialog);
            return;
        }
        // Its list of completions pops up whenever the folder's listing arrives and would take
        // the click.
        name->setCompleter(nullptr);
        typeInto(name, path);
        clickAccept(dialog);
    };
}

std::function<void(QWidget*)> printToFile(const QString& path) {
    return [path](QWidget* dialog) {
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!file) {
            cancelDialog(dialog);
            return;
        }
        typeInto(file, path);
        clickAccept(dialog);
    };
}

void cancelDialog(QWidget* dialog) {
    QTest::keyClick(dialog, Qt::Key_Escape);
}

} // namespace forms::testing
