#pragma once
// Driving the editor's commands as a user: menu items chosen, toolbar buttons clicked, keys
// typed into the editing area, dialogs answered.

#include "editor.h"
#include "forms/testing/dialoganswers.h"
#include "forms/testing/formstest.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

namespace editor {

using forms::testing::answerMessageBoxes;
using forms::testing::answerModal;
using forms::testing::cancelDialog;
using forms::testing::chooseFile;
using forms::testing::printToFile;

// What an answered dialog showed the user before it was answered.
struct SeenDialog {
    QString kind; // "open", "save", "printer", "font", "colour"
    QString title;
    std::int32_t flags = 0; // the common dialog's flags while it was shown
};

class Commands : public Editor {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }

    void type(const QString& text) {
        main->RichTextBox1->setFocus();
        forms::testing::typeText(main, text);
    }

    void select(int start, int end) { forms::testing::selectText(main->RichTextBox1, start, end); }
    QTextCharFormat formatAt(int position) const {
        return forms::testing::formatAt(main->RichTextBox1, position);
    }

    void clickToolbar(const QString& key) {
        QTest::mouseClick(main->tbToolBar->widgetForAction(main->tbToolBar->button(key)), Qt::LeftButton);
    }

    // Runs `trigger`; the dialog it opens is read into `seen` and given `answer`.
    SeenDialog answerDialog(const std::function<void()>& trigger,
                            const std::function<void(QWidget*)>& answer) {
        SeenDialog seen;
        const bool answered = answerModal(trigger, [&](QWidget* dialog) {
            const QString className = QString::fromLatin1(dialog->metaObject()->className());
            const auto* files = qobject_cast<QFileDialog*>(dialog);
            seen.kind = files ? (files->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("save")
                                                                                : QStringLiteral("open"))
                        : className.contains(QStringLiteral("Print")) ? QStringLiteral("printer")
                        : className.contains(QStringLiteral("Font"))  ? QStringLiteral("font")
                                                                      : QStringLiteral("colour");
            seen.title = dialog->windowTitle();
            seen.flags = main->dlgCommonDialog->flags();
            answer(dialog);
        });
        EXPECT_TRUE(answered) << "no dialog was shown";
        return seen;
    }

    // Types the colour into the colour dialog's HTML field and confirms.
    static std::function<void(QWidget*)> chooseColour(const QString& html) {
        return [html](QWidget* dialog) {
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->text().startsWith(u'#'))
                    forms::testing::typeInto(edit, html);
            static_cast<QDialog*>(dialog)->accept();
        };
    }

    // Clicks the face in the font dialog's list, types the size, leaves the styles unticked and
    // confirms.
    static std::function<void(QWidget*)> chooseFont(const QString& face, const QString& size) {
        return [face, size](QWidget* dialog) {
            auto* families = dialog->findChildren<QListView*>().constFirst();
            const QModelIndexList found = families->model()->match(
                families->model()->index(0, 0), Qt::DisplayRole, face, 1, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            families->scrollTo(found.first());
            QTest::mouseClick(families->viewport(), Qt::LeftButton, {},
                              families->visualRect(found.first()).center());
            forms::testing::typeInto(dialog->findChildren<QLineEdit*>().at(2), size);
            static_cast<QDialog*>(dialog)->accept();
        };
    }

    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
};

} // namespace editor
