#include "messagebox.h"

#include "application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace forms {

void messageBox(const QString& text) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, Application::title(), text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    // Not every window system hands the activation back, and the keyboard user needs it.
    if (owner)
        owner->activateWindow();
}

} // namespace forms
