// Developer tool: a document typed into the rich-text control as a user types it, with no format
// of its own, saved as RTF.
//   typedrtf OUT PARAGRAPH...   types each paragraph (Return between them), saves OUT and
//                               prints each paragraph in the face and size the control shows
//                               it in, "FACE<TAB>POINTS<TAB>TEXT", as rtfconv --faces does
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen) when there is no display.

#include "forms/application.h"
#include "forms/errors.h"
#include "forms/form.h"
#include "forms/richtextbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include <iostream>

namespace {

class TypingForm : public forms::Form {
public:
    TypingForm()
        : Form({.name = QStringLiteral("TypingForm"),
                .caption = QStringLiteral("typedrtf"),
                .client = {1000, 1000, 6000, 4500},
                .startUpPosition = forms::StartUpPosition::Manual}) {
        RichTextBox1 = addControl<forms::RichTextBox>(
            forms::ControlDecl{.name = QStringLiteral("RichTextBox1"),
                               .rect = {0, 0, 6000, 4500},
                               .backColor = forms::SystemColour::WindowBackground,
                               .tabIndex = 0});
    }

    forms::RichTextBox* RichTextBox1;
};

void press(QWidget* target, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

} // namespace

int main(int argc, char** argv) {
    forms::Application application(argc, argv, QStringLiteral("typedrtf"));
    if (argc < 3) {
        std::cerr << "usage: typedrtf OUT PARAGRAPH...\n";
        return 2;
    }
    auto& form = forms::Application::defaultInstance<TypingForm>();
    form.show();
    forms::RichTextBox* box = form.RichTextBox1;
    box->setFocus();

    QList<int> starts;
    for (int index = 2; index < argc; ++index) {
        if (index > 2)
            press(box, Qt::Key_Return, QStringLiteral("\r"));
        starts.append(box->textCursor().position());
        for (const QChar character : QString::fromLocal8Bit(argv[index]))
            press(box, 0, QString(character));
    }

    for (int index = 2; index < argc; ++index) {
        const int start = starts[index - 2];
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + int(QString::fromLocal8Bit(argv[index]).size()), QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        const QString face = box->selectionFontName().value_or(QStringLiteral("(several)"));
        const QString points = box->selectionFontSize() ? QString::number(*box->selectionFontSize())
                                                        : QStringLiteral("(several)");
        std::cout << (face + '\t' + points + '\t' + box->selectedText()).toStdString() << '\n';
    }

    try {
        box->saveDocument(QString::fromLocal8Bit(argv[1]));
    } catch (const forms::RuntimeError& error) {
        std::cerr << "typedrtf: " << error.message().toStdString() << '\n';
        return 1;
    }
    form.unload();
    return 0;
}
