/*
 * Finds the fields and buttons inside Qt's own dialogs and works them with simulated input.
 * chooseFile() and printToFile() do nothing to a dialog themselves: they return a function that
 * keeps the path and runs later, once the dialog is open. Both then go through typeInto() and
 * clickAccept(), and fall back on cancelDialog() when the expected field is missing.
 * offeredRange() reads a dialog's state after opening its options and leaves it open.
 */
#include "dialoganswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace forms::testing {

namespace {

void clickAccept(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (!buttons)
        return;
    // Goes by role, not by label, so Open, Save and Print are found alike. Without a button of
    // that role nothing is clicked and the dialog stays open.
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
    // With the old content selected, the committed text replaces it instead of being inserted into
    // it.
    field->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

std::function<void(QWidget*)> chooseFile(const QString& path) {
    return [path](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            // Closes the dialog all the same, as the code that opened it may be blocked until it
            // ends.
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

OfferedRange offeredRange(QWidget* printerDialog) {
    for (QPushButton* button : printerDialog->findChildren<QPushButton*>())
        if (button->isVisible() && button->text().startsWith(QStringLiteral("选项")))
            QTest::mouseClick(button, Qt::LeftButton);
    // The range's choices are those grouped with "print all".
    QWidget* group = nullptr;
    for (QRadioButton* choice : printerDialog->findChildren<QRadioButton*>())
        if (choice->text() == QStringLiteral("打印全部") && choice->isVisible())
            group = choice->parentWidget();
    // A dialog without a visible "print all" choice yields this default: no choices and no page
    // fields.
    OfferedRange offered;
    if (!group)
        return offered;
    for (QRadioButton* choice : group->findChildren<QRadioButton*>())
        if (choice->isVisible() && choice->isEnabled())
            offered.choices << choice->text();
    for (QWidget* field : group->findChildren<QAbstractSpinBox*>())
        offered.pageFields = offered.pageFields || field->isVisible();
    // A spin box contains a line edit whose parent is the spin box itself. Those are left out here
    // because the loop above has already judged the spin box; what remains are free-standing page
    // fields.
    for (QWidget* field : group->findChildren<QLineEdit*>())
        offered.pageFields = offered.pageFields ||
                             (field->isVisible() && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()));
    return offered;
}

void cancelDialog(QWidget* dialog) {
    QTest::keyClick(dialog, Qt::Key_Escape);
}

} // namespace forms::testing
