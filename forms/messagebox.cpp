#include "messagebox.h"

#include "application.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {

void messageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Application::title(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("messageBox"));
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace forms
